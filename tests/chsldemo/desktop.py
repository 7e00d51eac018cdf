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

from dbus_client import Connection, DBusError

TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "dbus-run-session": "dbus-daemon",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "xprop": "x11-utils",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
}


class Failure(Exception):
    """What the user would have seen go wrong."""


# Seconds for any one wait or call. Generous: a loaded machine only makes a run slower, and an
# idle run needs a small part of a second for each.
WAIT = 30.0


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


def run(*args, check=True, timeout=WAIT):
    try:
        p = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(args)}: no answer in {timeout} s")
    if check and p.returncode != 0:
        raise Failure(f"{' '.join(args)}: exit {p.returncode}: {p.stderr.strip()}")
    return p.stdout


def wait_for(what, probe, timeout=WAIT):
    """Polls probe() until it returns something true; returns that. A probe that raises Failure
    is tried again (the state may be changing under it)."""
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
        time.sleep(0.02)


def wait_equal(what, read, wanted, timeout=WAIT):
    """Polls read() until it gives wanted; a timeout tells the value last read."""
    seen = []

    def probe():
        seen[:] = [read()]
        return seen[0] == wanted
    try:
        wait_for(what, probe, timeout)
    except Failure as e:
        raise Failure(f"{e}; last read {seen[0]!r}" if seen else str(e)) from None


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
        return subprocess.run(["xwininfo", "-id", self.id], capture_output=True, timeout=WAIT).returncode == 0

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

    def client_rect(self):
        """x, y, width, height of the client area on the screen."""
        i = self.info()
        return tuple(int(i[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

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
        x, y, w, h = self.client_rect()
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
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y), *_clicks(double))

    def key(self, *keys):
        """Keys to this window, activated first, as the user types them."""
        self.activate()
        run("xdotool", "key", "--delay", "1", *keys)


# Every click passes through openbox's grab (it focuses and raises the window, then replays the
# press to it); a press that comes while openbox still handles the one before can be lost. So
# clicks keep xdotool's pauses (100 ms after a click, 80 ms inside a double click) and only keys,
# which openbox does not grab, go without them.
def _clicks(double):
    return ["click"] + (["--repeat", "2", "--delay", "80"] if double else []) + ["1"]


def click_screen(x, y, double=False):
    run("xdotool", "mousemove", str(x), str(y), *_clicks(double))


def windows_titled(title, visible_only=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{re.escape(title)}$"]
    out = run(*args, check=False)
    return [Window(w) for w in out.split()]


def wait_window(title, timeout=WAIT):
    def one():
        found = windows_titled(title)
        if len(found) > 1:
            raise Failure(f"{len(found)} windows titled {title!r}")
        return found[0] if found and found[0].viewable() else None
    return wait_for(f"window {title!r}", one, timeout)


def wait_gone(window, what, timeout=WAIT):
    wait_for(what, lambda: not window.viewable(), timeout)


def screen_size():
    w, h = run("xdotool", "getdisplaygeometry").split()
    return int(w), int(h)


def centred(outer_width, outer_height):
    """Where a window of this outer size stands when centred on the screen."""
    w, h = screen_size()
    return (w - outer_width) // 2, (h - outer_height) // 2


# ---- the accessibility bus

# AT-SPI state bits (AtspiStateType)
STATE_SELECTED = 23

ACCESSIBLE = "org.a11y.atspi.Accessible"


def _bits(words):
    return {bit + 32 * i for i, w in enumerate(words) for bit in range(32) if w >> bit & 1}


# What can be read of an accessible: interface, method, argument signature and values, and how
# the reply becomes the value.
READS = {
    "name": ("org.freedesktop.DBus.Properties", "Get", "ss", (ACCESSIBLE, "Name"), lambda r: r[0][1]),
    "role": (ACCESSIBLE, "GetRoleName", "", (), lambda r: r[0]),
    "children": (ACCESSIBLE, "GetChildren", "", (), lambda r: r[0]),  # (bus name, path) pairs
    "states": (ACCESSIBLE, "GetState", "", (), lambda r: _bits(r[0])),
    "extents": ("org.a11y.atspi.Component", "GetExtents", "u", (0,), lambda r: tuple(r[0])),  # on the screen
}


class Accessible:
    def __init__(self, bus, dest, path):
        self.bus, self.dest, self.path = bus, dest, path

    def __eq__(self, other):
        return isinstance(other, Accessible) and (self.dest, self.path) == (other.dest, other.path)

    def __hash__(self):
        return hash((self.dest, self.path))

    def __repr__(self):
        return f"Accessible({self.dest} {self.path})"

    def read(self, what):
        return self.bus.read([(self, what)])[0]

    def name(self):
        return self.read("name")

    def role(self):
        return self.read("role")

    def children(self):
        return [Accessible(self.bus, d, p) for d, p in self.read("children")]

    def states(self):
        return self.read("states")

    def extents(self):
        """x, y, width, height on the screen."""
        return self.read("extents")

    def centre(self):
        x, y, w, h = self.extents()
        return x + w // 2, y + h // 2

    def subtree(self):
        """Every accessible below this one as (accessible, role, name), each before its children,
        siblings in order. Read a level at a time, each level in one round trip."""
        below, labels, level = {}, {}, [self]
        while level:
            values = iter(self.bus.read([(a, what) for a in level for what in ("children", "role", "name")]))
            for a in level:
                below[a] = [Accessible(self.bus, d, p) for d, p in next(values)]
                labels[a] = next(values), next(values)
            level = [c for a in level for c in below[a] if c not in below]
        order = []

        def visit(a):
            for c in below[a]:
                order.append((c, *labels[c]))
                visit(c)
        visit(self)
        return order

    def find_all(self, role=None, name=None):
        return [a for a, r, n in self.subtree() if (role is None or r == role) and (name is None or n == name)]

    def find(self, role=None, name=None):
        found = self.find_all(role, name)
        if len(found) != 1:
            raise Failure(f"{len(found)} accessibles with role {role!r} and name {name!r}")
        return found[0]

    def named_children(self):
        """The children as (accessible, role, name)."""
        children = self.children()
        values = iter(self.bus.read([(c, what) for c in children for what in ("role", "name")]))
        return [(c, next(values), next(values)) for c in children]

    def item_names(self):
        return [n for _, r, n in self.named_children() if r == "list item"]


class AccessibilityBus:
    """One connection to this desktop's accessibility bus, found through the session bus."""

    def __init__(self):
        try:
            session = Connection(os.environ["DBUS_SESSION_BUS_ADDRESS"], WAIT)
            try:
                (address,) = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")
            finally:
                session.close()
            self.connection = Connection(address, WAIT)
        except (KeyError, OSError, DBusError) as e:
            raise Failure(f"no accessibility bus: {e!r}")

    def read(self, requests, failed=Failure):
        """Reads (accessible, what) pairs of READS at once, one round trip for all; their values in
        order. A read that fails raises Failure, or stands as `failed` when that is not Failure."""
        try:
            serials = [self.connection.send(a.dest, a.path, *READS[what][:4]) for a, what in requests]
            replies = self.connection.replies(serials)
        except (OSError, DBusError) as e:
            raise Failure(f"the accessibility bus: {e}")
        values = []
        for (a, what), reply in zip(requests, replies):
            if isinstance(reply, DBusError):
                if failed is Failure:
                    raise Failure(f"{what} of {a}: {reply}")
                values.append(failed)
            else:
                values.append(READS[what][4](reply))
        return values

    def application(self, name):
        root = Accessible(self, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        apps = root.children()
        names = self.read([(a, "name") for a in apps], failed=None)  # None: gone meanwhile
        return next((a for a, n in zip(apps, names) if n == name), None)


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
                        lambda: next((c for c, _, n in self.app.named_children() if n == title), None))

    def selected_car(self):
        """The text right of "Selected car : "."""
        labels = [(a, n) for a, r, n in self.top("TChooselet demo").subtree() if r == "label"]
        extents = self.bus.read([(a, "extents") for a, _ in labels])
        captions = [e for (_, n), e in zip(labels, extents) if n == "Selected car : "]
        if len(captions) != 1:
            raise Failure(f"{len(captions)} labels 'Selected car : '")
        cx, cy, _, _ = captions[0]
        right = [n for (_, n), (x, y, _, _) in zip(labels, extents) if y == cy and x > cx]
        if len(right) != 1:
            raise Failure(f"{len(right)} labels right of 'Selected car : '")
        return right[0]

    def collected(self):
        return self.top("TChooselet demo").find(role="list").item_names()

    def list_of(self, title):
        return self.top(title).find(role="list")

    def double_click_item(self, title, name):
        item = self.list_of(title).find(role="list item", name=name)
        click_screen(*item.centre(), double=True)

    def end(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()
