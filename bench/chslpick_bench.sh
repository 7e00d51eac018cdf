#!/usr/bin/env bash
# Times 1,000,000 lines from standard input to the mapped, painted window, for chslpick as it
# is and with --sort, and, when it is installed, for `zenity --list --column=x` on the same
# input, and prints the ratios. Two times per run: the window first visible (mapped and
# painted: chslpick shows it with the first items while it reads on) and the final picture
# (the complete list); chslpick also runs on the first 1,000 lines, whose window-visible time
# the million's is held to.
#
#   bench/chslpick_bench.sh [--lines N] [--small-lines N] [--runs N] [--zenity-runs N]
#                           [--zenity-timeout S] [--settle S] [--pipe] [--columns]
#                           [PATH/TO/chslpick]
#
# --pipe: the input comes through a pipe from `cat`, as from a producer, instead of the file.
# --columns: instead, the same lines in five columns (split at "/", with titles), each run
# right after a plain one, and the ratios of their window-first-visible times.
#
# Default binary: build/chslpick/chslpick. Runs on a private X display (tests/xvfb/with-xvfb.sh).
# Everything is measured from outside: the clock starts just before the program is started
# with the input file on its standard input, and stops at the first moment from which the
# program's window, read back from the X server (XGetImage), shows its final picture, with the
# whole input read (the read offset of its standard input, /proc/PID/fdinfo/0). A picture is
# final once it has not changed for --settle seconds (1). chslpick also gets the End key, timed
# to the repainted last item. zenity takes in a few thousand lines a minute, so it is given
# --zenity-timeout seconds (60); past that the ratio printed is a lower bound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=1000000
small=1000
pipe=0
columns=0
runs=5
zruns=1
settle=1.0
ztimeout=60
binary=$root/build/chslpick/chslpick
while [[ $# -gt 0 ]]; do
    case $1 in
    --lines) lines=$2; shift 2 ;;
    --small-lines) small=$2; shift 2 ;;
    --pipe) pipe=1; shift ;;
    --columns) columns=1; shift ;;
    --runs) runs=$2; shift 2 ;;
    --zenity-runs) zruns=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --zenity-timeout) ztimeout=$2; shift 2 ;;
    -h|--help) sed -n '2,25p' "$0"; exit 0 ;;
    *) binary=$1; shift ;;
    esac
