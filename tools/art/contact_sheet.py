#!/usr/bin/env python3
"""Lays every rendered picture under content/art/ (or the folders named) on one sheet, labelled,
over a two-tone backdrop that shows edges and transparency, and renders it with rsvg-convert.

    tools/art/contact_sheet.py [--out build/art-sheet.png] [--scale 0.5] [FOLDER...]

Build first (`cmake --build build --target art`) so the PNGs exist. The sheet is for looking
at, not for the game: keep it out of git.
"""

import argparse
import base64
import os
import struct
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "art")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "art-sheet.png"))
    parser.add_argument("--scale", type=float, default=0.5, help="size of each picture on the sheet")
    parser.add_argument("--width", type=int, default=2000, help="sheet width in pixels")
    parser.add_argument("folders", nargs="*", help="folders under content/art (default: all)")
    args = parser.parse_args()

    roots = [os.path.join(ART, f) for f in args.folders] or [ART]
    pictures = []
    for root in roots:
        for folder, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                if name.endswith(".png"):
                    pictures.append(os.path.join(folder, name))
    if not pictures:
        sys.exit("contact sheet: no PNG under %s (build the art target first)" % ", ".join(roots))

    margin, label_h = 24, 30
    x = y = margin
    row_h = 0
    items = []
    for path in pictures:
        w, h = png_size(path)
        sw, sh = max(1, int(w * args.scale)), max(1, int(h * args.scale))
        cell_w = max(sw, 150)
        if x + cell_w + margin > args.width and x > margin:
            x = margin
            y += row_h + label_h + margin
            row_h = 0
        items.append((path, x, y, sw, sh, cell_w))
        x += cell_w + margin
        row_h = max(row_h, sh)
    height = y + row_h + label_h + margin

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d">' % (args.width, height),
             '<defs><pattern id="check" width="32" height="32" patternUnits="userSpaceOnUse">'
             '<rect width="32" height="32" fill="#E9E4F2"/><rect width="16" height="16" fill="#D6D0E2"/>'
             '<rect x="16" y="16" width="16" height="16" fill="#D6D0E2"/></pattern></defs>',
             '<rect width="100%" height="100%" fill="url(#check)"/>']
    for path, px, py, sw, sh, cell_w in items:
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append('<image x="%d" y="%d" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/>'
                     % (px + (cell_w - sw) // 2, py, sw, sh, data))
        label = os.path.relpath(path, ART)[:-4]
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="15" fill="#2B2140" '
                     'text-anchor="middle">%s</text>' % (px + cell_w // 2, py + sh + 20, label))
    parts.append("</svg>")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "--output", args.out],
                   input="\n".join(parts).encode(), check=True)
    print("contact sheet: %d pictures -> %s" % (len(items), args.out))


if __name__ == "__main__":
    main()
