"""The comparison of window pictures that bench/peers_bench.sh times programs by: where two
pictures differ, and that a blinking text cursor alone is no change.

    python3 tests/bench/picture_test.py   (bench/ on PYTHONPATH)"""
import unittest

from picture import CARET_WIDTH, Picture

WIDTH, HEIGHT, PIXEL, PAD = 40, 12, 4, 8  # rows padded at their ends, as XGetImage's may be


def blank():
    return bytearray(b"\x10" * ((WIDTH * PIXEL + PAD) * HEIGHT))


def paint(data, left, top, right, bottom, byte=b"\xee"):
    """Changes every pixel of the box (its last byte only, as a one-channel change)."""
    stride = WIDTH * PIXEL + PAD
    for y in range(top, bottom):
        for x in range(left, right):
            data[y * stride + x * PIXEL + PIXEL - 1:y * stride + x * PIXEL + PIXEL] = byte
    return data


def picture(data):
    return Picture(WIDTH, HEIGHT, WIDTH * PIXEL + PAD, PIXEL, bytes(data))


# (name, the box painted into the second picture or None, the box found, same picture)
CASES = [
    ("identical", None, None, True),
    ("one pixel at the first column", (0, 0, 1, 1), (0, 0, 1, 1), True),
    ("one pixel at the last column and row", (WIDTH - 1, HEIGHT - 1, WIDTH, HEIGHT),
     (WIDTH - 1, HEIGHT - 1, WIDTH, HEIGHT), True),
    ("a caret: a bar as wide as the limit", (20, 2, 20 + CARET_WIDTH, 10),
     (20, 2, 20 + CARET_WIDTH, 10), True),
    ("a bar one pixel wider than a caret", (20, 2, 21 + CARET_WIDTH, 10),
     (20, 2, 21 + CARET_WIDTH, 10), False),
    ("a new line of text", (2, 5, 30, 7), (2, 5, 30, 7), False),
]


class PictureTest(unittest.TestCase):
    def test_changes(self):
        for name, painted, box, same in CASES:
            with self.subTest(name):
                before = picture(blank())
                after = picture(paint(blank(), *painted) if painted else blank())
                self.assertEqual(after.changed_box(before), box)
                self.assertEqual(after.same_as(before), same)

    def test_two_carets_apart_are_a_change(self):
        """The cursor moved (one bar gone, one drawn further on): wider than a caret."""
        before = picture(paint(blank(), 5, 2, 6, 10))
        after = picture(paint(blank(), 12, 2, 13, 10))
        self.assertEqual(after.changed_box(before), (5, 2, 13, 10))
        self.assertFalse(after.same_as(before))

    def test_padding_alone_is_no_change(self):
        data = blank()
        data[WIDTH * PIXEL] = 0x99  # the first padding byte of the first row
        self.assertIsNone(picture(data).changed_box(picture(blank())))

    def test_another_size_is_a_change(self):
        small = Picture(WIDTH - 1, HEIGHT, WIDTH * PIXEL + PAD, PIXEL, bytes(blank()))
        self.assertEqual(small.changed_box(picture(blank())), (0, 0, WIDTH - 1, HEIGHT))
        self.assertFalse(small.same_as(picture(blank())))
        self.assertFalse(picture(blank()).same_as(None))

    def test_drawn_text_tells_from_a_flat_window(self):
        self.assertFalse(picture(blank()).drawn())
        text = paint(paint(blank(), 0, 0, WIDTH, 4, b"\x80"), 0, 6, WIDTH, 12, b"\xff")
        self.assertTrue(picture(text).drawn())


if __name__ == "__main__":
    unittest.main()
