"""A program's window seen from outside, through the X server: found by its name, its
contents read back (XGetImage, as a Picture), keys sent as from the keyboard (XTEST). The
benchmarks time a program by what it shows, whatever toolkit draws it."""
import ctypes
import ctypes.util
import time

from picture import Picture

_X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
_XTST = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


_X.XOpenDisplay.restype = ctypes.c_void_p
_X.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X.XDefaultRootWindow.restype = ctypes.c_ulong
_X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_X.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                          ctypes.POINTER(ctypes.c_uint)]
_X.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
_X.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                    ctypes.POINTER(_XWindowAttributes)]
_X.XGetImage.restype = ctypes.POINTER(_XImage)
_X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                         ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_X.XFree.argtypes = [ctypes.c_void_p]
_X.XFlush.argtypes = [ctypes.c_void_p]
_X.XStringToKeysym.restype = ctypes.c_ulong
_X.XStringToKeysym.argtypes = [ctypes.c_char_p]
_X.XKeysymToKeycode.restype = ctypes.c_ubyte
_X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                    ctypes.c_ulong]
_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERRORS(lambda d, e: 0)  # a window may vanish or be unmapped between calls
_X.XSetErrorHandler(_ignore_errors)

_display = _X.XOpenDisplay(None)
if not _display:
    raise SystemExit("xwindow: cannot open the X display")
_root = _X.XDefaultRootWindow(_display)
_IS_VIEWABLE = 2
_Z_PIXMAP = 2


def _name_of(window):
    got = ctypes.c_char_p()
    if not _X.XFetchName(_display, window, ctypes.byref(got)) or got.value is None:
        return None
    name = got.value
    _X.XFree(got)
    return name


def find(name, window=None):
    """The first window called name (bytes), searched from the root down, or None."""
    window = _root if window is None else window
    if _name_of(window) == name:
        return window
    r, p = ctypes.c_ulong(), ctypes.c_ulong()
    children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not _X.XQueryTree(_display, window, ctypes.byref(r), ctypes.byref(p),
                         ctypes.byref(children), ctypes.byref(n)):
        return None
    kids = [children[i] for i in range(n.value)]
    if n.value:
        _X.XFree(children)
    for k in kids:
        found = find(name, k)
        if found:
            return found
    return None


def picture(window):
    """The window's contents, or None while it is not viewable."""
    a = _XWindowAttributes()
    if (not _X.XGetWindowAttributes(_display, window, ctypes.byref(a)) or
            a.map_state != _IS_VIEWABLE):
        return None
    img = _X.XGetImage(_display, window, 0, 0, a.width, a.height, 0xFFFFFFFF, _Z_PIXMAP)
    if not img:
        return None
    im = img.contents
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    pic = Picture(im.width, im.height, im.bytes_per_line, im.bits_per_pixel // 8, data)
    _X.XFree(im.data)
    _X.XFree(img)
    return pic


def press(keys):
    """Presses and releases each key ("o", "BackSpace", "ctrl+u"), as xdotool key does."""
    for key in keys:
        codes = [_X.XKeysymToKeycode(_display, _X.XStringToKeysym(k.encode()))
                 for k in key.replace("ctrl", "Control_L").split("+")]
        for c in codes:
            _XTST.XTestFakeKeyEvent(_display, c, 1, 0)
        for c in reversed(codes):
            _XTST.XTestFakeKeyEvent(_display, c, 0, 0)
        _X.XFlush(_display)


def keys_of(text):
    """The keys that type text."""
    return ["space" if ch == " " else "minus" if ch == "-" else ch for ch in text]


class Watch:
    """Samples a window's picture until a condition holds. A picture counts from the moment it
    has been read back (time.monotonic() after XGetImage), so no figure is shorter than what
    the program did."""

    def __init__(self, name, deadline):
        self.name, self.deadline = name, deadline
        self.window = None

    def sample(self):
        """(time, picture), the picture None while there is no viewable window."""
        if self.window is None:
            self.window = find(self.name)
        pic = picture(self.window) if self.window is not None else None
        return time.monotonic(), pic

    def _samples(self):
        while time.monotonic() < self.deadline:
            yield self.sample()
            time.sleep(0.001)

    def first_drawn(self):
        """(time, picture) of the first sample showing drawn contents, or (None, None)."""
        for now, pic in self._samples():
            if pic is not None and pic.drawn():
                return now, pic
        return None, None

    def first_other(self, before):
        """Time of the first sample that is not the same as before, or None."""
        for now, pic in self._samples():
            if pic is not None and not pic.same_as(before):
                return now
        return None

    def final(self, settle, ready=lambda: True, other_than=None):
        """(time, picture) of the first sample from which the picture stayed the same for
        settle seconds, once ready() held (and, with other_than, a picture not the same as
        that one), or (None, None) at the deadline."""
        since, last = None, None
        for now, pic in self._samples():
            if pic is None:
                since, last = None, None
            elif last is None or not pic.same_as(last):
                since, last = now, pic
            elif (now - since >= settle and ready() and
                  (other_than is None or not last.same_as(other_than))):
                return since, last
        return None, None
