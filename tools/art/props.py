#!/usr/bin/env python3
"""Writes a starter set of level props and covers in the house style under content/art/props/
and content/art/covers/: objects a level can place on its board, and the things a player rubs
away (mud, dust, steam, frost, leaves, paint, snow). Levels may use them as they are, or copy
one as the start of their own picture.

    tools/art/props.py

Sizes are pixels at the reference; each SVG is drawn at the size a level shows it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from style import *  # noqa: E402,F401,F403

written = []


def write(relative, width, height, body, defs=""):
    write_svg(os.path.join(ART, relative), svg(width, height, body, defs))
    written.append(relative)


def line(d, width=OUTLINE, colour=INK):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, width))


ORANGE = mix(YELLOW, RED, 0.45)
GREY = mix(DISABLED, WHITE, 0.25)


# --- Objects --------------------------------------------------------------------------------

def cat(awake):
    """A ginger cat lying on its front, 360 x 260, asleep (eyes shut, "z") or awake."""
    body = shaded('<ellipse cx="200" cy="180" rx="130" ry="62"/>'
                  '<path d="M318 196 Q352 150 338 104 Q336 92 348 96 Q372 140 334 214 Z"/>', ORANGE, "cb")
    head = ('<circle cx="104" cy="138" r="70"/>'
            '<path d="M46 108 L52 40 L100 76 Z"/><path d="M162 108 L156 40 L108 76 Z"/>')
    body += shaded(head, ORANGE, "ch")
    body += '<path d="M60 92 L62 58 L86 78 Z M148 92 L146 58 L122 78 Z" fill="%s"/>' % PINK
    body += '<ellipse cx="104" cy="166" rx="40" ry="26" fill="%s"/>' % mix(ORANGE, WHITE, 0.55)
    body += '<path d="M96 152 H112 L104 162 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (PINK, INK)
    body += line("M104 162 Q104 174 92 176 M104 162 Q104 174 116 176", 4)
    body += line("M52 156 H20 M54 168 L24 178 M156 156 H188 M154 168 L184 178", 3)
    if awake:
        for x in (78, 130):
            body += '<ellipse cx="%d" cy="130" rx="13" ry="16" fill="%s"/>' % (x, GREEN)
            body += '<ellipse cx="%d" cy="131" rx="5" ry="12" fill="%s"/>' % (x, INK)
            body += '<circle cx="%d" cy="124" r="4" fill="#FFFFFF"/>' % (x + 4)
    else:
        body += line("M66 132 Q78 142 90 132 M118 132 Q130 142 142 132", 5)
        body += ('<g fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round">'
                 '<path d="M190 40 H214 L192 64 H216"/><path d="M228 14 H246 L230 32 H248"/></g>' % (WHITE, INK))
    body += '<ellipse cx="260" cy="230" rx="34" ry="16" fill="%s"/><ellipse cx="150" cy="232" rx="30" ry="14" fill="%s"/>' % (
        mix(ORANGE, WHITE, 0.55), mix(ORANGE, WHITE, 0.55))
    body += line("M180 130 Q190 150 186 170 M220 126 Q232 148 226 170", 5, shade(ORANGE, 0.3))
    return 360, 260, body


def key():
    """A golden key, 280 x 120."""
    shapes = ('<circle cx="64" cy="60" r="46"/><rect x="100" y="48" width="160" height="24" rx="8"/>'
              '<rect x="200" y="64" width="20" height="34" rx="5"/><rect x="236" y="64" width="20" height="44" rx="5"/>')
    body = shaded(shapes, YELLOW, "k")
    body += '<circle cx="64" cy="60" r="18" fill="none"/>'
    body += '<circle cx="64" cy="60" r="18" fill="%s" stroke="%s" stroke-width="%d"/>' % (mix(SKY_BOTTOM, WHITE, 0.3), INK, OUTLINE)
    body += highlight(44, 36, 12, 6)
    return 280, 120, body


def rug():
    """A red rug with a border and tassels, 520 x 300 (lies over what it hides)."""
    body = ""
    for x in range(40, 500, 28):
        body += line("M%d 26 V10 M%d 274 V290" % (x, x), 6, YELLOW)
    body += shaded('<rect x="20" y="26" width="480" height="248" rx="18"/>', RED, "r")
    body += '<rect x="52" y="56" width="416" height="188" rx="10" fill="none" stroke="%s" stroke-width="10"/>' % YELLOW
    body += ('<path d="M260 90 L330 150 L260 210 L190 150 Z" fill="%s" stroke="%s" stroke-width="%d" '
             'stroke-linejoin="round"/>' % (YELLOW, INK, OUTLINE))
    body += '<path d="M260 122 L294 150 L260 178 L226 150 Z" fill="%s"/>' % RED
    return 520, 300, body


def top_hat():
    """A black top hat with a red band, 300 x 260."""
    crown = '<path d="M70 40 Q150 20 230 40 L216 200 H84 Z"/>'
    body = shaded(crown, mix(INK, WHITE, 0.12), "h")
    body += '<path d="M80 150 H220 L216 190 H84 Z" fill="%s"/>' % RED
    body += shaded('<ellipse cx="150" cy="206" rx="136" ry="34"/>', mix(INK, WHITE, 0.12), "hb")
    body += highlight(110, 70, 10, 30, 0.25, 5)
    return 300, 260, body


def rabbit():
    """A white rabbit sitting up, 260 x 340."""
    ears = ('<rect x="74" y="14" width="40" height="130" rx="20" transform="rotate(-8 94 80)"/>'
            '<rect x="146" y="14" width="40" height="130" rx="20" transform="rotate(8 166 80)"/>')
    body = shaded(ears, WHITE, "re")
    body += ('<rect x="86" y="34" width="16" height="96" rx="8" fill="%s" transform="rotate(-8 94 80)"/>'
             '<rect x="158" y="34" width="16" height="96" rx="8" fill="%s" transform="rotate(8 166 80)"/>' % (PINK, PINK))
    body += shaded('<ellipse cx="130" cy="260" rx="96" ry="76"/><circle cx="130" cy="160" r="66"/>', WHITE, "rb")
    for x in (104, 156):
        body += '<ellipse cx="%d" cy="152" rx="9" ry="12" fill="%s"/><circle cx="%d" cy="148" r="3" fill="#FFFFFF"/>' % (x, INK, x + 3)
    body += '<ellipse cx="130" cy="176" rx="10" ry="7" fill="%s"/>' % PINK
    body += line("M130 182 V192 M130 192 Q120 200 112 194 M130 192 Q140 200 148 194", 4)
    body += '<circle cx="86" cy="184" r="10" fill="%s" opacity="0.6"/><circle cx="174" cy="184" r="10" fill="%s" opacity="0.6"/>' % (PINK, PINK)
    return 260, 340, body


def glass(level):
    """A drinking glass, 180 x 280, water filled to `level` (0 .. 1 of its height)."""
    inside = '<path d="M34 30 H146 L132 250 Q90 262 48 250 Z"/>'
    defs = '<clipPath id="g">%s</clipPath>' % inside
    body = '<g fill="%s" opacity="0.55">%s</g>' % (mix(SKY_BOTTOM, WHITE, 0.4), inside)
    if level > 0:
        top = 250 - 210 * level
        body += ('<g clip-path="url(#g)"><rect x="0" y="%g" width="180" height="300" fill="%s"/>'
                 '<rect x="0" y="%g" width="180" height="10" fill="%s"/></g>' % (top, BLUE, top, mix(BLUE, WHITE, 0.45)))
    body += ('<path d="M34 30 H146 L132 250 Q90 262 48 250 Z" fill="none" stroke="%s" stroke-width="%d" '
             'stroke-linejoin="round"/>' % (INK, OUTLINE))
    body += line("M52 54 L62 220", 8, "#FFFFFF")
    return 180, 280, body, defs


def mirror():
    """An oval mirror in a wooden frame, 300 x 400."""
    body = shaded('<ellipse cx="150" cy="200" rx="136" ry="186"/>', WOOD, "m")
    body += '<ellipse cx="150" cy="200" rx="106" ry="156" fill="%s" stroke="%s" stroke-width="%d"/>' % (SKY_BOTTOM, INK, OUTLINE)
    body += line("M96 120 L150 66 M96 170 L176 90", 10, "#FFFFFF")
    return 300, 400, body


def frame():
    """A picture frame with a landscape (hills and a sun), 420 x 340."""
    body = shaded('<rect x="12" y="12" width="396" height="316" rx="14"/>', YELLOW, "f")
    body += '<rect x="48" y="48" width="324" height="244" fill="%s" stroke="%s" stroke-width="%d"/>' % (SKY_BOTTOM, INK, OUTLINE)
    body += '<clipPath id="fc"><rect x="48" y="48" width="324" height="244"/></clipPath>'
    body += ('<g clip-path="url(#fc)"><circle cx="300" cy="110" r="32" fill="%s" stroke="%s" stroke-width="5"/>'
             '<path d="M40 250 Q140 170 240 240 T400 220 V300 H40 Z" fill="%s" stroke="%s" stroke-width="5"/></g>'
             % (YELLOW, INK, GRASS, INK))
    body += '<rect x="48" y="48" width="324" height="244" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    return 420, 340, body


def clock(hours=12):
    """A wall clock, 300 x 300, with `hours` marks round its face (13 makes a trick level)."""
    body = shaded('<circle cx="150" cy="150" r="136"/>', RED, "c")
    body += '<circle cx="150" cy="150" r="108" fill="%s" stroke="%s" stroke-width="%d"/>' % (PAPER, INK, OUTLINE)
    for i in range(hours):
        a = math.radians(-90 + i * 360.0 / hours)
        r0 = 84 if i % 3 else 76
        body += line("M%.1f %.1f L%.1f %.1f" % (150 + r0 * math.cos(a), 150 + r0 * math.sin(a),
                                                 150 + 96 * math.cos(a), 150 + 96 * math.sin(a)), 6 if i % 3 else 9)
    body += line("M150 150 L150 78", 10) + line("M150 150 L204 170", 8)
    body += '<circle cx="150" cy="150" r="10" fill="%s"/>' % INK
    body += highlight(96, 66, 18, 8, 0.5)
    return 300, 300, body


def rain_cloud():
    """A dark rain cloud with drops, 420 x 300."""
    puffs = ('<circle cx="120" cy="130" r="70"/><circle cx="210" cy="96" r="86"/><circle cx="300" cy="130" r="70"/>'
             '<rect x="60" y="120" width="300" height="80" rx="40"/>')
    body = shaded(puffs, mix(DISABLED, INK, 0.25), "rc")
    for x, y in ((110, 236), (180, 256), (250, 236), (320, 256)):
        body += outlined('<path d="M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z"/>' % (
            x, y - 30, x + 16, y - 6, x + 16, y + 14, x, y + 14, x - 16, y + 14, x - 16, y - 6, x, y - 30), BLUE, 4)
    return 420, 300, body


def shirt(colour=BLUE):
    """A T-shirt hanging from two pegs, 300 x 280."""
    shape = '<path d="M100 30 L40 60 L10 120 L60 140 L70 110 V260 H230 V110 L240 140 L290 120 L260 60 L200 30 Q150 70 100 30 Z"/>'
    body = shaded(shape, colour, "s")
    body += '<rect x="96" y="12" width="16" height="40" rx="4" fill="%s" stroke="%s" stroke-width="4"/>' % (WOOD, INK)
    body += '<rect x="188" y="12" width="16" height="40" rx="4" fill="%s" stroke="%s" stroke-width="4"/>' % (WOOD, INK)
    return 300, 280, body


def tree():
    """A round tree, 320 x 420."""
    body = shaded('<path d="M140 420 L146 250 H174 L180 420 Z"/>', WOOD, "tt")
    crown = ('<circle cx="160" cy="150" r="110"/><circle cx="80" cy="210" r="66"/><circle cx="240" cy="210" r="66"/>')
    body += shaded(crown, GRASS, "tc")
    body += highlight(112, 86, 26, 14, 0.3)
    return 320, 420, body


def apple(colour=RED):
    """An apple with a leaf, 160 x 170."""
    body = shaded('<path d="M80 44 C40 20 8 50 14 96 C20 140 56 168 80 150 C104 168 140 140 146 96 C152 50 120 20 80 44 Z"/>', colour, "a")
    body += line("M80 46 Q82 26 92 12", 7, WOOD)
    body += outlined('<path d="M92 30 Q112 6 138 18 Q118 42 92 30 Z"/>', GREEN, 4)
    body += highlight(46, 62, 12, 7)
    return 160, 170, body


def gift():
    """A gift box with a bow, 260 x 260."""
    body = shaded('<rect x="24" y="96" width="212" height="150" rx="10"/>', BLUE, "gb")
    body += shaded('<rect x="12" y="70" width="236" height="50" rx="10"/>', BLUE, "gl")
    body += '<rect x="112" y="70" width="36" height="176" fill="%s" stroke="%s" stroke-width="4"/>' % (YELLOW, INK)
    body += outlined('<path d="M130 70 C90 20 50 40 70 66 Z"/><path d="M130 70 C170 20 210 40 190 66 Z"/>', YELLOW, 5)
    return 260, 260, body


def sign():
    """A wooden sign on a post, 380 x 320; the game writes the word on it."""
    body = shaded('<rect x="174" y="150" width="32" height="170" rx="6"/>', shade(WOOD, 0.1), "sp")
    body += shaded('<rect x="16" y="20" width="348" height="170" rx="20"/>', WOOD, "sb")
    body += '<rect x="40" y="44" width="300" height="122" rx="12" fill="%s"/>' % mix(WOOD, PAPER, 0.6)
    body += '<circle cx="40" cy="40" r="7" fill="%s"/><circle cx="340" cy="40" r="7" fill="%s"/>' % (INK, INK)
    return 380, 320, body


# --- Covers: what the player rubs away --------------------------------------------------------

def blob_path(cx, cy, r, bumps, wobble, seed):
    """A rounded, lumpy closed shape (mud, paint, snow), deterministic from seed."""
    import random
    rnd = random.Random(seed)
    pts = []
    for i in range(bumps):
        a = 2 * math.pi * i / bumps
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    d = "M%.1f %.1f" % ((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i, p in enumerate(pts):
        n = pts[(i + 1) % len(pts)]
        d += " Q%.1f %.1f %.1f %.1f" % (p[0], p[1], (p[0] + n[0]) / 2, (p[1] + n[1]) / 2)
    return d + " Z"


def mud():
    d = blob_path(200, 150, 150, 14, 0.22, 3)
    body = shaded('<path d="%s"/>' % d, mix(WOOD, INK, 0.35), "mu")
    for x, y, r in ((120, 110, 16), (250, 90, 10), (280, 190, 20), (150, 200, 12), (340, 60, 14)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, shade(mix(WOOD, INK, 0.35), 0.2))
    body += '<circle cx="350" cy="250" r="16" fill="%s" stroke="%s" stroke-width="5"/>' % (mix(WOOD, INK, 0.35), INK)
    return 400, 300, body


def dust():
    """A grey film with soft edges and a few specks (no outline: it is a haze)."""
    defs = '<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="8"/></filter>'
    body = '<rect x="24" y="24" width="352" height="252" rx="40" fill="%s" opacity="0.92" filter="url(#soft)"/>' % GREY
    import random
    rnd = random.Random(7)
    for _ in range(24):
        body += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s" opacity="0.5"/>' % (
            rnd.uniform(50, 350), rnd.uniform(50, 250), rnd.uniform(2, 5), mix(DISABLED, INK, 0.3))
    return 400, 300, body, defs


def steam():
    """Misty white steam (a mirror's fog), soft-edged."""
    defs = '<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="10"/></filter>'
    body = '<g filter="url(#soft)" fill="#FFFFFF" opacity="0.93">'
    for cx, cy, r in ((110, 120, 90), (210, 90, 100), (300, 140, 90), (150, 210, 90), (260, 220, 80)):
        body += '<circle cx="%d" cy="%d" r="%d"/>' % (cx, cy, r)
    body += '</g>'
    return 400, 300, body, defs


def frost():
    """Frost over glass: pale blue with white crystals."""
    body = '<rect x="8" y="8" width="284" height="384" rx="24" fill="%s" opacity="0.95"/>' % mix(SKY_BOTTOM, WHITE, 0.5)
    for cx, cy, s in ((80, 90, 40), (210, 150, 52), (110, 270, 46), (220, 320, 34)):
        for k in range(3):
            a = math.radians(k * 60)
            body += line("M%.1f %.1f L%.1f %.1f" % (cx - s * math.cos(a), cy - s * math.sin(a),
                                                     cx + s * math.cos(a), cy + s * math.sin(a)), 5, "#FFFFFF")
    return 300, 400, body


def leaves():
    """A pile of autumn leaves, 420 x 260."""
    import random
    rnd = random.Random(11)
    body = ""
    colours = [ORANGE, YELLOW, RED, mix(ORANGE, WOOD, 0.5)]
    for i in range(22):
        x, y = rnd.uniform(70, 350), rnd.uniform(90, 200)
        a = rnd.uniform(0, 180)
        body += ('<g transform="rotate(%.0f %.1f %.1f)">%s</g>' %
                 (a, x, y, outlined('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"/>' % (
                     x - 44, y, x, y - 30, x + 44, y, x, y + 30, x - 44, y), colours[i % 4], 4)))
    return 420, 260, body


def paint():
    d = blob_path(200, 150, 140, 18, 0.3, 5)
    body = shaded('<path d="%s"/>' % d, GREEN, "pa")
    for x, y, r in ((360, 60, 18), (40, 250, 14), (370, 250, 10)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="5"/>' % (x, y, r, GREEN, INK)
    body += highlight(140, 90, 30, 12, 0.4)
    return 400, 300, body


def snow():
    d = blob_path(210, 150, 160, 12, 0.12, 9)
    body = shaded('<path d="%s"/>' % d, WHITE, "sn")
    body += '<path d="M90 210 Q150 236 220 214 T340 206" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % SKY_BOTTOM
    return 420, 300, body


# --- Backdrops: a level's setting, the size of the board (1000 x 1160, rounded like it) ---------

BW, BH = 1000, 1160


def board_clip():
    return '<clipPath id="board"><rect x="8" y="8" width="%d" height="%d" rx="44"/></clipPath>' % (BW - 16, BH - 16)


def framed(inside, defs=""):
    body = '<g clip-path="url(#board)">%s</g>' % inside
    body += '<rect x="8" y="8" width="%d" height="%d" rx="44" fill="none" stroke="%s" stroke-width="%d"/>' % (
        BW - 16, BH - 16, INK, OUTLINE)
    return BW, BH, body, board_clip() + defs


def sky_gradient(top, bottom, gid="sky"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def backdrop_room():
    wall = mix(PAPER, YELLOW, 0.25)
    inside = '<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, wall)
    for x in range(60, BW, 120):
        inside += '<rect x="%d" y="0" width="40" height="820" fill="%s" opacity="0.35"/>' % (x, mix(wall, YELLOW, 0.5))
    inside += '<rect x="0" y="800" width="%d" height="360" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, WOOD, INK, OUTLINE)
    for y in (880, 980, 1080):
        inside += line("M0 %d H%d" % (y, BW), 4, shade(WOOD, 0.25))
    inside += '<rect x="0" y="780" width="%d" height="28" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, PAPER, INK, OUTLINE)
    # A window with sky.
    inside += '<rect x="620" y="140" width="300" height="340" rx="16" fill="%s" stroke="%s" stroke-width="%d"/>' % (SKY_TOP, INK, OUTLINE)
    inside += '<path d="M770 140 V480 M620 310 H920" stroke="%s" stroke-width="14"/>' % WHITE
    inside += '<rect x="620" y="140" width="300" height="340" rx="16" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    return framed(inside)


def backdrop_garden():
    defs = sky_gradient(SKY_TOP, SKY_BOTTOM)
    inside = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (BW, BH)
    inside += '<g fill="#FFFFFF" opacity="0.7"><circle cx="180" cy="180" r="50"/><circle cx="240" cy="160" r="62"/><circle cx="300" cy="186" r="44"/></g>'
    inside += '<path d="M0 760 Q260 700 520 750 T1000 730 V1160 H0 Z" fill="%s"/>' % mix(GRASS, SKY_BOTTOM, 0.35)
    # A picket fence.
    for x in range(20, BW, 90):
        inside += outlined('<path d="M%d 880 V740 L%d 712 L%d 740 V880 Z"/>' % (x, x + 30, x + 60), PAPER, 4)
    inside += outlined('<rect x="0" y="770" width="%d" height="26"/>' % BW, PAPER, 4)
    inside += '<path d="M0 860 Q300 820 560 850 T1000 840 V1160 H0 Z" fill="%s" stroke="%s" stroke-width="%d"/>' % (GRASS, INK, OUTLINE)
    return framed(inside, defs)


def backdrop_kitchen():
    inside = '<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, mix(SKY_BOTTOM, WHITE, 0.4))
    for y in range(0, 700, 100):
        for x in range((y // 100 % 2) * 50, BW, 100):
            inside += '<rect x="%d" y="%d" width="96" height="96" rx="8" fill="%s"/>' % (x, y, mix(SKY_BOTTOM, WHITE, 0.1))
    inside += outlined('<rect x="-10" y="700" width="%d" height="60"/>' % (BW + 20), mix(DISABLED, WHITE, 0.4), 4)
    inside += outlined('<rect x="-10" y="760" width="%d" height="410"/>' % (BW + 20), mix(BLUE, WHITE, 0.25), 4)
    for x in (40, 360, 680):
        inside += '<rect x="%d" y="800" width="280" height="320" rx="16" fill="none" stroke="%s" stroke-width="5"/>' % (x, INK)
        inside += '<rect x="%d" y="840" width="60" height="14" rx="7" fill="%s"/>' % (x + 110, INK)
    return framed(inside)


def backdrop_night():
    defs = sky_gradient(mix(INK, BLUE, 0.3), mix(BLUE, INK, 0.35), "night")
    inside = '<rect width="%d" height="%d" fill="url(#night)"/>' % (BW, BH)
    import random
    rnd = random.Random(4)
    for _ in range(40):
        inside += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#FFFFFF" opacity="%.2f"/>' % (
            rnd.uniform(20, 980), rnd.uniform(20, 700), rnd.uniform(2, 5), rnd.uniform(0.5, 1))
    inside += '<circle cx="760" cy="220" r="90" fill="%s" stroke="%s" stroke-width="%d"/>' % (mix(YELLOW, WHITE, 0.5), INK, OUTLINE)
    inside += '<circle cx="730" cy="200" r="16" fill="%s"/><circle cx="790" cy="260" r="11" fill="%s"/>' % (
        shade(mix(YELLOW, WHITE, 0.5), 0.15), shade(mix(YELLOW, WHITE, 0.5), 0.15))
    inside += '<path d="M0 820 Q280 760 540 800 T1000 790 V1160 H0 Z" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        mix(GRASS, INK, 0.45), INK, OUTLINE)
    return framed(inside, defs)


def backdrop_beach():
    defs = sky_gradient(SKY_TOP, SKY_BOTTOM)
    inside = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (BW, BH)
    inside += '<circle cx="820" cy="200" r="80" fill="%s" stroke="%s" stroke-width="%d"/>' % (YELLOW, INK, OUTLINE)
    inside += '<rect x="0" y="600" width="%d" height="260" fill="%s"/>' % (BW, mix(BLUE, SKY_TOP, 0.35))
    inside += line("M60 680 q30 -14 60 0 M300 720 q30 -14 60 0 M620 660 q30 -14 60 0 M820 760 q30 -14 60 0", 6, WHITE)
    inside += '<path d="M0 820 Q300 780 600 810 T1000 800 V1160 H0 Z" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        mix(YELLOW, PAPER, 0.55), INK, OUTLINE)
    return framed(inside, defs)


# Rooms built from one plan with the furniture moved: where the window is (or none), the door,
# a shelf, the wall's colour. The floor always meets the wall at y 800, so things stand at the
# same height in every room.
def room(wall, floor=WOOD, window=None, door=None, shelf=None, stripes=True, outside=SKY_TOP):
    inside = '<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, wall)
    if stripes:
        for x in range(60, BW, 120):
            inside += '<rect x="%d" y="0" width="40" height="820" fill="%s" opacity="0.35"/>' % (x, mix(wall, WHITE, 0.5))
    inside += '<rect x="0" y="800" width="%d" height="360" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, floor, INK, OUTLINE)
    for y in (880, 980, 1080):
        inside += line("M0 %d H%d" % (y, BW), 4, shade(floor, 0.25))
    inside += '<rect x="0" y="780" width="%d" height="28" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, PAPER, INK, OUTLINE)
    if window:
        x, y, w, h = window
        inside += '<rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="%s" stroke="%s" stroke-width="%d"/>' % (x, y, w, h, outside, INK, OUTLINE)
        inside += '<path d="M%d %d V%d M%d %d H%d" stroke="%s" stroke-width="14"/>' % (x + w // 2, y, y + h, x, y + h // 2, x + w, WHITE)
        inside += '<rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="none" stroke="%s" stroke-width="%d"/>' % (x, y, w, h, INK, OUTLINE)
    if door:
        inside += outlined('<rect x="%d" y="300" width="230" height="500" rx="14"/>' % door, shade(WOOD, 0.1))
        inside += '<rect x="%d" y="340" width="150" height="180" rx="10" fill="none" stroke="%s" stroke-width="5"/>' % (door + 40, shade(WOOD, 0.4))
        inside += '<circle cx="%d" cy="560" r="14" fill="%s" stroke="%s" stroke-width="4"/>' % (door + 196, YELLOW, INK)
    if shelf:
        x, y = shelf
        inside += outlined('<rect x="%d" y="%d" width="300" height="26" rx="6"/>' % (x, y), WOOD)
    return framed(inside)


def outdoors(top, bottom, ground, hill_y=800, extra="", gid="sky"):
    defs = sky_gradient(top, bottom, gid)
    inside = '<rect width="%d" height="%d" fill="url(#%s)"/>' % (BW, BH, gid) + extra
    inside += '<path d="M0 %d Q300 %d 560 %d T1000 %d V1160 H0 Z" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        hill_y, hill_y - 40, hill_y - 10, hill_y - 20, ground, INK, OUTLINE)
    return inside, defs


def fir(x, y, s, colour):
    pts = [(0, -220), (80, -110), (40, -110), (110, 0), (-110, 0), (-40, -110), (-80, -110)]
    body = outlined('<polygon points="%s"/>' % " ".join("%.0f,%.0f" % (x + px * s, y + py * s) for px, py in pts), colour, 5)
    body += outlined('<rect x="%g" y="%g" width="%g" height="%g"/>' % (x - 16 * s, y, 32 * s, 50 * s), WOOD, 4)
    return body


def backdrop_bathroom():
    inside = '<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, mix(GREEN, WHITE, 0.75))
    for y in range(0, 800, 80):
        for x in range(0, BW, 80):
            inside += '<rect x="%d" y="%d" width="76" height="76" rx="6" fill="%s"/>' % (x + 2, y + 2, mix(GREEN, WHITE, 0.85))
    inside += '<rect x="0" y="800" width="%d" height="360" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, mix(BLUE, WHITE, 0.55), INK, OUTLINE)
    for x in range(0, BW, 100):
        inside += line("M%d 800 V1160" % x, 4, mix(BLUE, WHITE, 0.35))
    # A small round window, high on the left.
    inside += '<circle cx="170" cy="200" r="100" fill="%s" stroke="%s" stroke-width="%d"/>' % (SKY_TOP, INK, OUTLINE)
    inside += '<path d="M70 200 H270 M170 100 V300" stroke="%s" stroke-width="12"/>' % WHITE
    inside += '<circle cx="170" cy="200" r="100" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    return framed(inside)


def backdrop_park():
    inside, defs = outdoors(SKY_TOP, SKY_BOTTOM, GRASS, 780, gid="park")
    inside += '<path d="M420 1160 Q480 900 520 790 H580 Q600 900 700 1160 Z" fill="%s" stroke="%s" stroke-width="4"/>' % (mix(YELLOW, PAPER, 0.5), INK)
    for x, y in ((80, 790), (930, 800)):
        inside += outlined('<rect x="%d" y="%d" width="40" height="160"/>' % (x - 20, y - 150), WOOD)
        inside += outlined('<circle cx="%d" cy="%d" r="110"/>' % (x, y - 230), mix(GRASS, INK, 0.15))
    return framed(inside, defs)


def backdrop_dawn():
    inside, defs = outdoors(mix(BLUE, INK, 0.3), mix(PINK, YELLOW, 0.3), mix(GRASS, INK, 0.2), 820, "", "dawn")
    return framed(inside, defs)


def backdrop_winter():
    inside, defs = outdoors(mix(SKY_TOP, DISABLED, 0.3), WHITE, WHITE, 790, gid="winter")
    for x, s in ((90, 1.0), (900, 1.2), (780, 0.7)):
        inside += fir(x, 790, s, mix(GREEN, INK, 0.35))
    import random
    rnd = random.Random(9)
    for _ in range(30):
        inside += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#FFFFFF"/>' % (rnd.uniform(20, 980), rnd.uniform(20, 760), rnd.uniform(3, 6))
    return framed(inside, defs)


def backdrop_forest():
    inside, defs = outdoors(mix(GREEN, SKY_TOP, 0.6), mix(GREEN, WHITE, 0.6), mix(GRASS, INK, 0.15), 830, gid="forest")
    for x, s in ((60, 1.6), (300, 1.2), (640, 1.4), (940, 1.7), (470, 0.9)):
        inside = inside.replace('<path d="M0 830', fir(x, 840, s, mix(GREEN, INK, 0.3 + (x % 3) * 0.05)) + '<path d="M0 830', 1)
    return framed(inside, defs)


def backdrop_sea():
    defs = sky_gradient(mix(BLUE, SKY_TOP, 0.4), mix(BLUE, INK, 0.35), "sea")
    inside = '<rect width="%d" height="%d" fill="url(#sea)"/>' % (BW, BH)
    for x, y, r in ((120, 300, 14), (150, 240, 9), (860, 420, 16), (830, 360, 10), (500, 120, 12)):
        inside += '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="5"/>' % (x, y, r, WHITE)
    inside += '<path d="M0 900 Q300 860 560 890 T1000 880 V1160 H0 Z" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        mix(YELLOW, PAPER, 0.45), INK, OUTLINE)
    for x in (60, 940):
        inside += stroke_outlined("M%d 900 q-30 -80 0 -160 q30 -80 0 -160" % x, GREEN, 22)
    return framed(inside, defs)


def backdrop_classroom():
    inside = '<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, mix(YELLOW, WHITE, 0.6))
    inside += '<rect x="0" y="800" width="%d" height="360" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, mix(WOOD, RED, 0.15), INK, OUTLINE)
    inside += '<rect x="0" y="780" width="%d" height="28" fill="%s" stroke="%s" stroke-width="%d"/>' % (BW, PAPER, INK, OUTLINE)
    inside += '<rect x="60" y="60" width="880" height="360" rx="14" fill="%s" stroke="%s" stroke-width="20"/>' % (mix(GREEN, INK, 0.55), WOOD)
    inside += '<rect x="60" y="60" width="880" height="360" rx="14" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    return framed(inside)


def backdrop_farm():
    inside, defs = outdoors(SKY_TOP, SKY_BOTTOM, mix(GRASS, YELLOW, 0.25), 800, gid="farm")
    inside += outlined('<path d="M620 560 L780 440 L940 560 V800 H620 Z"/>', RED)
    inside += '<path d="M720 800 V640 H840 V800 M720 640 L840 800 M840 640 L720 800" fill="none" stroke="%s" stroke-width="8"/>' % WHITE
    for x in range(0, 560, 80):
        inside += outlined('<rect x="%d" y="700" width="22" height="110"/>' % x, PAPER, 4)
    inside += outlined('<rect x="0" y="730" width="560" height="18"/>', PAPER, 4)
    return framed(inside, defs)


def backdrop_street():
    inside, defs = outdoors(SKY_TOP, SKY_BOTTOM, mix(DISABLED, WHITE, 0.3), 820, gid="street")
    for x, w, h, c in ((0, 260, 420, mix(RED, PAPER, 0.4)), (270, 220, 520, mix(BLUE, PAPER, 0.5)), (760, 240, 460, mix(YELLOW, PAPER, 0.3))):
        inside += outlined('<rect x="%d" y="%d" width="%d" height="%d"/>' % (x, 810 - h, w, h), c)
        for wy in range(830 - h, 760, 110):
            for wx in range(x + 30, x + w - 60, 90):
                inside += '<rect x="%d" y="%d" width="56" height="64" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (wx, wy, SKY_BOTTOM, INK)
    return framed(inside, defs)


def backdrops():
    """Every backdrop by its name under content/art (a level's patch of one is cut from here)."""
    return {"backdrops/room": backdrop_room(), "backdrops/garden": backdrop_garden(),
                 "backdrops/kitchen": backdrop_kitchen(), "backdrops/night": backdrop_night(),
                 "backdrops/beach": backdrop_beach(),
                 "backdrops/bedroom": room(mix(PINK, WHITE, 0.6), window=(80, 160, 280, 320)),
                 "backdrops/living": room(mix(GREEN, WHITE, 0.7), floor=mix(WOOD, RED, 0.2), door=700, shelf=(80, 300)),
                 "backdrops/hall": room(mix(BLUE, WHITE, 0.7), window=(360, 100, 280, 260), stripes=False),
                 "backdrops/bathroom": backdrop_bathroom(), "backdrops/park": backdrop_park(),
                 "backdrops/dawn": backdrop_dawn(), "backdrops/winter": backdrop_winter(),
                 "backdrops/forest": backdrop_forest(), "backdrops/sea": backdrop_sea(),
                 "backdrops/classroom": backdrop_classroom(), "backdrops/farm": backdrop_farm(),
                 "backdrops/street": backdrop_street()}


def main():
    for name, made in backdrops().items():
        w, h, body, defs = made
        write(name + ".svg", w, h, body, defs)
    objects = {
        "props/cat_sleeping": cat(False), "props/cat_awake": cat(True), "props/key": key(),
        "props/rug": rug(), "props/top_hat": top_hat(), "props/rabbit": rabbit(),
        "props/glass_empty": glass(0), "props/glass_half": glass(0.5), "props/glass_full": glass(0.85),
        "props/mirror": mirror(), "props/frame": frame(), "props/clock": clock(12),
        "props/clock_13": clock(13), "props/rain_cloud": rain_cloud(), "props/shirt": shirt(),
        "props/tree": tree(), "props/apple": apple(), "props/gift": gift(), "props/sign": sign(),
        "covers/mud": mud(), "covers/dust": dust(), "covers/steam": steam(), "covers/frost": frost(),
        "covers/leaves": leaves(), "covers/paint": paint(), "covers/snow": snow(),
    }
    for name, made in objects.items():
        w, h, body, *defs = made
        write(name + ".svg", w, h, body, defs[0] if defs else "")
    print("props: %d SVG files under content/art/props, covers and backdrops" % len(written))


if __name__ == "__main__":
    main()
