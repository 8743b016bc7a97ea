#!/usr/bin/env bash
# The --debug overlay in a real window (Xvfb in CI) over Stunt level 1: the frame-rate counter
# shows in the top-left corner, yellow on its dark backing, where the run without the flag
# shows the level. Asking for --fps-limit without --debug is refused.
set -u
bin="$1"
regions="$2"
artifacts="$3"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$artifacts"
fail() { echo "FAIL: $*"; exit 1; }
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$3"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The counter's label: x 10 to 210, y 10 to 60 of a 1280 by 720 window.
counter=0.008,0.014,0.164,0.083
for run in plain debug; do
  flags=(); [ "$run" = debug ] && flags=(--debug)
  shot="$artifacts/debug-overlay-$run.png"
  rm -f "$shot"
  "$bin" --level stunt:1 --frames 90 --screenshot "$shot" --data-dir "$data/$run" --log-level warn "${flags[@]}" \
    2>"$data/err" || { cat "$data/err"; fail "the $run run exited non-zero"; }
  "$regions" "$shot" counter=$counter >"$data/$run.stats" || fail "cannot read $shot"
  echo "$run: $(cat "$data/$run.stats")"
done
luma_plain=$(value counter 2 "$data/plain.stats")
luma_debug=$(value counter 2 "$data/debug.stats")
difference=$(awk -v a="$luma_plain" -v b="$luma_debug" 'BEGIN { d = a - b; print d < 0 ? -d : d }')
above "$difference" 20 || fail "the corner looks the same with --debug (luma $luma_plain and $luma_debug)"
above "$(value counter 3 "$data/debug.stats")" 15 || fail "no text in the counter's corner"
above "$(value counter 4 "$data/debug.stats")" "$(value counter 6 "$data/debug.stats")" ||
  fail "the counter is not yellow on dark (r $(value counter 4 "$data/debug.stats"), b $(value counter 6 "$data/debug.stats"))"

err=$("$bin" --headless --frames 1 --fps-limit 30 --data-dir "$data/limit" 2>&1) && fail "--fps-limit without --debug ran"
printf '%s\n' "$err" | grep -q -- '--fps-limit needs --debug' || fail "the --fps-limit message: $err"
echo "debug overlay: ok (screenshots in $artifacts)"
