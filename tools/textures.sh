#!/usr/bin/env bash
# Repaints every texture in content/textures/ with the texture maker built into build/ (or
# $BUILD_DIR). The recipes are in tools/textures/main.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target hs_texture_maker -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
"$build/tools/textures/hs_texture_maker" content/textures
