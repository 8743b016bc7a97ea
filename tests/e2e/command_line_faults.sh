#!/usr/bin/env bash
# The game binary refuses what it cannot do, with a message naming the flag or the file and
# its exit code: 2 for the command line, 3 for content, 5 for no window. A drive step too long
# to play or a content number too large to read must not run, hang or crash.
set -u
bin="$1"
fixtures="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# expect CODE FRAGMENT ARGS...: the run exits CODE within 60 s and its error output holds FRAGMENT.
expect() {
  local code="$1" fragment="$2"
  shift 2
  local err got
  err=$(timeout 60 "$@" 2>&1 >/dev/null)
  got=$?
  [ "$got" -eq "$code" ] || fail "'$*' exited $got, not $code: $err"
  printf '%s\n' "$err" | grep -qF -- "$fragment" || fail "'$*' said '$err', lacking '$fragment'"
}

run=(--headless --data-dir "$work/data" --content "$fixtures")
expect 2 "'accelerate 1e9' is longer than 3600 seconds" "$bin" "${run[@]}" --scene fixture --drive "accelerate 1e9"
expect 2 "'accelerate 1e300' is longer" "$bin" "${run[@]}" --scene fixture --drive "accelerate 1e300"
expect 2 "'brake -1' is not a control" "$bin" "${run[@]}" --scene fixture --drive "brake -1"
expect 2 "'left nan' is not a control" "$bin" "${run[@]}" --scene fixture --drive "left nan"
expect 2 "--drive" "$bin" --headless --data-dir "$work/data" --level stunt:1 --drive "accelerate 1"
for size in 1280 1280x 12x12 1280x720x2 99999x720; do
  expect 2 "bad value '$size' for --window" "$bin" "${run[@]}" --scene fixture --window "$size"
done
for scale in 0 0.2 1.5 half nan; do
  expect 2 "bad value '$scale' for --render-scale" "$bin" "${run[@]}" --scene fixture --render-scale "$scale"
done
echo "wait 1" >"$work/steps.txt"
expect 2 "--render-scale auto does not mix with --script" \
  "$bin" "${run[@]}" --scene fixture --script "$work/steps.txt" --render-scale auto

expect 3 "'$work/nowhere' (from --content) does not exist" \
  "$bin" --headless --data-dir "$work/data" --content "$work/nowhere" --frames 5

cp -r "$fixtures" "$work/content"
sed -i 's/"position": \[0, 0, 40\]/"position": [0, 0, 1e400]/' "$work/content/scenes/fixture.json"
grep -q '1e400' "$work/content/scenes/fixture.json" || fail "the fixture scene has no ramp position to spoil"
expect 3 "scenes/fixture.json: not valid JSON" \
  "$bin" --headless --data-dir "$work/data" --content "$work/content" --scene fixture --frames 5

# No display and no --headless: a window nobody can see must not run.
expect 5 "no window:" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$bin" --data-dir "$work/data" --content "$fixtures" --scene fixture --frames 5
echo "command line faults: ok"
