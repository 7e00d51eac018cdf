"""The rounds of bench/peers_bench.sh, on an X display: chslpick beside `rofi -dmenu` (start to
the window first visible and to the complete list; a key typed into the filter of a million
items to the changed and to the final picture) and the chooser's filter beside
`fzf --filter`, in interleaved rounds (each round runs every measure once, the programs in
turn first); prints the medians and their ratios.

    python3 peers_measure.py --big FILE --small FILE --chslpick BIN --filter-lines BIN
                             [--filter-view BIN] [--before BIN] [--rounds N] ..."""
import argparse
import os
import statistics
import subprocess
import sys
import time

import xwindow as xw

# A text in the filter line, one key, as in bench_filter_view's cases of the same names; in
# this order each case starts from the text the last one left, or near it.
KEY_CASES = [("Grow/l_to_lo", "l", "o"),
             ("Other/deleted_lo_to_l", "lo", "BackSpace"),
             ("Grow/share_pkg-9_to_share_pkg-97", "share pkg-9", "7")]
QUERIES = [("one word", "share"), ("two words", "share pkg-42"), ("no match", "zzz")]
PEER = "rofi -dmenu"


class Chooser:
    """A chooser program: its label, command line, window name, the command line with a
    filter line (None without one; the same list when the window always has it), and whether
    its window must be activated to get keys (rofi grabs the keyboard)."""

    def __init__(self, label, cmd, name, filter_cmd, activate):
        self.label, self.cmd, self.name = label, cmd, name
        self.filter_cmd, self.activate = filter_cmd, activate
        self.types = filter_cmd is not None


def chslpick(label, binary):
    """chslpick as it starts by default; its filter line when it has --filter."""
    with_filter = "--filter" in subprocess.run([binary, "--help"], capture_output=True,
                                               text=True).stdout
    cmd = [binary, "--caption=bench-chslpick"]
    return Chooser(label, cmd, b"bench-chslpick", cmd + ["--filter"] if with_filter else None,
                   True)


def rofi():
    cmd = ["rofi", "-no-config", "-dmenu", "-p", "bench"]
    return Chooser(PEER, cmd, b"rofi - bench", cmd, False)


class Results:
    """Figures in seconds by (measure, column), one a round."""

    def __init__(self):
        self.values = {}

    def add(self, measure, column, seconds):
        self.values.setdefault((measure, column), []).append(seconds)

    def median(self, measure, column):
        v = self.values.get((measure, column))
        return statistics.median(v) if v else None

    def cell(self, measure, column):
        v = self.values.get((measure, column))
        if not v:
            return "-"
        ms = [1000 * x for x in (statistics.median(v), min(v), max(v))]
        text = ("%.0f" if ms[0] >= 10 else "%.1f") % ms[0]
        return text + (" (%s-%s)" % tuple(("%.0f" if x >= 10 else "%.1f") % x for x in ms[1:])
                       if len(v) > 1 else "")

    def ratio(self, measure, over, under):
        a, b = self.median(measure, over), self.median(measure, under)
        if a is None or not b:
            return "-"
        r = a / b
        return ("%.0fx" if r >= 10 else "%.1fx" if r >= 1 else "%.2fx") % r


def read_all(pid, size):
    """Whether the process has read its standard input to the end (or closed it)."""
    try:
        with open("/proc/%d/fdinfo/0" % pid) as f:
            return int(f.readline().split()[1]) >= size
    except (OSError, ValueError, IndexError):
        return True


def type_text(watch, now, text, settle):
    """From the filter text now to text (deleting back to their common start), untimed: each
    key once the picture has shown the one before, then until the picture is final."""
    common = os.path.commonprefix([now, text])
    keys = ["BackSpace"] * (len(now) - len(common)) + xw.keys_of(text[len(common):])
    for key in keys:
        watch.deadline = time.monotonic() + 10
        _, before = watch.sample()
        xw.press([key])
        watch.first_other(before)
    watch.deadline = time.monotonic() + 60
    watch.final(settle)


def time_key(watch, key, settle):
    """Seconds from one key to the first changed picture and to the final one."""
    watch.deadline = time.monotonic() + 60
    _, before = watch.sample()
    pressed = time.monotonic()
    xw.press([key])
    changed = watch.first_other(before)
    done, _ = watch.final(settle, other_than=before)
    if changed is None or done is None:
        return None, None
    return changed - pressed, done - pressed


def key_cases(chooser, watch, args, results):
    if chooser.activate:
        subprocess.run(["xdotool", "windowactivate", "--sync", str(watch.window)],
                       check=False, stderr=subprocess.DEVNULL)
    text = ""
    for name, before, key in KEY_CASES:
        type_text(watch, text, before, args.key_settle)
        changed, done = time_key(watch, key, args.key_settle)
        text = before[:-1] if key == "BackSpace" else before + key
        if done is None:
            print("  %s: no new picture after %s" % (chooser.label, name), file=sys.stderr)
            continue
        results.add("key changed " + name, chooser.label, changed)
        results.add("key final " + name, chooser.label, done)


