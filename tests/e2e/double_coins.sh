#!/usr/bin/env bash
# The double-coins offer pays through a watched ad: the autopilot finishes stunt:1 in a fresh
# data folder, the first-launch popup is declined, the completion panel's 2X COINS button
# plays the simulated rewarded ad to the end of its countdown and its close button is pressed.
# The coin file then holds the coins taken plus twice the level's reward (500), which a plain
# run of the same seed tells apart: it holds the coins taken plus the reward once.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
currency() { sed -n 's/.*"currency": \([0-9]*\).*/\1/p' "$1/StuntUserData.json"; }
reward=500
seed=4

mkdir "$work/plain" "$work/watched"
plain=$("$bin" --headless --level stunt:1 --autoplay --seed $seed --data-dir "$work/plain" --log-level warn | tail -n 1)
printf '%s\n' "$plain" | grep -q '"result":"completed"' || fail "the plain run did not complete: $plain"
taken=$(printf '%s\n' "$plain" | sed -n 's/.*"coins":\([0-9]*\).*/\1/p')
[ "$(currency "$work/plain")" = $((taken * 100 + reward)) ] ||
  fail "the plain run's coin file does not hold its $taken coins and the reward: $(cat "$work/plain/StuntUserData.json")"

cat > "$work/double.txt" <<'SCRIPT'
expect-scene gameplay
autoplay on
wait 70
expect "LEVEL COMPLETE"
click "NO THANKS"
click "2X COINS"
expect "Reward earned"
click Close
wait 2
expect 1000
SCRIPT
last=$("$bin" --headless --level stunt:1 --seed $seed --script "$work/double.txt" --data-dir "$work/watched" \
  --log-level warn | tail -n 1) || fail "the scripted run failed: $last"
printf '%s\n' "$last" | grep -q '"script":"ok"' || fail "the scripted run failed: $last"
[ "$(currency "$work/watched")" = $((taken * 100 + 2 * reward)) ] ||
  fail "the coin file does not hold the $taken coins taken and twice the reward: $(cat "$work/watched/StuntUserData.json")"
echo "double coins: ok ($taken coins taken)"
