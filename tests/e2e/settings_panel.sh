#!/usr/bin/env bash
# The settings panel played as a player would, in a window: tabs, the graphics, resolution and
# control rows, volume steps, the sound switch and save; then the game started again on the same
# data folder must show what was saved. Screenshots of each page are kept as artefacts.
set -u
bin="$1"
artifacts="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

cat >"$work/first.txt" <<STEPS
expect SETTINGS
expect 30%
screenshot $artifacts/settings-sound.png
click GRAPHICS
click LOW
click FULL
screenshot $artifacts/settings-graphics.png
click CONTROLS
click AUTO
screenshot $artifacts/settings-controls.png
click SOUND
click +
click +
click -
click OFF
click SAVE
expect 40%
STEPS
cat >"$work/again.txt" <<STEPS
expect 40%
expect 100%
screenshot $artifacts/settings-restarted.png
STEPS

run() {
  "$bin" --scene settings-test --script "$1" --data-dir "$work/data" --log-level error >"$work/out" 2>"$work/err" || {
    cat "$work/out" "$work/err"; echo "FAIL: $2"; exit 1; }
}
run "$work/first.txt" "the settings run failed"
prefs="$work/data/preferences.json"
for expected in '"Music": 0.45' '"Graphics": 0' '"Resolution": 1' '"Controls": 0' '"GameSound": 0' '"Sfx": 1'; do
  grep -q "$expected" "$prefs" || { cat "$prefs"; echo "FAIL: $expected was not stored"; exit 1; }
done
run "$work/again.txt" "the restarted game did not show the saved settings"
for shot in sound graphics controls restarted; do
  [ "$(stat -c %s "$artifacts/settings-$shot.png" 2>/dev/null || echo 0)" -gt 10000 ] || {
    echo "FAIL: no real screenshot of the $shot page"; exit 1; }
done
echo "settings panel: ok ($artifacts/settings-*.png)"
