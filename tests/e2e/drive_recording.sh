#!/usr/bin/env bash
# The car's own sounds in a real drive: Stunt level 1 in a window (Xvfb in CI), played by a
# script through the input layer (the countdown, a long run up, stacked nitro, a brake-drift)
# while OpenAL Soft's wave writer records the mix. The recording must be heard and must not
# clip; a screenshot mid-drift shows the nitro flames and the skid marks. Both are kept as
# artefacts.
set -u
bin="$1"
artifacts="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v sox >/dev/null || fail "sox is not installed (tools/setup.sh installs it)"
mkdir -p "$artifacts" "$work/data"
recording="$artifacts/drive-audio.wav"
picture="$artifacts/drive-effects.png"
rm -f "$recording" "$picture"
# Music off, effects full: what is heard is the car and the race.
echo '{"Sfx": 1.0, "Music": 0.0, "GameSound": 1}' >"$work/data/preferences.json"
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$recording" >"$work/alsoft.conf"

cat >"$work/drive.txt" <<STEPS
expect-scene gameplay
wait 5
press accelerate 4
press nitro 0.1
press nitro 0.1
press accelerate 1
press brake 0.5
screenshot $picture
press brake 0.5
press accelerate 1
STEPS
out=$(ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave "$bin" --level stunt:1 --seed 1 --data-dir "$work/data" \
  --log-level warn --script "$work/drive.txt" 2>"$work/err") || fail "the drive exited $?: $out $(cat "$work/err")"
printf '%s\n' "$out" | tail -n 1 | grep -q '"script":"ok"' || fail "no ok line: $out"
[ -s "$recording" ] || fail "OpenAL wrote no recording at $recording: $(cat "$work/err")"
[ -s "$picture" ] || fail "the screenshot step saved nothing"

# The first tenth of a second is the mixer fading in.
stats=$(sox "$recording" -n trim 0.1 stats 2>&1)
length=$(sox --i -D "$recording")
peak=$(echo "$stats" | awk '/^Pk lev dB/ {print $4}')
rms=$(echo "$stats" | awk '/^RMS lev dB/ {print $4}')
echo "recorded $length s: peak $peak dBFS, RMS $rms dBFS"
awk -v l="$length" 'BEGIN {exit !(l >= 8)}' || fail "only $length s were recorded"
awk -v r="$rms" 'BEGIN {exit !(r > -40)}' || fail "the drive is (nearly) silent"
awk -v p="$peak" 'BEGIN {exit !(p < -0.5)}' || fail "the drive clips (peak $peak dBFS)"
echo "drive recording: ok ($recording, $picture)"
