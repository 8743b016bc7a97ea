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

# Stopped by SIGTERM mid-level, the game writes out what it queued and ends with 128 + 15.
stopped=$(mktemp -d)
"$bin" --headless --level stunt:2 --script <(echo "autoplay on"; echo "wait 3600") --data-dir "$stopped" \
  --seed 3 --log-level warn >/dev/null &
game=$!
for _ in $(seq 100); do [ -f "$stopped/StuntUserData.json" ] && break; sleep 0.05; done
sleep 0.5
kill -TERM "$game"
wait "$game"
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM ended the game with $status, not 143"
grep -q '"currency": ' "$stopped/StuntUserData.json" ||
  fail "no whole coin file after SIGTERM: $(cat "$stopped/StuntUserData.json")"
rm -rf "$stopped"
echo "level saves: ok ($coins coins)"