done
[[ -x $binary ]] || { echo "chslpick_bench: no binary at $binary (build it first)" >&2; exit 2; }
for tool in Xvfb openbox xprop xdotool python3; do
    command -v "$tool" >/dev/null || { echo "chslpick_bench: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Lines of varied length, like file names: "/usr/share/doc/pkg-123/file-456789.txt".
python3 "$root/bench/bench_lines.py" "$lines" >"$work/input"
head -n "$small" "$work/input" >"$work/input-small"

cat >"$work/measure.py" <<'EOF'
"""Starts a program with the input on its standard input and watches its window from outside."""
import os, statistics, subprocess, sys, time

sys.path.insert(0, os.environ["BENCH_DIR"])
import xwindow  # noqa: E402  (the X read-back the benchmarks share)

root = None  # find() searches from the root when given None


def find(window, name):
    return xwindow.find(name, window)


def picture(window):
    """(width, height, bytes) of the window's contents, or None while it is not viewable."""
    pic = xwindow.picture(window)
    return None if pic is None else (pic.width, pic.height, pic.data)


def input_offset(pid):
    try:
        with open("/proc/%d/fdinfo/0" % pid) as f:
            for line in f:
                if line.startswith("pos:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


PIPE = os.environ.get("BENCH_PIPE") == "1"


def watch(pid, window_name, input_size, settle, deadline, exclude=None, fed=None):
    """Seconds (monotonic) of the first sample from which the picture stayed final, with the
    input read (and the picture other than `exclude`), the window and its final picture, and
    the seconds of the first sample that showed the window painted; None on timeout."""
    window = None
    stable_since = None
    first_seen = None
    last = None
    read_all = False
    while time.monotonic() < deadline:
        now = time.monotonic()
        if not read_all and fed is not None:
            read_all = fed.poll() is not None  # cat is done once the program read all
        elif not read_all:
            off = input_offset(pid)
            read_all = off is None or off >= input_size
        if window is None:
            window = find(root, window_name)
            if window is None:
                time.sleep(0.001)
                continue
        pic = picture(window)
        if pic is None:
            time.sleep(0.001)
            continue
        if first_seen is None and painted_first_row(pic):
            first_seen = now
        key = hash(pic)
        if key != last:
            last, stable_since = key, now
            final_pic = pic
        elif read_all and key != exclude and now - stable_since >= settle:
            return stable_since, window, final_pic, first_seen
        time.sleep(0.001)
    return None, window, None, first_seen


def painted_first_row(pic):
    """Whether the picture holds drawn text, not one flat colour (a sanity check)."""
    w, h, data = pic
    return len(set(data[i:i + 4] for i in range(0, len(data), 4 * 7))) > 2


def lines_in(path, nbytes):
    with open(path, "rb") as f:
        return f.read(nbytes).count(b"\n")


def run_once(cmd, name, path, settle, timeout, end_key):
    """(seconds to the final picture or None, seconds for the End key or None, bytes read,
    seconds to the window first visible or None)."""
    size = os.path.getsize(path)
    fed = None
    with open(path, "rb") as stdin:
        start = time.monotonic()
        if PIPE:
            fed = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
            stdin = fed.stdout
        p = subprocess.Popen(cmd, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if fed:
            fed.stdout.close()
    try:
        done, window, pic, seen = watch(p.pid, name.encode(), size, settle, start + timeout,
                                        fed=fed)
        if done is None:
            return None, None, input_offset(p.pid) or 0, None
        if not painted_first_row(pic):
            print("  warning: the final picture is flat", file=sys.stderr)
        key = None
        if end_key:
            subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], check=False)
            pressed = time.monotonic()
            subprocess.run(["xdotool", "key", "End"], check=True)
            # The first sample of the new final picture, other than the one before the key.
            key_done = watch(p.pid, name.encode(), 0, 0.3, pressed + 60, hash(pic))[0]
            key = key_done - pressed if key_done else None
        return done - start, key, size, seen - start
    finally:
        p.kill()
        p.wait()
        if fed:
            fed.kill()
            fed.wait()


def main():
    kind, path, runs, settle, timeout, binary = sys.argv[1:7]
    label = sys.argv[7] if len(sys.argv) > 7 else kind
    runs, settle, timeout = int(runs), float(settle), float(timeout)
    if kind.startswith("chslpick"):
        name = "bench-chslpick"
        cmd = [binary, "--caption=" + name] + (["--sort"] if kind == "chslpick-sorted" else [])
        if kind == "chslpick-columns":
            cmd += ["--delimiter=/", "--column=Root", "--column=Top", "--column=Dir",
                    "--column=Package", "--column=File"]
    else:
        name = "bench-zenity"
        cmd = ["zenity", "--list", "--column=x", "--title=" + name]
    total = lines_in(path, os.path.getsize(path))
    times, keys, seens = [], [], []
    for i in range(runs):
        t, k, nread, seen = run_once(cmd, name, path, settle, timeout, kind.startswith("chslpick"))
        if t is None:
            got = lines_in(path, nread)
            rate = got / timeout
            print("%-9s not done after %.0f s: had read %d of %d lines (at that rate all of"
                  " them take %.1f h)" % (kind, timeout, got, total,
                                          total / rate / 3600 if rate else float("inf")))
            print("RESULT %s >%.6f" % (label, timeout))
            return
        times.append(t)
        seens.append(seen)
        if k is not None:
            keys.append(k)
    med = statistics.median(times)
    extra = ""
    if keys:
        extra = "; End key to the repainted last item %.0f ms" % (1000 * statistics.median(keys))
    first = statistics.median(seens)
    print("%-21s final %6.0f ms  (median of %d: %s ms); window first visible %.0f ms (%s)%s" % (
        label, 1000 * med, runs, " ".join("%.0f" % (1000 * t) for t in times), 1000 * first,
        " ".join("%.0f" % (1000 * t) for t in seens), extra))
    print("RESULT %s %.6f" % (label, med))
    print("FIRST %s %.6f" % (label, first))


main()
EOF

cat >"$work/run.sh" <<EOF
set -euo pipefail
export XDG_RUNTIME_DIR=$work/runtime
export BENCH_PIPE=$pipe
mkdir -p -m 700 "\$XDG_RUNTIME_DIR"
# openbox announces itself a moment before it manages windows; wait for its work area.
for _ in \$(seq 500); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break; sleep 0.01; done
touch $work/results
if [[ $columns -eq 0 ]]; then
BENCH_DIR=$root/bench python3 $work/measure.py chslpick $work/input $runs $settle 120 $binary | tee -a $work/results
BENCH_DIR=$root/bench python3 $work/measure.py chslpick $work/input-small $runs $settle 120 $binary chslpick-small | tee -a $work/results
BENCH_DIR=$root/bench python3 $work/measure.py chslpick-sorted $work/input $runs $settle 120 $binary | tee -a $work/results
BENCH_DIR=$root/bench python3 $work/measure.py chslpick-sorted $work/input-small $runs $settle 120 $binary chslpick-sorted-small | tee -a $work/results
fi
if [[ $columns -eq 1 ]]; then
    for _ in \$(seq $runs); do # interleaved, so that the machine's load falls on both alike
        BENCH_DIR=$root/bench python3 $work/measure.py chslpick $work/input 1 $settle 120 $binary chslpick-plain | tee -a $work/results
        BENCH_DIR=$root/bench python3 $work/measure.py chslpick-columns $work/input 1 $settle 120 $binary | tee -a $work/results
    done
fi
if [[ $zruns -gt 0 ]] && command -v zenity >/dev/null; then
    BENCH_DIR=$root/bench python3 $work/measure.py zenity $work/input $zruns $settle $ztimeout $binary | tee -a $work/results
fi
EOF

size=$(stat -c %s "$work/input")
echo "input: $lines lines, $((size / 1000000)) MB; binary: $binary"
bash "$root/tests/xvfb/with-xvfb.sh" -- bash "$work/run.sh" | grep -v '^RESULT\|^FIRST' || true
awk '/^RESULT/ { t[$2] = $3 }
     /^FIRST/ { f[$2] = $3 }
     /^FIRST chslpick-plain / { plain[++np] = $3 }
     /^FIRST chslpick-columns / { cols[++nc] = $3 }
     END {
         if (nc > 0) {
             printf "columns / plain, window first visible, run by run:"
             for (i = 1; i <= nc; ++i) { r[i] = cols[i] / plain[i]; printf " %.2f", r[i] }
             for (i = 1; i <= nc; ++i) for (j = i + 1; j <= nc; ++j) if (r[j] < r[i]) { x = r[i]; r[i] = r[j]; r[j] = x }
             printf "; median %.2fx (target: within 1.2x)\n", nc % 2 ? r[(nc + 1) / 2] : (r[nc / 2] + r[nc / 2 + 1]) / 2
             exit
         }
         if (!("chslpick" in t)) { print "chslpick: no result"; exit 1 }
         c = t["chslpick"] + 0
         printf "chslpick is %s the 300 ms target\n", c <= 0.3 ? "within" : "above"
         if ("chslpick-small" in f)
             printf "window first visible: %d lines / %d lines = %.2fx (target: within 1.1x)\n",
                 LINES, SMALL, f["chslpick"] / f["chslpick-small"]
         if ("chslpick-sorted-small" in f)
             printf "the same with --sort = %.2fx\n", f["chslpick-sorted"] / f["chslpick-sorted-small"]
         if ("chslpick-sorted" in t)
             printf "sorted / unsorted = %.2fx (target: within 1.5x)\n", t["chslpick-sorted"] / c
         if (!("zenity" in t)) { print "zenity not measured (not installed, or --zenity-runs 0): no ratio"; exit }
         z = t["zenity"]
         if (z ~ /^>/) printf "ratio: zenity / chslpick > %.0fx (zenity had not finished)\n", substr(z, 2) / c
         else printf "ratio: zenity / chslpick = %.1fx\n", z / c
     }' LINES="$lines" SMALL="$small" "$work/results"