def warm_up(chooser, path, args):
    """An untimed start, ended once the window shows the input read: the timed start right
    after it finds memory as the program left it. On a VM whose host takes back the guest's
    free memory (free page reporting), a program's first touch of memory otherwise costs up
    to ten times its own work, more the longer since the memory was freed; so every program
    is timed alike, as when a user runs it again."""
    size = os.path.getsize(path)
    with open(path, "rb") as stdin:
        p = subprocess.Popen(chooser.cmd, stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        watch = xw.Watch(chooser.name, time.monotonic() + args.timeout)
        watch.final(0, lambda: read_all(p.pid, size))
    finally:
        p.kill()
        p.wait()


def start_and_watch(cmd, name, path, args):
    """Starts cmd on the file; the process, its watch, and the seconds from the start to the
    window first visible and to the complete list (None after the timeout)."""
    size = os.path.getsize(path)
    with open(path, "rb") as stdin:
        start = time.monotonic()
        p = subprocess.Popen(cmd, stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    watch = xw.Watch(name, start + args.timeout)
    shown, _ = watch.first_drawn()
    done, _ = watch.final(args.settle, lambda: read_all(p.pid, size))
    if done is None:
        return p, watch, None, None
    return p, watch, shown - start, done - start


def run_chooser(chooser, size_name, path, args, results):
    if args.warm:
        warm_up(chooser, path, args)
    p, watch, shown, done = start_and_watch(chooser.cmd, chooser.name, path, args)
    try:
        if done is None:
            print("  %s, %s: no complete list within %.0f s" % (chooser.label, size_name,
                                                                args.timeout), file=sys.stderr)
            return
        results.add("visible " + size_name, chooser.label, shown)
        results.add("complete " + size_name, chooser.label, done)
        if args.verbose:
            print("  %s, %s input: visible %.0f ms, complete %.0f ms" % (
                chooser.label, size_name, 1000 * shown, 1000 * done), file=sys.stderr)
        if size_name == "big" and chooser.filter_cmd == chooser.cmd:
            key_cases(chooser, watch, args, results)
    finally:
        p.kill()
        p.wait()
    if size_name == "big" and chooser.types and chooser.filter_cmd != chooser.cmd:
        p, watch, _, done = start_and_watch(chooser.filter_cmd, chooser.name, path, args)
        try:
            if done is not None:
                key_cases(chooser, watch, args, results)
        finally:
            p.kill()
            p.wait()


def wall(cmd, path, warm, stderr=subprocess.DEVNULL):
    """Seconds from start to exit, and the run; with warm, right after an untimed run."""
    if warm:
        with open(path, "rb") as stdin:
            subprocess.run(cmd, stdin=stdin, stdout=subprocess.DEVNULL, stderr=stderr)
    with open(path, "rb") as stdin:
        start = time.monotonic()
        done = subprocess.run(cmd, stdin=stdin, stdout=subprocess.DEVNULL, stderr=stderr)
        return time.monotonic() - start, done


FILTERS = [("ours", lambda a, q: [a.filter_lines, "--time", q]),
           ("fzf", lambda a, q: ["fzf", "--filter=" + q]),
           ("fzf exact", lambda a, q: ["fzf", "--exact", "--no-sort", "--filter=" + q])]


def run_filters(order, args, results):
    for _, query in QUERIES:
        for column, command in order:
            seconds, done = wall(command(args, query), args.big, args.warm,
                                 subprocess.PIPE)
            results.add("filter " + query, column, seconds)
            if column == "ours":
                step = dict(f.split("=") for f in done.stderr.decode().split())
                results.add("filter " + query, "ours, filter step", float(step["filter"]) / 1000)


def run_filter_view(args, results):
    """One run of bench_filter_view (QTest keys, offscreen): each case's median."""
    pattern = "^(%s)/" % "|".join(name for name, _, _ in KEY_CASES)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([args.filter_view, "--benchmark_filter=" + pattern,
                          "--benchmark_format=csv"], capture_output=True, text=True, env=env)
    for line in out.stdout.splitlines():
        fields = line.split(",")
        if fields[0].endswith('_median"'):
            name = fields[0].strip('"').split("/iterations")[0]
            results.add("key final " + name, "bench_filter_view", float(fields[2]) / 1000)


def rounds(choosers, args, results):
    inputs = [("small", args.small), ("big", args.big)]
    for r in range(args.rounds):
        turn = choosers if r % 2 == 0 else choosers[::-1]
        for size_name, path in inputs:
            for c in turn:
                run_chooser(c, size_name, path, args, results)
        run_filters(FILTERS if r % 2 == 0 else FILTERS[::-1], args, results)
        if args.filter_view:
            run_filter_view(args, results)
        print("round %d of %d done, load average %.1f" % (r + 1, args.rounds,
                                                           os.getloadavg()[0]), file=sys.stderr)


def lines_of(path):
    with open(path, "rb") as f:
        return sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))


