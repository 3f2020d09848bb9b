#!/usr/bin/env python3
"""Every text of the interface can be read: its colour against what it is drawn on.

Reads the screens (content/scenes/SCN_*.json) and the kit's and the menu's templates
(content/templates/**.json) as they are written, lays out each canvas at the 1080 x 1920
reference, and for every Text composites the pictures drawn before it (the rendered PNGs under
content/art/, so the build must have run) at points spread over the text's box. The colour that
covers most of those points is the fill the text sits on; the WCAG contrast of the text's colour
against it must be at least 4.5:1. A picture a control or a script swaps in (a button's pressed
and disabled faces, a level badge's states, a selected card) is tried in its place, and a colour
a script gives a text it refers to (a price too dear) is tried as well.

A text on a title ribbon must also lie inside the ribbon's band (found in the ribbon's picture)
and be centred on it, so that its letters neither touch nor cross the band's edges.

The game's name on the title screens is its logotype, which is drawn for recognition, not
reading; it is the one text left out.

Usage: text_contrast_test.py CONTENT_DIR
"""

import json
import re
import struct
import sys
import zlib
from collections import Counter
from pathlib import Path

REFERENCE = (1080.0, 1920.0)
MINIMUM = 4.5
# The logotype: (file, the text's path of names).
LOGOTYPES = {("SCN_MainMenu.json", "Canvas/Safe Area/Title"), ("SCN_Loading.json", "Canvas/Title")}
SAMPLES = (9, 5)        # points across and down the middle of a text's box
RIBBON = re.compile(r"art/ui/ribbon_\w+\.png$")


# ---- pictures -------------------------------------------------------------------------------

def read_png(path):
    """(width, height, rows of (r, g, b, a) in 0..1) of an 8-bit RGB or RGBA PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB(A) PNGs are read here")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        rows.append([tuple(line[x * channels + c] / 255.0 for c in range(channels)) + (() if channels == 4 else (1.0,))
                     for x in range(width)])
    return width, height, rows


class Pictures:
    """The rendered pictures, with the reference size their SVG gives (the PNG may be denser)."""

    def __init__(self, content):
        self.content = content
        self.cache = {}

    def get(self, sprite):
        if sprite not in self.cache:
            png = self.content / sprite
            svg = png.with_suffix(".svg")
            if not png.exists():
                raise FileNotFoundError(f"{png} is missing: build the art first")
            width, height, rows = read_png(png)
            size = (width, height)
            if svg.exists():
                m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', svg.read_text())
                if m:
                    size = (float(m.group(1)), float(m.group(2)))
            self.cache[sprite] = (width, height, rows, size)
        return self.cache[sprite]


# ---- colours --------------------------------------------------------------------------------

def colour(value, default=(1.0, 1.0, 1.0, 1.0)):
    if value is None:
        return default
    if isinstance(value, str):
        h = value.lstrip("#")
        c = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
        return tuple(c + [1.0] * (4 - len(c)))
    return tuple(list(value) + [1.0] * (4 - len(value)))


def luminance(c):
    def linear(x):
        return x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(x) for x in c[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    hi, lo = sorted((luminance(a), luminance(b)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


def over(top, below):
    a = top[3]
    return tuple(top[i] * a + below[i] * (1 - a) for i in range(3)) + (1.0,)


def hex_of(c):
    return "#" + "".join("%02X" % round(x * 255) for x in c[:3])


# ---- layout ---------------------------------------------------------------------------------

def components(o, kind):
    return [c for c in o.get("components", []) if c.get("type") == kind]


def lay_out(rect, parent):
    """The box (x0, y0, x1, y1; y up) of a RectTransform inside its parent's box."""
    if rect is None or "anchorMin" not in rect:
        return parent
    px0, py0, px1, py1 = parent
    pw, ph = px1 - px0, py1 - py0
    amin, amax = rect["anchorMin"], rect["anchorMax"]
    size = rect.get("sizeDelta", [0, 0])
    pivot = rect.get("pivot", [0.5, 0.5])
    pos = rect.get("anchoredPosition", [0, 0])
    ax0, ay0 = px0 + amin[0] * pw, py0 + amin[1] * ph
    ax1, ay1 = px0 + amax[0] * pw, py0 + amax[1] * ph
    w, h = ax1 - ax0 + size[0], ay1 - ay0 + size[1]
    cx = ax0 + pivot[0] * (ax1 - ax0) + pos[0]
    cy = ay0 + pivot[1] * (ay1 - ay0) + pos[1]
    x0, y0 = cx - pivot[0] * w, cy - pivot[1] * h
    return (x0, y0, x0 + w, y0 + h)


