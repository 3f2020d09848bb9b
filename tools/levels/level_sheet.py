#!/usr/bin/env python3
"""Lays every level of content/levels/levels.json on one sheet, as the player first sees its
board (and, with --solved, its solved view beside it), labelled with its number, its kind of
trick and its question: the whole set at a glance, to judge variety, props and the curve.

    tools/levels/level_sheet.py [--out docs/levels-sheet.png] [--scale 0.2] [--columns 10] [--solved] [--levels 31-40]

Reads the level templates themselves (each picture where the template puts it, in its sorting
order), so build the art first (`cmake --build build --target art`) to have the PNGs.
"""

import argparse
import base64
import json
import os
import subprocess
from xml.sax.saxutils import escape

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
BOARD_W, BOARD_H, BOARD_CENTRE_Y = 1000, 1160, -0.2
PIXELS_PER_UNIT = 100.0


def png_size(path):
    """The size a picture is drawn at: its pixels over the density the art pipeline rendered it
    at (a "Density" text chunk right after the header; 1 when there is none)."""
    with open(path, "rb") as f:
        head = f.read(256)
    w, h = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    density = 1.0
    length = int.from_bytes(head[33:37], "big")
    if head[37:41] == b"tEXt":
        key, _, value = head[41:41 + length].partition(b"\0")
        if key == b"Density":
            density = float(value)
    return w / density, h / density


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c.get("type") == kind), None)


def pictures(node, origin=(0.0, 0.0), scale=(1.0, 1.0)):
    """(sorting order, sprite path, world x, world y, scale x, scale y) of each picture drawn
    under node, skipping hidden ones (inactive, or drawn with no alpha like the hint rings)."""
    if node.get("active") is False:
        return []
    t = component(node, "Transform") or {}
    pos = t.get("localPosition", [0, 0, 0])
    s = t.get("localScale", [1, 1, 1])
    here = (origin[0] + pos[0] * scale[0], origin[1] + pos[1] * scale[1])
    sc = (scale[0] * s[0], scale[1] * s[1])
    out = []
    r = component(node, "SpriteRenderer")
    if r and r.get("sprite") and (r.get("color") or [1, 1, 1, 1])[3] > 0:
        out.append((r.get("sortingOrder", 0), r["sprite"], here[0], here[1], sc[0], sc[1]))
    m = component(node, "SCR_ScratchCardManager")
    if m:
        card = next((c for c in node.get("children", []) if component(c, "SpriteRenderer")), None)
        order = component(card, "SpriteRenderer").get("sortingOrder", 0) if card else 0
        out.append((order, m["ScratchSurfaceSprite"], here[0], here[1], sc[0], sc[1]))
    for child in node.get("children", []):
        if child.get("name") == "Tutorial":
            continue
        out += pictures(child, here, sc)
    return out


def board_svg(screen, x0, y0, k, cache):
    parts = ['<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 %d %d">' % (
        x0, y0, BOARD_W * k, BOARD_H * k, BOARD_W, BOARD_H)]
    for order, sprite, wx, wy, sx, sy in sorted(pictures(screen), key=lambda p: p[0]):
        path = os.path.join(CONTENT, sprite)
        if not os.path.exists(path):
            continue
        if path not in cache:
            with open(path, "rb") as f:
                cache[path] = (png_size(path), base64.b64encode(f.read()).decode())
        (w, h), data = cache[path]
        w, h = w * sx, h * sy
        cx = BOARD_W / 2 + wx * PIXELS_PER_UNIT
        cy = BOARD_H / 2 - (wy - BOARD_CENTRE_Y) * PIXELS_PER_UNIT
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>' % (
            cx - w / 2, cy - h / 2, w, h, data))
    parts.append("</svg>")
    return "".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "levels-sheet.png"))
    parser.add_argument("--scale", type=float, default=0.2, help="size of each board on the sheet")
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--solved", action="store_true", help="show each solved view beside its board")
    parser.add_argument("--levels", default="", help="a range of level numbers, like 31-40 (default: all)")
    args = parser.parse_args()

    with open(os.path.join(CONTENT, "levels", "levels.json")) as f:
        listed = json.load(f)["levelList"]
    first = 1
    if args.levels:
        first, last = (int(v) for v in args.levels.split("-"))
        listed = listed[first - 1:last]
    k, margin, label_h = args.scale, 16, 44
    board_w, board_h = BOARD_W * k, BOARD_H * k
    cell_w = board_w * (2 if args.solved else 1) + (8 if args.solved else 0)
    rows = (len(listed) + args.columns - 1) // args.columns
    width = int(margin + args.columns * (cell_w + margin))
    height = int(margin + rows * (board_h + label_h + margin))
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#E9E4F2"/>' % (width, height)]
    cache = {}
    for i, entry in enumerate(listed):
        with open(os.path.join(CONTENT, entry)) as f:
            level = json.load(f)
        root = level["objects"][0]
        screens = {c["name"]: c for c in root.get("children", [])}
        x = margin + (i % args.columns) * (cell_w + margin)
        y = margin + (i // args.columns) * (board_h + label_h + margin)
        parts.append(board_svg(screens["ActiveScreen"], x, y, k, cache))
        if args.solved:
            done = dict(screens["CompleteScreen"])
            done.pop("active", None)
            parts.append(board_svg(done, x + board_w + 8, y, k, cache))
        design = level.get("design", {})
        question = component(root, "SCR_Level")["question"]
        parts.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="13" font-weight="bold" fill="#2B2140">%d · %s</text>' % (
            x, y + board_h + 16, first + i, escape(design.get("trick", "?"))))
        parts.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="12" fill="#2B2140">%s</text>' % (
            x, y + board_h + 32, escape(question[:int(cell_w / 6.5)])))
    parts.append("</svg>")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "--output", args.out], input="".join(parts).encode(), check=True)
    print("level sheet: %d levels -> %s" % (len(listed), args.out))


if __name__ == "__main__":
    main()
