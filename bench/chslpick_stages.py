"""Times chslpick's stages on one input, from outside, as chslpick_bench.sh does, and adds what
that script does not see: how long the window showed an empty list, and the peak memory.

    tests/xvfb/with-xvfb.sh -- python3 bench/chslpick_stages.py BINARY INPUT RUNS [pipe] [-- ARGS]

Per run (after one untimed start): the final picture (held for a second with the whole input
read, or, through a pipe, with `cat` done), the first picture with drawn text, the span from
the first picture to the first one whose list area shows text (0: never empty), and VmHWM two
seconds after the final picture (a file's rest is split after the window's first paint, below
a picture that no longer changes). Prints medians with each run's figures."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow  # noqa: E402

NAME = "bench-stages"


def peak_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM"):
                return int(line.split()[1]) // 1024
    return 0


def list_shows_text(pic):
    """Whether the middle of the window (the list) holds more than its background and frame."""
    colours = set()
    for y in range(int(pic.height * 0.15), int(pic.height * 0.75), 2):
        row = pic.row(y)
        for x in range(int(pic.width * 0.1), int(pic.width * 0.9), 3):
            colours.add(row[x * pic.pixel:(x + 1) * pic.pixel])
    return len(colours) > 2


def input_read(pid, size, fed):
    if fed:
        return fed.poll() is not None
    try:
        with open("/proc/%d/fdinfo/0" % pid) as f:
            return any(int(l.split()[1]) >= size for l in f if l.startswith("pos:"))
    except OSError:
        return True


def once(binary, path, pipe, args, settle=1.0):
    size, fed = os.path.getsize(path), None
    with open(path, "rb") as stdin:
        start = time.monotonic()
        if pipe:
            fed = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
            stdin = fed.stdout
        p = subprocess.Popen([binary, "--caption=" + NAME] + args, stdin=stdin,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if fed:
            fed.stdout.close()
    window = first = empty_from = None
    empty = 0.0
    last = since = None
    read = False
    try:
        while time.monotonic() < start + 60:
            now = time.monotonic()
            read = read or input_read(p.pid, size, fed)
            window = window or xwindow.find(NAME.encode())
            pic = xwindow.picture(window) if window else None
            if pic is None:
                time.sleep(0.001)
                continue
            shows = list_shows_text(pic)
            if first is None and pic.drawn():
                first = now
            if first is not None and not shows and empty_from is None:
                empty_from = now
            if shows and empty_from is not None and not empty:
                empty = now - empty_from
            if pic.data != last:
                last, since = pic.data, now
            elif read and shows and now - since >= settle:
                time.sleep(2)
                return since - start, first - start, empty, peak_mib(p.pid)
            time.sleep(0.001)
        return None
    finally:
        p.kill()
        p.wait()
        if fed:
            fed.kill()
            fed.wait()


def main():
    argv = sys.argv[1:]
    args = argv[argv.index("--") + 1:] if "--" in argv else []
    argv = argv[:argv.index("--")] if "--" in argv else argv
    binary, path, runs = argv[0], argv[1], int(argv[2])
    pipe = len(argv) > 3 and argv[3] == "pipe"
    once(binary, path, pipe, args)
    results = [r for r in (once(binary, path, pipe, args) for _ in range(runs)) if r]
    if not results:
        sys.exit("chslpick_stages: no run finished")

    def column(i, scale=1000):
        values = [r[i] * scale for r in results]
        return "%.0f (%s)" % (statistics.median(values), " ".join("%.0f" % v for v in values))

    print("%s %s %s: final %s ms; first %s ms; empty %s ms; peak %s MiB" % (
        os.path.basename(path), "pipe" if pipe else "file", " ".join(args), column(0),
        column(1), column(2), column(3, 1)))


main()