def picture_point(image, box, size, x, y):
    """Where (x, y) falls in the image's picture in reference pixels from its top left, or None
    outside the picture (sliced pictures keep their borders; others stretch or keep aspect)."""
    bx0, by0, bx1, by1 = box
    bw, bh = bx1 - bx0, by1 - by0
    sw, sh = size
    if image.get("preserveAspect"):
        scale = min(bw / sw, bh / sh)
        cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
        bx0, by0, bw, bh = cx - sw * scale / 2, cy - sh * scale / 2, sw * scale, sh * scale
    dx, dy = x - bx0, (by0 + bh) - y  # from the top left
    if not (0 <= dx < bw and 0 <= dy < bh):
        return None
    if image.get("imageType") == 1 and image.get("border"):
        left, bottom, right, top = image["border"]

        def sliced(d, extent, start, end, picture):
            if d < start:
                return d
            if d > extent - end:
                return picture - (extent - d)
            middle = max(extent - start - end, 1e-6)
            return start + (d - start) / middle * (picture - start - end)
        return sliced(dx, bw, left, right, sw), sliced(dy, bh, top, bottom, sh)
    return dx / bw * sw, dy / bh * sh


# ---- the canvas as drawn --------------------------------------------------------------------

class Canvas:
    def __init__(self, pictures, file_name, root, background):
        self.pictures = pictures
        self.file_name = file_name
        self.background = background
        self.drawn = []   # (object, box, names path, ancestors' ids) in drawing order
        self.by_id = {}
        self.walk(root, lay_out(first(components(root, "RectTransform")),
                                (0, 0) + REFERENCE), [], [])

    def walk(self, o, box, names, ancestors):
        path = names + [o["name"]]
        if "id" in o:
            self.by_id[o["id"]] = o
        self.drawn.append((o, box, "/".join(path), ancestors))
        for c in o.get("children", []):
            self.walk(c, lay_out(first(components(c, "RectTransform")), box), path, ancestors + [id(o)])

    def shown_with(self, index):
        """Which objects drawn before entry `index` are on the screen with it: those switched
        on, and the text's own ancestors even if they start switched off, with what shows them
        (a switched-off object whose script refers to one of them: the wheel's dim shows its
        buttons). An object switched on in another's place (a sibling with the same box) hides
        that one."""
        chain = set(self.drawn[index][3]) | {id(self.drawn[index][0])}
        refs = {o["id"] for o, _, _, _ in self.drawn if id(o) in chain and "id" in o}
        boxes = {(ancestors[-1] if ancestors else None, box) for o, box, _, ancestors in self.drawn
                 if id(o) in chain and o.get("active", True) is False}
        shown, hidden = set(), set()
        for o, box, _, ancestors in self.drawn[:index]:
            if hidden & set(ancestors):
                hidden.add(id(o))
                continue
            shows = any(isinstance(v, dict) and v.get("ref") in refs
                        for c in o.get("components", []) for v in c.values())
            if id(o) in chain or shows:
                shown.add(id(o))
            elif (ancestors[-1] if ancestors else None, box) in boxes or o.get("active", True) is False:
                hidden.add(id(o))
            else:
                shown.add(id(o))
        return shown

    def pixel(self, index, x, y, swaps, shown):
        """The colour at (x, y) over the shown objects drawn before entry `index`."""
        result = self.background
        for o, box, _, _ in self.drawn[:index]:
            if id(o) not in shown:
                continue
            for image in components(o, "Image"):
                if not image.get("enabled", True):
                    continue
                tint = colour(image.get("color"))
                sprite = swaps.get(id(o), image.get("sprite"))
                if sprite:
                    width, height, rows, size = self.pictures.get(sprite)
                    at = picture_point(image, box, size, x, y)
                    if at is None:
                        continue
                    px = min(width - 1, max(0, int(at[0] * width / size[0])))
                    py = min(height - 1, max(0, int(at[1] * height / size[1])))
                    p = rows[py][px]
                    # Rendered with straight alpha; the tint multiplies.
                    c = tuple(p[k] * tint[k] for k in range(4))
                else:
                    x0, y0, x1, y1 = box
                    if not (x0 <= x < x1 and y0 <= y < y1):
                        continue
                    c = tint
                result = over(c, result)
        return result

    def swaps_under(self, index, shown):
        """The pictures that may be drawn under entry `index` in place of the ones written: the
        pressed and disabled faces of a sprite-swap button, and pictures a script on the object
        puts in (a level badge's states, a selected card). Only objects under the text's middle."""
        _, (tx0, ty0, tx1, ty1), _, _ = self.drawn[index]
        mx, my = (tx0 + tx1) / 2, (ty0 + ty1) / 2
        options = []
        for o, (x0, y0, x1, y1), _, _ in self.drawn[:index]:
            if id(o) not in shown or not components(o, "Image") or not (x0 <= mx < x1 and y0 <= my < y1):
                continue
            for c in o.get("components", []):
                if c.get("type") == "Button":
                    pictures = c.get("spriteState", {}).values()
                elif c.get("type") in ("Image", "RectTransform"):
                    continue
                else:
                    pictures = c.values()
                options += [{id(o): p} for p in pictures
                            if isinstance(p, str) and p.startswith("art/") and p.endswith(".png")]
        return options

    def text_colours(self, o, text):
        """The text's own colour and any colour a script that refers to it gives it."""
        colours = [colour(text.get("color"))]
        if "id" not in o:
            return colours
        for holder, _, _, _ in self.drawn:
            for c in holder.get("components", []):
                if any(isinstance(v, dict) and v.get("ref") == o["id"] for v in c.values()):
                    colours += [colour(v) for k, v in c.items()
                                if k.lower().endswith("color") and isinstance(v, str) and v.startswith("#")]
        return colours


