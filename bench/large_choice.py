#!/usr/bin/env python3
"""The peak memory of chslpick choosing large items: ITEMS items of MIB MiB each on standard
input, all of them chosen (--multi, Ctrl+A, Enter; one item: Enter). Checks that the output is
the items, each with its newline, and prints chslpick's peak resident size (VmHWM) once the
items are read, before the choice, and at its end (its rusage maximum), against the items' size. Run it on a display
(tests/xvfb/with-xvfb.sh -- ...).

    bench/large_choice.py BINARY [--items N] [--mib M] [--runs R]
"""
import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow as xw  # noqa: E402

CAPTION = b"large choice"


def item(k, size):
    head = b"%d:" % k
    return head + bytes([ord("a") + k % 26]) * (size - len(head))


def hwm(pid):
    """The peak resident size so far, in bytes (VmHWM)."""
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) * 1024
    return 0


def run(binary, items, size):
    args = [binary, "--caption=" + CAPTION.decode()] + (["--multi"] if items > 1 else [])
    proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    expected = hashlib.sha256()
    for k in range(items):
        expected.update(item(k, size) + b"\n")

    def feed():
        for k in range(items):
            proc.stdin.write(item(k, size) + b"\n")
        proc.stdin.close()

    got, length = hashlib.sha256(), [0]

    def drain():
        for chunk in iter(lambda: proc.stdout.read(1 << 20), b""):
            got.update(chunk)
            length[0] += len(chunk)

    threads = [threading.Thread(target=feed), threading.Thread(target=drain)]
    for t in threads:
        t.start()
    deadline = time.monotonic() + 60
    window = None
    while time.monotonic() < deadline and (window is None or xw.picture(window) is None):
        window = xw.find(CAPTION)
        time.sleep(0.05)
    if window is None:
        proc.kill()
        raise SystemExit("large_choice: no window")
    threads[0].join()  # all items are read before the choice
    time.sleep(1.0)
    before = hwm(proc.pid)
    xw.press((["ctrl+a"] if items > 1 else []) + ["Return"])
    _, status, usage = os.wait4(proc.pid, 0)
    threads[1].join()
    if status != 0 or got.digest() != expected.digest():
        raise SystemExit(f"large_choice: exit status {status}, {length[0]} bytes written, "
                         "not the items")
    return before, usage.ru_maxrss * 1024


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary")
    p.add_argument("--items", type=int, default=1)
    p.add_argument("--mib", type=int, default=200)
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    size = a.mib << 20
    runs = [run(a.binary, a.items, size) for _ in range(a.runs)]
    total = a.items * size
    for what, peaks in (("read, before the choice", [r[0] for r in runs]),
                        ("at the end, the choice written", [r[1] for r in runs])):
        peak = statistics.median(peaks)
        print(f"{a.items} item(s) of {a.mib} MiB, {what}: peak {peak / (1 << 30):.2f} GiB "
              f"({peak / total:.2f} x the items; runs {min(peaks) / total:.2f}.."
              f"{max(peaks) / total:.2f})")

if __name__ == "__main__":
    main()
