#!/usr/bin/env bash
# The game binary plays the levels headless: after the start countdown the autopilot finishes
# each of the first Stunt levels among its opponents, with time left on the level clock and
# coins taken, and every level of the Stunt, MegaRamp and Island modes in every car of the
# catalogue and for more than one seed (the faster cars meet the opponents at the ramps, where
# a knock used to throw them off, and fly further off the huge ramps and the island jumps);
# with nobody at the controls the clock fails the level. Bad level arguments are refused.
set -u
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s\n' "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2; }

opponents=(0 3 4 8)  # by level, as the level descriptions grid them
for n in 1 2 3; do
  last=$("$bin" --headless --level "stunt:$n" --autoplay --data-dir "$data" --seed "$n" | tail -n 1) \
    || fail "stunt:$n exited $?"
  [ "$(field "$last" result)" = '"completed"' ] || fail "stunt:$n was not completed: $last"
  awk -v t="$(field "$last" time_left)" 'BEGIN { exit !(t > 0) }' || fail "stunt:$n ran out of time: $last"
  awk -v t="$(field "$last" game_time)" 'BEGIN { exit !(t > 4) }' || fail "stunt:$n ended within the countdown: $last"
  [ "$(field "$last" coins)" -gt 0 ] || fail "stunt:$n took no coins: $last"
  [ "$(field "$last" opponents)" = "${opponents[$n]}" ] || fail "stunt:$n raced ${opponents[$n]} opponents: $last"
  [ "$(field "$last" respawns)" -ge 0 ] 2>/dev/null || fail "stunt:$n summary lacks respawns: $last"
  for key in level game_time wall_time; do
    [ -n "$(field "$last" $key)" ] || fail "stunt:$n summary lacks $key: $last"
  done
  echo "stunt:$n $last"
done

# One run a line, "level car seed", a few at a time: each writes its own data folder.
play() {
  local dir
  dir=$(mktemp -d -p "$data")
  last=$("$bin" --headless --level "$1" --autoplay --car "$2" --data-dir "$dir" --seed "$3" --log-level warn | tail -n 1)
  [ "$(field "$last" result)" = '"completed"' ] || { echo "car $2 did not complete $1, seed $3: $last"; return 1; }
}
export -f play field
export bin data
for mode in stunt megaramp island; do
  for n in $(seq 1 10); do
    for car in 1001 1002 1003 1004 1005 1006; do
      for seed in 5 21; do echo "$mode:$n $car $seed"; done
    done
  done
done | xargs -P 4 -L 1 bash -c 'play "$@"' _ >"$data/matrix" || fail "$(cat "$data/matrix")"

last=$("$bin" --headless --level stunt:1 --data-dir "$data" --seed 1 | tail -n 1) || fail "idle stunt:1 exited $?"
[ "$(field "$last" result)" = '"failed"' ] || fail "an idle stunt:1 did not fail: $last"

"$bin" --headless --level stunt:0 --data-dir "$data" 2>/dev/null && fail "level 0 was accepted"
"$bin" --headless --level drift:1 --data-dir "$data" 2>/dev/null && fail "an unknown mode was accepted"
"$bin" --headless --autoplay --data-dir "$data" 2>/dev/null && fail "--autoplay without --level was accepted"
echo "level runs: ok"