def first(items):
    return items[0] if items else None


def sample_points(box):
    x0, y0, x1, y1 = box
    nx, ny = SAMPLES
    # The middle of the box, where a centred line of text sits.
    return [(x0 + (x1 - x0) * (0.15 + 0.7 * (i + 0.5) / nx), y0 + (y1 - y0) * (0.25 + 0.5 * (j + 0.5) / ny))
            for i in range(nx) for j in range(ny)]


def fill_under(canvas, index, box, swaps, shown):
    counts = Counter()
    for x, y in sample_points(box):
        c = canvas.pixel(index, x, y, swaps, shown)
        counts[tuple(min(255, round(v * 255 / 4) * 4) for v in c[:3])] += 1
    key = counts.most_common(1)[0][0]
    return tuple(v / 255 for v in key) + (1.0,)


# ---- the checks ------------------------------------------------------------------------------

def ribbon_band(pictures, sprite):
    """The band of a ribbon picture, (top, bottom) in reference pixels: the longest run down its
    middle column of opaque pixels that are not the outline's ink."""
    width, height, rows, size = pictures.get(sprite)
    column = [rows[y][width // 2] for y in range(height)]
    best, start = (0, 0), None
    for y, p in enumerate(column + [(0, 0, 0, 0)]):
        inside = p[3] > 0.95 and luminance(p) > 0.08
        if inside and start is None:
            start = y
        elif not inside and start is not None:
            if y - start > best[1] - best[0]:
                best = (start, y)
            start = None
    scale = size[1] / height
    return best[0] * scale, best[1] * scale


def check_canvas(canvas):
    problems = []
    for index, (o, box, path, _) in enumerate(canvas.drawn):
        for text in components(o, "Text"):
            if (canvas.file_name, path) in LOGOTYPES:
                continue
            shown = canvas.shown_with(index)
            fills = {fill_under(canvas, index, box, {}, shown): ""}
            for swaps in canvas.swaps_under(index, shown):
                fills.setdefault(fill_under(canvas, index, box, swaps, shown),
                                 " (" + ", ".join(swaps.values()) + ")")
            for fill, swapped in fills.items():
                for ink in canvas.text_colours(o, text):
                    shown = over(ink, fill)
                    ratio = contrast(shown, fill)
                    if ratio < MINIMUM:
                        problems.append(f"{canvas.file_name}: \"{path}\" ({text.get('text', '')!r}): text "
                                        f"{hex_of(shown)} on {hex_of(fill)}{swapped}: {ratio:.2f}:1, "
                                        f"below {MINIMUM}:1")
        problems += check_ribbon(canvas, index)
    return problems


def check_ribbon(canvas, index):
    o, box, path, ancestors = canvas.drawn[index]
    if not components(o, "Text"):
        return []
    parent = next(((p, b) for p, b, _, _ in canvas.drawn if id(p) == (ancestors[-1] if ancestors else None)), None)
    if not parent:
        return []
    image = first(components(parent[0], "Image"))
    if not image or not RIBBON.search(image.get("sprite") or ""):
        return []
    _, _, _, size = canvas.pictures.get(image["sprite"])
    top, bottom = ribbon_band(canvas.pictures, image["sprite"])
    px0, py0, px1, py1 = parent[1]
    scale = (py1 - py0) / size[1]
    band_top, band_bottom = py1 - top * scale, py1 - bottom * scale   # y up
    x0, y0, x1, y1 = box
    problems = []
    if y1 > band_top + 1 or y0 < band_bottom - 1:
        problems.append(f"{canvas.file_name}: \"{path}\": its box (y {y0:.0f}..{y1:.0f}) leaves its ribbon's "
                        f"band (y {band_bottom:.0f}..{band_top:.0f})")
    if abs((y0 + y1) / 2 - (band_top + band_bottom) / 2) > 2:
        problems.append(f"{canvas.file_name}: \"{path}\": centred at y {(y0 + y1) / 2:.0f}, its ribbon's band "
                        f"at y {(band_top + band_bottom) / 2:.0f}")
    if x0 < px0 or x1 > px1:
        problems.append(f"{canvas.file_name}: \"{path}\": wider than its ribbon")
    return problems


def canvases(content, pictures):
    for scene in sorted((content / "scenes").glob("SCN_*.json")):
        objects = json.loads(scene.read_text())["objects"]
        camera = next((c for o in objects for c in components(o, "Camera")), {})
        background = colour(camera.get("backgroundColor", "#000000"))
        for o in objects:
            if components(o, "Canvas"):
                yield Canvas(pictures, scene.name, o, background)
    for template in sorted((content / "templates").rglob("*.json")):
        for o in json.loads(template.read_text())["objects"]:
            if components(o, "RectTransform"):
                # A kit piece on its own, over the sky it is mostly shown on.
                yield Canvas(pictures, str(template.relative_to(content)), o, colour("#CDEFFF"))


def main(content):
    pictures = Pictures(content)
    problems, texts = [], 0
    for canvas in canvases(content, pictures):
        texts += sum(len(components(o, "Text")) for o, _, _, _ in canvas.drawn)
        problems += check_canvas(canvas)
    if texts == 0:
        problems.append(f"no text found under {content}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
