#!/usr/bin/env bash
# Builds and runs the whole test suite; ends with CTest's summary.
# Usage: scripts/test.sh [--sanitize | --tsan]
#   --sanitize  the AddressSanitizer + UndefinedBehaviorSanitizer build, the whole suite;
#   --tsan      the ThreadSanitizer build, the tests labelled `threads` only (ctest -L threads).
#               The libraries not built with it (Qt, xcb, D-Bus, glib) order their own hand-overs
#               by means it cannot see, so the accesses they make themselves are not checked
#               (ignore_noninstrumented_modules; their locks and wake-ups still order ours), and
#               tests/tsan.supp holds what is left of theirs. Every access of ours is checked.
# JOBS=N: the processors the build and the suite may use (default: all of them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/tests/tsan.supp}
cd "$dir"
# Most of the plain suite's time is spent waiting on X servers, window managers and timers, so it
# runs two tests per processor; the sanitizer builds' tests compute several times more, one each.
jobs=${JOBS:-$(nproc)}
slots=$((2 * jobs))
select=()
launch=()
case $dir in
*/build-asan) slots=$jobs ;;
*/build-tsan)
    slots=$jobs
    select=(-L threads)
    # ThreadSanitizer's shadow memory needs the address space laid out as it expects, which a
    # kernel with more bits of mmap randomisation than the runtime knows breaks ("unexpected
    # memory mapping"): the tests run without address randomisation, inherited by every child.
    if setarch "$(uname -m)" -R true 2>/dev/null; then launch=(setarch "$(uname -m)" -R); fi ;;
esac
"${launch[@]}" ctest --output-on-failure -j "$slots" --timeout 600 "${select[@]}"
