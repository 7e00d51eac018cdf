#!/usr/bin/env python3
"""End-to-end table for chslpick: the real binary, driven from outside as a script's user
would drive it. Rows run a few at a time, in workers: this same script (--serve), each on its
own private X display (tests/xvfb/with-xvfb.sh, Xvfb with openbox), running its rows one after
another, each on an empty screen; keys and clicks come from xdotool (XTEST), the window is found
by its caption.

    chslpick_e2e.py --binary PATH --xvfb PATH --version X.Y.Z [--jobs N] [--shard K/N]
                    [--group streaming] [ROW...]

--shard K/N runs every N-th row from the K-th (1-based), so N runs of the script share the
table between them. --group streaming runs only the rows in which the program's threads meet
while the window is up: items that stream in after it (a producer, a large file) and modeless
runs (a thread watches the output's reader). Exit status 0 when every row passes.
"""

import argparse
import concurrent.futures
import json
import os
import pty
import queue
import re
import select
import socket
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import hashlib

# ---- geometry of the chooser's window (client coordinates, default font)
# The list stands at (8, 24) under a title and at (8, 7) without one (the title's line and its
# gap move it up); its frame is 1 pixel and each item 13 pixels high.
ITEM_HEIGHT = 13
LIST_LEFT = 8


# A filter line (21 pixels high) takes the list's place; the list follows 8 pixels below it.
FILTER_LINE = 21 + 8


def item_center(row, titled=False, filtered=False):
    top = (24 if titled else 7) + (FILTER_LINE if filtered else 0) + 1
    return LIST_LEFT + 30, top + ITEM_HEIGHT * row + ITEM_HEIGHT // 2


# Default size 280 x 270 outer is 272 x 243 client; both buttons 75 x 25, 8 from the edges.
BOTTOM_CANCEL = (272 - 8 - 37, 243 - 8 - 12)  # bpBottom: Cancel at the bottom right
BOTTOM_OK = (272 - 150 - 16 + 37, 243 - 8 - 12)  # bpBottom: OK left of it
RIGHT_OK = (272 - 8 - 37, 243 - 8 - 12)  # bpRight: OK at the bottom of the right column

DEFAULT_TIMEOUT = 15  # seconds for any one wait, unless the row says
TIMEOUT = DEFAULT_TIMEOUT
PIPE_CAPACITY = 65536  # bytes a pipe takes before its writer waits (Linux)


# ---- the table
# args: the options; input: bytes on standard input (None: /dev/null; a FromFile: that file; a
# Pattern, a LinesFile: bytes, a file made where they are used); steps: what the user does once
# the window is up (none: no window is expected); out: expected standard output (bytes or a
# Pattern); status: expected exit status; err: a regular expression for the one line on standard
# error (None: standard error stays empty); env: variables to set (None: unset; a function: of
# the display's environment); closed: standard streams the program starts without ("stdin",
# "stdout", "stderr"); stdout="broken": a pipe whose reader is gone before the start; listener:
# a TCP port that is not an X server ("silent" or "http") is the display; wait: seconds for any
# one wait in this row; took: (least, most) seconds from the start to the exit; slow: the row
# takes seconds (a large input, a timeout it waits out; rows fed by a producer and rows with
# waiting steps are slow anyway), so it is started first and the slow rows are spread over the
# shards.

class FromFile:
    def __init__(self, path):
        self.path = path


class LinesFile:
    """A regular file of the numbers 1 to n, one a line, made where it is used: a large file
    whose first window comes up before the rest of it is in the list."""

    def __init__(self, n):
        self.n = n

    def open(self):
        f = tempfile.TemporaryFile()
        f.write(b"".join(b"%d\n" % i for i in range(1, self.n + 1)))
        f.seek(0)
        return f


class Typed:
    """Standard input is a terminal on which these bytes are typed, then Ctrl+D."""

    def __init__(self, data):
        self.data = data


