#!/usr/bin/env bash
# A revive bought with a watched ad: on stunt:2 the autopilot lets go of the car as it nears
# the first gap and the car brakes, too slow to clear it; it falls onto the revive volume and
# the offer comes up. REVIVE plays the simulated rewarded interstitial to the end of its countdown, its
# close button is pressed, and the car is put back on the track with the driving controls,
# from where the autopilot finishes the level with one respawn logged.
set -u
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

script="$data/revive.txt"
cat > "$script" <<'SCRIPT'
expect-scene gameplay
autoplay on
wait 16
autoplay off
press brake 4
expect REVIVE?
click REVIVE
expect "Reward earned"
click Close
wait 2
click GAS
autoplay on
wait 60
expect "LEVEL COMPLETE"
SCRIPT
last=$("$bin" --headless --level stunt:2 --seed 1 --script "$script" --data-dir "$data" --log-level warn | tail -n 1)
printf '%s\n' "$last" | grep -q '"script":"ok"' || fail "the revive run failed: $last"
grep -q '"name":"L_2_RS","parameter":"count","value":1' "$data/analytics.jsonl" ||
  fail "no single respawn was logged: $(cat "$data/analytics.jsonl")"
grep -q '"name":"L_2_F"' "$data/analytics.jsonl" && fail "the level failed on the way: $(cat "$data/analytics.jsonl")"
echo "revive: ok"
