#!/usr/bin/env bash
# One level of the gameplay scene's lists (or the free map, "free"), as a player gets it: the
# autopilot finishes it headless within its countdown, in car 1001 from seed 1 (the free map,
# which never ends, it roams for the run's fixed time), and in a window the level shows a
# picture, not an empty or one-colour frame.
set -u
bin="$1"
regions="$2"
level="$3"
artifacts="$4"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL ($level): $*"; exit 1; }
field() { printf '%s\n' "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

last=$("$bin" --headless --level "$level" --autoplay --car 1001 --seed 1 --data-dir "$data" --log-level warn | tail -n 1) ||
  fail "the headless run exited $?: $last"
echo "$last"
if [ "$level" = free ]; then
  [ "$(field "$last" result)" = '"unfinished"' ] || fail "the free map ended: $last"
  above "$(field "$last" game_time)" 59.9 || fail "the roam stopped early: $last"
  [ "$(field "$last" coins)" -gt 0 ] || fail "the autopilot took no coins on the loop road: $last"
else
  [ "$(field "$last" result)" = '"completed"' ] || fail "not completed: $last"
  above "$(field "$last" time_left)" 0 || fail "out of time: $last"
fi

mkdir -p "$artifacts"
shot="$artifacts/level-${level/:/-}.png"
rm -f "$shot"
# Past the start countdown: the chase camera behind the car on the track.
"$bin" --level "$level" --autoplay --frames 300 --screenshot "$shot" --data-dir "$data" --log-level error 2>"$data/err" ||
  { cat "$data/err"; fail "the windowed run exited non-zero"; }
[ -s "$shot" ] || fail "no screenshot at $shot"
stats=$("$regions" "$shot" whole=0,0,1,1 upper=0,0.15,1,0.45 lower=0,0.55,1,0.85) || fail "cannot read $shot"
echo "$stats" | tr '\n' ';'
spread() { printf '%s\n' "$stats" | awk -v n="$1" '$1 == n { print $3 }'; }
luma() { printf '%s\n' "$stats" | awk -v n="$1" '$1 == n { print $2 }'; }
above "$(spread whole)" 20 || fail "the picture is nearly one colour (luma spread $(spread whole))"
for part in upper lower; do
  above "$(spread "$part")" 8 || fail "the $part half is flat: nothing drawn there (luma spread $(spread "$part"))"
done
echo "level play $level: ok"
