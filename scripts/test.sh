#!/usr/bin/env bash
# Builds and runs the whole test suite; ends with CTest's summary.
# Usage: scripts/test.sh [--sanitize]   (AddressSanitizer + UndefinedBehaviorSanitizer build)
# JOBS=N: the processors the build and the suite may use (default: all of them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# Most of the plain suite's time is spent waiting on X servers, window managers and timers, so it
# runs two tests per processor; the sanitizer build's tests compute several times more, one each.
jobs=${JOBS:-$(nproc)}
slots=$((2 * jobs))
[[ $dir != */build-asan ]] || slots=$jobs
ctest --output-on-failure -j "$slots" --timeout 600
