#!/usr/bin/env python3
"""Screenshots of the real chsldemo for the README, taken on a private X display with openbox.

    python3 screenshots.py path/to/chsldemo OUTDIR

Writes OUTDIR/main-form.png, car-dialog.png and file-list.png, each cropped to the window with
its frame. scripts/screenshots.sh builds the program and calls this.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (BUTTON1, BUTTON2, STATE_SELECTED, Demo, Failure, click_screen,  # noqa: E402
                     in_private_desktop, wait_equal, wait_for, wait_gone, wait_window)

# Names as a system directory holds them.
FILES = ["adduser.conf", "bash.bashrc", "fstab", "group", "host.conf", "hostname", "hosts", "issue",
         "motd", "os-release", "passwd", "profile", "resolv.conf", "shells"]


def shoot(window, path):
    """The window with its frame, once two captures in a row agree (the painting is done)."""
    x, y, w, h = window.frame_rect()
    previous = None
    deadline = time.monotonic() + 5
    while True:
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path], check=True,
                       timeout=20)
        with open(path, "rb") as f:
            current = f.read()
        if current == previous or time.monotonic() > deadline:
            return
        previous = current
        time.sleep(0.1)


def main():
    binary, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    in_private_desktop()  # wide enough that the file list, centred, leaves the main form free
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="chsldemo-shots-") as tmp:
        files = os.path.join(tmp, "etc")
        os.makedirs(os.path.join(files, "default"))
        for name in FILES + [".pwd.lock"]:
            with open(os.path.join(files, name), "w") as f:
                f.write(name + "\n")
        demo = Demo(binary, files, os.path.join(tmp, "chsldemo.log"))
        try:
            demo.main.click(*BUTTON1)
            dialog = wait_window("Select your car")
            item = demo.list_of("Select your car").find(role="list item", name="Ferrari")
            click_screen(*item.centre())
            wait_for("Ferrari to be selected", lambda: STATE_SELECTED in item.states())
            shoot(dialog, os.path.join(out, "car-dialog.png"))
            dialog.key("Return")
            wait_gone(dialog, "the car dialog to close")
            wait_equal("Label3 to show Ferrari", demo.selected_car, "Ferrari")

            demo.main.click(*BUTTON2)
            file_list = wait_window("Select file")
            for name in ("hosts", "fstab"):
                demo.double_click_item("Select file", name)
            wait_equal("the names to be collected", demo.collected, ["hosts", "fstab"])
            shoot(file_list, os.path.join(out, "file-list.png"))
            shoot(demo.main, os.path.join(out, "main-form.png"))
            demo.main.key("alt+F4")
            demo.end()
        finally:
            demo.kill()
    for name in ("main-form.png", "car-dialog.png", "file-list.png"):
        print(os.path.join(out, name))


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"screenshots: {e}", file=sys.stderr)
        sys.exit(1)