class Pattern:
    """size bytes of a repeating pattern of every byte value but newline, then end: a large
    input or output that the table does not hold."""

    def __init__(self, size, end=b""):
        self.size, self.end = size, end

    def bytes(self):
        unit = bytes(b for b in range(256) if b != 0x0A)
        return (unit * (self.size // len(unit) + 1))[:self.size] + self.end


class Producer:
    """A shell command whose output is the program's standard input, as in `cmd | chslpick`.
    sigpipe: the command must end by SIGPIPE soon after the program is done."""

    def __init__(self, command, sigpipe=False):
        self.command, self.sigpipe = command, sigpipe


def row(name, args, input=None, steps=(), out=b"", status=0, err=None, display=True, env=None,
        closed=(), stdout=None, listener=None, wait=None, took=None, slow=False):
    streaming = isinstance(input, (Producer, LinesFile)) or "--modeless" in args
    return dict(name=name, args=list(args), input=input, steps=list(steps), out=out,
                status=status, err=err, display=display, env=env or {}, closed=list(closed),
                stdout=stdout, listener=listener, wait=wait, took=took,
                slow=slow or isinstance(input, Producer) or any(s[0] in WAITING for s in steps),
                groups={"streaming"} if streaming else set())


# Steps that wait seconds for what they check.
WAITING = ("sleep", "input-read", "title", "hint-as", "hint-not-as", "file")


BROKEN_PIPE = r"chslpick: cannot write to standard output: Broken pipe"
NO_DISPLAY = r"chslpick: no display \(cannot open X display '%s': %s\)"


ABCD = b"a\nb\nc\nd\n"
FRUIT = b"apple\nbanana\ncherry\navocado\n"
COLS = b"1\tapple\tred\n2\tbanana\tyellow\n3\tred currant\tred\n"
FILES = b"a.cpp\nb.h\nc.cpp\nd.cpp\ne.h\nf.cpp\ng.cpp\nh.txt\n"
NOOT = b"aap\nnooty\nmies\nnoot\nnt-x\n"
# Items many times what a pipe holds: the choice is written in several writes.
LARGE = [bytes([ord("a") + k]) * (3 << 20) + b"%d" % k for k in range(3)]

ROWS = [
    # Input kept byte for byte.
    row("enter-takes-current-item", [], ABCD, [("key", "Down"), ("key", "Return")], b"b\n"),
    row("non-utf8-bytes-and-cr-kept", [], b"caf\xe9\r\n\xff\xfe\x80\nplain\n",
        [("key", "Return")], b"caf\xe9\r\n"),
    row("non-utf8-second-item", [], b"caf\xe9\r\n\xff\xfe\x80\nplain\n",
        [("key", "Down"), ("key", "Return")], b"\xff\xfe\x80\n"),
    row("tab-and-control-bytes-kept", [], b"plain\na\tb\x01\x1b[0m\x7f\r\n",
        [("key", "Down"), ("key", "Return")], b"a\tb\x01\x1b[0m\x7f\r\n"),
    # Qt's notes on a script its font cannot shape (Thaana here) stay off standard error.
    row("qt-notes-stay-off-stderr", [], b"\xde\x80\n", [("key", "Return")], b"\xde\x80\n"),
    row("qt-notes-stay-off-an-error-line", [], b"\xde\x80\n", [("key", "Return")],
        stdout="broken", status=2, err=BROKEN_PIPE),
    row("final-line-without-newline", [], b"one\ntwo", [("key", "End"), ("key", "Return")],
        b"two\n"),
    row("nul-separated-in-and-out", ["-0"], b"one\0two\nlines\0three",
        [("key", "Down"), ("key", "Return")], b"two\nlines\0"),
    row("one-empty-line-is-one-item", [], b"\n", [("key", "Return")], b"\n"),
    row("empty-input-refused", [], b"", out=b"", status=2, err=r"chslpick: no items.*"),
    row("items-from-arguments", ["--", "x", "-y", "--z"], None,
        [("key", "Down"), ("key", "Return")], b"-y\n"),
    # Usage errors: one line, status 2, no window.
    row("width-150-refused", ["--width=150"], ABCD, status=2,
        err=r"chslpick: --width=150: .*greater than 180.*", display=False),
    row("height-180-refused", ["--height", "180"], ABCD, status=2,
        err=r"chslpick: --height=180: .*greater than 180.*", display=False),
    row("unknown-option-refused", ["--colour=red"], ABCD, status=2,
        err=r"chslpick: unknown option --colour.*", display=False),
    row("stray-argument-refused-on-one-line", ["two\nlines"], ABCD, status=2,
        err=r"chslpick: unexpected argument 'two lines'.*", display=False),
    row("bad-position-refused", ["--position=10"], ABCD, status=2,
        err=r"chslpick: --position=10: .*", display=False),
    row("no-display", [], ABCD, status=2, err=r"chslpick: no display \(DISPLAY is not set\)",
        display=False, env={"DISPLAY": None, "WAYLAND_DISPLAY": None}),
    row("unreachable-display", [], ABCD, status=2,
        err=r"chslpick: no display \(cannot connect to X display ':4711'.*\)", display=False,
        env={"DISPLAY": ":4711", "WAYLAND_DISPLAY": None}),
    # Choosing.
    row("multi-shift-selected-items", ["--multi"], ABCD,
        [("key", "shift+Down"), ("key", "shift+Down"), ("key", "Return")], b"a\nb\nc\n"),
    row("multi-one-selected-item-not-the-current-one", ["--multi"], ABCD,
        [("click", 1), ("key", "ctrl+Down"), ("key", "ctrl+Down"), ("key", "Return")], b"b\n"),
    row("large-item-written-whole", [], LARGE[0] + b"\n" + LARGE[1] + b"\n",
        [("key", "Return")], LARGE[0] + b"\n"),
    row("multi-large-items-written-whole", ["--multi", "-0"], b"\0".join(LARGE),
        [("key", "shift+Down"), ("key", "shift+Down"), ("key", "Return")],
        b"".join(t + b"\0" for t in LARGE)),
    row("print-index-sorted", ["--print-index", "--sort"], b"pear\nApple\nbanana\nCherry\n",
        [("key", "Down"), ("key", "Down"), ("key", "Return")], b"3\n"),
    row("multi-print-index-sorted-repeated-texts", ["--multi", "--print-index", "--sort"],
        b"b\na\nb\na\n", [("click", 1), ("ctrl-click", 3), ("key", "Return")], b"3\n2\n"),
    row("select-starts-there", ["--select=2"], b"zero\none\ntwo\nthree\n", [("key", "Return")],
        b"two\n"),
    row("select-counts-input-positions-when-sorted", ["--select=1", "--sort"], b"b\nc\na\n",
        [("key", "Return")], b"c\n"),
    row("select-the-last-item", ["--select=3"], ABCD, [("key", "Return")], b"d\n"),
    row("select-one-beyond-the-last-refused", ["--select=4"], ABCD, status=2,
        err=r"chslpick: --select=4: there are only 4 items \(the first is 0\)"),
    row("select-beyond-items-refused", ["--select=9"], b"a\nb\nc\n", status=2,
        err=r"chslpick: --select=9: there are only 3 items.*"),
    row("buttons-none-enter-does-nothing-then-double-click",
        ["--buttons=none", "--double-click-accepts"], ABCD,
        [("key", "Return"), ("dblclick", 2)], b"c\n"),
    row("double-click-accepts", ["--double-click-accepts"], ABCD, [("dblclick", 3)], b"d\n"),
    row("title-moves-the-list", ["--title=Pick one", "--double-click-accepts"], ABCD,
        [("dblclick-titled", 1)], b"b\n"),
    row("ok-button-click", ["--ok-label=Take"], ABCD, [("key", "Down"), ("click-at", BOTTOM_OK)],
        b"b\n"),
    row("buttons-right-ok-click", ["--buttons=right"], ABCD,
        [("key", "Down"), ("key", "Down"), ("click-at", RIGHT_OK)], b"c\n"),
    row("cancel-button-writes-nothing", ["--cancel-label=Stop"], ABCD,
        [("key", "Down"), ("click-at", BOTTOM_CANCEL)], b"", 1),
    row("escape-cancels", [], ABCD, [("key", "Down"), ("key", "Escape")], b"", 1),
    row("closing-the-window-cancels", ["--multi"], ABCD,
        [("key", "shift+Down"), ("close",)], b"", 1),
    row("position-default", ["--position=default"], ABCD, [("key", "Return")], b"a\n"),
    row("size-and-position", ["--width=300", "--height=200", "--position=40,30", "--tool-window",
                              "--sizeable"], ABCD,
        [("geometry", (40, 30), (292, 176)), ("key", "Return")], b"a\n"),
    # For scripts: a double-click confirms without asking; --multi with nothing selected takes
    # the current item; where to start by text; a time limit; typing the items at a terminal.
    row("double-click-accepts-by-default", [], ABCD, [("dblclick", 3)], b"d\n"),
    row("buttons-none-double-click-confirms", ["--buttons=none"], ABCD, [("dblclick", 2)],
        b"c\n"),
    row("multi-nothing-selected-takes-the-current-item", ["--multi"], ABCD, [("key", "Return")],
        b"a\n"),
    row("multi-nothing-selected-print-index-sorted", ["--multi", "--sort", "--print-index",
                                                      "--select=0"], b"b\na\nc\n",
        [("key", "Return")], b"0\n"),
    # Sorted: a, b, then two, Two, Two (equal without case, in input order); the first that is
    # exactly "Two" is input line 2.
    row("select-text-first-exact-match-sorted", ["--select-text=Two", "--sort", "--print-index"],
        b"two\nb\nTwo\na\nTwo\n", [("key", "Return")], b"2\n"),
    row("select-text-then-down", ["--select-text=b"], ABCD, [("key", "Down"), ("key", "Return")],
        b"c\n"),
    row("select-text-not-found-starts-as-without", ["--select-text=B"], ABCD,
        [("key", "Down"), ("key", "Return")], b"b\n"),
    row("select-and-select-text-refused", ["--select=1", "--select-text=b"], ABCD, status=2,
        err=r"chslpick: --select and --select-text .*", display=False),
    row("timeout-cancels-with-status-5", ["--timeout=0.5"], ABCD, out=b"", status=5,
        took=(0.5, 8)),
    row("timeout-modeless-keeps-what-was-written", ["--modeless", "--timeout=3"], ABCD,
        [("dblclick", 1), ("line", b"b\n")], b"b\n", 5, took=(3, 12), slow=True),
    row("choice-before-the-timeout", ["--timeout=60"], ABCD, [("key", "Return")], b"a\n"),
    row("timeout-zero-refused", ["--timeout=0"], ABCD, status=2,
        err=r"chslpick: --timeout=0: must be a number of seconds greater than 0.*",
        display=False),
    # Several --select and --select-text: under --multi each item named is marked and the first
    # is current (Down goes on from it); a text no item has is left out. --select-1 and --exit-0
    # answer without a window once the input has ended; the typed text as the answer; --format;
    # --timeout counted from the start, and --timeout-accepts.
    row("select-repeated-multi-marks-each", ["--multi", "--select=2", "--select=0"], ABCD,
        [("key", "Return")], b"a\nc\n"),
    row("select-repeated-multi-first-is-current", ["--multi", "--select=2", "--select=0"], ABCD,
        [("key", "Down"), ("key", "Return")], b"d\n"),
    row("select-repeated-single-takes-the-first", ["--select=2", "--select=0"], ABCD,
        [("key", "Return")], b"c\n"),
    row("select-text-repeated-multi-sorted-print-index",
        ["--multi", "--sort", "--print-index", "--select-text=D", "--select-text=b"],
        b"d\nb\nD\na\n", [("key", "Return")], b"1\n2\n"),
    row("select-text-one-not-found-multi", ["--multi", "--select-text=zz", "--select-text=c"],
        ABCD, [("key", "Return")], b"c\n"),
    row("select-beyond-among-several-refused", ["--select=1", "--select=7"], ABCD, status=2,
        err=r"chslpick: --select=7: there are only 4 items \(the first is 0\)"),
    row("select-1-one-match-no-window", ["--select-1", "--query=ban"], FRUIT, out=b"banana\n",
        took=(0, 8)),
    row("select-1-several-matches-show-the-window", ["--select-1", "--query=a"], FRUIT,
        [("key", "Down"), ("key", "Return")], b"banana\n"),
    row("select-1-print-query-and-format", ["--select-1", "--query=rr", "--print-query",
                                            "--format={n}:{s}"], FRUIT, out=b"rr\n3:cherry\n"),
    row("select-1-sorted-print-index", ["--select-1", "--sort", "--print-index"], b"only\n",
        out=b"0\n"),
    row("select-1-modeless", ["--select-1", "--modeless", "--query=ban"], FRUIT,
        out=b"banana\n"),
    row("exit-0-no-match-exits-1", ["--exit-0", "--query=zz"], FRUIT, status=1, took=(0, 8)),
    row("exit-0-empty-input-exits-1", ["--exit-0"], b"", status=1),
    row("exit-0-modeless", ["--exit-0", "--modeless", "--query=zz"], FRUIT, status=1),
    row("exit-0-a-match-shows-the-window", ["--exit-0", "--query=ch", "--sort"], FRUIT,
        [("key", "Return")], b"cherry\n"),
    row("accept-typed-enter-on-no-match", ["--accept-typed"], FRUIT,
        [("type", "kiwi"), ("key", "Return")], b"kiwi\n"),
    row("accept-typed-enter-on-a-match-takes-the-item", ["--accept-typed"], FRUIT,
        [("type", "ch"), ("key", "Return")], b"cherry\n"),
    row("accept-typed-ctrl-enter-takes-the-text", ["--accept-typed", "--sort"], FRUIT,
        [("type", "ch"), ("key", "ctrl+Return")], b"ch\n"),
    row("accept-typed-ok-click-on-no-match", ["--accept-typed", "--multi"], FRUIT,
        [("type", "zz"), ("click-at", BOTTOM_OK)], b"zz\n"),
    row("accept-typed-empty-input-is-a-prompt", ["--accept-typed"], b"",
        [("type", "free text"), ("key", "Return")], b"free text\n"),
    row("accept-typed-print-query-and-format", ["--accept-typed", "--print-query",
                                                "--format={i} {n} {s}"], FRUIT,
        [("type", "kiwi"), ("key", "Return")], b"kiwi\n-1 0 kiwi\n"),
    row("accept-typed-escape-cancels", ["--accept-typed"], FRUIT,
        [("type", "kiwi"), ("key", "Escape")], b"", 1),
    row("without-accept-typed-ctrl-enter-does-nothing", ["--filter"], FRUIT,
        [("type", "ch"), ("key", "ctrl+Return"), ("key", "Return")], b"cherry\n"),
    row("accept-typed-modeless-refused", ["--accept-typed", "--modeless"], FRUIT, status=2,
        err=r"chslpick: --accept-typed needs a modal choice.*", display=False),
    row("format-fields-and-separator", ["--format={n}\\t{i}\\t{s}"], ABCD,
        [("key", "Down"), ("key", "Return")], b"2\t1\tb\n"),
    row("format-sorted-multi-filtered-query", ["--format={q}:{s}", "--multi", "--sort",
                                               "--filter"], b"pear\nApple\npeach\n",
        [("type", "pe"), ("key", "shift+Down"), ("key", "Return")], b"pe:peach\npe:pear\n"),
    row("format-nul-separated-escaped-braces", ["-0", "--format=\\{{s}\\}={n}"], b"x\0y\0",
        [("key", "Down"), ("key", "Return")], b"{y}=2\0"),
    row("format-modeless", ["--modeless", "--format=<{s}>"], ABCD,
        [("dblclick", 1), ("line", b"<b>\n"), ("close",)], b"<b>\n"),
    row("format-unknown-field-refused", ["--format={s}{x}"], ABCD, status=2, display=False,
        err=r"chslpick: --format=\{s\}\{x\}: unknown field \{x\} \(fields: .*\)"),
    row("format-brace-not-closed-refused", ["--format={s"], ABCD, status=2, display=False,
        err=r"chslpick: --format=\{s: a \{ without its \} .*"),
    row("format-and-print-index-refused", ["--format={s}", "--print-index"], ABCD, status=2,
        err=r"chslpick: --print-index and --format both say what is written.*", display=False),
    row("timeout-accepts-writes-the-current", ["--timeout=3", "--timeout-accepts"], ABCD,
        [("key", "Down")], b"b\n", 5, took=(3, 12)),
    row("timeout-accepts-multi-writes-the-marked", ["--timeout=3", "--timeout-accepts", "--multi"],
        ABCD, [("key", "shift+Down")], b"a\nb\n", 5, took=(3, 12)),
    row("timeout-accepts-modeless-writes-the-current", ["--modeless", "--timeout=3",
                                                        "--timeout-accepts", "--print-index"],
        ABCD, [("key", "Down")], b"1\n", 5, took=(3, 12)),
    row("timeout-accepts-nothing-shown-writes-nothing", ["--timeout=1", "--timeout-accepts",
                                                         "--query=zz"], FRUIT, status=5,
        took=(1, 8), slow=True),
    row("timeout-accepts-typed-text", ["--timeout=3", "--timeout-accepts", "--accept-typed"],
        FRUIT, [("type", "kiwi")], b"kiwi\n", 5, took=(3, 12)),
    row("timeout-accepts-needs-a-timeout", ["--timeout-accepts"], ABCD, status=2,
        err=r"chslpick: --timeout-accepts needs a --timeout", display=False),
    row("terminal-input-hint", [], Typed(b"one\ntwo\n"), [("key", "Down"), ("key", "Return")],
        b"two\n", err=r"chslpick: reading items from the terminal; end with Ctrl\+D"),
    # The modeless stream: each double-click arrives at once; closing ends with 0.
    row("modeless-streams-double-clicks", ["--modeless"], ABCD,
        [("dblclick", 1), ("line", b"b\n"), ("dblclick", 3), ("line", b"d\n"), ("close",)],
        b"b\nd\n", 0),
    row("modeless-print-index-sorted", ["--modeless", "--print-index", "--sort", "-0"],
        b"pear\0Apple\0banana\0", [("dblclick", 0), ("line", b"1\0"), ("close",)], b"1\0", 0),
    # The filter line: typing narrows the list, the moving keys stay in it, Enter takes the
    # current shown item; the query comes first with --print-query, on OK only.
    row("filter-typing-then-enter", ["--filter"], FRUIT, [("type", "ca"), ("key", "Return")],
        b"avocado\n"),
    row("filter-keys-move-among-shown", ["--filter"], FRUIT,
        [("type", "a"), ("key", "Down"), ("key", "Down"), ("key", "Return")], b"avocado\n"),
    row("filter-sorted-print-index", ["--filter", "--sort", "--print-index"], FRUIT,
        [("type", "AN"), ("key", "Return")], b"1\n"),
    row("filter-double-click-accepts", ["--filter", "--double-click-accepts"], FRUIT,
        [("type", "an"), ("dblclick-filtered", 0)], b"banana\n"),
    row("query-starts-filtered", ["--query=rr"], FRUIT, [("key", "Return")], b"cherry\n"),
    # Marking with --multi --filter: three scattered files of a filtered list in 7 keys (a
    # letter, Tab, Down, Tab, Down, Tab, Enter); moves keep the marks, hidden marks are written.
    row("multi-filter-three-scattered-files-in-seven-keys", ["--multi", "--filter"], FILES,
        [("type", "p"), ("key", "Tab"), ("key", "Down"), ("key", "Tab"), ("key", "Down"),
         ("key", "Tab"), ("key", "Return")], b"a.cpp\nd.cpp\ng.cpp\n"),
    row("multi-filter-shift-enter-ctrl-space-ctrl-down", ["--multi", "--filter"], FILES,
        [("type", "p"), ("key", "shift+Return"), ("key", "ctrl+Down"), ("key", "ctrl+space"),
         ("key", "Return")], b"a.cpp\nd.cpp\n"),
    row("multi-filter-hidden-marks-written-in-display-order", ["--multi", "--filter"], FILES,
        [("type", "h"), ("key", "Tab"), ("key", "BackSpace"), ("type", "p"), ("key", "Tab"),
         ("key", "Return")], b"a.cpp\nb.h\n"),
    row("multi-filter-alt-a-marks-shown", ["--multi", "--filter"], FILES,
        [("type", "h"), ("key", "alt+a"), ("key", "Return")], b"b.h\ne.h\nh.txt\n"),
    row("multi-filter-alt-d-clears-then-ok-writes-current", ["--multi", "--filter"], FILES,
        [("key", "alt+a"), ("key", "alt+d"), ("key", "Down"), ("key", "Return")], b"b.h\n"),
    row("multi-filter-click-keeps-marks", ["--multi", "--filter"], FILES,
        [("key", "Tab"), ("click-filtered", 4), ("key", "Tab"), ("key", "Return")],
        b"a.cpp\ne.h\n"),
    # --placeholder: the filter line's hint (its pixels against a reference window's).
    row("placeholder-implies-the-filter-line", ["--placeholder=Fruit"], FRUIT,
        [("type", "ch"), ("key", "Return")], b"cherry\n"),
    row("placeholder-shows-its-text", ["--placeholder=Pick a fruit"], FRUIT,
        [("hint-not-as", ["--filter"]), ("hint-as", ["--placeholder=Pick a fruit"]),
         ("key", "Return")], b"apple\n"),
    row("placeholder-default-is-filter", ["--placeholder=Filter"], FRUIT,
        [("hint-as", ["--filter"]), ("key", "Return")], b"apple\n"),
    row("placeholder-needs-a-value", ["--placeholder"], FRUIT, status=2,
        err=r"chslpick: option --placeholder needs a value", display=False),
    row("print-query-first-line", ["--query=ch", "--print-query"], FRUIT,
        [("type", "e"), ("key", "Return")], b"che\ncherry\n"),
    row("print-query-nothing-shown", ["--query=zz", "--print-query"], FRUIT,
        [("key", "Return")], b"zz\n", 1),
    row("print-query-cancel-writes-nothing", ["--filter", "--print-query"], FRUIT,
        [("type", "b"), ("key", "Escape")], b"", 1),
    row("print-query-modeless-refused", ["--print-query", "--modeless"], FRUIT, status=2,
        err=r"chslpick: --print-query needs a modal choice.*", display=False),
    # How the filter matches: words case folded in every script by default, accents ignored
    # on request, smart case, the exact text; a mode that is not there is refused.
    row("filter-folds-accented-capitals", ["--query=\u00e9cole"], "ecole\n\u00c9COLE\n".encode(),
        [("key", "Return")], "\u00c9COLE\n".encode()),
    row("ignore-accents-finds-accented", ["--ignore-accents", "--query=ecole"],
        "cole\n\u00c9cole\n".encode(), [("key", "Return")], "\u00c9cole\n".encode()),
    row("smart-case-capital-keeps-case", ["--smart-case", "--filter"],
        b"readme\nREADME\nReadMe\n", [("type", "Re"), ("key", "Return")], b"ReadMe\n"),
    row("smart-case-lower-folds", ["--smart-case", "--query=readme"], b"README\nreadme\n",
        [("key", "Return")], b"README\n"),
    row("match-exact-keeps-case-and-spaces", ["--match=exact", "--query=a B"],
        b"a b c\nB A B\nxa Bx\n", [("key", "Return")], b"xa Bx\n"),
    # Fuzzy, glob and regular expressions, as in rofi's dmenu scenarios; a bad pattern shows
    # nothing (OK then ends with 1).
    row("match-fuzzy-finds-letters-in-order", ["--match=fuzzy", "--filter"], NOOT,
        [("type", "nty"), ("key", "Return")], b"nooty\n"),
    row("match-fuzzy-best-first", ["--match=fuzzy", "--query=nt"], NOOT,
        [("key", "Return")], b"nt-x\n"),
    row("match-glob-star", ["--match=glob", "--filter"], NOOT,
        [("type", "n*t"), ("key", "Return")], b"nooty\n"),
    row("match-regex-anchored", ["--match=regex", "--filter"], NOOT,
        [("type", "^noot$"), ("key", "Return")], b"noot\n"),
    row("match-regex-bad-pattern-shows-nothing", ["--match=regex", "--query=no(ot"], NOOT,
        [("key", "Return")], b"", 1),
    row("match-unknown-refused", ["--match=nope"], FRUIT, status=2,
        err=r"chslpick: --match=nope: expected words.*", display=False),
    row("modeless-enter-writes-current", ["--modeless"], ABCD,
        [("key", "Down"), ("key", "Return"), ("line", b"b\n"), ("close",)], b"b\n", 0),
    row("modeless-filter-enter-writes-current", ["--modeless", "--filter"], FRUIT,
        [("type", "ch"), ("key", "Return"), ("line", b"cherry\n"), ("close",)], b"cherry\n",
        0),
    # Actions: a button or key writes the choice as OK does and exits with its own status.
    row("action-key-writes-choice-with-its-status", ["--key=ctrl+e:10"], ABCD,
        [("key", "Down"), ("key", "ctrl+e")], b"b\n", 10),
    row("action-button-mnemonic", ["--button=&Edit:11", "--button=&Delete:12"], ABCD,
        [("key", "Down"), ("key", "alt+d")], b"b\n", 12),
    row("action-button-and-key-of-one-status", ["--button=&Open:10", "--key=Delete:10",
                                                "--multi"], ABCD,
        [("click", 0), ("ctrl-click", 2), ("key", "Delete")], b"a\nc\n", 10),
    row("action-with-filter-print-index-and-sort", ["--filter", "--sort", "--print-index",
                                                    "--key=F2:42"], FRUIT,
        [("type", "an"), ("key", "F2")], b"1\n", 42),
    row("action-without-current-item-writes-nothing", ["--filter", "--key=alt+n:20"], FRUIT,
        [("type", "zz"), ("key", "alt+n")], b"", 20),
    row("action-modeless-writes-current-and-ends", ["--modeless", "--key=ctrl+d:30"], ABCD,
        [("key", "Down"), ("key", "Return"), ("line", b"b\n"), ("key", "Down"),
         ("key", "ctrl+d")], b"b\nc\n", 30),
    row("action-status-out-of-range", ["--button=Go:100"], ABCD, status=2,
        err=r"chslpick: --button=Go:100: expected VALUE:STATUS with an exit status from 10 to 99",
        display=False),
    row("action-status-missing", ["--key=F2"], ABCD, status=2,
        err=r"chslpick: --key=F2: expected VALUE:STATUS .*", display=False),
    row("action-key-unknown", ["--key=Hyper+E:10"], ABCD, status=2,
        err=r"chslpick: --key=Hyper\+E:10: Hyper\+E names no key \(keys such as .*\)",
        display=False),
    row("action-key-of-ok-refused", ["--key=Return:10"], ABCD, status=2,
        err=r"chslpick: --key=Return:10: Return is the window's own key .*", display=False),
    # Closed standard streams: never mistaken for the X connection.
    row("closed-stdin", [], closed=["stdin"], status=2,
        err=r"chslpick: cannot read standard input: it is closed"),
    row("closed-stdin-items-from-arguments", ["--", "x", "y"], closed=["stdin"],
        steps=[("key", "Down"), ("key", "Return")], out=b"y\n"),
    row("closed-stdout", [], ABCD, closed=["stdout"], status=2,
        err=r"chslpick: cannot write to standard output: it is closed"),
    row("closed-stdout-modeless", ["--modeless"], ABCD, closed=["stdout"], status=2,
        err=r"chslpick: cannot write to standard output: it is closed"),
    row("closed-stderr-choice-still-made", [], ABCD, [("key", "Down"), ("key", "Return")],
        b"b\n", closed=["stderr"]),
    row("closed-stderr-error-still-status-2", [], b"", closed=["stderr"], status=2),
    # A reader of the output that went away: an output error, never death by SIGPIPE.
    row("broken-pipe-modal", [], ABCD, [("key", "Return")], stdout="broken", status=2,
        err=BROKEN_PIPE),
    row("broken-pipe-modeless-ends-at-once", ["--modeless"], ABCD, stdout="broken", status=2,
        err=BROKEN_PIPE),
    row("modeless-reader-goes-away-ends-the-run", ["--modeless"], ABCD,
        [("dblclick", 1), ("line", b"b\n"), ("close-reader",)], b"b\n", 2, err=BROKEN_PIPE),
    # Input limits: endless input ends at once and says which limit; large items still work.
    row("dev-zero-one-endless-item", [], FromFile("/dev/zero"), status=2,
        err=r"chslpick: an item over the limit of 268435456 bytes \(256 MiB\)", slow=True),
    row("dev-zero-nul-separated-endless-items", ["-0"], FromFile("/dev/zero"), status=2,
        err=r"chslpick: more items than the limit of 8388608"),
    row("max-input-takes-its-size", ["--max-input=1K"], b"a\n" * 511 + b"bc",
        [("key", "End"), ("key", "Return")], b"bc\n"),
    row("max-input-refuses-a-byte-more", ["--max-input=1K"], b"a\n" * 512 + b"b", status=2,
        err=r"chslpick: input over the limit of 1024 bytes in all \(see --max-input\)"),
    row("max-input-zero-refused", ["--max-input=0"], ABCD, status=2,
        err=r"chslpick: --max-input=0: must be a number of bytes from 1 to 1024G.*",
        display=False),
    row("max-input-unknown-suffix-refused", ["--max-input=2T"], ABCD, status=2,
        err=r"chslpick: --max-input=2T: must be a number of bytes .*", display=False),
    # Qt lays out the whole item to paint it, seconds on a loaded machine.
    row("one-100mb-line-chosen", [], Pattern(100_000_000, b"\n"),
        [("input-read",), ("key", "Return")],
        Pattern(100_000_000, b"\n"), wait=60, slow=True),
    # A display that is there but cannot be used.
    row("bad-screen-number", [], ABCD, status=2,
        err=NO_DISPLAY % (r":\d+\.7", "the X server has no screen 7"),
        env={"DISPLAY": lambda e: e["DISPLAY"] + ".7"}),
    row("silent-listener-on-the-display-port", [], ABCD, status=2, display=False,
        listener="silent", slow=True,
        err=NO_DISPLAY % (r"127\.0\.0\.1:\d+", "no answer to the X connection setup .*")),
    row("http-server-on-the-display-port", [], ABCD, status=2, display=False, listener="http",
        err=NO_DISPLAY % (r"127\.0\.0\.1:\d+", "the connection failed.*")),
    # Items that stream in: the window is up before the input ends, later items join it, and a
    # choice made meanwhile ends the program at once (TIMEOUT is well below the 30 s sleeps).
    row("stream-window-before-the-end-enter-takes-the-first",
        [], Producer("seq 100; sleep 30; seq 101 200"), [("key", "Return")], b"1\n"),
    row("stream-producer-gets-sigpipe-after-the-choice",
        [], Producer("seq 100; while :; do echo more; sleep 0.05; done", sigpipe=True),
        [("key", "Down"), ("key", "Return")], b"2\n"),
    row("stream-window-up-empty-starts-on-the-first-item",
        [], Producer("sleep 1; printf 'a\\nb\\n'; sleep 30"),
        [("sleep", 4), ("key", "Down"), ("key", "Return")], b"b\n"),
    row("stream-sorted-window-up-empty-starts-on-the-first-row", ["--sort", "--print-index"],
        Producer("sleep 1; printf 'm\\nz\\nb\\n'; sleep 30"), [("sleep", 4), ("key", "Return")],
        b"2\n"),
    row("stream-later-items-join-the-list",
        [], Producer("seq 100; sleep 1; seq 101 200; sleep 30"),
        [("sleep", 4), ("key", "End"), ("key", "Return")], b"200\n"),
    row("stream-sorted-later-items-take-their-sorted-place",
        ["--sort"], Producer("printf 'm\\nz\\nb\\n'; sleep 1; printf 'a\\nB\\n'; sleep 30"),
        [("sleep", 4), ("dblclick-titled", 0)], b"a\n"),
    # b stays current (its input position is 2) while a arrives before it.
    row("stream-sorted-title-line-says-how-many-current-item-stays",
        ["--sort", "--double-click-accepts", "--print-index"],
        Producer("printf 'm\\nz\\nb\\n'; sleep 1; printf 'a\\n'; sleep 30"),
        [("sleep", 4), ("title", "Reading\u2026 4 items"), ("key", "Return")], b"2\n"),
    row("stream-sorted-title-after-the-end", ["--sort", "--title=Fruit"],
        Producer("printf 'pear\\n'; sleep 1; printf 'apple\\n'"),
        [("title", "Fruit (reading\u2026 1 item)"), ("sleep", 4), ("title", "Fruit"),
         ("key", "Return")], b"pear\n"),
    row("stream-select-waits-for-its-item", ["--select=15"],
        Producer("seq 0 9; sleep 1; seq 10 20; sleep 30"), [("key", "Return")], b"15\n"),
    row("stream-select-the-first-item-of-the-second-batch", ["--select=10"],
        Producer("seq 0 9; sleep 1; seq 10 20; sleep 30"), [("key", "Return")], b"10\n"),
    row("stream-select-text-waits-for-its-item", ["--select-text=15"],
        Producer("seq 0 9; sleep 1; seq 10 20; sleep 30"), [("key", "Return")], b"15\n"),
    row("stream-select-repeated-waits-for-each", ["--multi", "--select=12", "--select=2"],
        Producer("seq 0 9; sleep 1; seq 10 20; sleep 30"), [("key", "Return")], b"2\n12\n"),
    row("stream-select-text-not-found-waits-for-the-end", ["--select-text=zz"],
        Producer("seq 3; sleep 1; seq 4 5"), [("key", "End"), ("key", "Return")], b"5\n",
        took=(1, 15)),
    row("stream-timeout-counts-while-the-window-waits", ["--select-text=zz", "--timeout=1"],
        Producer("echo a; sleep 20"), status=5, took=(1, 6)),
    row("stream-timeout-accepts-before-the-window-writes-nothing",
        ["--select=5", "--timeout=1", "--timeout-accepts"], Producer("echo a; sleep 20"),
        status=5, took=(1, 6)),
    row("stream-select-1-waits-for-the-end", ["--select-1", "--query=7"],
        Producer("seq 5; sleep 1; seq 6 9"), out=b"7\n", took=(1, 10)),
    row("stream-exit-0-waits-for-the-end", ["--exit-0", "--query=x", "--filter"],
        Producer("seq 5; sleep 1; echo x"), [("key", "Return")], b"x\n"),
    row("stream-exit-0-timeout-while-waiting", ["--exit-0", "--timeout=1"],
        Producer("seq 3; sleep 20"), status=5, took=(1, 6)),
    row("stream-accept-typed-empty-input-stays-a-prompt", ["--accept-typed"],
        Producer("sleep 1"), [("sleep", 3), ("type", "new"), ("key", "Return")], b"new\n"),
    row("stream-accept-typed-ctrl-enter-while-reading", ["--accept-typed"],
        Producer("seq 3; sleep 30"), [("type", "2"), ("key", "ctrl+Return")], b"2\n"),
    row("stream-sorted-timeout-accepts-current-item-stays", ["--sort", "--timeout=4",
                                                             "--timeout-accepts"],
        Producer("printf 'm\\nz\\n'; sleep 1; printf 'a\\n'; sleep 30"), [("sleep", 0)],
        b"m\n", 5, took=(4, 14)),
    row("stream-select-beyond-the-items-at-the-end", ["--select=15"],
        Producer("seq 0 9; sleep 1"), status=2, err=r"chslpick: --select=15: there are only 10 .*"),
    row("stream-input-error-mid-run-ends-it", ["--max-input=1K"],
        Producer("seq 100; sleep 1; head -c 2000 /dev/zero | tr '\\0' x; sleep 30"),
        [("sleep", 0)], status=2,
        err=r"chslpick: input over the limit of 1024 bytes in all \(see --max-input\)"),
    row("stream-empty-input-closes-the-window", [], Producer("sleep 1"), [("sleep", 0)],
        status=2, err=r"chslpick: no items to choose from \(empty input\)"),
    # A large file: the window comes up with its first items, the rest joins the list at once
    # after (2.7 MB; the items --select and --select-text name are in the first window).
    row("large-file-rest-joins-end-takes-the-last", [], LinesFile(400_000),
        [("sleep", 1), ("key", "End"), ("key", "Return")], b"400000\n"),
    row("large-file-current-item-stays-as-the-rest-joins", ["--select=1"], LinesFile(400_000),
        [("sleep", 1), ("key", "Return")], b"2\n"),
    row("large-file-select-deep-item", ["--select=300000", "--print-index"],
        LinesFile(400_000), [("key", "Return")], b"300000\n"),
    row("large-file-select-text-deep-item", ["--select-text=300001"], LinesFile(400_000),
        [("key", "Down"), ("key", "Return")], b"300002\n"),
    # A loaded machine may show the sorted window empty after 50 ms: the file follows whole.
    row("large-file-sorted-end-takes-the-last-in-order", ["--sort"], LinesFile(400_000),
        [("sleep", 1), ("key", "End"), ("key", "Return")], b"99999\n"),
    # Its window comes up on the first rows in order (they go ahead of the sort of all): a key
    # at once moves to the second, which stays current once the rest is in.
    row("large-file-sorted-first-window-on-the-first-in-order", ["--sort", "--print-index"],
        LinesFile(400_000), [("key", "Down"), ("sleep", 1), ("key", "Return")], b"9\n"),
    row("stream-modeless-later-items-double-clicked", ["--modeless"],
        Producer("printf 'a\\nb\\n'; sleep 1; printf 'c\\n'; sleep 30"),
        [("sleep", 4), ("dblclick", 2), ("line", b"c\n"), ("close",)], b"c\n"),
    # The preview pane: a command per current item, its item quoted, cancelled when left.
    row("preview-runs-for-the-current-item", ['--preview=printf %s {}-{i} > "$CHSL_E2E_DIR/seen"'],
        ABCD, [("file", "seen", b"a-0"), ("key", "Down"), ("file", "seen", b"b-1"),
               ("key", "Return")], b"b\n"),
    row("preview-hostile-items-are-data",
        ['--preview=cd "$CHSL_E2E_DIR" && printf %s {} > seen', "--preview-position=bottom"],
        b"$(touch x)\nit's\n`touch x`;'\\''\n",
        [("file", "seen", b"$(touch x)"), ("file", "x", None), ("key", "Down"),
         ("file", "seen", b"it's"), ("key", "Down"), ("file", "seen", b"`touch x`;'\\''"),
         ("file", "x", None), ("key", "Return")], b"`touch x`;'\\''\n"),
    row("preview-item-left-is-killed",
        ['--preview=cd "$CHSL_E2E_DIR" && case {} in a) echo started > a; sleep 2; touch a-ended;; '
         '*) touch {};; esac'],
        ABCD, [("file", "a", b"started\n"), ("key", "Down"), ("file", "b", b""), ("sleep", 2.5),
               ("file", "a-ended", None), ("key", "Return")], b"b\n"),
    row("preview-endless-and-noisy-commands-leave-the-list-free",
        ["--preview=case {} in a) yes;; b) sleep 1000;; *) head -c 10000000 /dev/zero;; esac"],
        ABCD, [("sleep", 0.5), ("key", "Down"), ("sleep", 0.3), ("key", "Down"), ("sleep", 0.5),
               ("key", "Return")], b"c\n", took=(0, 10)),
    row("preview-failing-command", ["--preview=echo nope >&2; exit 3"], ABCD,
        [("sleep", 0.3), ("key", "Down"), ("key", "Return")], b"b\n"),
    row("preview-position-refused", ["--preview=cat {}", "--preview-position=left"], ABCD,
        status=2, err=r"chslpick: --preview-position=left: expected right or bottom"),
    # Information.
    # Columns: fields shown under titles, matched and written; results are whole items.
    row("columns-enter-writes-the-whole-item", ["--column=Id", "--column=Fruit"], COLS,
        [("key", "Down"), ("key", "Return")], b"2\tbanana\tyellow\n"),
    row("columns-print-field", ["--column=Id", "--column=Fruit", "--print-field=2"], COLS,
        [("key", "Down"), ("key", "Return")], b"banana\n"),
    row("columns-print-column-all-as-zenity-spells-it", ["--column=A", "--print-column=ALL"],
        COLS, [("key", "Return")], b"1\tapple\tred\n"),
    row("columns-match-fields-filter", ["--column=Id", "--column=Fruit", "--match-fields=2",
                                        "--filter"], COLS,
        [("type", "red"), ("key", "Return")], b"3\tred currant\tred\n"),
    row("columns-with-fields-multi-print-field", ["--column=Fruit", "--with-fields=2", "--multi",
                                                  "--print-field=1"], COLS,
        [("key", "shift+Down"), ("key", "Return")], b"1\n2\n"),
    row("columns-delimiter-and-missing-field", ["--delimiter=,", "--column=A", "--column=B",
                                                "--print-field=2"], b"x,1\nonly\n",
        [("key", "Down"), ("key", "Return")], b"\n"),
    row("columns-odd-bytes-kept", ["--column=A", "--column=B"],
        b"\xff\x01\tb\x7f\tc\td\n", [("key", "Return")], b"\xff\x01\tb\x7f\tc\td\n"),
    row("columns-format-field", ["--column=A", "--print-field=3", "--format={n}:{s}"], COLS,
        [("key", "End"), ("key", "Return")], b"3:red\n"),
    row("columns-bad-delimiter-refused", ["--delimiter=ab"], COLS, status=2,
        err=r"chslpick: --delimiter=ab: must be one character.*", display=False),
    row("columns-bad-field-list-refused", ["--with-fields=0,2"], COLS, status=2,
        err=r"chslpick: --with-fields=0,2: expected fields from 1.*", display=False),
    row("columns-print-field-with-print-index-refused", ["--print-field=2", "--print-index"],
        COLS, status=2, err=r"chslpick: --print-index and --print-field .*", display=False),
    row("version", ["--version"], None, out="VERSION", display=False),
    row("help-lists-every-option", ["--help"], None, out="HELP", display=False),
]

HELP_OPTIONS = ["--caption", "--title", "--multi", "--sort", "--ok-label", "--cancel-label",
                "--buttons", "--width", "--height", "--sizeable", "--tool-window", "--position",
                "--double-click-accepts", "--select", "--print-index", "--modeless", "-0",
                "--max-input", "--help", "--version", "--select-text", "--timeout",
                "--filter", "--match", "--smart-case", "--ignore-accents", "--query",
                "--placeholder", "--print-query", "--select-1", "--exit-0", "--accept-typed",
                "--format", "--timeout-accepts", "--preview", "--preview-position", "--column",
                "--delimiter", "--with-fields", "--match-fields", "--print-field",
                "--print-column"]


# ---- running one row (inside its display when it needs one)

def run(cmd, **kw):
    return subprocess.run(cmd, check=True, timeout=TIMEOUT, capture_output=True, **kw)


def close_window(win):
    """Alt+F4, as a user closes a window. On a loaded machine openbox may take the key before
    it has made the window active and close nothing; a user would press again, and so does
    this, up to three times, until the window is no longer viewable."""
    for _ in range(3):
        run(["xdotool", "windowactivate", "--sync", win])
        run(["xdotool", "key", "alt+F4"])
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            p = subprocess.run(["xwininfo", "-id", win], capture_output=True, timeout=TIMEOUT)
            if p.returncode != 0 or b"IsViewable" not in p.stdout:
                return
            time.sleep(0.05)


def wait_for_empty_screen():
    """Until openbox manages windows (it publishes its work area once it does) and none is left
    from the display's previous row (a program's windows go a moment after it has ended)."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        area = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True)
        clients = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True)
        if b"=" in area.stdout and not re.search(rb"0x[0-9a-f]+", clients.stdout):
            return
        time.sleep(0.01)
    raise RuntimeError("the window manager did not come up or a window stayed")


# How a row's closed standard streams are closed: by the shell, just before it runs the program.
CLOSE_REDIRECTS = {"stdin": "<&-", "stdout": ">&-", "stderr": "2>&-"}


class Program:
    """The binary under test with its standard output read as it arrives."""

    def __init__(self, binary, r, caption, display_env=None):
        env = dict(os.environ)
        for k, v in dict(display_env or {}, **r["env"]).items():
            if callable(v):
                v = v(os.environ)
            if v is None:
                env.pop(k, None)
            else:
                env[k] = v
        self.binary = binary
        cmd = [binary, "--caption=" + caption] + r["args"]
        if r["closed"]:
            redirects = " ".join(CLOSE_REDIRECTS[s] for s in r["closed"])
            cmd = ["sh", "-c", 'exec "$@" ' + redirects, "sh"] + cmd
        data = r["input"].bytes() if isinstance(r["input"], Pattern) else r["input"]
        typed = written = None
        self.producer = None
        if isinstance(data, FromFile):
            stdin = open(data.path, "rb")
        elif isinstance(data, LinesFile):
            stdin = data.open()
        elif isinstance(data, Typed):
            typed, stdin = pty.openpty()
        elif isinstance(data, Producer):
            self.producer = subprocess.Popen(["sh", "-c", data.command], stdout=subprocess.PIPE,
                                             start_new_session=True)
            stdin = self.producer.stdout
        elif isinstance(data, bytes) and len(data) <= PIPE_CAPACITY:
            # All of it in the pipe before the start: the window comes up with every item, as
            # the rows expect (a later write could miss the window's first items).
            stdin, end = os.pipe()
            os.write(end, data)
            os.close(end)
            data, written = None, stdin
        else:
            stdin = subprocess.PIPE if data is not None else subprocess.DEVNULL
        broken = None
        if r["stdout"] == "broken":
            reader, broken = os.pipe()
            os.close(reader)
        self.proc = subprocess.Popen(cmd, env=env, stdin=stdin,
                                     stdout=broken if broken is not None else subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.started = time.monotonic()
        if broken is not None:
            os.close(broken)
        if typed is not None:
            # Typed on the terminal: the lines, then Ctrl+D at the start of a line. The
            # terminal's echo is left unread; it is far smaller than the terminal's buffer.
            os.close(stdin)
            os.write(typed, data.data + b"\x04")
            self.terminal = typed
        if self.producer:
            self.producer.stdout.close()  # the program's end of it only
        if written is not None:
            os.close(written)  # the program's end of it only
        self.feeder = None
        if isinstance(data, bytes):
            self.feeder = threading.Thread(target=self._feed, args=(data,), daemon=True)
            self.feeder.start()
        self.chunks = queue.Queue()
        self.out = b""
        self.pending = b""
        self.stop_reading = threading.Event()
        self.reader = None
        if self.proc.stdout:
            self.reader = threading.Thread(target=self._read, daemon=True)
            self.reader.start()
        else:
            self.chunks.put(b"")

    def _feed(self, data):
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.close()
        except BrokenPipeError:
            pass

    def _read(self):
        fd = self.proc.stdout.fileno()
        while not self.stop_reading.is_set():
            if not select.select([fd], [], [], 0.05)[0]:
                continue
            chunk = os.read(fd, 1 << 20)
            self.chunks.put(chunk)
            if not chunk:
                return
        self.chunks.put(b"")

    def close_reader(self):
        """The reader of standard output goes away, as `| head -n1` does after its line."""
        self.stop_reading.set()
        self.reader.join()
        self.proc.stdout.close()

    def read_exactly(self, n):
        """The next n bytes of standard output as they arrive, or fewer at a timeout or EOF."""
        deadline = time.monotonic() + TIMEOUT
        while len(self.pending) < n:
            try:
                chunk = self.chunks.get(timeout=max(0.01, deadline - time.monotonic()))
            except queue.Empty:
                break
            if not chunk:
                self.chunks.put(chunk)
                break
            self.pending += chunk
        got, self.pending = self.pending[:n], self.pending[n:]
        self.out += got
        return got

    def producer_status(self, wait):
        """How the producer ended within `wait` seconds of the program (None: still running);
        it is ended then, with the commands it started."""
        try:
            return self.producer.wait(timeout=wait)
        except subprocess.TimeoutExpired:
            return None
        finally:
            try:
                os.killpg(self.producer.pid, 9)
            except ProcessLookupError:
                pass
            self.producer.wait()

    def finish(self):
        try:
            status = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            status = "timeout"
        self.took = time.monotonic() - self.started
        rest = [self.pending]  # joined once: a 100 MB output comes in thousands of chunks
        while True:
            chunk = self.chunks.get(timeout=TIMEOUT)
            if not chunk:
                break
            rest.append(chunk)
        self.out += b"".join(rest)
        return status, self.out, self.proc.stderr.read()


def start_listener(kind):
    """A TCP port on this host that accepts connections but is no X server: silent, or
    answering as a web server does. Returns the DISPLAY that names it."""
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen()
    port = server.getsockname()[1]

    def serve():
        held = []
        while True:
            conn, _ = server.accept()
            if kind == "http":
                conn.recv(4096)
                conn.sendall(b"HTTP/1.0 400 Bad Request\r\n\r\n")
                conn.close()
            else:
                held.append(conn)  # kept open, never answered

    threading.Thread(target=serve, daemon=True).start()
    return "127.0.0.1:%d" % (port - 6000)


def find_window(caption):
    """The visible window of that caption, once it is there. Polled every 20 ms: xdotool's own
    --sync looks only every half second."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        p = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                            "^%s$" % re.escape(caption)], capture_output=True, timeout=TIMEOUT)
        if p.stdout.split():
            return p.stdout.split()[0].decode()
        if time.monotonic() > deadline:
            raise RuntimeError("no window %r within %d s" % (caption, TIMEOUT))
        time.sleep(0.02)


def title_line(win):
    """The pixels of a window's title line (client coordinates), the window active."""
    run(["xdotool", "windowactivate", "--sync", win])
    time.sleep(0.3)  # its repaint as the active window
    return run(["import", "-window", win, "-crop", "256x16+8+6", "+repage", "rgb:-"]).stdout


def reference_title_line(binary, text):
    """The title line of a window that was given `text` as its title: what a title line
    showing that text looks like."""
    caption = "chslpick-reference-title"
    p = subprocess.Popen([binary, "--caption=" + caption, "--title=" + text, "--", "x"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return title_line(find_window(caption))
    finally:
        p.kill()
        p.wait()


def hint_line(win):
    """The pixels of the left part of a window's filter line (no title), where its hint shows:
    right of the text cursor, left of the count at the line's end."""
    run(["xdotool", "windowactivate", "--sync", win])
    time.sleep(0.3)
    return run(["import", "-window", win, "-crop", "120x15+17+10", "+repage", "rgb:-"]).stdout


def reference_hint_line(binary, args):
    caption = "chslpick-reference-hint"
    p = subprocess.Popen([binary, "--caption=" + caption] + list(args) + ["--", "x"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return hint_line(find_window(caption))
    finally:
        p.kill()
        p.wait()


def do_step(step, win, prog, problems):
    kind = step[0]
    if kind == "key":
        run(["xdotool", "windowactivate", "--sync", win])
        run(["xdotool", "key", "--delay", "40", step[1]])
    elif kind == "type":
        run(["xdotool", "windowactivate", "--sync", win])
        run(["xdotool", "type", "--delay", "40", step[1]])
    elif kind in ("click", "ctrl-click", "dblclick", "dblclick-titled", "dblclick-filtered",
                  "click-filtered", "click-at"):
        if kind == "click-at":
            x, y = step[1]
        else:
            x, y = item_center(step[1], titled=kind == "dblclick-titled",
                               filtered=kind.endswith("-filtered"))
        run(["xdotool", "windowactivate", "--sync", win])
        run(["xdotool", "mousemove", "--window", win, str(x), str(y)])
        if kind == "ctrl-click":
            run(["xdotool", "keydown", "ctrl", "click", "1", "keyup", "ctrl"])
        elif kind.startswith("dblclick"):
            run(["xdotool", "click", "--repeat", "2", "--delay", "60", "1"])
        else:
            run(["xdotool", "click", "1"])
    elif kind == "line":
        got = prog.read_exactly(len(step[1]))
        if got != step[1]:
            problems.append("streamed %r, expected %r" % (got, step[1]))
    elif kind == "close-reader":
        prog.close_reader()
    elif kind == "input-read":
        # Items stream in: the window is up before a large input is read. Every byte is in
        # once the feeder is done, and the item in the list a moment later.
        prog.feeder.join(TIMEOUT)
        time.sleep(1)
    elif kind == "sleep":
        time.sleep(step[1])
    elif kind == "title":
        if title_line(win) != reference_title_line(prog.binary, step[1]):
            problems.append("the title line does not show %r" % step[1])
    elif kind in ("hint-as", "hint-not-as"):
        same = hint_line(win) == reference_hint_line(prog.binary, step[1])
        if same != (kind == "hint-as"):
            problems.append("the filter line's hint %s that of %s"
                            % ("differs from" if kind == "hint-as" else "is", step[1]))
    elif kind == "file":
        # A file in the row's own directory ($CHSL_E2E_DIR), such as a --preview command
        # writes: its bytes within a few seconds, or (None) its absence at this moment.
        path = os.path.join(prog.scratch, step[1])
        deadline = time.monotonic() + (0 if step[2] is None else 5)
        got = None
        while True:
            if os.path.exists(path):
                with open(path, "rb") as f:
                    got = f.read()
            if got == step[2] or time.monotonic() >= deadline:
                break
            time.sleep(0.05)
        if got != step[2]:
            problems.append("file %s holds %r, expected %r" % (step[1], got, step[2]))
    elif kind == "close":
        close_window(win)
    elif kind == "geometry":
        p = run(["xdotool", "getwindowgeometry", "--shell", win])
        g = dict(line.split("=") for line in p.stdout.decode().split())
        (left, top), (w, h) = step[1], step[2]
        if (int(g["WIDTH"]), int(g["HEIGHT"])) != (w, h):
            problems.append("client size %sx%s, expected %dx%d" % (g["WIDTH"], g["HEIGHT"], w, h))
        # The frame's corner is at (left, top); the client lies inside the window manager's frame.
        if not (left <= int(g["X"]) <= left + 12 and top <= int(g["Y"]) <= top + 40):
            problems.append("client at %s,%s, expected just inside %d,%d"
                            % (g["X"], g["Y"], left, top))
    else:
        raise ValueError(kind)


def run_row(binary, r):
    if r["display"]:
        try:
            wait_for_empty_screen()
        except RuntimeError as e:
            return dict(infra="%s on %s" % (e, os.environ.get("DISPLAY")))
    caption = "chslpick-test-" + r["name"]
    if r["listener"]:
        display_env = {"DISPLAY": start_listener(r["listener"])}
    else:  # a row without a window runs as without any display
        display_env = None if r["display"] else {"DISPLAY": None}
    scratch = tempfile.mkdtemp(prefix="chslpick-e2e-")
    r = dict(r, env=dict(r["env"], CHSL_E2E_DIR=scratch))
    prog = Program(binary, r, caption, display_env)
    prog.scratch = scratch
    problems = []
    try:
        if r["steps"]:
            win = find_window(caption)
            for step in r["steps"]:
                do_step(step, win, prog, problems)
    except Exception as e:  # a failed xdotool call or wait: report it with the row
        problems.append("step failed: %s" % e)
        prog.proc.kill()
    status, out, err = prog.finish()
    shutil.rmtree(scratch, ignore_errors=True)
    if r["took"] and not r["took"][0] <= prog.took <= r["took"][1]:
        problems.append("exited after %.2f s, expected %s to %s s" % ((prog.took,) + r["took"]))
    if prog.producer:
        ended = prog.producer_status(5 if r["input"].sigpipe else 0)
        if r["input"].sigpipe and ended != -signal.SIGPIPE:
            problems.append("producer ended with %s, expected SIGPIPE" % ended)
    return dict(status=status, out=summary(out), err=err.decode("utf-8", "replace"),
                problems=problems)


def summary(out):
    """Standard output as the outcome carries it: its bytes, or for a large output its length
    and digest."""
    if len(out) <= 1 << 16:
        return out.hex()
    return "%d bytes, sha256 %s" % (len(out), hashlib.sha256(out).hexdigest())


def output_problems(expected, got_out, version):
    if isinstance(expected, Pattern) or (isinstance(expected, bytes) and len(expected) > 1 << 16):
        want = summary(expected.bytes() if isinstance(expected, Pattern) else expected)
        return [] if got_out == want else ["stdout %s, expected %s" % (got_out[:200], want)]
    if not re.fullmatch(r"[0-9a-f]*", got_out):
        return ["stdout %s, expected %r" % (got_out, expected)]
    out = bytes.fromhex(got_out)
    if expected == "HELP":
        text = out.decode()
        missing = [o for o in HELP_OPTIONS if o not in text]
        problems = ["help does not mention %s" % missing] if missing else []
        if "default" not in text.lower():
            problems.append("help names no defaults")
        return problems
    if expected == "VERSION":
        expected = ("chslpick %s\n" % version).encode()
    return [] if out == expected else ["stdout %r, expected %r" % (out, expected)]


def check(r, got, version):
    problems = list(got["problems"]) + output_problems(r["out"], got["out"], version)
    if got["status"] != r["status"]:
        problems.append("exit status %s, expected %s" % (got["status"], r["status"]))
    err = got["err"]
    if r["err"] is None:
        if err:
            problems.append("unexpected stderr %r" % err)
    else:
        lines = err.splitlines()
        if len(lines) != 1 or not err.endswith("\n") or not re.fullmatch(r["err"], lines[0]):
            problems.append("stderr %r, expected one line matching %r" % (err, r["err"]))
    return problems


def leak_options():
    """LSAN_OPTIONS for the programs under test: the caller's, and the suppressions of what
    the libraries keep for the life of the process on a real display."""
    supp = "print_suppressions=0:suppressions=" + os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    return ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), supp]))


class Worker:
    """This script run as a worker (--serve) on a private X display (with-xvfb.sh: Xvfb with
    openbox): it runs the rows it is sent one after another and answers each with a line of
    JSON. Starting a display and a Python costs more than most rows, so a worker lasts for
    many rows."""

    def __init__(self, binary, xvfb, env):
        self.log = tempfile.TemporaryFile()
        cmd = [sys.executable, os.path.abspath(__file__), "--binary", binary, "--serve"]
        self.proc = subprocess.Popen(["bash", xvfb, "--"] + cmd, env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.log,
                                     start_new_session=True)
        self.ready = self._answer(60) == "ready"

    def run(self, name, limit=120):
        """The row's outcome as its JSON, or None when the worker failed or took too long
        (the worker is stopped then)."""
        try:
            self.proc.stdin.write(name.encode() + b"\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            return None
        line = self._answer(limit)
        return json.loads(line) if line else None

    def _answer(self, limit):
        if select.select([self.proc.stdout], [], [], limit)[0]:
            line = self.proc.stdout.readline().decode().strip()
            if line:
                return line
        self.stop(kill=True)
        return None

    def problems(self):
        """What the worker wrote on standard error: why it failed."""
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")[-2000:]

    def stop(self, kill=False):
        if self.proc.poll() is None:
            if kill:
                os.killpg(self.proc.pid, signal.SIGKILL)
            else:
                self.proc.stdin.close()
        self.proc.wait(timeout=30)


class Workers:
    """Started as the pool's threads need them; a thread takes one for each row and gives it
    back, or stops it when it failed."""

    def __init__(self, binary, xvfb, env):
        self.binary, self.xvfb, self.env = binary, xvfb, env
        self.free = queue.Queue()
        self.all = []
        self.lock = threading.Lock()

    def take(self):
        try:
            return self.free.get_nowait()
        except queue.Empty:
            pass
        w = Worker(self.binary, self.xvfb, self.env)
        with self.lock:
            self.all.append(w)
        return w

    def give(self, w, usable):
        if usable:
            self.free.put(w)
        else:
            w.stop(kill=True)

    def close(self):
        for w in self.all:
            w.stop()


def serve(binary):
    """The worker's side: row names on standard input, outcomes on standard output."""
    global TIMEOUT
    print("ready", flush=True)
    for line in sys.stdin:
        r = next(r for r in ROWS if r["name"] == line.strip())
        TIMEOUT = r["wait"] or DEFAULT_TIMEOUT
        try:
            got = run_row(binary, r)
        except Exception as e:  # the harness's own failure: reported with the row
            got = dict(status=None, out="", err="", problems=["runner failed: %r" % e])
        print(json.dumps(got), flush=True)
    return 0


def shard_of(text):
    """K and N of "K/N", 1 <= K <= N."""
    m = re.fullmatch(r"([0-9]+)/([0-9]+)", text)
    if not m or not 1 <= int(m.group(1)) <= int(m.group(2)):
        raise argparse.ArgumentTypeError("expected K/N with 1 <= K <= N, got %r" % text)
    return int(m.group(1)), int(m.group(2))


def outer(args):
    rows = [r for r in ROWS if (not args.rows or r["name"] in args.rows)
            and (not args.group or args.group in r["groups"])]
    k, n = args.shard
    rows = sorted(rows, key=lambda r: not r["slow"])[k - 1::n]  # stable: table order otherwise
    unknown = set(args.rows) - {r["name"] for r in ROWS}
    if unknown:
        sys.exit("unknown rows: %s" % sorted(unknown))
    runtime = tempfile.mkdtemp(prefix="chslpick-e2e-")
    os.chmod(runtime, 0o700)
    base_env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    base_env.pop("QT_QPA_PLATFORM", None)
    base_env["LSAN_OPTIONS"] = leak_options()

    workers = Workers(args.binary, args.xvfb, base_env)

    def one(r):
        started = time.monotonic()
        # A worker that did not get its display or window manager going, or whose screen kept
        # a window, is the harness's failure, not the row's: the row runs again on a fresh
        # worker, twice at most.
        for attempt in range(3):
            w = workers.take()
            got = w.run(r["name"]) if w.ready else dict(infra="no display: " + w.problems())
            if got is None:
                workers.give(w, usable=False)
                return r, ["runner failed: %s" % w.problems()], time.monotonic() - started
            workers.give(w, usable="infra" not in got)
            if "infra" not in got:
                break
            print("note: %s: %s; again" % (r["name"], got["infra"].strip()), flush=True)
        else:
            return r, [got["infra"]], time.monotonic() - started
        return r, check(r, got, args.version), time.monotonic() - started

    started = time.monotonic()
    failed = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for r, problems, took in pool.map(one, rows):
                mark = "ok  " if not problems else "FAIL"
                print("%s %-52s %5.1fs" % (mark, r["name"], took), flush=True)
                for p in problems:
                    print("       " + p)
                failed += bool(problems)
    finally:
        workers.close()
        shutil.rmtree(runtime, ignore_errors=True)
    print("%d passed, %d failed  (%.1fs)" % (len(rows) - failed, failed,
                                            time.monotonic() - started))
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--xvfb")
    ap.add_argument("--version", default="")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--shard", type=shard_of, default=(1, 1))
    ap.add_argument("--group", choices=["streaming"])
    ap.add_argument("--serve", action="store_true")
    ap.add_argument("rows", nargs="*")
    args = ap.parse_args()
    if args.serve:
        return serve(args.binary)
    return outer(args)


if __name__ == "__main__":
    sys.exit(main())
