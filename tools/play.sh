#!/usr/bin/env bash
# One command for a fresh machine: install what is needed, build, and start the game.
# Extra arguments go to the game (for example: --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
exec ./build/app/hoverstunt "$@"
