#!/usr/bin/env bash
# The level files the game loads are exactly what the level builder makes of their track
# descriptions: nobody edited a built file by hand or forgot to rebuild one.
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
echo "levels built: $count up to date"
