"""Driving the real chsldemo on an X display as a user does.

Input is real X input (xdotool: pointer moves, clicks and keys through the XTEST extension);
what the user sees is read back through the window system (xwininfo, xprop: titles, sizes,
window manager hints) and through the program's accessibility interface on the AT-SPI bus
(the texts of labels and list items and where they stand on the screen).

A script calls in_private_desktop() first: it runs the script again on a private X display
with a window manager (tests/xvfb/with-xvfb.sh) and a private session bus (dbus-run-session),
where the accessibility bus is started on demand, with a runtime directory of its own so that
nothing is shared with another desktop or another run.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "dbus-run-session": "dbus-daemon",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "xprop": "x11-utils",
    "gdbus": "libglib2.0-bin",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
}


class Failure(Exception):
    """What the user would have seen go wrong."""


WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb", "with-xvfb.sh")


def in_private_desktop(screen="1280x1024"):
    """Runs this script again inside a private desktop (an X screen of the given size) and exits
    with its status; returns at once when already inside one."""
    if os.environ.get("CHSLDEMO_PRIVATE_DESKTOP") == "1":
        return
    check_tools()
    runtime = tempfile.mkdtemp(prefix="chsldemo-runtime-")  # 0700, as a runtime directory must be
    env = dict(os.environ, CHSLDEMO_PRIVATE_DESKTOP="1", XDG_RUNTIME_DIR=runtime)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    try:
        status = subprocess.run(["dbus-run-session", "--", WITH_XVFB, "--size", screen, "--",
                                 sys.executable, *sys.argv], env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(status)


def check_tools():
    missing = sorted({pkg for tool, pkg in TOOLS.items() if not shutil.which(tool) and not os.path.exists(tool)})
    if missing:
        raise Failure("missing tools; install the Debian packages: " + " ".join(missing))


def run(*args, check=True, timeout=10):
    try:
        p = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(args)}: no answer in {timeout} s")
    if check and p.returncode != 0:
        raise Failure(f"{' '.join(args)}: exit {p.returncode}: {p.stderr.strip()}")
    return p.stdout


def wait_for(what, probe, timeout=10.0):
    """Polls probe() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Failure as e:
            last_error = e
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(0.05)


# ---- windows

class Window:
    def __init__(self, wid):
        self.id = str(wid)

    def __eq__(self, other):
        return isinstance(other, Window) and self.id == other.id

    def __repr__(self):
        return f"Window({self.id})"

    def info(self):
        out = run("xwininfo", "-id", self.id)
        fields = dict(re.findall(r"^\s*([A-Za-z][A-Za-z -]*):\s*(.*)$", out, re.M))
        return fields

    def exists(self):
        return subprocess.run(["xwininfo", "-id", self.id], capture_output=True, timeout=10).returncode == 0

    def viewable(self):
        try:
            return self.info().get("Map State") == "IsViewable"
        except Failure:
            return False  # destroyed

    def title(self):
        return run("xdotool", "getwindowname", self.id).rstrip("\n")

    def client_size(self):
        i = self.info()
        return int(i["Width"]), int(i["Height"])

    def client_origin(self):
        i = self.info()
        return int(i["Absolute upper-left X"]), int(i["Absolute upper-left Y"])

    def prop(self, name):
        return run("xprop", "-id", self.id, name)

    def frame_extents(self):
        """left, right, top, bottom of the window manager's frame."""
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.prop("_NET_FRAME_EXTENTS"))
        if not m:
            raise Failure(f"{self}: no frame extents")
        return tuple(int(v) for v in m.groups())

    def frame_rect(self):
        """x, y, width, height of the window with its frame, on the screen."""
        left, right, top, bottom = self.frame_extents()
        x, y = self.client_origin()
        w, h = self.client_size()
        return x - left, y - top, w + left + right, h + top + bottom

    def size_hints(self):
        """The minimum and maximum client sizes the program asks for (None: not given)."""
        out = self.prop("WM_NORMAL_HINTS")

        def size(kind):
            m = re.search(rf"program specified {kind} size: (\d+) by (\d+)", out)
            return (int(m.group(1)), int(m.group(2))) if m else None
        return size("minimum"), size("maximum")

    def atoms(self, name):
        out = self.prop(name)
        return set(re.findall(r"_NET_WM_[A-Z_]+", out.split("=", 1)[1] if "=" in out else ""))

    def activate(self):
        run("xdotool", "windowactivate", "--sync", self.id)

    def click(self, x, y, double=False):
        """A left click (or double click) at x, y of the client area."""
        clicks = ["--repeat", "2", "--delay", "80"] if double else []
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y), "click", *clicks, "1")

    def key(self, *keys):
        """Keys to this window, activated first, as the user types them."""
        self.activate()
        run("xdotool", "key", "--delay", "30", *keys)


def click_screen(x, y, double=False):
    clicks = ["--repeat", "2", "--delay", "80"] if double else []
    run("xdotool", "mousemove", str(x), str(y), "click", *clicks, "1")


