"""The house style as code: the palette, the outline, the shading and the small shape helpers
every generated picture uses (docs/art.md). The kit script uses it, and so can any script that
writes level pictures, so that everything drawn by code looks like one game:

    import sys; sys.path.insert(0, "tools/art")
    from style import *
    body = outlined('<circle cx="60" cy="60" r="50"/>', YELLOW) + highlight(40, 36, 10, 6)
    write_svg("content/art/levels/level_01/sun.svg", svg(120, 120, body))
"""

import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "art")

# The palette (docs/art.md).
INK = "#2B2140"
PAPER = "#FFF8EC"
YELLOW = "#FFC93C"
RED = "#FF5A5F"
GREEN = "#3DDC84"
BLUE = "#3D8BFF"
DISABLED = "#B9B3C6"
SKY_TOP = "#8FD3FF"
SKY_BOTTOM = "#CDEFFF"
GRASS = "#7CCB5B"
WOOD = "#C98A4B"
SKIN = "#FFD3B0"
WHITE = "#FFFFFF"
PINK = "#FF9EB1"

OUTLINE = 6          # every outline, everywhere
LIP = 10             # depth of a button's lip
PRESS = 8            # how far a pressed face moves down
PAD = 8              # transparent margin around every picture (an outline, and two texels)

ACCENTS = {"yellow": YELLOW, "red": RED, "green": GREEN, "blue": BLUE}


def mix(colour, other, amount):
    """colour moved `amount` (0..1) of the way towards other."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * amount) for x, y in zip(a, b))


def shade(colour, amount=0.18):
    """The inner shade of a fill: a darker tint, pulled a little towards the ink."""
    return mix(mix(colour, "#000000", amount * 0.7), INK, amount * 0.3)


def lip(colour):
    return shade(colour, 0.32)


def svg(width, height, body, defs=""):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
        "<!-- Written by a script under tools/art: change the script, not this file. -->\n"
        "%s%s\n</svg>\n" % (width, height, width, height,
                            ("<defs>%s</defs>\n" % defs) if defs else "", body))


def write_svg(path, text):
    """Writes text to path (relative paths from the repository root) unless it already holds
    it: an unchanged file keeps its time, so the build does not render it again."""
    if not os.path.isabs(path):
        path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        with open(path, "w") as f:
            f.write(text)


def outlined(shapes, fill, width=OUTLINE, extra=""):
    """Shapes drawn as one silhouette: an ink layer twice the outline wide under the fill, so
    the outline runs round the union and never between overlapping parts."""
    return ('<g fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round" '
            'stroke-linecap="round">%s</g><g fill="%s" %s>%s</g>' %
            (INK, INK, width * 2, shapes, fill, extra, shapes))


def stroke_outlined(path, colour, width):
    """A thick stroked line with an ink outline (a handle, a sound wave, a tick)."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" '
            'stroke-linejoin="round"/><path d="%s" fill="none" stroke="%s" stroke-width="%d" '
            'stroke-linecap="round" stroke-linejoin="round"/>' %
            (path, INK, width + 2 * OUTLINE, path, colour, width))


def highlight(cx, cy, rx, ry, opacity=0.55, angle=-30):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="%g" '
            'transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, opacity, angle, cx, cy))


def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / points)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def heart_path(cx, cy, size):
    s = size / 100.0
    def p(x, y):
        return "%.2f %.2f" % (cx + (x - 50) * s, cy + (y - 50) * s)
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" %
            (p(50, 88), p(20, 66), p(4, 48), p(10, 30), p(16, 10), p(42, 8), p(50, 28),
             p(58, 8), p(84, 10), p(90, 30), p(96, 48), p(80, 66), p(50, 88)))


def cross_points(cx, cy, arm, half, angle=45):
    base = [(-half, -arm), (half, -arm), (half, -half), (arm, -half), (arm, half), (half, half),
            (half, arm), (-half, arm), (-half, half), (-arm, half), (-arm, -half), (-half, -half)]
    a = math.radians(angle)
    return " ".join("%.2f,%.2f" % (cx + x * math.cos(a) - y * math.sin(a),
                                   cy + x * math.sin(a) + y * math.cos(a)) for x, y in base)




def shaded(shapes, fill, clip_id, amount=0.18, outline=True):
    """Shapes with an outline round their union and the house shading: filled with the shade,
    the fill laid over it 3 px left and 7 px up, clipped to the shapes, leaving a crescent of
    shade at the bottom right (the light comes from the top left). clip_id must be unique in
    the file."""
    body = outlined(shapes, shade(fill, amount)) if outline else '<g fill="%s">%s</g>' % (shade(fill, amount), shapes)
    return body + ('<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)"><g fill="%s" '
                   'transform="translate(-3 -7)">%s</g></g>' % (clip_id, shapes, clip_id, fill, shapes))
