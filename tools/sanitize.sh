#!/usr/bin/env bash
# Sanitizer stage: the whole test suite again, built with AddressSanitizer and UBSan into
# build-asan/. Any leak, overflow, use-after-free or undefined behaviour fails the run; only
# leaks inside system libraries are suppressed (tools/sanitizer/lsan.supp says why for each).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -Og: GCC's sanitizers at -O2 -g double the compile time, and a CI run starts from nothing.
# Asserts stay on. Benchmark figures mean nothing under the sanitizers; the e2e runs play
# the same scenes.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g" \
  -DHS_SANITIZE=ON -DHS_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p artifacts
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s '-screen 0 1280x720x24' ctest --test-dir build-asan --output-on-failure -j"$jobs"
fi
exec ctest --test-dir build-asan --output-on-failure -j"$jobs"