def windows_titled(title, visible_only=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{re.escape(title)}$"]
    out = subprocess.run(args, capture_output=True, text=True, timeout=10).stdout
    return [Window(w) for w in out.split()]


def wait_window(title, timeout=10.0):
    def one():
        found = windows_titled(title)
        if len(found) > 1:
            raise Failure(f"{len(found)} windows titled {title!r}")
        return found[0] if found and found[0].viewable() else None
    return wait_for(f"window {title!r}", one, timeout)


def wait_gone(window, what, timeout=10.0):
    wait_for(what, lambda: not window.viewable(), timeout)


def screen_size():
    w, h = run("xdotool", "getdisplaygeometry").split()
    return int(w), int(h)


def centred(outer_width, outer_height):
    """Where a window of this outer size stands when centred on the screen."""
    w, h = screen_size()
    return (w - outer_width) // 2, (h - outer_height) // 2


# ---- the accessibility bus

_CHILD = re.compile(r"\('([^']*)', (?:objectpath )?'([^']*)'\)")

# AT-SPI state bits (AtspiStateType)
STATE_SELECTED = 23


def _text(variant):
    """The string of a gdbus reply such as (<'text'>,) or ('text',)."""
    m = re.match(r"^\(<?(?:@s )?(['\"])(.*)\1>?,\)$", variant.strip(), re.S)
    if not m:
        raise Failure(f"unexpected reply {variant!r}")
    return re.sub(r"\\(.)", r"\1", m.group(2))


class Accessible:
    def __init__(self, bus, dest, path):
        self.bus, self.dest, self.path = bus, dest, path

    def call(self, method, *args):
        return self.bus.call(self.dest, self.path, method, *args)

    def name(self):
        return _text(self.call("org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"))

    def role(self):
        return _text(self.call("org.a11y.atspi.Accessible.GetRoleName"))

    def children(self):
        out = self.call("org.a11y.atspi.Accessible.GetChildren")
        return [Accessible(self.bus, d, p) for d, p in _CHILD.findall(out)]

    def states(self):
        reply = self.call("org.a11y.atspi.Accessible.GetState").replace("uint32", "")
        words = [int(v) for v in re.findall(r"\d+", reply)]
        return {bit + 32 * i for i, w in enumerate(words) for bit in range(32) if w >> bit & 1}

    def extents(self):
        """x, y, width, height on the screen."""
        out = self.call("org.a11y.atspi.Component.GetExtents", "0")
        return tuple(int(v) for v in re.findall(r"-?\d+", out)[:4])

    def centre(self):
        x, y, w, h = self.extents()
        return x + w // 2, y + h // 2

    def find_all(self, role=None, name=None):
        found = []
        for c in self.children():
            if (role is None or c.role() == role) and (name is None or c.name() == name):
                found.append(c)
            found.extend(c.find_all(role, name))
        return found

    def find(self, role=None, name=None):
        found = self.find_all(role, name)
        if len(found) != 1:
            raise Failure(f"{len(found)} accessibles with role {role!r} and name {name!r}")
        return found[0]

    def item_names(self):
        return [c.name() for c in self.children() if c.role() == "list item"]


class AccessibilityBus:
    def __init__(self):
        out = run("gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                  "--method", "org.a11y.Bus.GetAddress")
        self.address = _text(out)

    def call(self, dest, path, method, *args):
        p = subprocess.run(["gdbus", "call", "-a", self.address, "--dest", dest, "--object-path", path,
                            "--method", method, *args], capture_output=True, text=True, timeout=10)
        if p.returncode != 0:
            raise Failure(f"{method} on {path}: {p.stderr.strip()}")
        return p.stdout.strip()

    def application(self, name):
        root = Accessible(self, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in root.children():
            try:
                if app.name() == name:
                    return app
            except Failure:
                pass  # an application that went away meanwhile
        return None


def program_environment():
    """The environment for the program: on the X display, with its accessibility on."""
    env = dict(os.environ)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env.pop("QT_QPA_PLATFORM", None)
    return env


# ---- the demonstration's main form, as its description lays it out (client coordinates)

BUTTON1 = (8 + 129 // 2, 48 + 25 // 2)   # "Select your car"
BUTTON2 = (8 + 89 // 2, 160 + 25 // 2)   # "Show selection"
BUTTON3 = (144 + 89 // 2, 160 + 25 // 2)  # "Hide selection"


class Demo:
    """A running chsldemo with its main window and its accessible application."""

    def __init__(self, binary, directory, log_path):
        self.log = open(log_path, "w")
        self.process = subprocess.Popen([binary, directory], env=program_environment(),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.main = wait_window("TChooselet demo")
        self.bus = AccessibilityBus()
        self.app = wait_for("chsldemo on the accessibility bus", lambda: self.bus.application("chsldemo"))

    def top(self, title):
        return wait_for(f"accessible window {title!r}",
                        lambda: next((c for c in self.app.children() if c.name() == title), None))

    def selected_car(self):
        """The text right of "Selected car : "."""
        form = self.top("TChooselet demo")
        labels = form.find_all(role="label")
        caption = next(l for l in labels if l.name() == "Selected car : ")
        cx, cy, _, _ = caption.extents()
        right = [l for l in labels if l.extents()[1] == cy and l.extents()[0] > cx]
        if len(right) != 1:
            raise Failure(f"{len(right)} labels right of 'Selected car : '")
        return right[0].name()

    def collected(self):
        return self.top("TChooselet demo").find(role="list").item_names()

    def list_of(self, title):
        return self.top(title).find(role="list")

    def double_click_item(self, title, name):
        item = self.list_of(title).find(role="list item", name=name)
        click_screen(*item.centre(), double=True)

    def end(self, timeout=10.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()
