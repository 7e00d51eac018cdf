#!/usr/bin/env bash
# Builds and runs the whole test suite; ends with CTest's summary.
# Usage: scripts/test.sh [--sanitize]   (AddressSanitizer + UndefinedBehaviorSanitizer build)
# JOBS=N limits the build's and the suite's parallelism (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600
