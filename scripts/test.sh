#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test three ways, the
# builds side by side:
#   build/ci    warnings as errors, the whole suite
#   build/asan  AddressSanitizer + UndefinedBehaviorSanitizer, the whole suite
#   build/tsan  ThreadSanitizer, the control's and the window's tests
# Then the fuzz targets run for a bounded time each (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"

mkdir -p build/logs
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVG_WERROR=ON "$@" >"build/logs/$(basename "$dir")-configure.log"
}
configure build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVG_SANITIZE=address,undefined -DVG_BUILD_BENCH=OFF
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVG_SANITIZE=thread -DVG_BUILD_BENCH=OFF

# Build side by side; a failed build prints its log and fails the run.
pids=()
for dir in build/ci build/asan build/tsan; do
  cmake --build "$dir" -j "$jobs" >"build/logs/$(basename "$dir")-build.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "build failed: $(basename "$(echo build/ci build/asan build/tsan | cut -d' ' -f$((i + 1)))")"
  fi
done
if [ "$status" -ne 0 ]; then
  for dir in ci asan tsan; do
    grep -E 'error|FAILED' -A5 "build/logs/$dir-build.log" | head -60 || true
  done
  exit 1
fi

passed=0
failed=0
skipped=0
run_suite() {
  local name=$1 dir=$2; shift 2
  local log="build/logs/$name-test.log"
  echo "== $name"
  if ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900 "$@" >"$log" 2>&1; then :; fi
  grep -E '^[0-9]+% tests passed' "$log" || true
  if grep -qE ' [1-9][0-9]* tests failed|Errors while running CTest' "$log"; then
    grep -E 'Failed|\*\*\*|Timeout|Exception' "$log" | head -40 || true
    tail -60 "$log"
  fi
  local p f s
  p=$(grep -cE 'Test +#[0-9]+: .* +Passed' "$log" || true)
  f=$(grep -cE 'Test +#[0-9]+: .* +(\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout|Failed|Timeout)' "$log" || true)
  s=$(grep -cE 'Test +#[0-9]+: .* +\*\*\*Skipped' "$log" || true)
  passed=$((passed + p))
  failed=$((failed + f))
  skipped=$((skipped + s))
  if grep -qE ' [1-9][0-9]* tests failed|Errors while running CTest' "$log"; then failed=$((failed > 0 ? failed : 1)); fi
  if grep -q 'No tests were found' "$log"; then echo "(no tests match here yet)"; fi
}
run_suite plain build/ci
run_suite asan+ubsan build/asan
# The control's thread paths (Engine, ThreadPaths, TransitionView*), the
# cross-thread call (ThreadUiCall), and the window tests, the Review page's
# threaded transitions among them.
run_suite tsan build/tsan -R '^(TransitionView|Engine|Thread|FormMain|Search|Review|Slide)'

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  if bash scripts/fuzz.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
fi

echo "tests: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
