#!/usr/bin/env bash
# Rebuilds every level file in content/levels/ from its track description in tools/levels/
# (the same relative path), with the level builder built into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target hs_level_builder -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
for description in tools/levels/*/*.json; do
  level="content/levels/${description#tools/levels/}"
  mkdir -p "$(dirname "$level")"
  "$build/tools/level_builder/hs_level_builder" "$description" "$level"
  echo "built $level"
done
