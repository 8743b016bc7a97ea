#!/usr/bin/env bash
# The promotion slots in a real window (Xvfb in CI) with the promotion server running on
# 127.0.0.1: the demo scene's two icon slots and its banner slot show the server's creatives
# (told apart by their colours), the server logged each request, and the access token is in
# no log of either. Then the same scene with the server gone: the slots keep their defaults
# and the game runs on. The screenshots are saved as artefacts.
set -u
bin="$1"
server="$2"
regions="$3"
creatives="$4"
artifacts="$5"
work=$(mktemp -d)
source "$(dirname "$0")/promo_server.sh"
trap 'stop_promo_server; rm -rf "$work"' EXIT
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$work/stats"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

token="4|Pq7Rs2Tu9Vw4Xy1Za6Bc3De8Fg5Hi0Jk7Lm2No9Q"
start_promo_server "$server" "$creatives" "$token"

# Icon 1 (top right), icon 2 below it and the small banner at the bottom middle, as the slot
# templates place them on a 1280 x 720 screen.
slots="icon1=0.885,0.04,0.975,0.2 icon2=0.885,0.24,0.975,0.4 banner=0.39,0.915,0.61,0.97"

play() {  # name, seconds, extra environment
  local name="$1" seconds="$2"
  shift 2
  printf 'wait %s\nscreenshot %s\n' "$seconds" "$artifacts/promo-$name.png" >"$work/script"
  rm -f "$artifacts/promo-$name.png"
  env "$@" HOVERSTUNT_PROMO_TOKEN_BRENNIK="$token" timeout 60 "$bin" --scene promo-demo --script "$work/script" \
    --data-dir "$work/data-$name" --log-level info >"$work/out-$name" 2>"$work/err-$name" ||
    { tail -20 "$work/err-$name"; fail "$name: the windowed run did not end well"; return 1; }
  grep -q '"script":"ok"' "$work/out-$name" || { fail "$name: the script failed: $(cat "$work/out-$name")"; return 1; }
  "$regions" "$artifacts/promo-$name.png" $slots >"$work/stats" || { fail "$name: cannot read the screenshot"; return 1; }
  echo "$name: $(tr '\n' ';' <"$work/stats")"
}

# Served: Quarn Ember's icon is orange (red over blue), Velmo Parr's icon and banner are teal
# (green over red).
if play served 5 HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port"; then
  above "$(value icon1 4)" "$(( $(value icon1 6 | cut -d. -f1) + 60 ))" || fail "icon 1 does not show the first icon"
  above "$(value icon2 5)" "$(( $(value icon2 4 | cut -d. -f1) + 40 ))" || fail "icon 2 does not show the second icon"
  above "$(value banner 5)" "$(( $(value banner 4 | cut -d. -f1) + 40 ))" || fail "the banner does not show its creative"
fi
grep -q '"path":"/api/getAds","status":200' "$work/server.log" || fail "the server logged no answered list request"
grep -q '"path":"/creatives/' "$work/server.log" || fail "the server logged no image request"
secret=${token#4|}
for log in "$work/server.log" "$work/err-served" "$work/out-served"; do
  ! grep -qF "$secret" "$log" || fail "the token is in $(basename "$log")"
done

# Gone: nothing answers on that port any more; the slots keep their defaults, dark blue (blue
# over red, and dim), which no title's creative is.
stop_promo_server
if play gone 3 HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port"; then
  for slot in icon1 icon2 banner; do
    above "$(value $slot 6)" "$(( $(value $slot 4 | cut -d. -f1) + 15 ))" && above 110 "$(value $slot 6)" ||
      fail "$slot is not the dark blue default without a server ($(value $slot 4) $(value $slot 5) $(value $slot 6))"
  done
  grep -q 'Network Connection Error (retry - 1 time(s))' "$work/err-gone" || fail "the failed fetch was not logged"
fi

[ "$failures" -eq 0 ] || exit 1
echo "promotion window: ok ($artifacts/promo-served.png, $artifacts/promo-gone.png)"
