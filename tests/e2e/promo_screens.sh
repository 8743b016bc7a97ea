#!/usr/bin/env bash
# The cross-promotion slots on the screens a player goes through, headless, with the promotion
# server on 127.0.0.1: from the splash to the home screen, settings, the garage, the mode list,
# a level's pause panel and its completion panel, by script clicks; and a failed level (a run
# straight into stunt:2, the car braked short of the first gap and the revive declined, as in
# revive.sh). On each screen its slots are on show, can be tapped, and cover no button, no text
# and no ad banner; the server was asked for the list once and for every creative's picture;
# and the game went on to the menu again. Then the same walk with the server gone: the failed
# fetch is logged and the walk goes just the same (promo_window.sh looks at the pictures).
#
# The ads are the shipped simulated network with the viewer closing each ad a moment after its
# countdown (a copy of the content with that one setting changed), as in whole_game.sh.
set -u
bin="$1"
server="$2"
content="$3"
creatives="$4"
work=$(mktemp -d)
source "$(dirname "$0")/promo_server.sh"
trap 'stop_promo_server; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$(dirname "$0")/self_closing_ads.sh"
content_with_self_closing_ads "$content" "$work/content"

token="7|Hn3Jk8Lm1Np6Qr4St9Uv2Wx7Yz5Ab0Cd3Ef8Gh1I"
start_promo_server "$server" "$creatives" "$token"

# One dump a screen, in this order; the slots each screen must show follow below.
cat >"$work/walk.txt" <<'STEPS'
expect-scene splash
expect-scene menu
wait 3
dump
click SETTINGS
wait 1
dump
press Escape 0.1
click GARAGE
wait 1
dump
click BACK
click PLAY
wait 1
dump
click Stunt
click Level1
click PLAY
expect-scene gameplay
wait 2
click PauseButton
expect PAUSED
wait 1
dump
click RESUME
autoplay on
wait 60
expect LEVEL COMPLETE
click NO THANKS
wait 1
dump
click HOME
expect-scene menu
idle 5
STEPS
walk_screens=(
  "HomePanel/Promo Icon 1|HomePanel/Promo Icon 2|HomePanel/Promo Small Banner|HomePanel/More Games"
  "SettingsPanel/Promo Smart Banner"
  "GaragePanel/Promo Icon"
  "ModePanel/Promo Icon"
  "HUD/Pause/Promo Rectangular Banner"
  "HUD/StuntComplete/Promo Icon|HUD/StuntComplete/Promo Rectangular Banner"
)
cat >"$work/failed.txt" <<'STEPS'
expect-scene gameplay
autoplay on
wait 16
autoplay off
press brake 4
expect REVIVE?
click "NO THANKS"
expect "LEVEL FAILED"
wait 1
dump
click HOME
expect-scene menu
STEPS
failed_screens=("HUD/Stunt_Fail/Promo Icon")

# Each dump as lines "path|x|y|w|h|reachable" (texts have no reachable field).
entries() {
  grep -o '"path":"[^"]*","\(label\|text\)":"[^"]*","rect":\[[^]]*\]\(,"interactable":[a-z]*,"reachable":[a-z]*\)\?' |
    sed 's/^"path":"\([^"]*\)",".*"rect":\[\([^]]*\)\]\(,"interactable":[a-z]*,"reachable":\([a-z]*\)\)\?$/\1|\2|\4/' |
    tr ',' '|'
}

# The slots of one screen are there and reachable, and overlap nothing else on show.
check_screen() {  # name, dump file, slot paths joined by |
  local name="$1" dump="$2" slots="$3"
  entries <"$dump" >"$work/entries"
  awk -F'|' -v slots="$slots" -v screen="$name" '
    BEGIN { n = split(slots, want, "|"); for (i = 1; i <= n; ++i) wanted[want[i]] = 1 }
    { path[NR] = $1; x[NR] = $2; y[NR] = $3; w[NR] = $4; h[NR] = $5; reach[NR] = $6 }
    END {
      bad = 0
      for (s in wanted) {
        k = 0
        for (i = 1; i <= NR; ++i) if (path[i] == s && reach[i] != "") k = i
        if (!k) { print "FAIL: " screen ": no slot " s " on show"; bad = 1; continue }
        if (reach[k] != "true") { print "FAIL: " screen ": " s " is covered where it is tapped"; bad = 1 }
        for (i = 1; i <= NR; ++i) {
          if (i == k || index(path[i], s "/") == 1 || (path[i] in wanted)) continue
          if (x[i] < x[k] + w[k] && x[k] < x[i] + w[i] && y[i] < y[k] + h[k] && y[k] < y[i] + h[i]) {
            print "FAIL: " screen ": " s " [" x[k] "," y[k] "," w[k] "," h[k] "] overlaps " path[i] " [" x[i] "," y[i] "," w[i] "," h[i] "]"
            bad = 1
          }
        }
      }
      exit bad
    }' "$work/entries" || failures=$((failures + 1))
}

walk() {  # name, script, launch flags, then the environment the game gets
  local name="$1" script="$2" launch="$3"
  shift 3
  env "$@" timeout 120 "$bin" --headless --seed 1 --log-level warn --content "$work/content" $launch \
    --data-dir "$work/data-$name" --script "$work/$script.txt" >"$work/out-$name" 2>"$work/err-$name" ||
    { fail "$name: the walk did not end well: $(tail -n 1 "$work/out-$name") $(tail -n 3 "$work/err-$name")"; return 1; }
  tail -n 1 "$work/out-$name" | grep -q '"script":"ok","scene":"menu"' ||
    { fail "$name: the walk did not end in the menu: $(tail -n 1 "$work/out-$name")"; return 1; }
  grep '^{"dump"' "$work/out-$name" >"$work/dumps-$name"
  local -n expected="${script}_screens"
  [ "$(wc -l <"$work/dumps-$name")" -eq ${#expected[@]} ] || { fail "$name: not one dump a screen"; return 1; }
  local i=0
  for slots in "${expected[@]}"; do
    i=$((i + 1))
    sed -n "${i}p" "$work/dumps-$name" >"$work/dump"
    check_screen "$name screen $i" "$work/dump" "$slots"
  done
}

walk served walk "" HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port" HOVERSTUNT_PROMO_TOKEN_BRENNIK="$token"
grep -q '"path":"/api/getAds","status":200' "$work/server.log" || fail "the server logged no answered list request"
[ "$(grep -c '"method":"GET","path":"/creatives/[^"]*","status":200' "$work/server.log")" -eq \
  "$(grep -c '"file"' "$creatives/catalogue.json")" ] || fail "not every creative's picture was fetched: $(cat "$work/server.log")"
[ "$(grep -c '/api/getAds' "$work/server.log")" -eq 1 ] || fail "the list was asked for more than once in one run"
walk failed failed "--level stunt:2" HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port" HOVERSTUNT_PROMO_TOKEN_BRENNIK="$token"

stop_promo_server
walk gone walk "" HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port" HOVERSTUNT_PROMO_TOKEN_BRENNIK="$token"
grep -q 'Network Connection Error (retry - 1 time(s))' "$work/err-gone" || fail "the failed fetch was not logged"

[ "$failures" -eq 0 ] || exit 1
echo "promotion screens: ok (seven screens; served and gone)"
