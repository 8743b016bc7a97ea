#!/usr/bin/env bash
# The level files the game loads are exactly what the level builder makes of their track
# descriptions: nobody edited a built file by hand or forgot to rebuild one. A description
# too deep to read is refused.
set -u
builder="$1"
descriptions="$2"
levels="$3"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

count=0
for description in "$descriptions"/*/*.json; do
  name="${description#"$descriptions"/}"
  mkdir -p "$out/$(dirname "$name")"
  "$builder" "$description" "$out/$name" || fail "$name did not build"
  cmp -s "$out/$name" "$levels/$name" || fail "content/levels/$name is stale: run tools/levels.sh"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no track descriptions in $descriptions"
for level in "$levels"/*/*.json; do
  [ -f "$descriptions/${level#"$levels"/}" ] || fail "${level#"$levels"/} has no track description"
done
# A description nested too deep to walk is refused, naming the file, not crashed on.
printf '%*s' 100000 '' | tr ' ' '[' >"$out/deep.json"
printf '%*s' 100000 '' | tr ' ' ']' >>"$out/deep.json"
err=$("$builder" "$out/deep.json" "$out/deep-level.json" 2>&1) && fail "a description nested 100000 deep was built"
printf '%s\n' "$err" | grep -q 'deep.json: nested deeper than' || fail "the deep description's message: $err"
echo "levels built: $count up to date"
