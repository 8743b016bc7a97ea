#!/usr/bin/env bash
# The game binary driven by --script, headless: the autopilot finishes a Stunt level and the
# run ends with the ok line and the stored coins; the HUD's texts and scene are awaited; the
# autopilot hands the car back when switched off; a failing step ends the run with exit 1 and
# names the step; a script comes from standard input; scripts that cannot be read or parsed,
# and flags that do not mix with one, are refused with exit 2 before any frame runs.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s\n' "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2-; }
run() { "$bin" --headless --level stunt:1 --seed 1 --log-level warn --data-dir "$work/data$1" --script "${@:2}"; }

# (a) The autopilot plays the level out; the run lasts the whole minute the script asks for.
cat >"$work/autoplay.txt" <<'STEPS'
# The autopilot drives stunt:1 to the finish.
expect-scene gameplay
autoplay on
wait 60
expect LEVEL COMPLETE
STEPS
out=$(run 1 "$work/autoplay.txt") || fail "the autoplay script exited $?: $out"
last=$(printf '%s\n' "$out" | tail -n 1)
[ "$(field "$last" script)" = '"ok"' ] || fail "no ok line: $last"
[ "$(field "$last" scene)" = '"gameplay"' ] || fail "the ok line names the wrong scene: $last"
[ "$(field "$last" frames)" = 3601 ] || fail "the run did not last the script's 60 s: $last"
[ "$(field "$last" coins)" -gt 0 ] || fail "no coins stored after a completed level: $last"
stored=$(grep -o '"currency": *[0-9-]*' "$work/data1/StuntUserData.json" | grep -o '[0-9-]*$')
[ "$(field "$last" coins)" = "$stored" ] || fail "coins $(field "$last" coins) are not the stored $stored"
for key in game_time wall_time; do [ -n "$(field "$last" $key)" ] || fail "the ok line lacks $key: $last"; done
echo "autoplay: $last"

# (b) Texts of the HUD, read from a dump; switched off, the autopilot leaves the car to run out
# of time.
cat >"$work/off.txt" <<'STEPS'
autoplay on
wait 5
autoplay off
wait 100
expect LEVEL FAILED
dump
STEPS
out=$(run 2 "$work/off.txt") || fail "the autoplay-off script exited $?: $out"
dump=$(printf '%s\n' "$out" | grep '^{"dump"')
printf '%s\n' "$dump" | grep -q '"path":"HUD/Stunt_Fail/Title","text":"LEVEL FAILED","rect":\[0.0,300.0,1280.0,120.0\]' \
  || fail "the dump lacks the failure title with its rectangle: $dump"
printf '%s\n' "$out" | tail -n 1 | grep -q '"script":"ok"' || fail "no ok line after the dump: $out"

# (c) A failing step: exit 1, and the last line names it by its number among the steps.
cat >"$work/failing.txt" <<'STEPS'
# Comments and blank lines are not steps.

wait 0.5
expect-scene gameplay
click No Such Button   # waits 10 s for it, then fails
wait 1
STEPS
out=$(run 3 "$work/failing.txt")
code=$?
[ "$code" -eq 1 ] || fail "a failing step exited $code, not 1"
last=$(printf '%s\n' "$out" | tail -n 1)
[ "$last" = '{"script":"failed","step":3,"line":"click No Such Button","error":"no visible button '"'No Such Button'"' after 10 s"}' ] \
  || fail "wrong failure line: $last"
out=$(printf 'wait 1\nscreenshot %s\n' "$work/shot.png" | run 3 -)
[ $? -eq 1 ] && printf '%s\n' "$out" | tail -n 1 | grep -q '"step":2.*needs a window' \
  || fail "a headless screenshot step did not fail clearly: $out"

# (d) The script on standard input.
last=$(printf 'wait 1\nexpect-scene gameplay\n' | run 4 - | tail -n 1) || fail "the stdin script exited $?"
[ "$(field "$last" script)" = '"ok"' ] && [ "$(field "$last" frames)" = 61 ] || fail "stdin script: $last"

# Refused before any frame: exit 2, a message naming the file and line, nothing on stdout.
refused() {
  local want="$1"; shift
  out=$("$@" 2>"$work/err")
  code=$?
  [ "$code" -eq 2 ] || fail "exit $code, not 2, for: $*"
  [ -z "$out" ] || fail "frames ran before the refusal of: $*"
  grep -qF -- "$want" "$work/err" || fail "the message lacks '$want': $(cat "$work/err")"
}
printf 'wait 1\nautoplay on\njump 3\n' >"$work/typo.txt"
refused "$work/typo.txt:3: unknown command 'jump'" run 5 "$work/typo.txt"
refused "standard input:1: 'nan' is not a finite number" run 5 - <<<'wait nan'
refused "$work/missing.txt: cannot open" run 5 "$work/missing.txt"
refused "--script does not mix with --drive" "$bin" --headless --scene test-track --drive "accelerate 1" \
  --script "$work/autoplay.txt" --data-dir "$work/data5"
refused "--script does not mix with --frames" "$bin" --headless --frames 10 --script "$work/autoplay.txt" \
  --data-dir "$work/data5"
"$bin" --help | grep -q -- '--script FILE' || fail "--help does not list --script"
echo "script runs: ok"
