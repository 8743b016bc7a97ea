#!/usr/bin/env bash
# The camera showcase played by keys and the on-screen button, headless: each number key
# brings up its camera, C and the button go on to the next one, and only one view's label is
# ever shown. The showroom scene, the menu's template with a car on show, plays its keys too.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/views.txt" <<'STEPS'
press accelerate 1
dump
press Digit3 0.1
dump
click "Next camera"
dump
press C 0.1
dump
press C 0.1
dump
press Digit2 0.1
dump
STEPS
out=$("$bin" --headless --scene camera-test --data-dir "$work/data" --log-level warn --script "$work/views.txt" 2>"$work/err") \
  || fail "the script exited $?: $out $(cat "$work/err")"
printf '%s\n' "$out" | tail -n 1 | grep -q '"script":"ok"' || fail "no ok line: $out"

labels=("Chase camera" "Preset follow camera" "Viewpoint camera" "Damped follow" "Settling follower")
expected=("Chase camera" "Viewpoint camera" "Damped follow" "Settling follower" "Chase camera" "Preset follow camera")
mapfile -t dumps < <(printf '%s\n' "$out" | grep '^{"dump"')
[ "${#dumps[@]}" -eq "${#expected[@]}" ] || fail "expected ${#expected[@]} dumps, got ${#dumps[@]}"
for i in "${!expected[@]}"; do
  for label in "${labels[@]}"; do
    if [ "$label" = "${expected[$i]}" ]; then
      printf '%s' "${dumps[$i]}" | grep -q "$label" || fail "step $i: \"$label\" is not shown: ${dumps[$i]}"
    else
      printf '%s' "${dumps[$i]}" | grep -q "$label" && fail "step $i: \"$label\" is shown with \"${expected[$i]}\""
    fi
  done
done
cat >"$work/showroom.txt" <<'STEPS'
press Digit3 0.1
wait 1
press Z 0.1
press M 0.1
wait 1
press D 0.1
expect EMBER
STEPS
out=$("$bin" --headless --scene showroom-test --data-dir "$work/data" --log-level warn --script "$work/showroom.txt" 2>"$work/err") \
  || fail "the showroom script exited $?: $out $(cat "$work/err")"
printf '%s\n' "$out" | tail -n 1 | grep -q '"script":"ok"' || fail "no ok line from the showroom: $out"
echo "camera views: ok"
