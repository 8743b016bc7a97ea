#!/usr/bin/env bash
# One command for a fresh machine: install what is needed, build, and run every test.
# Window tests need an X server: when none is set, the run starts its own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p artifacts
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s '-screen 0 1280x720x24' ctest --test-dir build --output-on-failure -j"$jobs"
fi
exec ctest --test-dir build --output-on-failure -j"$jobs"
