#!/usr/bin/env bash
# A seed and the same inputs give the same level run on a busy machine as on an idle one:
# stunt:1 with the autopilot and one seed, run idle and then three times with every core kept
# busy; the summary lines must match in everything but the wall time.
set -u
bin="$1"
work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
  busy=()
}
trap 'stop_busy; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
summary() {
  "$bin" --headless --level stunt:1 --autoplay --seed 42 --data-dir "$work/$1" 2>/dev/null | tail -n 1 |
    sed -E 's/"wall_time":[^,}]*,?//'
}

idle=$(summary idle) || fail "the idle run exited $?"
printf '%s\n' "$idle" | grep -q '"result"' || fail "the idle run printed no summary: $idle"
for _ in $(seq "$(nproc)"); do
  yes >/dev/null &
  busy+=("$!")
done
for n in 1 2 3; do
  loaded=$(summary "loaded-$n") || fail "loaded run $n exited $?"
  [ "$idle" = "$loaded" ] || fail "the same seed played differently under load:
  idle:   $idle
  loaded: $loaded"
done
stop_busy
echo "seed repeatable: $idle"
