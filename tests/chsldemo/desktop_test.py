#!/usr/bin/env python3
"""The real chsldemo on an X display with a window manager, used as a user uses it.

    python3 desktop_test.py path/to/chsldemo     (it makes its own private desktop to run in)

Every action is X input (xdotool); every check reads what the user would see: window titles,
sizes and window manager hints, and the texts on screen through the accessibility bus.
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (BUTTON1, BUTTON2, BUTTON3, STATE_SELECTED, Demo, Failure, centred,  # noqa: E402
                     click_screen, in_private_desktop, wait_equal, wait_for, wait_gone, wait_window,
                     windows_titled)


def expect(condition, what):
    if not condition:
        raise Failure(what)


def step(text):
    print("--", text, flush=True)


def without_display(binary):
    step("without a display: one line on how to run it, and a failure")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    p = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=20)
    expect(p.returncode != 0, f"exit status {p.returncode} without a display")
    lines = p.stderr.strip().splitlines()
    expect(len(lines) == 1 and "display" in lines[0] and "Xvfb" in lines[0], f"message {p.stderr!r}")


def selected_item(demo, title):
    items = demo.list_of(title).named_children()
    states = demo.bus.read([(i, "states") for i, _, _ in items])
    return [n for (_, _, n), s in zip(items, states) if STATE_SELECTED in s]


def open_car_dialog(demo):
    demo.main.click(*BUTTON1)
    dialog = wait_window("Select your car")
    # Nothing builds up: each press opens a fresh dialog.
    expect(len(windows_titled("Select your car", visible_only=False)) == 1, "more than one car dialog")
    return dialog


def car_dialog(demo):
    step("car dialog: fixed 280 x 270 (272 x 243 inside), modal, sorted, Yes and Cancel")
    dialog = open_car_dialog(demo)
    expect(dialog.client_size() == (272, 243), f"car dialog client size {dialog.client_size()}")
    expect(dialog.size_hints() == ((272, 243), (272, 243)), f"car dialog size hints {dialog.size_hints()}")
    expect(dialog.frame_rect()[:2] == centred(280, 270), f"car dialog at {dialog.frame_rect()[:2]}")
    expect("_NET_WM_STATE_MODAL" in dialog.atoms("_NET_WM_STATE"), "car dialog not modal")
    role = demo.top("Select your car").role()
    expect(role == "dialog", f"the car dialog's accessible role is {role!r}")
    name = demo.list_of("Select your car").name()  # its title is empty: the caption names it
    expect(name == "Select your car", f"the car list's accessible name is {name!r}")
    cars = demo.list_of("Select your car").item_names()
    expect(cars == ["Audi", "Audi TT", "Bentley", "BMW", "Chrysler", "Ferrari", "Lamborghini", "Mercedes",
                    "Opel", "Peugoet", "Porsche", "Renault", "Rolls Royce", "TVR", "Volvo", "VW", "Wiesmann"],
           f"cars {cars}")
    buttons = demo.top("Select your car").find_all(role="push button")
    expect([b.name() for b in buttons] == ["Yes", "Cancel"], "buttons")
    expect(buttons[0].extents()[0] < buttons[1].extents()[0], "Yes is not left of Cancel")
    expect(selected_item(demo, "Select your car") == ["Audi"], "first run does not start on Audi")

    step("choose with the keyboard: Down, Down, Enter")
    dialog.key("Down", "Down", "Return")
    wait_gone(dialog, "the car dialog to close")
    wait_equal("Label3 to show Bentley", demo.selected_car, "Bentley")

    step("the next run starts on Bentley; Esc changes nothing")
    dialog = open_car_dialog(demo)
    expect(selected_item(demo, "Select your car") == ["Bentley"], "second run does not start on Bentley")
    item = demo.list_of("Select your car").find(role="list item", name="Porsche")
    click_screen(*item.centre())
    wait_equal("Porsche to be selected", lambda: selected_item(demo, "Select your car"), ["Porsche"])
    dialog.key("Escape")
    wait_gone(dialog, "the car dialog to close on Esc")
    expect(demo.selected_car() == "Bentley", f"after Esc Label3 shows {demo.selected_car()!r}")

    step("a double-click on Ferrari chooses it")
    dialog = open_car_dialog(demo)
    expect(selected_item(demo, "Select your car") == ["Porsche"], "third run does not start on Porsche")
    demo.double_click_item("Select your car", "Ferrari")
    wait_gone(dialog, "the car dialog to close on a double-click")
    wait_equal("Label3 to show Ferrari", demo.selected_car, "Ferrari")


def file_list(demo):
    step("file list: sizeable tool window on top, 200 x 270 (192 x 246 inside), the plain files")
    demo.main.click(*BUTTON2)
    window = wait_window("Select file")
    expect(window.client_size() == (192, 246), f"file list client size {window.client_size()}")
    expect(window.size_hints() == ((192, 246), None), f"file list size hints {window.size_hints()}")
    expect(window.frame_rect()[:2] == centred(200, 270), f"file list at {window.frame_rect()[:2]}")
    expect("_NET_WM_WINDOW_TYPE_UTILITY" in window.atoms("_NET_WM_WINDOW_TYPE"), "not a tool window")
    expect("_NET_WM_STATE_ABOVE" in window.atoms("_NET_WM_STATE"), "not kept on top")
    names = demo.list_of("Select file").item_names()
    expect(sorted(names) == ["alpha.txt", "beta.txt", "gamma.txt"], f"file list offers {names}")
    expect(demo.top("Select file").find(role="label").name() == "Double click to select", "title")
    role = demo.top("Select file").role()
    expect(role == "dialog", f"the file list's accessible role is {role!r}")
    name = demo.list_of("Select file").name()
    expect(name == "Double click to select", f"the file list's accessible name is {name!r}")

    step("double-clicks collect names in order, repeats included")
    for name in ("beta.txt", "alpha.txt", "beta.txt"):
        demo.double_click_item("Select file", name)
    wanted = ["beta.txt", "alpha.txt", "beta.txt"]
    wait_equal(f"ListBox1 to hold {wanted}", demo.collected, wanted)
    expect(window.viewable(), "the file list closed on a double-click")

    step("Show selection again: still one window")
    demo.main.click(*BUTTON2)

    step("while the car dialog is open the file list takes no input")
    dialog = open_car_dialog(demo)  # handled after the second Show selection
    expect(windows_titled("Select file", visible_only=False) == [window], "a second file list")
    demo.double_click_item("Select file", "gamma.txt")
    dialog.key("Escape")  # handled after the double-click: X input arrives in order
    wait_gone(dialog, "the car dialog to close")
    expect(demo.collected() == wanted, f"a blocked double-click was collected: {demo.collected()}")
    expect(demo.selected_car() == "Ferrari", "the double-click reached the car dialog instead")
    demo.double_click_item("Select file", "gamma.txt")
    wanted.append("gamma.txt")
    wait_equal("the file list to work again", demo.collected, wanted)

    step("the close box hides it; Show selection brings back the same window")
    window.key("alt+F4")
    wait_gone(window, "the file list to hide")
    expect(window.exists(), "the close box destroyed the file list")
    demo.main.click(*BUTTON2)
    wait_for("the same file list to come back", lambda: window.viewable())
    expect(selected_item(demo, "Select file") == ["gamma.txt"], "the selection was not kept")

    step("Hide selection destroys it; a second Hide selection does nothing")
    demo.main.click(*BUTTON3)
    wait_for("the file list to be destroyed", lambda: not window.exists())
    demo.main.click(*BUTTON3)
    demo.main.click(*BUTTON2)  # and the program still answers
    again = wait_window("Select file")
    expect(demo.list_of("Select file").item_names() == names, "the new file list differs")
    expect(demo.collected() == wanted, "ListBox1 changed")
    return again


def main():
    binary = os.path.abspath(sys.argv[1])
    in_private_desktop()
    without_display(binary)
    with tempfile.TemporaryDirectory(prefix="chsldemo-desktop-") as tmp:
        files = os.path.join(tmp, "files")
        os.makedirs(os.path.join(files, "subdir"))
        for name in ("alpha.txt", "beta.txt", "gamma.txt", ".hidden"):
            with open(os.path.join(files, name), "w") as f:
                f.write(name + "\n")
        log = os.path.join(tmp, "chsldemo.log")
        step("start: the main form at 279, 125, 249 x 328 (241 x 301 inside)")
        demo = Demo(binary, files, log)
        try:
            expect(demo.main.title() == "TChooselet demo", "title")
            expect(demo.main.client_size() == (241, 301), f"main form client size {demo.main.client_size()}")
            expect(demo.main.frame_rect()[:2] == (279, 125), f"main form at {demo.main.frame_rect()[:2]}")
            expect(demo.selected_car() == "", "Label3 is not empty at start")
            expect(demo.collected() == [], "ListBox1 is not empty at start")
            car_dialog(demo)
            file_list(demo)
            step("closing the main form ends the program")
            demo.main.key("alt+F4")
            status = demo.end()
            expect(status == 0, f"exit status {status}")
        except Failure:
            with open(log) as f:
                sys.stderr.write("program output:\n" + f.read())
            raise
        finally:
            demo.kill()
    print("PASS")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
