#!/usr/bin/env bash
# The game binary, headless: a fixture scene runs for 1000 frames and exits 0; a content file
# with an unknown field makes it exit non-zero with a message naming the field.
set -u
bin="$1"
fixtures="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$bin" --headless --content "$fixtures" --scene fixture --frames 1000 --data-dir "$data" --seed 7) \
  || fail "fixture run exited $?"
last=$(printf '%s\n' "$out" | tail -n 1)
printf '%s\n' "$last" | grep -q '"frames":1000' || fail "summary line lacks 1000 frames: $last"
printf '%s\n' "$last" | grep -q '"scene":"fixture"' || fail "summary line lacks the scene: $last"

err=$("$bin" --headless --content "$fixtures" --scene typo --frames 10 --data-dir "$data" 2>&1 >/dev/null)
code=$?
[ "$code" -ne 0 ] || fail "a content fault exited 0"
printf '%s\n' "$err" | grep -q 'typo.json' || fail "message lacks the file: $err"
printf '%s\n' "$err" | grep -q 'Track/Ramp.positon: unknown field' || fail "message lacks the field: $err"

"$bin" --help | grep -q -- '--data-dir' || fail "--help does not list --data-dir"
version=$("$bin" --version) || fail "--version exited $?"
printf '%s\n' "$version" | grep -Eqx 'Hoverstunt [0-9]+\.[0-9]+\.[0-9]+' || fail "--version printed: $version"
"$bin" --frames 2>/dev/null && fail "--frames without a value was accepted"
echo "app runs: ok"
