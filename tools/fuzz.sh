#!/usr/bin/env bash
# Fuzz stage: builds every harness in tests/fuzz with clang and libFuzzer into build-fuzz/,
# replays each committed corpus as a regression run, then fuzzes each harness for a minute
# over a scratch copy of its corpus, so what the fuzzer finds never dirties the tree.
# A crash fails the stage and says where its input was kept.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
seconds=${HS_FUZZ_SECONDS:-60}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Line tables are all a crash report needs; full debug info would slow the clean CI build.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DHS_BUILD_FUZZ=ON -DHS_BUILD_TESTS=OFF -DHS_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target hs_fuzzers -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" ||
  { echo "fuzz: a committed corpus input fails again (the file is named above)"; exit 1; }

runs=build-fuzz/runs
crashes="$PWD/artifacts/fuzz"
rm -rf "$runs" "$crashes"
failed=()
# By source, so a binary left from a harness since removed is not run.
for source in tests/fuzz/fuzz_*.cpp; do
  harness=$(basename "$source" .cpp)
  fuzzer="build-fuzz/tests/fuzz/$harness"
  name=${harness#fuzz_}
  corpus="$runs/$name/corpus"
  mkdir -p "$corpus" "$crashes/$name"
  [ -d "tests/fuzz/corpus/$name" ] && cp -R "tests/fuzz/corpus/$name/." "$corpus/"
  log="$runs/$name/fuzz.log"
  echo "fuzz: $harness for ${seconds} s"
  if "$fuzzer" -max_total_time="$seconds" -max_len=204800 -rss_limit_mb=2048 -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$crashes/$name/" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | sed 's/^/  /'
  else
    tail -n 60 "$log"
    echo "fuzz: $harness FAILED; its input is kept in $crashes/$name/:"
    ls -1 "$crashes/$name" | sed 's/^/  /'
    echo "  mend the fault, then add the input to tests/fuzz/corpus/$name/ as a regression case"
    failed+=("$harness")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: every harness ran ${seconds} s without a fault"
