#!/usr/bin/env python3
"""Window states of the chooser on a real display: host_probe (a main window and one chooser)
driven from outside with xdotool, as a user and other X clients would, and read back with
xprop and xwininfo. The qt_host cases run the probe as a plain Qt program whose window owns
the chooser. Run inside tests/xvfb/with-xvfb.sh (Xvfb with openbox):

    host_windows.py --probe PATH [CASE...]

Each case starts its own host_probe; exit status 0 when every case passes.
"""

import argparse
import queue
import subprocess
import sys
import threading
import time

TIMEOUT = 10  # seconds for any one wait


class Probe:
    def __init__(self, path, mode="windows"):
        self.proc = subprocess.Popen([path, mode], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.expect("ready")

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def expect(self, wanted):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.time()))
            except queue.Empty:
                break
            if line is None:
                raise AssertionError(f"the program ended while waiting for {wanted!r}")
            if line == wanted:
                return
            if line.split(" ")[0] == wanted.split(" ")[0]:
                raise AssertionError(f"expected {wanted!r}, got {line!r}")
        raise AssertionError(f"no {wanted!r} within {TIMEOUT} s")

    def state(self, wanted):
        self.send("state")
        self.expect(wanted)

    # For a change that reaches the program through the X server: asks until it shows.
    def state_becomes(self, wanted):
        deadline = time.time() + TIMEOUT
        while True:
            self.send("state")
            line = self.lines.get(timeout=TIMEOUT)
            if line == wanted:
                return
            if time.time() > deadline:
                raise AssertionError(f"expected {wanted!r}, still {line!r}")
            time.sleep(0.05)

    def quit(self):
        self.send("quit")
        self.expect("ended")
        if self.proc.wait(timeout=TIMEOUT) != 0:
            raise AssertionError(f"exit status {self.proc.returncode}")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def wait_for(what, test):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what}: not within {TIMEOUT} s")


def viewable(title):
    ids = xdotool("search", "--onlyvisible", "--name", f"^{title}$")
    return ids[0] if ids else None


def iconic(window):
    out = subprocess.run(["xprop", "-id", window, "WM_STATE"], capture_output=True,
                         text=True).stdout
    return "Iconic" in out


def xprop(window, name):
    return subprocess.run(["xprop", "-id", window, name], capture_output=True, text=True).stdout


def frame_rect(window):
    """The window's outer frame on the screen (x, y, width, height): its client area from
    xwininfo and the window manager's frame round it (_NET_FRAME_EXTENTS)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    field = {k.strip(): v.strip() for k, _, v in (l.partition(":") for l in info.splitlines())}
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    w, h = int(field["Width"]), int(field["Height"])
    extents = xprop(window, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")
    left, right, top, bottom = (int(e) for e in extents) if len(extents) == 4 else (0, 0, 0, 0)
    return x - left, y - top, w + left + right, h + top + bottom


def expect_transient_for(window, host):
    line = xprop(window, "WM_TRANSIENT_FOR").strip()
    value = line.split()[-1] if line else ""
    if not value.startswith("0x") or int(value, 16) != int(host):
        raise AssertionError(f"{line!r}; the host's window is {int(host):#x}")


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def case_qt_host_dialog_is_transient_for_its_window_and_centred_over_it(p):
    host = wait_for("the Qt window is up", lambda: viewable("Probe Qt Host"))
    p.send("execute")
    dialog = wait_for("the dialog is up", lambda: viewable("Probe Qt Chooser"))
    expect_transient_for(dialog, host)
    if "_NET_WM_STATE_MODAL" not in xprop(dialog, "_NET_WM_STATE"):
        raise AssertionError("the dialog is not modal")
    # The form's outer size is the nominal 280 x 270 of its frame metrics, which the real frame
    # (openbox's, thinner) need not match: the frame's corner stands where that size centres.
    x, y, _, _ = frame_rect(dialog)
    hx, hy = centre(frame_rect(host))
    if abs(x + 280 / 2 - hx) > 2 or abs(y + 270 / 2 - hy) > 2:
        raise AssertionError(f"dialog at {x, y}, its window's centre at {hx, hy}")
    wait_for("the dialog is active", lambda: xdotool("getactivewindow") == [dialog])
    xdotool("key", "Escape")
    p.expect("result 2")


def case_qt_host_modeless_list_is_transient_for_its_window(p):
    host = wait_for("the Qt window is up", lambda: viewable("Probe Qt Host"))
    p.send("show")
    chooser = wait_for("the list is up", lambda: viewable("Probe Qt Chooser"))
    expect_transient_for(chooser, host)
    p.send("hide")
    p.state("state visible=0 built=0")


def case_modal_window_destroyed_from_outside(p):
    p.send("execute")
    chooser = wait_for("the dialog is up", lambda: viewable("Probe Chooser"))
    xdotool("windowclose", chooser)  # XDestroyWindow, as another client may do
    p.expect("result 2")
    p.state("state visible=0 built=0")


def case_modeless_window_destroyed_from_outside(p):
    p.send("show")
    chooser = wait_for("the list is up", lambda: viewable("Probe Chooser"))
    xdotool("windowclose", chooser)
    p.state_becomes("state visible=0 built=1")  # hidden, as the close box leaves it
    p.send("show")
    wait_for("the same list shown again", lambda: viewable("Probe Chooser"))
    p.state("state visible=1 built=1")
    p.send("hide")
    p.state("state visible=0 built=0")


def case_show_restores_a_minimised_list(p):
    p.send("show")
    chooser = wait_for("the list is up", lambda: viewable("Probe Chooser"))
    xdotool("windowminimize", chooser)
    wait_for("minimised", lambda: iconic(chooser))
    p.send("show")
    wait_for("restored", lambda: not iconic(chooser) and viewable("Probe Chooser"))
    p.state("state visible=1 built=1")


def case_minimised_dialog_comes_back_on_a_click_on_its_main_window(p):
    main = wait_for("the main window is up", lambda: viewable("Probe Main"))
    p.send("execute")
    chooser = wait_for("the dialog is up", lambda: viewable("Probe Chooser"))
    xdotool("windowminimize", chooser)
    wait_for("minimised", lambda: iconic(chooser))
    # The user clicks the main window, which the dialog blocks.
    xdotool("mousemove", "--window", main, "200", "150", "click", "1")
    wait_for("the dialog is back", lambda: not iconic(chooser) and viewable("Probe Chooser"))
    wait_for("the dialog is active", lambda: xdotool("getactivewindow") == [chooser])
    xdotool("key", "Escape")
    p.expect("result 2")


CASES = {name[5:]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    failed = 0
    for name in args.cases or CASES:
        p = Probe(args.probe, "qt-host" if name.startswith("qt_host") else "windows")
        try:
            CASES[name](p)
            p.quit()
            print(f"PASS {name}")
        except AssertionError as e:
            failed += 1
            print(f"FAIL {name}: {e}")
        finally:
            p.kill()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
