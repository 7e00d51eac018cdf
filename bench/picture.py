"""A window's contents as read back from the X server, and how two of them differ.

A change confined to a narrow vertical bar (a blinking text cursor) does not count as a
change: a window with an edit line would otherwise never hold still."""

CARET_WIDTH = 3  # pixels: a change no wider than this is a text cursor blinking


class Picture:
    """A window's contents: rows of pixels as bytes."""

    def __init__(self, width, height, stride, pixel, data):
        self.width, self.height, self.stride, self.pixel, self.data = (
            width, height, stride, pixel, data)

    def row(self, y):
        return self.data[y * self.stride:y * self.stride + self.width * self.pixel]

    def changed_box(self, other):
        """(left, top, right, bottom) of the pixels that differ from other, or None."""
        if other is None or (self.width, self.height) != (other.width, other.height):
            return (0, 0, self.width, self.height)
        if self.data == other.data:
            return None
        left, right, top, bottom = self.width, -1, None, None
        for y in range(self.height):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            top = y if top is None else top
            bottom = y
            diff = int.from_bytes(a, "big") ^ int.from_bytes(b, "big")
            last_byte = len(a) - ((diff & -diff).bit_length() + 7) // 8
            first_byte = len(a) - (diff.bit_length() + 7) // 8
            left = min(left, first_byte // self.pixel)
            right = max(right, last_byte // self.pixel)
        if top is None:  # only the padding at the ends of the rows differed
            return None
        return (left, top, right + 1, bottom + 1)

    def same_as(self, other):
        """Equal, or different only by a blinking text cursor."""
        box = self.changed_box(other)
        return box is None or box[2] - box[0] <= CARET_WIDTH

    def drawn(self):
        """Holds drawn text, not one flat colour or two."""
        step = self.pixel * 7
        return len(set(self.data[i:i + self.pixel] for i in range(0, len(self.data), step))) > 2
