#!/usr/bin/env bash
# Fuzzes the form description reader for SECONDS (60 by default). Usage: scripts/fuzz.sh [SECONDS]
# Builds build-fuzz/ (clang, libFuzzer), seeds build-fuzz/corpus with every .dfm of the tree
# (fuzz/seeds holds inputs at the reader's bounds: extreme values, many children) and runs
# fuzz_dfm. Every sanitizer finding is fatal (see fuzz/CMakeLists.txt), so a crash, an
# overflow, a leak or a timeout fails the script; its input stays in build-fuzz/ and is named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a number" >&2; exit 2; }

dir=$("$root/scripts/build.sh" --fuzz | tail -n 1)
corpus=$dir/corpus
mkdir -p "$corpus"

# Seeds: the tracked descriptions, new ones not yet committed, and the test fixtures.
cd "$root"
{
    git ls-files --cached --others --exclude-standard -- '*.dfm' 2>/dev/null || true
    ls tests/data/*.dfm 2>/dev/null || true
} | sort -u | while IFS= read -r f; do
    [[ -f "$f" ]] && cp "$f" "$corpus/seed-${f//\//_}"
done

stamp=$dir/fuzz.started
touch "$stamp"
log=$dir/fuzz.log
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$dir/fuzz/fuzz_dfm" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?

findings=$(find "$dir" -maxdepth 1 -type f -newer "$stamp" \
    \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | sort)
if [[ $status -ne 0 || -n "$findings" ]]; then
    tail -n 60 "$log" >&2
    echo "fuzz.sh: fuzz_dfm failed (exit $status); inputs found:" >&2
    for f in $findings; do echo "  $f" >&2; done
    exit 1
fi
grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || tail -n 5 "$log"
echo "fuzz.sh: no crash in $seconds s (log: $log)"
