#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address + undefined sanitizers)
# and runs each for a bounded time over a copy of its corpus in
# tests/fuzz/corpus/<target>. Any crash, leak or sanitizer report fails.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${VG_FUZZ_SECONDS:-30}}
dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DVG_FUZZ=ON -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF \
  -DVG_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"build/logs/fuzz-configure.log" 2>&1
cmake --build "$dir" -j "$(nproc)" >"build/logs/fuzz-build.log" 2>&1 || { tail -40 build/logs/fuzz-build.log; exit 1; }

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
status=0
for target in "$dir"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=tests/fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
      -artifact_prefix="build/logs/$name-" "$work" >"build/logs/$name.log" 2>&1; then
    runs=$(grep -E 'stat::number_of_executed_units' "build/logs/$name.log" | awk '{print $2}')
    echo "$name: ok, ${runs:-?} inputs"
  else
    echo "$name: FAILED"
    grep -E 'ERROR|SUMMARY|Test unit written' -A3 "build/logs/$name.log" | head -30
    status=1
  fi
  rm -rf "$work"
done
exit "$status"
