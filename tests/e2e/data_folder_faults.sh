#!/usr/bin/env bash
# The game on a hostile or shared data folder: a second game on the same folder exits 7 (or
# waits with --wait-for-data-lock, losing no coins); saves that cannot be written make a run
# exit 8 with "saved":false and the system's reason; deep or blocking files in place of saves
# neither crash nor hang the game.
set -u
bin="$1"
root=$(mktemp -d)
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  chmod -R u+w "$root" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { timeout 60 "$bin" --headless --log-level warn "$@"; }
level() { run --level stunt:1 --autoplay --seed 3 "$@"; }
coinsIn() { sed -n 's/.*"currency": \([0-9-]*\).*/\1/p' "$1/StuntUserData.json"; }

# --- one game per data folder ---
shared="$root/shared"
mkdir "$shared"
"$bin" --headless --frames 100000000 --data-dir "$shared" --log-level warn >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ "$(cat "$shared/hoverstunt.lock" 2>/dev/null)" = "$holder" ] && break
  sleep 0.05
done
[ "$(cat "$shared/hoverstunt.lock" 2>/dev/null)" = "$holder" ] || fail "the first game did not take the lock"

err=$(run --frames 10 --data-dir "$shared" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 7 ] || fail "a second game on the folder exited $code, not 7"
printf '%s\n' "$err" | grep -q "in use by another running game (process $holder)" || fail "message: $err"

level --data-dir "$shared" --wait-for-data-lock >"$root/waited.out" 2>&1 &
waiter=$!
sleep 0.5
kill -0 "$waiter" 2>/dev/null || fail "the waiting game did not wait: $(cat "$root/waited.out")"
kill "$holder"
wait "$holder" 2>/dev/null
holder=""
wait "$waiter" || fail "the waiting game exited $?: $(cat "$root/waited.out")"
one=$(sed -n 's/.*"coins":\([0-9]*\).*/\1/p' "$root/waited.out" | tail -n 1)
[ -n "$one" ] && [ "$one" -gt 0 ] || fail "the waiting game took no coins: $(cat "$root/waited.out")"

# Two games started together on one folder: every coin of both is kept. (A run's take varies a
# little with the machine's pace, so each run's own summary says what it won.)
level --data-dir "$shared" --wait-for-data-lock >"$root/a.out" 2>&1 &
a=$!
level --data-dir "$shared" --wait-for-data-lock >"$root/b.out" 2>&1 &
b=$!
wait "$a" || fail "first of two waiting games exited $?"
wait "$b" || fail "second of two waiting games exited $?"
won=$(( $(cat "$root/waited.out" "$root/a.out" "$root/b.out" | sed -n 's/.*"coins":\([0-9]*\).*/\1/p' | paste -sd+) ))
finished=$(cat "$root/waited.out" "$root/a.out" "$root/b.out" | grep -c '"result":"completed"')
paid=$((won * 100 + finished * 500))  # coins taken, and stunt:1's reward for each finish
[ "$(coinsIn "$shared")" -eq "$paid" ] || fail "coins were lost: $(coinsIn "$shared") != $paid"

code=0
"$bin" --wait-for-data-lock --frames 1 --data-dir "$shared" 2>/dev/null || code=$?
[ "$code" -eq 2 ] || fail "--wait-for-data-lock in a window exited $code, not 2"

# --- saves that cannot be written ---
# A folder in place of the coin file fails for root too.
blocked="$root/blocked"
mkdir -p "$blocked/StuntUserData.json"
out=$(level --data-dir "$blocked" 2>"$root/blocked.err")
code=$?
[ "$code" -eq 8 ] || fail "a lost coin save exited $code, not 8"
printf '%s\n' "$out" | tail -n 1 | grep -q '"saved":false' || fail "the summary claims the coins: $out"
grep -q "StuntUserData.json': .*not a regular file" "$root/blocked.err" || fail "no reason given: $(cat "$root/blocked.err")"
[ "$(grep -c "cannot save '.*StuntUserData.json'" "$root/blocked.err")" -eq 1 ] || fail "not said once: $(cat "$root/blocked.err")"

if [ "$(id -u)" -ne 0 ]; then  # root writes through permission bits
  readonly_dir="$root/readonly"
  mkdir "$readonly_dir"
  chmod 555 "$readonly_dir"
  code=0
  out=$(level --data-dir "$readonly_dir" 2>"$root/readonly.err") || code=$?
  [ "$code" -eq 8 ] || fail "a read-only data folder exited $code, not 8"
  grep -q "Permission denied" "$root/readonly.err" || fail "no reason given: $(cat "$root/readonly.err")"
fi

# A good run says so.
good="$root/good"
mkdir "$good"
out=$(level --data-dir "$good") || fail "a good run exited $?"
printf '%s\n' "$out" | tail -n 1 | grep -q '"saved":true' || fail "a good run is not saved: $out"

# --- files that crashed or hung the game ---
deep="$root/deep"
mkdir "$deep"
nested() { printf '{"%s": %s%s}' "$1" "$(printf '%*s' 50000 '' | tr ' ' '[')" "$(printf '%*s' 50000 '' | tr ' ' ']')"; }
nested Sfx >"$deep/preferences.json"
out=$(level --data-dir "$deep" 2>/dev/null) || fail "a deeply nested preferences file: exit $?"
[ -f "$deep/preferences.json.damaged" ] || fail "the deep preferences file was not kept aside"
nested currency >"$deep/StuntUserData.json"
cp "$deep/StuntUserData.json" "$root/deep-coins"
code=0
level --data-dir "$deep" >/dev/null 2>&1 || code=$?
[ "$code" -eq 8 ] || fail "a deeply nested coin file exited $code, not 8"
cmp -s "$deep/StuntUserData.json" "$root/deep-coins" || fail "the deep coin file was changed"

fifo="$root/fifo"
mkdir "$fifo"
mkfifo "$fifo/preferences.json"
code=0
level --data-dir "$fifo" >/dev/null 2>"$root/fifo.err" || code=$?
[ "$code" -ne 124 ] || fail "a FIFO in place of the preferences hung the game"
[ "$code" -eq 8 ] || fail "a FIFO in place of the preferences exited $code, not 8"
grep -q "not a regular file" "$root/fifo.err" || fail "no reason given: $(cat "$root/fifo.err")"
[ -p "$fifo/preferences.json" ] || fail "the FIFO was written over"
echo "data folder faults: ok"
