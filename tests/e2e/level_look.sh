#!/usr/bin/env bash
# The game's look in a real window (Xvfb in CI), saved as PNG artefacts and judged by the pixels
# of named regions. Stunt level 1 at each quality level, 90 frames in; then, at High, three
# levels of different modes in play under the autopilot, the HUD as a level starts (the coin
# icon and the timer where the layout puts them), the garage, and a run of frames over the
# first landing of stunt level 3 (its dust, kept for the eye).
# A level picture passes when it is not one colour, the sky above the horizon is brighter than
# the road (and blue, but for a warm sky), and the player's car in the lower middle stands out
# from the road around it.
set -u
bin="$1"
regions="$2"
artifacts="$3"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL ($label): $*"; failures=$((failures + 1)); }
# Awk comparisons of the statistics lines: "name luma spread r g b median".
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$data/stats"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
measure() { "$regions" "$@" >"$data/stats" || { fail "cannot read $1"; return 1; }; echo "$label: $(tr '\n' ';' <"$data/stats")"; }
play() {  # a windowed run; the rest of the arguments go to the game
  rm -f "$data/err"
  "$bin" "$@" --window 1280x720 --data-dir "$data/save-$label" --log-level warn 2>"$data/err" >"$data/out" ||
    { cat "$data/out" "$data/err"; fail "the windowed run exited non-zero"; return 1; }
}

# The HUD sits in the top middle, the corners and the bottom edge: the regions keep clear of it.
judge_level() {
  [ -s "$1" ] || { fail "no screenshot at $1"; return; }
  measure "$1" whole=0,0,1,1 sky=0.05,0.1,0.35,0.22 road=0.3,0.7,0.42,0.85 car=0.45,0.45,0.55,0.58 || return
  above "$(value whole 3)" 20 || fail "the picture is nearly one colour (luma spread $(value whole 3))"
  # The road's median: the asphalt itself, not a lane line or boost strip crossing the region.
  above "$(value sky 2)" "$(( $(value road 7) + 40 ))" ||
    fail "the sky (luma $(value sky 2)) is not clearly brighter than the road (median luma $(value road 7))"
  # Stunt level 3's desert haze is warm; the other skies are blue.
  [ "${2:-}" = warm ] || above "$(value sky 6)" "$(value sky 4)" ||
    fail "the sky is not blue-ish (r $(value sky 4), b $(value sky 6))"
  car_road=$(awk -v a="$(value car 4)" -v b="$(value road 4)" -v c="$(value car 2)" -v d="$(value road 2)" \
    'BEGIN { x = a - b; y = c - d; print (x < 0 ? -x : x) + (y < 0 ? -y : y) }')
  above "$car_road" 25 || fail "nothing stands out from the road in the lower middle, where the car is"
}

# The coin counter's icon is yellow on the top right's dark pill; the timer is light digits on
# the top middle's. Either one missing or moved leaves its region one dark colour.
judge_hud() {
  [ -s "$1" ] || { fail "no screenshot at $1"; return; }
  measure "$1" coin=0.808,0.053,0.825,0.083 timer=0.45,0.04,0.57,0.1 || return
  above "$(value coin 4)" "$(( $(value coin 6 | cut -d. -f1) + 80 ))" ||
    fail "no yellow coin icon at the top right (r $(value coin 4), b $(value coin 6))"
  above "$(value timer 3)" 40 || fail "no timer digits in the top middle (luma spread $(value timer 3))"
}

for quality in low medium high; do
  label="stunt:1 $quality"
  shot="$artifacts/level-look-$quality.png"
  rm -f "$shot"
  play --level stunt:1 --frames 90 --quality "$quality" --screenshot "$shot" && judge_level "$shot"
done

for level in stunt:3 megaramp:5 island:7; do
  label="$level"
  name="${level/:/-}"
  rm -f "$artifacts/look-$name.png" "$artifacts/look-hud-$name.png"
  # The countdown is over after 4.5 s; the autopilot then has the car well into the course.
  printf '%s\n' "expect-scene gameplay" "wait 4.5" "screenshot $artifacts/look-hud-$name.png" \
    "autoplay on" "wait 8" "screenshot $artifacts/look-$name.png" >"$data/$name.txt"
  play --level "$level" --quality high --script "$data/$name.txt" || continue
  judge_hud "$artifacts/look-hud-$name.png"
  judge_level "$artifacts/look-$name.png" "$([ "$level" = stunt:3 ] && echo warm)"
done

label="garage"
printf '%s\n' "expect-scene menu" "click GARAGE" "expect Ember" "wait 3" "screenshot $artifacts/look-garage.png" \
  >"$data/garage.txt"
if play --scene menu --quality high --script "$data/garage.txt"; then
  # The cards stand on the bottom edge; the info panel's yellow stat bars warm its middle.
  measure "$artifacts/look-garage.png" whole=0,0,1,1 cards=0.03,0.80,0.97,0.95 stats=0.73,0.32,0.97,0.52 &&
    { above "$(value whole 3)" 20 || fail "the garage is nearly one colour"; } &&
    { above "$(value cards 3)" 20 || fail "no row of car cards along the bottom"; } &&
    { above "$(value stats 4)" "$(( $(value stats 6 | cut -d. -f1) + 5 ))" ||
        fail "no stat bars in the info panel (r $(value stats 4), b $(value stats 6))"; }
fi

# The frame rate in a window sets when the car lands, so these frames are for the eye only.
label="landing dust"
rm -f "$artifacts"/look-landing-*.png
{
  printf '%s\n' "expect-scene gameplay" "autoplay on" "wait 14.6"
  for frame in $(seq -w 1 16); do printf '%s\n' "wait 0.1" "screenshot $artifacts/look-landing-$frame.png"; done
} >"$data/landing.txt"
play --level stunt:3 --quality high --script "$data/landing.txt"

[ "$failures" -eq 0 ] || exit 1
echo "level look: ok (screenshots in $artifacts)"
