#!/usr/bin/env bash
# The speed round: chslpick timed from outside on a private X display (tests/xvfb/with-xvfb.sh),
# every measure once a round (medians and spreads of the rounds), beside an older build when
# --before names one, and beside a bare Qt window (build/bench/empty_window). Rows:
#   complete  1M and 8M lines from a file and through a pipe (cat f |): start to the final
#             picture with all input read; peak memory (VmHWM)
#   sort      1M and 4M lines from a file, --sort beside unsorted: the final picture, how long
#             the window showed an empty list; peak memory
#   trickle   a producer writing a line a millisecond (bench/trickle.py), after 0 and 1M lines,
#             with and without --sort: chslpick's share of a core
#   filter    --filter on 1M and 8M items: 'l' typed, then one narrowing key 'o' (XTEST) to the
#             settled picture
#   choice    one item of 200 MiB chosen with Enter, and three with --multi, Ctrl+A, Enter,
#             written to a file: peak memory, Enter to the end of the output
#   floor     the first picture of chslpick, 1k and 1M lines through a pipe, beside the bare
#             Qt window's
# Prints one markdown table, and the ratios within the run.
#
#   bench/speed_round.sh [--rows ROW,...] [--rounds N] [--settle S] [--trickle-seconds S]
#                        [--before PATH/TO/older/chslpick] [PATH/TO/chslpick]
#
# Default binary build/chslpick/chslpick; the bare window comes from the same build's bench/.
# Three rounds of every row take about 6 minutes (twice that with --before); `--rows floor
# --rounds 21` about one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/chslpick/chslpick
options=()
rows=complete,sort,trickle,filter,choice,floor
while [[ $# -gt 0 ]]; do
    case $1 in
    --rows) rows=$2; options+=(--rows "$2"); shift 2 ;;
    --rounds | --settle | --trickle-seconds) options+=("$1" "$2"); shift 2 ;;
    --before) [[ -x $2 ]] || { echo "speed_round: no binary at $2" >&2; exit 2; }
        options+=(--before "$2"); shift 2 ;;
    -h | --help) sed -n '2,24p' "$0"; exit 0 ;;
    -*) echo "speed_round: unknown option $1" >&2; exit 2 ;;
    *) binary=$1; shift ;;
    esac
done
[[ -x $binary ]] || { echo "speed_round: no binary at $binary (build it first)" >&2; exit 2; }
empty=$(dirname "$binary")/../bench/empty_window
[[ -x $empty ]] && options+=(--empty-window "$empty")
for tool in Xvfb openbox xprop xdotool python3; do
    command -v "$tool" >/dev/null || { echo "speed_round: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only the inputs the rows need: the 8M lines take a few seconds to write, the long ones 800 MB.
wants() { [[ ,$rows, == *,$1,* ]]; }
biggest=1000000
if wants complete || wants filter; then biggest=8000000; elif wants sort; then biggest=4000000; fi
python3 "$root/bench/bench_lines.py" "$biggest" >"$work/lines-big"
for n in 1k:1000 1M:1000000 4M:4000000 8M:8000000; do
    ((${n#*:} <= biggest)) && head -n "${n#*:}" "$work/lines-big" >"$work/lines-${n%%:*}"
done
rm "$work/lines-big"
if wants choice; then
    python3 - "$work" <<'PY'
import sys
mib = 1 << 20
block = b"".join(b"%015d " % i for i in range(mib // 16))  # 1 MiB without a newline
for name, count in (("long-1", 1), ("long-3", 3)):
    with open("%s/%s" % (sys.argv[1], name), "wb") as f:
        for n in range(count):
            f.write(b"item %d " % n + block[:mib - 7] + block * 199 + b"\n")
PY
fi
mkdir -m 700 "$work/runtime"
echo "chslpick: $binary ($(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'))"
XDG_RUNTIME_DIR=$work/runtime bash "$root/tests/xvfb/with-xvfb.sh" -- \
    python3 "$root/bench/speed_round.py" --inputs "$work" --chslpick "$binary" "${options[@]}"
