#!/usr/bin/env bash
# Rebuilds every sound in content/sounds/ from the recipes in tools/sounds/, with the sound
# maker built into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target hs_sound_maker -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
"$build/tools/sounds/hs_sound_maker" content/sounds
