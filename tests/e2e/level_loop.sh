#!/usr/bin/env bash
# One attempt at a level as a player has it, headless, driven by a script: the countdown
# holds the car, the autopilot drives stunt:1 to the finish, the completion panel pays the
# level's reward on top of the coins taken, the one-time double-coins offer is declined, and
# Next shows the interstitial a real completion earns (closed by its button once its countdown
# is over) and loads level 2 through the loading panel, where the countdown starts again.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s\n' "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2-; }

cat >"$work/loop.txt" <<'STEPS'
expect-scene gameplay
expect LEVEL 1
expect 3
autoplay on
wait 38
expect LEVEL COMPLETE
expect DOUBLE YOUR COINS?
click NO THANKS
dump
click Next
click Close
expect-scene gameplay
expect LEVEL 2
expect 3
dump
STEPS
out=$("$bin" --headless --level stunt:1 --seed 1 --log-level warn --data-dir "$work/data" --script "$work/loop.txt") \
  || fail "the loop script exited $?: $(printf '%s\n' "$out" | tail -n 1)"
last=$(printf '%s\n' "$out" | tail -n 1)
[ "$(field "$last" script)" = '"ok"' ] || fail "no ok line: $last"

# The completion panel shows the reward; the coins stored are the coins taken plus it.
complete=$(printf '%s\n' "$out" | grep '^{"dump"' | head -n 1)
printf '%s\n' "$complete" | grep -q '"path":"HUD/StuntComplete/Reward","text":"500"' \
  || fail "the completion panel does not show stunt:1's reward of 500: $complete"
stored=$(grep -o '"currency": *[0-9-]*' "$work/data/StuntUserData.json" | grep -o '[0-9-]*$')
[ "$stored" -gt 500 ] && [ $(( (stored - 500) % 100 )) -eq 0 ] \
  || fail "the stored coins $stored are not the reward plus 100 a coin taken"
grep -q '"LastCompletedLevel": 2' "$work/data/StuntLevelData.json" || fail "level 2 was not opened"
for event in L_1_S L_1_C L_C_Nxt L_2_S; do
  grep -q "\"name\":\"$event\"" "$work/data/analytics.jsonl" || fail "no $event event"
done

# In level 2 the countdown holds play again: the driving controls are not up yet.
second=$(printf '%s\n' "$out" | grep '^{"dump"' | tail -n 1)
printf '%s\n' "$second" | grep -q '"text":"LEVEL 2"' || fail "level 2 is not shown: $second"
printf '%s\n' "$second" | grep -q '"path":"HUD/GamePlay/Controls/Gas"' && fail "the controls are up during the countdown"
echo "level loop: ok ($last)"
