#!/usr/bin/env python3
"""chslpick and chsldemo on Qt's wayland platform, driven as a user would drive them: keys and
clicks from xdotool into the X window that shows a private weston's screen, the programs' windows
found on screenshots of it. Run inside tests/xvfb/with-xvfb.sh and tests/wayland/with-weston.sh:

    wayland_test.py --chslpick PATH --chsldemo PATH [--shard K/N] [CASE...]

The programs get no X display, so they cannot fall back to X11. Wayland lets no client place its
window or keep it on top: those options must still run quietly. Exit status 0 when every case
passes; the cases run one after another, each program alone on the screen. --shard K/N runs
every N-th case from the K-th, so N compositors share the cases. With
WAYLAND_TEST_SHOTS=DIR a failed case leaves a screenshot there.
"""

import argparse
import os
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "chslpick"))
import chslpick_e2e as e2e  # noqa: E402  (the chooser's geometry, the program runner, the checks)
from chslpick_e2e import ABCD, row  # noqa: E402

TIMEOUT = 15  # seconds for any one wait
WINDOW = os.environ.get("WESTON_WINDOW", "")
NO_X = {"DISPLAY": None}  # the programs under test see Wayland only

# Qt draws the frame itself on a compositor that does not (weston): a 30 pixel caption bar and
# 3 pixel borders, the close box centred 18 pixels from the right edge, 14 below the top.
FRAME = (3, 30, 3, 3)  # left, top, right, bottom
CLOSE_BOX = (-18, 14)  # from the frame's top right corner
MINIMISE_BOX = (-64, 14)

# ---- weston's screen


def xwd_rgb(xwd):
    """Width, height and RGB bytes of an xwd picture of a 24-bit TrueColor window (32 bits a
    pixel): xwd takes a tenth of the time of ImageMagick's import, and the tests poll pictures."""
    names = ("header_size version format depth width height xoffset byte_order unit bit_order "
             "pad bits_per_pixel bytes_per_line visual_class red green blue bits_per_rgb "
             "colormap_entries ncolors").split()
    h = dict(zip(names, struct.unpack(">%dI" % len(names), xwd[:4 * len(names)])))
    if (h["bits_per_pixel"], h["red"], h["green"], h["blue"]) != (32, 0xFF0000, 0xFF00, 0xFF):
        raise ValueError("an xwd picture in an unexpected format: %r" % h)
    data = xwd[h["header_size"] + 12 * h["ncolors"]:]
    w, n, line = h["width"], h["height"], h["bytes_per_line"]
    if line != 4 * w:
        data = b"".join(data[y * line:y * line + 4 * w] for y in range(n))
    order = (2, 1, 0) if h["byte_order"] == 0 else (1, 2, 3)  # LSBFirst: B G R x
    rgb = bytearray(3 * w * n)
    for i, at in enumerate(order):
        rgb[i::3] = data[at:4 * w * n:4]
    return w, n, bytes(rgb)


class Shot:
    """One screenshot of weston's screen: RGB bytes and a mask of the magenta background."""

    _IS_255 = bytes(1 if i == 255 else 0 for i in range(256))
    _IS_0 = bytes(1 if i == 0 else 0 for i in range(256))

    def __init__(self):
        self.w, self.h, self.rgb = xwd_rgb(e2e.run(["xwd", "-id", WINDOW, "-silent"]).stdout)
        n = self.w * self.h
        r, g, b = (self.rgb[i::3] for i in range(3))
        bits = (int.from_bytes(r.translate(self._IS_255), "big")
                & int.from_bytes(g.translate(self._IS_0), "big")
                & int.from_bytes(b.translate(self._IS_255), "big"))
        self.background = bits.to_bytes(n, "big")  # 1 where the pixel is background

    def frame(self):
        """The rectangle (x0, y0, x1, y1) that holds every window, or None. Rows and columns
        with only a few pixels of something (the pointer) do not count."""
        rows = [y for y in range(self.h)
                if self.w - self.background[y * self.w:(y + 1) * self.w].count(1) > 32]
        cols = [x for x in range(self.w) if self.h - self.background[x::self.w].count(1) > 32]
        if not rows or not cols:
            return None
        return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1

    def column_extent(self, x):
        """The first and the last row + 1 of what is not background in column x."""
        rows = [y for y in range(self.h) if not self.background[y * self.w + x]]
        return (rows[0], rows[-1] + 1) if rows else None

    def pixels(self, rect):
        x0, y0, x1, y1 = rect
        return b"".join(self.rgb[(y * self.w + x0) * 3:(y * self.w + x1) * 3] for y in range(y0, y1))


