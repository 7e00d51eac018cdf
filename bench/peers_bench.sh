#!/usr/bin/env bash
# chslpick beside its peers, in one run of interleaved rounds on a private X display
# (tests/xvfb/with-xvfb.sh), on 1,000,000 lines and on 1,000 (the lines chslpick_bench.sh
# times, from bench/bench_lines.py):
#  - start to the window first visible and to the complete list: chslpick and `rofi -dmenu`;
#  - one key typed into the filter line of the 1,000,000 items to the changed and to the final
#    picture: rofi, chslpick when it has --filter, and bench_filter_view (QTest keys);
#  - filtering the 1,000,000 lines as a command (read, filter, write): bench_filter_lines
#    beside `fzf --filter` (fuzzy, sorted) and `fzf --exact --no-sort` (our kind of match).
# Prints medians, the spread of the rounds, ratios and the load average. Takes 2-4 minutes.
#
#   bench/peers_bench.sh [--rounds N] [--lines N] [--settle S] [--key-settle S]
#                        [--cold] [--verbose] [--before PATH/TO/older/chslpick] [PATH/TO/chslpick]
#
# Default binary: build/chslpick/chslpick; the bench programs come from the same build's
# bench/ folder. rofi and fzf are installed with apt-get when missing (as root). Windows are
# read back from the X server (XGetImage) and keys sent through XTEST (bench/xwindow.py): a
# picture is final once it has not changed for --settle seconds (1; --key-settle 0.5 after a
# key), a blinking text cursor aside, with the whole input read. --before also times an older
# chslpick build in the same rounds (for "no slower than before"). Each timed start comes right
# after an untimed start of the same command, as when a user runs it again: on a VM whose host
# takes back free memory (free page reporting), a first touch of memory freed a while ago
# costs a program several times its own work. --cold leaves the untimed starts out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
lines=1000000
settle=1.0
key_settle=0.5
before=()
extra=()
binary=$root/build/chslpick/chslpick
while [[ $# -gt 0 ]]; do
    case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --key-settle) key_settle=$2; shift 2 ;;
    --before) before=(--before "$2"); shift 2 ;;
    --cold) extra+=(--cold); shift ;;
    --verbose) extra+=(--verbose); shift ;;
    -h|--help) sed -n '2,23p' "$0"; exit 0 ;;
    *) binary=$1; shift ;;
    esac
done
[[ -x $binary ]] || { echo "peers_bench: no binary at $binary (build it first)" >&2; exit 2; }
benches=$(cd "$(dirname "$binary")/../bench" && pwd)
for program in bench_filter_lines bench_filter_view; do
    [[ -x $benches/$program ]] || { echo "peers_bench: no $benches/$program" >&2; exit 2; }
done

missing=()
command -v rofi >/dev/null || missing+=(rofi)
command -v fzf >/dev/null || missing+=(fzf)
if [[ ${#missing[@]} -gt 0 ]]; then
    [[ $(id -u) == 0 ]] || { echo "peers_bench: install ${missing[*]} (as root)" >&2; exit 2; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
for tool in Xvfb openbox xprop xdotool python3; do
    command -v "$tool" >/dev/null || { echo "peers_bench: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/bench_lines.py" "$lines" >"$work/big"
python3 "$root/bench/bench_lines.py" 1000 >"$work/small"
mkdir -m 700 "$work/runtime"
echo "chslpick: $binary ($(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'));" \
    "rofi $(rofi -version | awk '{print $2}'), fzf $(fzf --version | awk '{print $1}')"
XDG_RUNTIME_DIR=$work/runtime bash "$root/tests/xvfb/with-xvfb.sh" -- \
    python3 "$root/bench/peers_measure.py" --big "$work/big" --small "$work/small" \
    --chslpick "$binary" "${before[@]}" --filter-lines "$benches/bench_filter_lines" \
    --filter-view "$benches/bench_filter_view" --rounds "$rounds" --settle "$settle" \
    --key-settle "$key_settle" "${extra[@]}"
