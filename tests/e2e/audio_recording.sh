#!/usr/bin/env bash
# A loud mix recorded through OpenAL Soft's wave writer: race music at full music volume, the
# player's engine, nitro and a skid, and eight opponents' engines round the listener. The
# recording must be heard (not silent) and must not clip. Kept as an artefact.
set -u
bin="$1"
content="$2"
sounds="$content/sounds"
artifacts="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v sox >/dev/null || { echo "FAIL: sox is not installed (tools/setup.sh installs it)"; exit 1; }
mkdir -p "$artifacts" "$work/content/scenes" "$work/data"
cp -r "$content/settings" "$work/content/"  # what every windowed run loads
recording="$artifacts/audio-mix.wav"
rm -f "$recording"

source_json() {  # name clip x z volume pitch spatial group
  printf '{"name": "%s", "position": [%s, 0, %s], "components": [{"type": "AudioSource", "clip": "%s/%s", "loop": true, "volume": %s, "pitch": %s, "spatial": %s, "group": "%s"}]}' \
    "$1" "$3" "$4" "$sounds" "$2" "$5" "$6" "$7" "$8"
}
{
  echo '{"objects": [{"name": "Camera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},'
  source_json Music gameplay-1.ogg 0 0 1 1 false Music; echo ','
  source_json Engine engine-loop.wav 0 0 1 1.4 false Effects; echo ','
  source_json Nitro nitro-loop.wav 0 0 1 1 false Effects; echo ','
  source_json Skid skid.wav 0 0 1 1 false Effects; echo ','
  i=0
  for at in "3 4" "-3 5" "6 -2" "-7 1" "2 10" "-4 -9" "12 6" "-15 12"; do
    i=$((i + 1))
    # shellcheck disable=SC2086
    source_json "Opponent$i" engine-opponent.wav $at 1 "1.$i" true Effects
    [ "$i" -lt 8 ] && echo ','
  done
  echo ']}'
} >"$work/content/scenes/mix.json"
echo '{"scenes": ["scenes/mix.json"]}' >"$work/content/scenes.json"
# The loudest the player can set: both volumes full.
echo '{"Sfx": 1.0, "Music": 1.0, "GameSound": 1}' >"$work/data/preferences.json"
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$recording" >"$work/alsoft.conf"

ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave "$bin" --content "$work/content" --scene mix --frames 240 \
  --data-dir "$work/data" --log-level warn 2>"$work/err" || {
  cat "$work/err"; echo "FAIL: the recording run exited non-zero"; exit 1; }
[ -s "$recording" ] || { cat "$work/err"; echo "FAIL: OpenAL wrote no recording at $recording"; exit 1; }

# The first tenth of a second is the mixer fading in.
stats=$(sox "$recording" -n trim 0.1 stats 2>&1)
length=$(sox --i -D "$recording")
peak=$(echo "$stats" | awk '/^Pk lev dB/ {print $4}')
rms=$(echo "$stats" | awk '/^RMS lev dB/ {print $4}')
echo "recorded $length s: peak $peak dBFS, RMS $rms dBFS"
awk -v l="$length" 'BEGIN {exit !(l >= 0.5)}' || { echo "FAIL: only $length s were recorded"; exit 1; }
awk -v r="$rms" 'BEGIN {exit !(r > -40)}' || { echo "FAIL: the mix is (nearly) silent"; exit 1; }
awk -v p="$peak" 'BEGIN {exit !(p < -0.5)}' || { echo "FAIL: the mix clips (peak $peak dBFS)"; exit 1; }
echo "audio recording: ok ($recording)"