class Window:
    """A program's window where weston put it: its frame and the client area inside it."""

    def __init__(self, frame):
        self.frame = frame
        x0, y0, x1, y1 = frame
        self.origin = (x0 + FRAME[0], y0 + FRAME[1])
        self.client_size = (x1 - x0 - FRAME[0] - FRAME[2], y1 - y0 - FRAME[1] - FRAME[3])

    def at(self, x, y):
        """Screen coordinates of a client point."""
        return self.origin[0] + x, self.origin[1] + y

    def client_rect(self, x0, y0, x1, y1):
        ox, oy = self.origin
        return ox + x0, oy + y0, ox + x1, oy + y1


def keep_shot(name):
    """On a failure: the screen as it was, kept as NAME.png in $WAYLAND_TEST_SHOTS if set."""
    if os.environ.get("WAYLAND_TEST_SHOTS"):
        e2e.run(["import", "-window", WINDOW,
                 os.path.join(os.environ["WAYLAND_TEST_SHOTS"], name + ".png")])


def wait_until(what, probe):
    """probe() every 50 ms until it gives something true; that, or an AssertionError."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        got = probe()
        if got:
            return got
        if time.monotonic() > deadline:
            raise AssertionError("no %s within %d s" % (what, TIMEOUT))
        time.sleep(0.05)


def wait_window(size=None):
    """The screen's one window once it stands still (the same frame on two screenshots) and,
    when given, its client area has that size."""
    last = [None]

    def settled():
        frame = Shot().frame()
        steady, last[0] = frame is not None and frame == last[0], frame
        if steady and (size is None or Window(frame).client_size == size):
            return Window(frame)
        return None

    return wait_until("window" + (" of client size %dx%d" % size if size else ""), settled)


def wait_empty():
    wait_until("empty screen", lambda: Shot().frame() is None)


def xdotool(*args):
    e2e.run(["xdotool"] + [str(a) for a in args])


def point(x, y):
    xdotool("mousemove", "--window", WINDOW, x, y)


def click(x, y, times=1):
    point(x, y)
    xdotool("click", "--repeat", times, "--delay", 60, 1)


def drag(start, end, steps=8):
    point(*start)
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        point(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.02)
    xdotool("mouseup", 1)


def frame_box(window, box):
    x1, y0 = window.frame[2], window.frame[1]
    click(x1 + box[0], y0 + box[1])


def close_box(window):
    frame_box(window, CLOSE_BOX)


def window_over(below, client_size):
    """The window of that client size that came up over the window below, found by what of it
    stands out of that window: a side that stands out is the new window's own, and along the
    other axis what stands out shows the new window whole."""
    w, h = client_size[0] + FRAME[0] + FRAME[2], client_size[1] + FRAME[1] + FRAME[3]
    shot = Shot()
    bx0, by0, bx1, by1 = below.frame

    def outside(counts):  # the first and last index that has more than the pointer
        found = [i for i, n in enumerate(counts) if n > 32]
        if not found:
            raise AssertionError("no window stands out of the one at %s" % (below.frame,))
        return found[0], found[-1] + 1

    mask = shot.background
    rows = [shot.w - mask[y * shot.w:(y + 1) * shot.w].count(1)
            - (bx1 - bx0 - mask[y * shot.w + bx0:y * shot.w + bx1].count(1) if by0 <= y < by1 else 0)
            for y in range(shot.h)]
    cols = []
    for x in range(shot.w):
        column = mask[x::shot.w]
        inside = by1 - by0 - column[by0:by1].count(1) if bx0 <= x < bx1 else 0
        cols.append(shot.h - column.count(1) - inside)
    (px0, px1), (py0, py1) = outside(cols), outside(rows)
    x0 = px1 - w if px0 >= bx0 and px1 > bx1 else px0
    y0 = py1 - h if py0 >= by0 and py1 > by1 else py0
    return Window((x0, y0, x0 + w, y0 + h))


# ---- chslpick: a table of runs, each checked as chslpick_e2e checks its rows (standard output,
# exit status, and nothing at all on standard error)

DEFAULT_CLIENT = (272, 243)  # 280 x 270 outer less the nominal frame
OK_FROM_CORNER = (DEFAULT_CLIENT[0] - e2e.BOTTOM_OK[0], DEFAULT_CLIENT[1] - e2e.BOTTOM_OK[1])


def do_step(step, window, prog, problems):
    kind = step[0]
    if kind == "key":
        xdotool("key", "--delay", 40, step[1])
    elif kind in ("click", "dblclick"):
        click(*window.at(*e2e.item_center(step[1])), times=2 if kind == "dblclick" else 1)
    elif kind == "click-at":
        click(*window.at(*step[1]))
    elif kind == "click-from-corner":  # a point given from the bottom right, wherever that is
        (w, h), (dx, dy) = window.client_size, step[1]
        click(*window.at(w - dx, h - dy))
    elif kind == "line":
        got = prog.read_exactly(len(step[1]))
        if got != step[1]:
            problems.append("streamed %r, expected %r" % (got, step[1]))
    elif kind == "close":
        close_box(window)
    elif kind == "tooltip":  # rest the pointer on an item: its tooltip stands out of the window
        x, y = window.at(*e2e.item_center(step[1]))
        point(x, y)
        point(x + 1, y)
        wait_until("tooltip", lambda: Shot().frame() != window.frame)
    elif kind == "grip":  # drag the size grip by (dx, dy) from its middle: the window follows
        (w, h), (dx, dy) = window.client_size, step[1]
        drag(window.at(w - 8, h - 8), window.at(w - 8 + dx, h - 8 + dy))
        window = wait_window((w + dx, h + dy))
    else:
        raise ValueError(kind)
    return window


def pick(name, args, steps, out, status=0, client=DEFAULT_CLIENT, env=None, input=ABCD):
    """A run of chslpick (on the four lines a to d unless told); client: its window's client
    size at first."""
    return dict(row(name, args, input, steps, out, status, env=env), client=client)


LONG_ITEM = b"word " * 200  # far wider than its row


PICK_ROWS = [
    pick("enter-takes-current-item", [], [("key", "Return")], b"a\n"),
    # Qt finds the compositor by itself: without an X display, and in a Wayland session that
    # has one (XWayland) too.
    pick("wayland-without-x-unasked", [], [("key", "Return")], b"a\n",
         env={"QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": None}),
    pick("wayland-session-beside-x-unasked", [], [("key", "Return")], b"a\n",
         env={"QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland",
              "DISPLAY": lambda env: env["DISPLAY"]}),
    pick("down-enter-takes-second", [], [("key", "Down"), ("key", "Return")], b"b\n"),
    pick("escape-cancels", [], [("key", "Down"), ("key", "Escape")], b"", 1),
    pick("click-then-ok", [], [("click", 2), ("click-at", e2e.BOTTOM_OK)], b"c\n"),
    pick("double-click-accepts", [], [("dblclick", 3)], b"d\n"),
    pick("timeout-ends-the-run", ["--timeout=1.5"], [], b"", 5),
    pick("long-item-tooltip", [], [("tooltip", 1), ("key", "End"), ("key", "Return")], b"c\n",
         input=b"a\n" + LONG_ITEM + b"\nc\n"),
    pick("close-box-cancels", [], [("key", "Down"), ("close",)], b"", 1),
    # The buttons follow the corner: OK is found at its new place.
    pick("grip-makes-it-bigger", ["--sizeable"],
         [("key", "Down"), ("grip", (60, 40)), ("click-from-corner", OK_FROM_CORNER)], b"b\n"),
    # Wayland places windows itself and keeps none on top: asked for, quietly not done. A tool
    # window's nominal caption is narrower, so its client area is 3 pixels higher.
    pick("absolute-position-tool-window", ["--position=40,30", "--tool-window", "--sizeable"],
         [("key", "End"), ("key", "Return")], b"d\n", client=(272, 246)),
    pick("modeless-on-top-streams-double-clicks", ["--modeless"],
         [("dblclick", 1), ("line", b"b\n"), ("dblclick", 2), ("line", b"c\n"), ("close",)],
         b"b\nc\n"),
]


def run_pick(binary, r):
    r["env"] = dict(NO_X, **r["env"])
    prog = e2e.Program(binary, r, "chslpick-wayland-" + r["name"])
    problems = []
    try:
        window = wait_window()
        if window.client_size != r["client"]:
            problems.append("client size %dx%d, expected %dx%d"
                            % (window.client_size + r["client"]))
        for step in r["steps"]:
            window = do_step(step, window, prog, problems)
    except (AssertionError, subprocess.SubprocessError) as e:
        problems.append("step failed: %s" % e)
        keep_shot(r["name"])
        prog.proc.kill()
    status, out, err = prog.finish()
    got = dict(status=status, out=e2e.summary(out), err=err.decode("utf-8", "replace"),
               problems=problems)
    return e2e.check(r, got, "")


# ---- chsldemo: the main form, a modal car dialog run from it, the end

DEMO_CLIENT = (241, 301)  # 249 x 328 outer less the nominal frame
CAR_CLIENT = DEFAULT_CLIENT  # the car dialog: 280 x 270
DEMO_BUTTON1 = (8 + 64, 48 + 12)  # "Select your car"
DEMO_LABEL1 = (100, 12)  # a point on the main form that nothing answers
DEMO_LABEL3 = (80, 80, 200, 93)  # shows the chosen car
DEMO_BUTTON2 = (8 + 44, 160 + 12)  # "Show selection"
FILES_CLIENT = (192, 246)  # the file list: a tool window of 200 x 270


def uniform(pixels):
    return len(set(pixels[i:i + 3] for i in range(0, len(pixels), 3))) == 1


def open_window(main, button, client_size, what):
    click(*main.at(*button))
    wait_until(what, lambda: Shot().frame() != main.frame)
    return window_over(main, client_size)


def open_car_dialog(main):
    return open_window(main, DEMO_BUTTON1, CAR_CLIENT, "car dialog")


def demo_steps(main):
    label = main.client_rect(*DEMO_LABEL3)
    blank = Shot().pixels(label)
    if not uniform(blank):
        raise AssertionError("Label3 is not blank at the start")
    dialog = open_car_dialog(main)
    if dialog.client_size != CAR_CLIENT:
        raise AssertionError("car dialog of client size %dx%d" % dialog.client_size)
    xdotool("key", "--delay", 40, "Down", "Down", "Return")
    wait_until("car dialog to close and Label3 to show the car",
               lambda: (s := Shot()).frame() == main.frame and s.pixels(label) != blank)
    chosen = Shot().pixels(label)
    # Minimised by its frame's button, the modal dialog leaves the main form blocked; the
    # main form getting the focus brings it back (Wayland lets the program tell nothing else).
    frame_box(open_car_dialog(main), MINIMISE_BOX)
    wait_until("car dialog to be minimised", lambda: Shot().frame() == main.frame)
    click(*main.at(*DEMO_LABEL1))
    wait_until("car dialog to come back", lambda: Shot().frame() != main.frame)
    xdotool("key", "--delay", 40, "Escape")
    wait_until("car dialog to close on Esc", lambda: Shot().frame() == main.frame)
    if Shot().pixels(label) != chosen:
        raise AssertionError("Esc changed Label3")
    # The modeless file list, minimised the same way, comes back at the next Show.
    frame_box(open_window(main, DEMO_BUTTON2, FILES_CLIENT, "file list"), MINIMISE_BOX)
    wait_until("file list to be minimised", lambda: Shot().frame() == main.frame)
    files = open_window(main, DEMO_BUTTON2, FILES_CLIENT, "file list to come back")
    close_box(files)
    wait_until("file list to close", lambda: Shot().frame() == main.frame)
    close_box(main)


def run_demo(binary):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    proc = subprocess.Popen([binary, "/nonexistent"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    problems = []
    try:
        demo_steps(wait_window(DEMO_CLIENT))
        status = proc.wait(timeout=TIMEOUT)
        if status != 0:
            problems.append("exit status %d" % status)
    except (AssertionError, subprocess.SubprocessError) as e:
        problems.append("step failed: %s" % e)
        keep_shot("chsldemo")
        proc.kill()
        proc.wait()
    out, err = proc.communicate()
    if out or err:
        problems.append("output %r, errors %r" % (out, err))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chslpick", required=True)
    ap.add_argument("--chsldemo", required=True)
    ap.add_argument("--shard", type=e2e.shard_of, default=(1, 1))
    ap.add_argument("cases", nargs="*")
    args = ap.parse_args()
    if not WINDOW:
        sys.exit("run it inside tests/wayland/with-weston.sh")
    # The demo's case, the longest, first: the first shard takes it.
    cases = [("chsldemo-minimised-windows-come-back", lambda: run_demo(args.chsldemo))]
    cases += [(r["name"], lambda r=r: run_pick(args.chslpick, r)) for r in PICK_ROWS]
    unknown = set(args.cases) - {name for name, _ in cases}
    if unknown:
        sys.exit("unknown cases: %s" % sorted(unknown))
    k, n = args.shard
    cases = cases[k - 1::n]
    os.environ["LSAN_OPTIONS"] = e2e.leak_options()
    xdotool("windowactivate", "--sync", WINDOW)  # the keyboard goes to weston's screen
    failed = 0
    started = time.monotonic()
    for name, case in cases:
        if args.cases and name not in args.cases:
            continue
        t = time.monotonic()
        wait_empty()  # each program alone on the screen
        problems = case()
        print("%s %-48s %5.1fs" % ("FAIL" if problems else "ok  ", name, time.monotonic() - t),
              flush=True)
        for p in problems:
            print("       " + p)
        failed += bool(problems)
    print("%d failed (%.1fs)" % (failed, time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
