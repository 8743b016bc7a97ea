#!/usr/bin/env bash
# The game in a real window (Xvfb in CI): the test track, driven for a second and a half,
# saved as a PNG artefact that shows more than a blank screen.
set -u
bin="$1"
artifacts="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$artifacts"
shot="$artifacts/test-track.png"
rm -f "$shot"
"$bin" --scene test-track --frames 90 --screenshot "$shot" --data-dir "$data" --log-level warn 2>"$data/err" || {
  cat "$data/err"; echo "FAIL: windowed run exited non-zero"; exit 1; }
[ -s "$shot" ] || { echo "FAIL: no screenshot at $shot"; exit 1; }
size=$(stat -c %s "$shot")
[ "$size" -gt 20000 ] || { echo "FAIL: the screenshot is nearly uniform ($size bytes)"; exit 1; }
echo "window screenshot: ok ($shot, $size bytes)"
