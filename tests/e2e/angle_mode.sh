#!/usr/bin/env bash
# The Angle mode as a player reaches it, headless: Stunt level 1 finished opens the mode; from
# the splash the menu's mode and ramp lists pick Angle level 1, the autopilot takes the jump,
# and the landing, results and completion panels are clicked through. The best distance and
# the opened level 2 must then be in the Angle level file.
set -u
bin="$1"
content="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
source "$(dirname "$0")/self_closing_ads.sh"
content_with_self_closing_ads "$content" "$work/content"

"$bin" --headless --seed 1 --log-level warn --content "$work/content" --data-dir "$data" --level stunt:1 --autoplay \
  >"$work/stunt.out" 2>&1 || fail "stunt:1: $(tail -n 3 "$work/stunt.out")"
grep -q '"LastCompletedLevel": 2' "$data/StuntLevelData.json" || fail "Stunt level 1 did not open level 2"

cat >"$work/angle.txt" <<'STEPS'
expect-scene menu
click PLAY
click Angle
expect 20°
click AngleLevel1
click PLAY
expect-scene gameplay
autoplay on
wait 25
expect NICE LANDING
click CONTINUE
expect BEST JUMPS
click COLLECT
expect LEVEL COMPLETE
STEPS
"$bin" --headless --seed 1 --log-level warn --content "$work/content" --data-dir "$data" --script "$work/angle.txt" \
  >"$work/angle.out" 2>"$work/angle.err" || fail "angle: $(tail -n 1 "$work/angle.out") $(tail -n 3 "$work/angle.err")"
tail -n 1 "$work/angle.out" | grep -q '"script":"ok"' || fail "angle: no ok line: $(tail -n 1 "$work/angle.out")"

file="$data/AngleLevelData.json"
[ -f "$file" ] || fail "no Angle level file"
best=$(tr -d ' \n' <"$file" | sed -n 's/^{"levels":\[{"levelNo":1,"levelCompleted":true,"stars":\([0-9]*\)}.*/\1/p')
[ -n "$best" ] && [ "$best" -gt 0 ] || fail "no best distance for level 1: $(cat "$file")"
grep -q '"LastCompletedLevel": 2' "$file" || fail "Angle level 2 was not opened: $(cat "$file")"
grep -q '"name":"AD_L_1_S"' "$data/analytics.jsonl" || fail "no Angle start event"
grep -q '"name":"AD_L_1_C"' "$data/analytics.jsonl" || fail "no Angle completion event"
echo "angle level 1: best $best m, level 2 open"

# Every Angle level, on the autopilot with the slowest and the fastest car, lands on the area.
for car in 1001 1006; do
  for n in 1 2 3 4 5 6 7 8 9 10; do
    last=$("$bin" --headless --seed 1 --log-level warn --data-dir "$work/levels-$car" --level "angle:$n" --autoplay --car "$car" | tail -n 1)
    printf '%s\n' "$last" | grep -q '"result":"completed"' || fail "angle:$n with car $car did not land: $last"
    printf '%s\n' "$last" | grep -q '"distance":[1-9][0-9]*' || fail "angle:$n with car $car measured no distance: $last"
  done
done
echo "angle levels 1-10: every one lands with cars 1001 and 1006"
