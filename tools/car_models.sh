#!/usr/bin/env bash
# Rebuilds the car and prop models in content/models/ from tools/car_models/*.json with the model
# builder built into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target hs_car_models -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
"$build/tools/car_models/hs_car_models" tools/car_models/cars.json tools/car_models/props.json content/models
