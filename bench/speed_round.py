"""The rounds of bench/speed_round.sh, on an X display: chslpick (and an older build beside it)
timed from outside, every measure once a round, the binaries in turn first; prints one
markdown table of medians, the spread of the rounds and the ratios.

    python3 speed_round.py --inputs DIR --chslpick BIN [--before BIN] [--empty-window BIN]
                           [--rows complete,sort,trickle,filter,choice,floor] [--rounds N] ...

DIR holds the input files speed_round.sh writes: lines-1k, lines-1M, lines-4M, lines-8M (the
lines of bench_lines.py) and long-1, long-3 (one and three lines of 200 MiB)."""
import argparse
import collections
import os
import re
import statistics
import subprocess
import sys
import time

import peers_measure as pm
import xwindow as xw

NAME = b"bench-speed"
ROWS = ["complete", "sort", "trickle", "filter", "choice", "floor"]
SIZES = {"1k": 1000, "1M": 1000000, "4M": 4000000, "8M": 8000000}


class Figures:
    """Values by (measure, column), one a round; each measure has a unit."""

    def __init__(self):
        self.values, self.units, self.order = {}, {}, []

    def add(self, measure, column, value, unit):
        if measure not in self.units:
            self.units[measure] = unit
            self.order.append(measure)
        self.values.setdefault((measure, column), []).append(value)

    def median(self, measure, column):
        v = self.values.get((measure, column))
        return statistics.median(v) if v else None

    def cell(self, measure, column):
        v = self.values.get((measure, column))
        if not v:
            return "-"
        show = {"s": lambda x: number(1000 * x), "MiB": number, "%": lambda x: "%.1f" % x}[
            self.units[measure]]
        text = show(statistics.median(v))
        return text + (" (%s–%s)" % (show(min(v)), show(max(v))) if len(v) > 1 else "")


def number(x):
    return "{:,.0f}".format(x) if x >= 10 else "%.1f" % x


def ratio(a, b):
    if a is None or not b:
        return "-"
    r = a / b
    return ("%.0f×" if r >= 10 else "%.2f×") % r


class Run:
    """A started chslpick (or other program) on an input file, given as the file itself or
    through a pipe from cat; the time it was started."""

    def __init__(self, cmd, path, pipe, stdout=subprocess.DEVNULL):
        self.size, self.feeder, self.usage, self.status = os.path.getsize(path), None, None, None
        with open(path, "rb") as f:
            self.start = time.monotonic()
            if pipe:
                self.feeder = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
                stdin = self.feeder.stdout
            else:
                stdin = f
            self.proc = subprocess.Popen(cmd, stdin=stdin, stdout=stdout,
                                         stderr=subprocess.DEVNULL)
        if self.feeder:
            self.feeder.stdout.close()

    def read_all(self):
        """Whether the whole input has been read (cat has ended once its pipe took it all)."""
        if self.feeder:
            return self.feeder.poll() is not None
        return pm.read_all(self.proc.pid, self.size)

    def wait(self, timeout):
        """Whether the program ended by itself within timeout seconds."""
        deadline = time.monotonic() + timeout
        while self.usage is None and time.monotonic() < deadline:
            pid, status, usage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                self.usage, self.status = usage, os.waitstatus_to_exitcode(status)
            else:
                time.sleep(0.001)
        return self.usage is not None

    def end(self):
        """Ends the program unless it has ended; its peak memory (VmHWM) in MiB."""
        if self.usage is None:
            self.proc.kill()
            self.usage = os.wait4(self.proc.pid, 0)[2]
        self.proc.returncode = 0
        if self.feeder:
            self.feeder.kill()
            self.feeder.wait()
        # The X server destroys the window of a client gone a moment later: the next start
        # must not find the old window by its name.
        deadline = time.monotonic() + 5
        while xw.find(NAME) is not None and time.monotonic() < deadline:
            time.sleep(0.002)
        return self.usage.ru_maxrss / 1024


def chslpick_cmd(binary, *options):
    return [binary, "--caption=" + NAME.decode(), *options]


def ink(pic):
    """How many of the sampled pixels differ from the most common one (the background)."""
    step = pic.pixel * 7
    counts = collections.Counter(pic.data[i:i + pic.pixel] for i in range(0, len(pic.data), step))
    return sum(counts.values()) - counts.most_common(1)[0][1]


def complete_list(binary, path, pipe, args, empty_time=False):
    """Seconds from the start to the final picture with the whole input read, peak MiB, and
    with empty_time (and --sort) the seconds the drawn window showed no list yet: its picture
    less than half as inked as the final one."""
    run = Run(chslpick_cmd(binary, *(["--sort"] if empty_time else [])), path, pipe)
    watch = xw.Watch(NAME, run.start + args.timeout)
    since, last, shown, timeline, done = None, None, None, [], None
    try:
        while time.monotonic() < watch.deadline:
            now, pic = watch.sample()
            if pic is None:
                since, last = None, None
            elif last is None or not pic.same_as(last):
                since, last = now, pic
                if pic.drawn():
                    shown = shown or now
                    if empty_time:
                        timeline.append((now, ink(pic)))
            elif shown and now - since >= args.settle and run.read_all():
                done = since
                break
            time.sleep(0.001)
    finally:
        mib = run.end()
    if done is None:
        return None, mib, None
    empty = None
    if empty_time:
        full = ink(last) / 2
        empty = next((t for t, n in timeline if n >= full), done) - shown
    return done - run.start, mib, empty