def table(title, header, rows):
    widths = [max(len(str(x)) for x in column) for column in zip(header, *rows)]
    print("\n" + title)
    for row in [header] + rows:
        print("  " + "  ".join(str(x).ljust(w) for x, w in zip(row, widths)).rstrip())


def start_table(choosers, big, small, results):
    ours, labels = choosers[0].label, [c.label for c in choosers]
    rows = []
    for size_name, lines in (("small", small), ("big", big)):
        for measure, what in (("visible", "window first visible"), ("complete", "complete list")):
            key = measure + " " + size_name
            rows.append(["%s lines, %s" % (lines, what)] + [results.cell(key, c) for c in labels] +
                        [results.ratio(key, PEER, ours)])
    table("Start to the window (Xvfb, read back from the X server)",
          ["lines, picture"] + labels + ["rofi / chslpick"], rows)
    v_big, v_small = results.median("visible big", ours), results.median("visible small", ours)
    if v_big and v_small:
        print("  chslpick first visible, %s / %s lines: %.2fx (target: within 1.1x)"
              % (big, small, v_big / v_small))
    if len(choosers) > 2:
        print("  chslpick / chslpick (before), complete list of %s lines: %s (target: within"
              " 1.1x)" % (big, results.ratio("complete big", ours, choosers[1].label)))


def key_table(choosers, big, results):
    typing = [c.label for c in choosers if c.types] + ["bench_filter_view"]
    versus = choosers[0].label if choosers[0].types else "bench_filter_view"
    rows = []
    for name, before, key in KEY_CASES:
        label = "%s: '%s' + %s" % (name, before, key)
        for picture in ("changed", "final"):
            measure = "key %s %s" % (picture, name)
            rows.append(["%s, %s" % (label, picture)] +
                        [results.cell(measure, c) for c in typing] +
                        [results.ratio(measure, PEER, versus)])
    table("One key in the filter line of %s items to the repainted list (X keys via XTEST; "
          "chslpick --filter; bench_filter_view: QTest keys, offscreen, its own medians)" % big,
          ["case, picture"] + typing + ["rofi / " + versus], rows)
    if not choosers[0].types:
        print("  chslpick has no --filter yet: re-run once it has")
        return
    for kind, target in (("Grow", 16), ("Other", 50)):
        ms = [1000 * results.median("key final " + name, versus)
              for name, _, _ in KEY_CASES
              if name.startswith(kind) and results.median("key final " + name, versus)]
        if ms:
            print("  chslpick --filter, %s: %s ms (target: under %d ms)" % (
                "narrowing" if kind == "Grow" else "other changes",
                " / ".join("%.1f" % x for x in ms), target))


def filter_table(big, results):
    columns = [c for c, _ in FILTERS] + ["ours, filter step"]
    rows = [["%s: %s" % (what, query)] + [results.cell("filter " + query, c) for c in columns] +
            [results.ratio("filter " + query, "fzf", "ours"),
             results.ratio("filter " + query, "fzf exact", "ours")]
            for what, query in QUERIES]
    table("Filtering %s lines, the whole command: read, filter, write (wall time)" % big,
          ["query", "bench_filter_lines", "fzf --filter", "fzf --exact --no-sort",
           "filter step alone", "fzf / ours", "fzf exact / ours"], rows)


def report(choosers, args, results, load_before):
    big, small = "{:,}".format(lines_of(args.big)), "{:,}".format(lines_of(args.small))
    print("\npeers_bench: %d interleaved rounds; medians in ms (min-max of the rounds)."
          % args.rounds)
    print("load average (1, 5, 15 min): %.1f %.1f %.1f before, %.1f %.1f %.1f after; %d cores"
          % (load_before + os.getloadavg() + (os.cpu_count(),)))
    print("starts: %s" % ("each right after an untimed start of the same command" if args.warm
                          else "cold (other programs ran in between)"))
    start_table(choosers, big, small, results)
    key_table(choosers, big, results)
    filter_table(big, results)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--big", required=True)
    a.add_argument("--small", required=True)
    a.add_argument("--chslpick", required=True)
    a.add_argument("--before")
    a.add_argument("--filter-lines", required=True)
    a.add_argument("--filter-view")
    a.add_argument("--rounds", type=int, default=5)
    a.add_argument("--settle", type=float, default=1.0)
    a.add_argument("--key-settle", type=float, default=0.5)
    a.add_argument("--timeout", type=float, default=60)
    a.add_argument("--cold", dest="warm", action="store_false")
    a.add_argument("--verbose", action="store_true")
    args = a.parse_args()
    load_before = os.getloadavg()
    choosers = [chslpick("chslpick", args.chslpick)]
    if args.before:
        choosers.append(chslpick("chslpick (before)", args.before))
    choosers.append(rofi())
    results = Results()
    rounds(choosers, args, results)
    report(choosers, args, results, load_before)


if __name__ == "__main__":
    main()
