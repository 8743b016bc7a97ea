#!/usr/bin/env bash
# The quit panel in a window (Xvfb in CI), with the promotion server on 127.0.0.1: from the home screen QUIT
# (a click) and Escape open it over the home panel, whose buttons it covers; NO and Escape close
# it again, back to the home screen; YES ends the run by itself with exit 0. The panel carries
# its promotion slot and the ad strip clear of its own buttons; the server was asked for every
# creative meant for the quit screen; the first quit is noted in the preferences and logged, and
# the saves the run started with are still there, byte for byte. Then once more with the
# server gone: the panel keeps its slot's own picture and YES still ends the run. The
# screenshots of the open panel are saved as artefacts.
#
# The ads are the shipped simulated network with the viewer closing each ad a moment after its
# countdown, as in whole_game.sh.
set -u
bin="$1"
server="$2"
content="$3"
creatives="$4"
artifacts="$5"
work=$(mktemp -d)
mkdir -p "$artifacts"
source "$(dirname "$0")/promo_server.sh"
trap 'stop_promo_server; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$(dirname "$0")/self_closing_ads.sh"
content_with_self_closing_ads "$content" "$work/content"

token="7|Hn3Jk8Lm1Np6Qr4St9Uv2Wx7Yz5Ab0Cd3Ef8Gh1I"
start_promo_server "$server" "$creatives" "$token"
data="$work/data"
run() {  # script name, then --headless for a run without a window; the output in $work/out-NAME
  HOVERSTUNT_PROMO_SERVER="http://127.0.0.1:$port" HOVERSTUNT_PROMO_TOKEN_BRENNIK="$token" \
    timeout 120 "$bin" "${@:2}" --seed 1 --log-level warn --content "$work/content" --data-dir "$data" \
    --script "$work/$1.txt" >"$work/out-$1" 2>"$work/err-$1"
}

# A first run that leaves by the panel's YES, so the saves exist before the run under test.
cat >"$work/first.txt" <<'STEPS'
expect-scene menu
wait 1
click QUIT
click YES
expect-quit
STEPS
run first --headless || fail "the first run did not end well: $(tail -n 1 "$work/out-first") $(tail -n 3 "$work/err-first")"
grep -q '"SecondSessionAD": 1' "$data/preferences.json" || fail "the first quit was not noted: $(cat "$data/preferences.json")"
mkdir "$work/before"
for f in "$data"/*.json; do [ "$(basename "$f")" = preferences.json ] || cp "$f" "$work/before/"; done
[ "$(ls "$work/before" | wc -l)" -gt 0 ] || fail "the first run left no saves"

# The second close of the walk (NO, then Escape) brings the menu's interstitial: the last
# dump waits until the viewer has closed it.
cat >"$work/quit.txt" <<STEPS
expect-scene menu
wait 3
click QUIT
expect "Do you want to quit?"
wait 0.5
screenshot $artifacts/quit-panel.png
dump
click NO
wait 0.5
dump
press Escape 0.1
expect "Do you want to quit?"
dump
press Escape 0.1
wait 4
dump
press Escape 0.1
expect "Do you want to quit?"
click YES
expect-quit
STEPS
run quit
code=$?
[ "$code" -eq 0 ] || fail "YES did not end the run with exit 0 ($code): $(tail -n 1 "$work/out-quit") $(tail -n 3 "$work/err-quit")"
tail -n 1 "$work/out-quit" | grep -q '"script":"ok","scene":"menu"' || fail "the run did not end in the menu: $(tail -n 1 "$work/out-quit")"
grep '^{"dump"' "$work/out-quit" >"$work/dumps"
[ "$(wc -l <"$work/dumps")" -eq 4 ] || fail "not one dump a screen"

# Each dump as lines "path|x|y|w|h|reachable" (texts have no reachable field).
entries() {
  grep -o '"path":"[^"]*","\(label\|text\)":"[^"]*","rect":\[[^]]*\]\(,"interactable":[a-z]*,"reachable":[a-z]*\)\?' |
    sed 's/^"path":"\([^"]*\)",".*"rect":\[\([^]]*\)\]\(,"interactable":[a-z]*,"reachable":\([a-z]*\)\)\?$/\1|\2|\4/' |
    tr ',' '|'
}
reachable() { sed -n "$1p" "$work/dumps" | entries | grep -q "^$2|.*|true$"; }
shown() { sed -n "$1p" "$work/dumps" | entries | grep -q "^$2|"; }

for open in 1 3; do
  for b in QuitPanel/Yes QuitPanel/No "QuitPanel/Promo Rectangular Banner"; do
    reachable $open "$b" || fail "screen $open: $b is not on show to be tapped"
  done
  for b in HomePanel/Play HomePanel/Quit HomePanel/Garage; do
    reachable $open "$b" && fail "screen $open: $b can be tapped through the quit panel"
  done
done
for closed in 2 4; do
  shown $closed QuitPanel/Title && fail "screen $closed: the quit panel is still up"
  reachable $closed HomePanel/Play || fail "screen $closed: not back on the home screen"
done
# Nothing on the open panel overlaps its promotion slot.
sed -n 1p "$work/dumps" | entries | awk -F'|' '
  { path[NR] = $1; x[NR] = $2; y[NR] = $3; w[NR] = $4; h[NR] = $5 }
  $1 == "QuitPanel/Promo Rectangular Banner" { k = NR }
  END {
    if (!k) exit 1
    for (i = 1; i <= NR; ++i)
      if (i != k && index(path[i], "QuitPanel/") == 1 &&
          x[i] < x[k] + w[k] && x[k] < x[i] + w[i] && y[i] < y[k] + h[k] && y[k] < y[i] + h[i]) {
        print "FAIL: the quit slot overlaps " path[i]; exit 1
      }
  }' || failures=$((failures + 1))

# Every creative meant for the quit screen was fetched.
quit_files=$(awk '/"file":/ { split($0, q, "\""); file = q[4] } /"QUIT"/ { print file }' "$creatives/catalogue.json")
[ -n "$quit_files" ] || fail "no creative of the catalogue is meant for the quit screen"
for f in $quit_files; do
  grep -q "\"method\":\"GET\",\"path\":\"/creatives/$f\",\"status\":200" "$work/server.log" ||
    fail "the quit creative $f was not fetched"
done

for f in "$work/before"/*; do
  cmp -s "$f" "$data/$(basename "$f")" || fail "the save $(basename "$f") changed or went missing on quitting"
done
[ "$(grep -c '"name":"DirectQuit"' "$data/analytics.jsonl")" -eq 2 ] || fail "each quit should log DirectQuit once"

stop_promo_server
cat >"$work/gone.txt" <<STEPS
expect-scene menu
wait 2
press Escape 0.1
expect "Do you want to quit?"
wait 0.5
screenshot $artifacts/quit-panel-no-server.png
click YES
expect-quit
STEPS
run gone || fail "with the server gone the quit did not end well: $(tail -n 1 "$work/out-gone") $(tail -n 3 "$work/err-gone")"

[ "$failures" -eq 0 ] || exit 1
echo "quit panel: ok (opened by QUIT and Escape, closed by NO and Escape, YES ends the run)"
