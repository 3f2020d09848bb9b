#!/usr/bin/env python3
"""The level sheet lays each picture at the size the game draws it: a PNG rendered at a higher
density (the "Density" text chunk the art pipeline writes after the header) is not drawn larger."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else
                os.path.join(os.path.dirname(__file__), "..", "..", "tools", "levels"))
import level_sheet  # noqa: E402


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, density=None):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if density is not None:
        out += chunk(b"tEXt", b"Density\0" + density.encode())
    return out + chunk(b"IEND", b"")


class DrawnSize(unittest.TestCase):
    def test_pixels_over_the_stated_density(self):
        cases = [
            ("no density", png(600, 400), (600, 400)),
            ("rendered a third larger", png(800, 400, "1.3333333"), (600, 300)),
            ("rendered twice as large", png(1200, 800, "2"), (600, 400)),
        ]
        with tempfile.TemporaryDirectory() as d:
            for what, data, size in cases:
                with self.subTest(what):
                    path = os.path.join(d, "picture.png")
                    with open(path, "wb") as f:
                        f.write(data)
                    w, h = level_sheet.png_size(path)
                    self.assertAlmostEqual(w, size[0], places=3)
                    self.assertAlmostEqual(h, size[1], places=3)


if __name__ == "__main__":
    unittest.main()
