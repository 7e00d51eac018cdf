#!/usr/bin/env python3
"""The processor share of chslpick fed by a slow producer: one line a millisecond for SECONDS,
after PREFILL lines at once (the list's size). Prints chslpick's user + system time over the
trickle as a share of one core, from the moment the prefill is taken (the program idle). Run
it on a display (tests/xvfb/with-xvfb.sh -- ...).

    bench/trickle.py BINARY SECONDS [--prefill N] [-- CHSLPICK-OPTIONS...]
"""
import argparse
import os
import subprocess
import time


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def settle(pid, most=120.0):
    """Waits until the program is idle (under 2% of a core for half a second), after a
    second at least: a large prefill is still being split and sorted after a second."""
    time.sleep(1.0)
    deadline = time.monotonic() + most
    while time.monotonic() < deadline:
        c0 = cpu_seconds(pid)
        time.sleep(0.5)
        if cpu_seconds(pid) - c0 < 0.01:
            return


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary")
    p.add_argument("seconds", type=float)
    p.add_argument("--prefill", type=int, default=0)
    a, options = p.parse_known_args()
    options = [o for o in options if o != "--"]
    proc = subprocess.Popen([a.binary, *options], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL)
    try:
        if a.prefill:
            proc.stdin.write(b"".join(b"item %d\n" % i for i in range(a.prefill)))
            proc.stdin.flush()
        settle(proc.pid)  # the window is up and the prefill taken (sorted)
        c0, t0 = cpu_seconds(proc.pid), time.monotonic()
        n = 0
        while time.monotonic() - t0 < a.seconds:
            n += 1
            proc.stdin.write(b"line %d\n" % n)
            proc.stdin.flush()
            wait = t0 + n / 1000.0 - time.monotonic()
            if wait > 0:
                time.sleep(wait)
        c1, t1 = cpu_seconds(proc.pid), time.monotonic()
        print(f"{n} lines in {t1 - t0:.2f} s after {a.prefill} at once: "
              f"{100 * (c1 - c0) / (t1 - t0):.1f}% of a core")
    finally:
        proc.kill()
        proc.wait()


if __name__ == "__main__":
    main()