def row_complete(binary, column, args, figures):
    for size in ("1M", "8M"):
        for pipe in (False, True):
            how = "through a pipe" if pipe else "from a file"
            seconds, mib, _ = complete_list(binary, input_file(args, size), pipe, args)
            if seconds is None:
                print("  %s, %s %s: no complete list" % (column, size, how), file=sys.stderr)
                continue
            figures.add("%s lines %s, complete list" % (size, how), column, seconds, "s")
            figures.add("%s lines %s, peak memory" % (size, how), column, mib, "MiB")


def row_sort(binary, column, args, figures):
    for size in ("1M", "4M"):
        for sort in (False, True):
            what = "--sort" if sort else "unsorted"
            seconds, mib, empty = complete_list(binary, input_file(args, size), False, args,
                                                empty_time=sort)
            if seconds is None:
                continue
            figures.add("%s lines from a file, %s, final picture" % (size, what), column,
                        seconds, "s")
            if sort:
                figures.add("%s lines from a file, --sort, empty list shown" % size, column,
                            empty, "s")
            figures.add("%s lines from a file, %s, peak memory" % (size, what), column, mib,
                        "MiB")


def row_trickle(binary, column, args, figures):
    here = os.path.dirname(os.path.abspath(__file__))
    for prefill in (0, 1000000):
        for sort in (False, True):
            cmd = [sys.executable, os.path.join(here, "trickle.py"), binary,
                   str(args.trickle_seconds), "--prefill", str(prefill)]
            out = subprocess.run(cmd + (["--", "--sort"] if sort else []), capture_output=True,
                                 text=True).stdout
            share = re.search(r"([0-9.]+)% of a core", out)
            if share:
                figures.add("trickle of a line a millisecond after %s lines%s, share of a core"
                            % ("{:,}".format(prefill), ", --sort" if sort else ""), column,
                            float(share.group(1)), "%")


def row_filter(binary, column, args, figures):
    for size in ("1M", "8M"):
        run = Run(chslpick_cmd(binary, "--filter"), input_file(args, size), False)
        try:
            watch = xw.Watch(NAME, run.start + args.timeout)
            if watch.final(args.settle, run.read_all)[0] is None:
                continue
            subprocess.run(["xdotool", "windowactivate", "--sync", str(watch.window)],
                           check=False, stderr=subprocess.DEVNULL)
            pm.type_text(watch, "", "l", args.key_settle)
            _, settled = pm.time_key(watch, "o", args.key_settle)
        finally:
            run.end()
        if settled is not None:
            figures.add("%s items, filter 'l' + o (narrowing), settled picture" % size, column,
                        settled, "s")


def row_choice(binary, column, args, figures):
    for name, options, select in (("long-1", [], None), ("long-3", ["--multi"], "ctrl+a")):
        path = os.path.join(args.inputs, name)
        out_path = os.path.join(args.inputs, "chosen")
        with open(out_path, "wb") as out:
            run = Run(chslpick_cmd(binary, *options), path, False, stdout=out)
        try:
            watch = xw.Watch(NAME, run.start + args.timeout)
            if watch.final(args.settle, run.read_all)[0] is None:
                continue
            subprocess.run(["xdotool", "windowactivate", "--sync", str(watch.window)],
                           check=False, stderr=subprocess.DEVNULL)
            if select:  # all selected (the picture shows it) before Enter
                watch.deadline = time.monotonic() + args.timeout
                _, before = watch.final(args.key_settle)  # the window active
                xw.press([select])
                watch.final(args.key_settle, other_than=before)
            pressed = time.monotonic()
            xw.press(["Return"])
            ended = run.wait(args.timeout)
            written = time.monotonic() - pressed
        finally:
            mib = run.end()
        if not ended:
            print("  %s, %s: no exit after Enter" % (column, name), file=sys.stderr)
            continue
        got, want = os.path.getsize(out_path), os.path.getsize(path)
        if got != want:
            print("  %s, %s: wrote %d bytes of %d (exit status %d)" % (column, name, got, want,
                                                                    run.status), file=sys.stderr)
            continue
        n = name[-1]
        what = "one item of 200 MiB" if n == "1" else "three items of 200 MiB"
        figures.add("choosing %s, peak memory" % what, column, mib, "MiB")
        figures.add("choosing %s, Enter to its end written" % what, column, written, "s")


