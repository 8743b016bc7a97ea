#!/usr/bin/env bash
# Stunt level 1 in a real window (Xvfb in CI) at each quality level, 90 frames in, saved as a
# PNG artefact and judged by the pixels of named regions: the picture is not one colour, the
# sky above the horizon is brighter than the road, and the player's car in the lower middle
# stands out from the road around it.
set -u
bin="$1"
regions="$2"
artifacts="$3"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL ($quality): $*"; failures=$((failures + 1)); }
# Awk comparisons of the statistics lines: "name luma spread r g b".
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$data/stats"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

for quality in low medium high; do
  shot="$artifacts/level-look-$quality.png"
  rm -f "$shot"
  "$bin" --level stunt:1 --frames 90 --quality "$quality" --screenshot "$shot" --data-dir "$data" \
    --log-level warn 2>"$data/err" || { cat "$data/err"; fail "the windowed run exited non-zero"; continue; }
  [ -s "$shot" ] || { fail "no screenshot at $shot"; continue; }
  # The HUD sits in the top middle, the corners and the bottom edge: the regions keep clear of it.
  "$regions" "$shot" whole=0,0,1,1 sky=0.05,0.1,0.35,0.22 road=0.3,0.7,0.42,0.85 \
    car=0.45,0.45,0.55,0.58 >"$data/stats" || { fail "cannot read $shot"; continue; }
  echo "$quality: $(tr '\n' ';' <"$data/stats")"
  above "$(value whole 3)" 20 || fail "the picture is nearly one colour (luma spread $(value whole 3))"
  above "$(value sky 2)" "$(( $(value road 2 | cut -d. -f1) + 40 ))" ||
    fail "the sky (luma $(value sky 2)) is not clearly brighter than the road (luma $(value road 2))"
  above "$(value sky 6)" "$(value sky 4)" || fail "the sky is not blue-ish (r $(value sky 4), b $(value sky 6))"
  car_road=$(awk -v a="$(value car 4)" -v b="$(value road 4)" -v c="$(value car 2)" -v d="$(value road 2)" \
    'BEGIN { x = a - b; y = c - d; print (x < 0 ? -x : x) + (y < 0 ? -y : y) }')
  above "$car_road" 25 || fail "nothing stands out from the road in the lower middle, where the car is"
done
[ "$failures" -eq 0 ] || exit 1
echo "level look: ok (screenshots in $artifacts)"
