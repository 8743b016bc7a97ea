#!/usr/bin/env bash
# A level played to the end leaves its marks in the data folder: the coins taken and the
# level's reward (500 for stunt:1) in the coin file, the next level opened in the mode's level file, and the level events in the log.
set -u
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

last=$("$bin" --headless --level stunt:1 --autoplay --data-dir "$data" --seed 3 --log-level warn | tail -n 1)
printf '%s\n' "$last" | grep -q '"result":"completed"' || fail "the level did not complete: $last"
coins=$(printf '%s\n' "$last" | sed -n 's/.*"coins":\([0-9]*\).*/\1/p')
[ -n "$coins" ] && [ "$coins" -gt 0 ] || fail "no coins were taken: $last"

[ -f "$data/StuntUserData.json" ] || fail "no StuntUserData.json"
grep -q "\"currency\": $((coins * 100 + 500))," "$data/StuntUserData.json" ||
  fail "the coin file does not hold the $coins coins taken and the reward: $(cat "$data/StuntUserData.json")"
grep -q '"LastCompletedLevel": 2' "$data/StuntLevelData.json" || fail "level 2 was not opened"
grep -q '"name":"L_1_S"' "$data/analytics.jsonl" || fail "no start event"
grep -q '"name":"L_1_C"' "$data/analytics.jsonl" || fail "no completion event"
echo "level saves: ok ($coins coins)"