def first_picture(cmd, path, args):
    """Seconds from the start to the first picture holding drawn text, through a pipe, and
    that picture (None, None after the timeout)."""
    run = Run(cmd, path, True)
    try:
        shown, pic = xw.Watch(NAME, run.start + args.timeout).first_drawn()
    finally:
        run.end()
    return (None, None) if shown is None else (shown - run.start, pic)


def row_floor(binary, column, args, figures):
    for size in ("1k", "1M"):
        seconds, _ = first_picture(chslpick_cmd(binary), input_file(args, size), args)
        if seconds is not None:
            figures.add("%s lines through a pipe, first picture" % size, column, seconds, "s")


EMPTY = "empty Qt window of chslpick's size, first picture"


def floor_size(args):
    """WIDTHxHEIGHT of chslpick's window on 1k lines (an untimed start), for the bare window."""
    _, pic = first_picture(chslpick_cmd(args.chslpick), input_file(args, "1k"), args)
    return "%dx%d" % (pic.width, pic.height) if pic else "272x243"


def floor_reference(args, figures):
    if args.empty_window:
        seconds, _ = first_picture([args.empty_window, NAME.decode(), args.floor_size],
                                   input_file(args, "1k"), args)
        if seconds is not None:
            figures.add(EMPTY, "chslpick", seconds, "s")


def input_file(args, size):
    return os.path.join(args.inputs, "lines-" + size)


def rounds(binaries, args, figures):
    measures = {"complete": row_complete, "sort": row_sort, "trickle": row_trickle,
                "filter": row_filter, "choice": row_choice, "floor": row_floor}
    for r in range(args.rounds):
        for row in args.rows:
            turn = binaries if r % 2 == 0 else binaries[::-1]
            if row == "floor" and r % 2 == 0:
                floor_reference(args, figures)
            for column, binary in turn:
                measures[row](binary, column, args, figures)
            if row == "floor" and r % 2 == 1:
                floor_reference(args, figures)
        print("round %d of %d done, load average %.1f" % (r + 1, args.rounds,
                                                           os.getloadavg()[0]), file=sys.stderr)


def in_run_ratios(figures):
    """Ratios within a build's run: the floor and --sort against their references."""
    out = []
    empty = figures.median(EMPTY, "chslpick")
    for size, target in (("1k", "1.15×"), ("1M", "1.5×")):
        out.append(("%s lines first picture / empty Qt window (target within %s)" % (size, target),
                    "%s lines through a pipe, first picture" % size, EMPTY, "chslpick"))
    for size in ("1M", "4M"):
        out.append(("%s lines, --sort / unsorted final picture" % size,
                    "%s lines from a file, --sort, final picture" % size,
                    "%s lines from a file, unsorted, final picture" % size, None))
    lines = []
    for label, over, under, under_column in out:
        for column in ("chslpick", "before"):
            a = figures.median(over, column)
            b = empty if under_column else figures.median(under, column)
            if a is not None and b:
                lines.append("| %s%s | %s |" % (label, "" if column == "chslpick" else ", before",
                                                ratio(a, b)))
    return lines


def report(binaries, args, figures, load_before):
    columns = [c for c, _ in binaries]
    print("\nspeed_round: %d rounds; medians in ms (MiB, %% of a core), min–max of the rounds"
          " in parentheses" % args.rounds)
    print("load average (1, 5, 15 min): %.1f %.1f %.1f before, %.1f %.1f %.1f after; %d cores\n"
          % (load_before + os.getloadavg() + (os.cpu_count(),)))
    head = ["what"] + columns + (["chslpick / before"] if len(columns) > 1 else [])
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for m in figures.order:
        cells = [figures.cell(m, c) for c in columns]
        if len(columns) > 1:
            cells.append(ratio(figures.median(m, "chslpick"), figures.median(m, "before")))
        print("| %s | %s |" % (m, " | ".join(cells)))
    ratios = in_run_ratios(figures)
    if ratios:
        print("\n| ratio within the run | value |\n|---|---|")
        print("\n".join(ratios))


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--inputs", required=True)
    a.add_argument("--chslpick", required=True)
    a.add_argument("--before")
    a.add_argument("--empty-window")
    a.add_argument("--rows", default=",".join(ROWS))
    a.add_argument("--rounds", type=int, default=3)
    a.add_argument("--settle", type=float, default=0.5)
    a.add_argument("--key-settle", type=float, default=0.5)
    a.add_argument("--trickle-seconds", type=float, default=3)
    a.add_argument("--timeout", type=float, default=60)
    args = a.parse_args()
    args.rows = [r for r in args.rows.split(",") if r]
    unknown = [r for r in args.rows if r not in ROWS]
    if unknown:
        raise SystemExit("speed_round: unknown rows %s (known: %s)" % (unknown, ", ".join(ROWS)))
    binaries = [("chslpick", args.chslpick)] + ([("before", args.before)] if args.before else [])
    figures = Figures()
    if "floor" in args.rows:
        args.floor_size = floor_size(args)
    load_before = os.getloadavg()
    rounds(binaries, args, figures)
    report(binaries, args, figures, load_before)


if __name__ == "__main__":
    main()
