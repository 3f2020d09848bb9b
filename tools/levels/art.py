"""Pictures the levels draw for themselves (beside the shared props under content/art/props):
the things found under covers, covers sized to what they hide, and the small pieces of the
level screen (the progress stars). Each function returns (width, height, body[, defs]) in the
house style of tools/art/style.py.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from style import *  # noqa: E402,F401,F403
from props import blob_path, line, ORANGE, GREY  # noqa: E402,F401

BROWN = mix(WOOD, INK, 0.35)
SAND = mix(YELLOW, PAPER, 0.45)


# --- Things found under covers ----------------------------------------------------------------

def sun(size=240):
    c = size / 2
    r = size * 0.3
    body = ""
    for i in range(10):
        a = math.radians(i * 36)
        body += stroke_outlined("M%.1f %.1f L%.1f %.1f" % (c + r * 1.25 * math.cos(a), c + r * 1.25 * math.sin(a),
                                                        c + r * 1.55 * math.cos(a), c + r * 1.55 * math.sin(a)), ORANGE, 10)
    body += shaded('<circle cx="%g" cy="%g" r="%g"/>' % (c, c, r), YELLOW, "sun")
    body += line("M%g %g q%g %g %g 0" % (c - r * 0.45, c + r * 0.2, r * 0.45, r * 0.4, r * 0.9), 6)
    body += '<circle cx="%g" cy="%g" r="7" fill="%s"/><circle cx="%g" cy="%g" r="7" fill="%s"/>' % (
        c - r * 0.35, c - r * 0.2, INK, c + r * 0.35, c - r * 0.2, INK)
    body += highlight(c - r * 0.45, c - r * 0.5, r * 0.2, r * 0.1)
    return size, size, body


def moon():
    body = shaded('<path d="M150 20 A110 110 0 1 0 250 190 A90 90 0 1 1 150 20 Z"/>', mix(YELLOW, WHITE, 0.45), "mo")
    body += '<circle cx="96" cy="170" r="7" fill="%s"/>' % INK
    body += line("M84 206 q16 12 32 0", 5)
    return 270, 260, body


def big_star(size=200, colour=YELLOW):
    c = size / 2
    body = shaded('<polygon points="%s"/>' % star_points(c, c + 6, size * 0.44, size * 0.2), colour, "st%d" % size)
    body += highlight(c - size * 0.12, c - size * 0.12, size * 0.06, size * 0.03)
    return size, size, body


def ball():
    body = shaded('<circle cx="110" cy="110" r="94"/>', RED, "ba")
    body += '<clipPath id="bc"><circle cx="110" cy="110" r="94"/></clipPath>'
    body += ('<g clip-path="url(#bc)"><path d="M20 80 Q110 40 200 80 V140 Q110 100 20 140 Z" fill="%s"/>'
             '<path d="M80 0 Q130 110 80 220 H140 Q170 110 140 0 Z" fill="%s"/></g>' % (WHITE, BLUE))
    body += '<circle cx="110" cy="110" r="94" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    body += highlight(70, 60, 20, 10)
    return 220, 220, body


def small_gift(colour=RED, ribbon=YELLOW):
    """A gift small enough to sit inside the big one: the joke of a box in a box."""
    body = shaded('<rect x="22" y="70" width="126" height="92" rx="8"/>', colour, "sgb")
    body += shaded('<rect x="14" y="52" width="142" height="34" rx="8"/>', colour, "sgl")
    body += '<rect x="74" y="52" width="22" height="110" fill="%s" stroke="%s" stroke-width="4"/>' % (ribbon, INK)
    body += outlined('<path d="M85 52 C60 18 34 30 46 50 Z"/><path d="M85 52 C110 18 136 30 124 50 Z"/>', ribbon, 5)
    return 170, 180, body


def egg(colour=PAPER, spots=BLUE):
    body = shaded('<path d="M80 12 C30 12 12 110 18 140 C24 176 52 196 80 196 C108 196 136 176 142 140 C148 110 130 12 80 12 Z"/>', colour, "egg")
    for x, y, r in ((60, 80, 12), (104, 110, 14), (70, 150, 10), (110, 62, 8)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, spots)
    body += highlight(54, 56, 10, 18, 0.5, 20)
    return 160, 210, body


def bone():
    shapes = ('<rect x="50" y="48" width="180" height="44" rx="16"/><circle cx="48" cy="46" r="30"/>'
              '<circle cx="48" cy="94" r="30"/><circle cx="232" cy="46" r="30"/><circle cx="232" cy="94" r="30"/>')
    body = shaded(shapes, PAPER, "bo")
    return 280, 140, body


def dog():
    body = shaded('<ellipse cx="170" cy="230" rx="110" ry="70"/><rect x="70" y="240" width="40" height="70" rx="18"/>'
                  '<rect x="220" y="240" width="40" height="70" rx="18"/>', WOOD, "db")
    body += shaded('<circle cx="120" cy="130" r="80"/>', WOOD, "dh")
    body += shaded('<ellipse cx="56" cy="130" rx="28" ry="60" transform="rotate(20 56 130)"/>'
                   '<ellipse cx="186" cy="130" rx="28" ry="60" transform="rotate(-20 186 130)"/>', BROWN, "de")
    body += '<ellipse cx="120" cy="160" rx="44" ry="32" fill="%s"/>' % mix(WOOD, WHITE, 0.5)
    body += '<ellipse cx="120" cy="146" rx="16" ry="11" fill="%s"/>' % INK
    body += '<circle cx="94" cy="112" r="9" fill="%s"/><circle cx="146" cy="112" r="9" fill="%s"/>' % (INK, INK)
    body += line("M104 172 q16 12 32 0", 5)
    body += stroke_outlined("M276 210 q40 -30 30 -70", WOOD, 16)
    return 340, 320, body


def fish(colour=ORANGE):
    body = shaded('<path d="M40 90 Q120 -30 200 90 Q120 210 40 90 Z"/><path d="M196 90 L250 40 V140 Z"/>', colour, "fi")
    body += '<circle cx="86" cy="80" r="10" fill="%s"/><circle cx="89" cy="77" r="3" fill="#FFFFFF"/>' % INK
    body += line("M130 40 Q154 90 130 140", 5, shade(colour, 0.3))
    body += highlight(90, 48, 16, 7)
    return 270, 180, body


def chest():
    body = shaded('<rect x="30" y="130" width="360" height="180" rx="16"/>', WOOD, "cb")
    body += shaded('<path d="M30 140 V110 Q30 30 210 30 Q390 30 390 110 V140 Z"/>', mix(WOOD, RED, 0.2), "cl")
    for x in (90, 310):
        body += '<rect x="%d" y="32" width="26" height="276" fill="%s" stroke="%s" stroke-width="4"/>' % (x, YELLOW, INK)
    body += outlined('<rect x="180" y="120" width="60" height="70" rx="10"/>', YELLOW, 5)
    body += '<circle cx="210" cy="148" r="9" fill="%s"/>' % INK
    for x, y in ((140, 18), (250, 8), (320, 24)):
        body += outlined('<circle cx="%d" cy="%d" r="22"/>' % (x, y + 24), YELLOW, 4)
    return 420, 330, body


def crown():
    body = shaded('<path d="M20 170 L30 50 L90 110 L140 30 L190 110 L250 50 L260 170 Z"/>', YELLOW, "cr")
    for x, c in ((80, RED), (140, BLUE), (200, GREEN)):
        body += '<circle cx="%d" cy="140" r="14" fill="%s" stroke="%s" stroke-width="4"/>' % (x, c, INK)
    body += highlight(60, 90, 8, 20, 0.45, 10)
    return 280, 200, body


def ring():
    body = '<circle cx="90" cy="120" r="62" fill="none" stroke="%s" stroke-width="34"/>' % INK
    body += '<circle cx="90" cy="120" r="62" fill="none" stroke="%s" stroke-width="20"/>' % YELLOW
    body += outlined('<polygon points="90,10 124,40 90,74 56,40"/>', mix(BLUE, WHITE, 0.5), 5)
    body += highlight(76, 34, 8, 5)
    return 180, 200, body


def mouse():
    body = shaded('<ellipse cx="130" cy="120" rx="90" ry="60"/><circle cx="62" cy="60" r="34"/><circle cx="140" cy="48" r="34"/>',
                  GREY, "ms")
    body += '<circle cx="62" cy="60" r="18" fill="%s"/><circle cx="140" cy="48" r="18" fill="%s"/>' % (PINK, PINK)
    body += '<circle cx="70" cy="110" r="8" fill="%s"/><circle cx="44" cy="130" r="10" fill="%s"/>' % (INK, PINK)
    body += stroke_outlined("M214 130 q40 20 30 -30", PINK, 8)
    return 270, 200, body


def cheese():
    body = shaded('<path d="M20 150 L200 40 L250 110 V190 H20 Z"/>', YELLOW, "ch")
    for x, y, r in ((80, 150, 16), (170, 120, 12), (210, 160, 18)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, shade(YELLOW, 0.25))
    return 270, 210, body


def ghost():
    body = shaded('<path d="M40 280 V130 Q40 20 140 20 Q240 20 240 130 V280 L205 250 L175 280 L140 250 L105 280 L75 250 Z"/>',
                  WHITE, "gh")
    body += '<ellipse cx="105" cy="120" rx="14" ry="20" fill="%s"/><ellipse cx="175" cy="120" rx="14" ry="20" fill="%s"/>' % (INK, INK)
    body += '<ellipse cx="140" cy="180" rx="20" ry="26" fill="%s"/>' % INK
    return 280, 300, body


def flower(colour=PINK):
    body = stroke_outlined("M110 140 V300", GREEN, 14)
    body += outlined('<path d="M110 240 Q150 200 180 230 Q150 260 110 240 Z"/>', GREEN, 4)
    petals = "".join('<circle cx="%.1f" cy="%.1f" r="34"/>' % (110 + 48 * math.cos(math.radians(a)), 100 + 48 * math.sin(math.radians(a)))
                     for a in range(0, 360, 60))
    body += shaded(petals, colour, "fp")
    body += shaded('<circle cx="110" cy="100" r="30"/>', YELLOW, "fc")
    return 220, 310, body


def smile_face(size=180):
    """A smiling face, drawn on a steamed-up mirror."""
    c = size / 2
    body = '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="12"/>' % (c, c, c - 14, WHITE)
    body += '<circle cx="%g" cy="%g" r="10" fill="%s"/><circle cx="%g" cy="%g" r="10" fill="%s"/>' % (
        c - size * 0.18, c - size * 0.1, WHITE, c + size * 0.18, c - size * 0.1, WHITE)
    body += line("M%g %g q%g %g %g 0" % (c - size * 0.22, c + size * 0.12, size * 0.22, size * 0.2, size * 0.44), 12, WHITE)
    return size, size, body


def heart(size=180, colour=RED):
    body = shaded('<path d="%s"/>' % heart_path(size / 2, size / 2 + 6, size * 0.9), colour, "he")
    body += highlight(size * 0.3, size * 0.35, size * 0.07, size * 0.04)
    return size, size, body


def face():
    """A portrait: a round face with two eyes, used for the mistakes to rub away."""
    body = shaded('<circle cx="160" cy="170" r="130"/>', SKIN, "fa")
    body += shaded('<path d="M40 140 Q40 30 160 30 Q280 30 280 140 Q230 70 160 80 Q90 70 40 140 Z"/>', BROWN, "fh")
    body += '<circle cx="115" cy="170" r="14" fill="%s"/><circle cx="205" cy="170" r="14" fill="%s"/>' % (INK, INK)
    body += '<circle cx="95" cy="215" r="16" fill="%s" opacity="0.5"/><circle cx="225" cy="215" r="16" fill="%s" opacity="0.5"/>' % (PINK, PINK)
    body += line("M120 236 q40 30 80 0", 7)
    return 320, 310, body


def third_eye():
    """An eye too many, big enough to find and rub at a glance."""
    body = shaded('<ellipse cx="85" cy="70" rx="68" ry="58"/>', WHITE, "te")
    body += '<circle cx="85" cy="74" r="28" fill="%s"/><circle cx="85" cy="74" r="12" fill="%s"/>' % (GREEN, INK)
    body += '<circle cx="94" cy="62" r="8" fill="#FFFFFF"/>'
    return 170, 140, body


def moustache():
    d = "M20 60 Q40 10 90 40 Q110 50 130 40 Q180 10 200 60 Q170 50 140 70 Q110 80 80 70 Q50 50 20 60 Z"
    return 220, 100, shaded('<path d="%s"/>' % d, INK, "mu", outline=False)


def hand(fingers=5):
    """An open hand, palm up; five fingers (the sixth is a separate picture)."""
    shapes = '<rect x="70" y="200" width="220" height="200" rx="70"/>'
    for i, (x, h) in enumerate(((78, 170), (128, 200), (178, 190), (228, 160))[:fingers - 1]):
        shapes += '<rect x="%d" y="%d" width="46" height="%d" rx="23"/>' % (x, 250 - h, h + 20)
    shapes += '<rect x="-20" y="250" width="150" height="50" rx="25" transform="rotate(-35 50 300)"/>'
    body = shaded(shapes, SKIN, "ha")
    return 330, 420, body


def sixth_finger():
    return 90, 200, shaded('<rect x="22" y="14" width="46" height="180" rx="23"/>', SKIN, "sf")


def signature():
    body = line("M20 80 C40 20 70 20 60 70 C50 110 90 100 110 60 C120 40 130 90 150 70 Q170 50 190 70 "
                "M40 110 Q120 96 200 104", 7, INK)
    return 220, 130, body


def word(text, height=110, colour=INK):
    """A short word drawn with strokes (SVG text would depend on the machine's fonts)."""
    glyphs = {
        "C": "M60 10 Q0 0 5 50 Q10 100 60 90",
        "A": "M5 95 L35 5 L65 95 M18 60 H52",
        "T": "M5 8 H65 M35 8 V95",
        "D": "M8 5 V95 Q70 95 70 50 Q70 5 8 5 Z",
        "O": "M35 5 Q0 5 0 50 Q0 95 35 95 Q70 95 70 50 Q70 5 35 5 Z",
        "G": "M62 18 Q50 2 35 5 Q0 8 2 50 Q5 95 40 95 Q66 92 66 60 H42",
        "S": "M60 15 Q40 0 20 8 Q0 20 15 42 Q60 55 60 78 Q55 100 25 95 Q10 92 5 82",
        "U": "M8 5 V65 Q8 95 36 95 Q64 95 64 65 V5",
        "N": "M8 95 V5 L62 95 V5",
        "K": "M8 5 V95 M62 5 L10 58 M28 40 L64 95",
        "E": "M62 5 H8 V95 H62 M8 50 H52",
        "Y": "M5 5 L35 50 L65 5 M35 50 V95",
    }
    s = height / 100.0
    body = ""
    for i, ch in enumerate(text):
        body += '<path d="%s" transform="translate(%g 0) scale(%g)" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
            glyphs[ch], 10 + i * 85 * s, s, colour, 14 / s)
    return int(20 + len(text) * 85 * s), int(height + 10), body


def snowman(nose=True):
    body = shaded('<circle cx="150" cy="300" r="100"/><circle cx="150" cy="140" r="74"/>', WHITE, "sm")
    body += '<circle cx="124" cy="124" r="9" fill="%s"/><circle cx="176" cy="124" r="9" fill="%s"/>' % (INK, INK)
    for y in (250, 300, 350):
        body += '<circle cx="150" cy="%d" r="10" fill="%s"/>' % (y, INK)
    body += line("M120 176 q30 20 60 0", 6)
    if nose:
        body += outlined('<path d="M150 142 L218 156 L150 166 Z"/>', ORANGE, 4)
    return 300, 410, body


def crop(made, x, y, w, h):
    """The part (x, y, w, h) of a picture: laid exactly over the picture, it looks like the
    picture itself, so rubbing it away draws back what the whole picture beneath has there."""
    _, _, body, *defs = made
    inner = '<g transform="translate(%g %g)">%s</g>' % (-x, -y, body)
    return (w, h, inner, defs[0]) if defs else (w, h, inner)


def carrot_nose():
    return 110, 60, outlined('<path d="M10 22 L100 38 L10 46 Z"/>', ORANGE, 4)


def umbrella():
    body = stroke_outlined("M150 100 V280 q0 30 -30 30 q-24 0 -24 -24", INK, 10)
    body += shaded('<path d="M10 140 Q20 20 150 20 Q280 20 290 140 Q255 115 220 140 Q185 115 150 140 Q115 115 80 140 Q45 115 10 140 Z"/>',
                   RED, "um")
    return 300, 320, body


def cup(colour=BLUE):
    body = shaded('<path d="M30 40 H190 L172 200 Q110 214 48 200 Z"/>', colour, "cu")
    body += stroke_outlined("M188 80 q50 10 36 60 q-10 30 -44 30", colour, 14)
    body += line("M60 10 q-14 -4 0 -2", 5, GREY)
    return 250, 220, body


def light_bulb(on=True):
    glow = mix(YELLOW, WHITE, 0.3) if on else mix(DISABLED, WHITE, 0.3)
    body = shaded('<path d="M100 20 C40 20 20 80 50 120 Q70 146 70 170 H130 Q130 146 150 120 C180 80 160 20 100 20 Z"/>', glow, "lb")
    body += outlined('<rect x="70" y="170" width="60" height="40" rx="8"/>', DISABLED, 4)
    if on:
        body += highlight(74, 56, 14, 8)
    return 200, 220, body


# --- Covers, drawn at the size of what they hide ------------------------------------------------

def cover_mud(w, h, seed=3):
    d = blob_path(w / 2, h / 2, min(w, h * 1.25) * 0.46, 14, 0.12, seed)
    body = shaded('<path d="%s"/>' % d, BROWN, "mu%d" % seed)
    rnd = random.Random(seed)
    for _ in range(5):
        body += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="%s"/>' % (rnd.uniform(w * 0.3, w * 0.7), rnd.uniform(h * 0.3, h * 0.7),
                                                                     rnd.uniform(8, 18), shade(BROWN, 0.2))
    return w, h, body


def cover_blob(w, h, colour, seed=5, wobble=0.12):
    d = blob_path(w / 2, h / 2, min(w, h * 1.25) * 0.46, 16, wobble, seed)
    body = shaded('<path d="%s"/>' % d, colour, "bl%d" % seed)
    body += highlight(w * 0.33, h * 0.3, w * 0.08, h * 0.04, 0.4)
    return w, h, body


def cover_haze(w, h, colour, seed=7, specks=True):
    defs = '<filter id="soft" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="6"/></filter>'
    body = '<rect x="14" y="14" width="%d" height="%d" rx="40" fill="%s" filter="url(#soft)"/>' % (w - 28, h - 28, colour)
    if specks:
        rnd = random.Random(seed)
        for _ in range(int(w * h / 5000)):
            body += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s" opacity="0.5"/>' % (
                rnd.uniform(50, w - 50), rnd.uniform(50, h - 50), rnd.uniform(2, 5), mix(DISABLED, INK, 0.3))
    return w, h, body, defs


def cover_steam(w, h):
    defs = '<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="10"/></filter>'
    body = '<g filter="url(#soft)" fill="#FFFFFF" opacity="0.95">'
    body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"/>' % (w / 2, h / 2, w / 2 - 26, h / 2 - 26)
    rnd = random.Random(2)
    for _ in range(6):
        body += '<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (rnd.uniform(w * 0.3, w * 0.7), rnd.uniform(h * 0.3, h * 0.7), min(w, h) * 0.3)
    body += '</g>'
    return w, h, body, defs


def cover_frost(w, h):
    body = '<rect x="8" y="8" width="%d" height="%d" rx="24" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        w - 16, h - 16, mix(SKY_TOP, WHITE, 0.35), INK, OUTLINE)
    rnd = random.Random(w + h)
    for _ in range(4):
        cx, cy, s = rnd.uniform(50, w - 50), rnd.uniform(50, h - 50), rnd.uniform(26, 46)
        for k in range(3):
            a = math.radians(k * 60)
            body += line("M%.1f %.1f L%.1f %.1f" % (cx - s * math.cos(a), cy - s * math.sin(a),
                                                     cx + s * math.cos(a), cy + s * math.sin(a)), 5, "#FFFFFF")
    return w, h, body


def cover_leaves(w, h, seed=11):
    rnd = random.Random(seed)
    colours = [ORANGE, YELLOW, RED, mix(ORANGE, WOOD, 0.5)]
    body = outlined('<ellipse cx="%g" cy="%g" rx="%g" ry="%g"/>' % (w / 2, h / 2, w / 2 - 30, h / 2 - 26), mix(ORANGE, WOOD, 0.6))
    for i in range(int(w * h / 4000)):
        x, y = rnd.uniform(60, w - 60), rnd.uniform(50, h - 50)
        if ((x - w / 2) / (w / 2 - 40)) ** 2 + ((y - h / 2) / (h / 2 - 36)) ** 2 > 1:
            continue
        body += ('<g transform="rotate(%.0f %.1f %.1f)">%s</g>' % (
            rnd.uniform(0, 180), x, y, outlined('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"/>' % (
                x - 40, y, x, y - 26, x + 40, y, x, y + 26, x - 40, y), colours[i % 4], 4)))
    return w, h, body


def cover_bush(w, h):
    puffs = "".join('<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (w * fx, h * fy, min(w, h) * fr) for fx, fy, fr in (
        (0.28, 0.6, 0.26), (0.5, 0.42, 0.34), (0.72, 0.6, 0.26), (0.5, 0.7, 0.26)))
    body = shaded(puffs, GRASS, "bu")
    rnd = random.Random(1)
    for _ in range(6):
        body += '<circle cx="%.0f" cy="%.0f" r="8" fill="%s"/>' % (rnd.uniform(w * 0.25, w * 0.75), rnd.uniform(h * 0.35, h * 0.75), PINK)
    return w, h, body


def cover_cloud(w, h, colour=WHITE):
    puffs = ('<circle cx="%g" cy="%g" r="%g"/><circle cx="%g" cy="%g" r="%g"/><circle cx="%g" cy="%g" r="%g"/>'
             '<rect x="%g" y="%g" width="%g" height="%g" rx="%g"/>' % (
                 w * 0.3, h * 0.55, h * 0.28, w * 0.52, h * 0.42, h * 0.36, w * 0.72, h * 0.56, h * 0.27,
                 w * 0.12, h * 0.5, w * 0.76, h * 0.32, h * 0.16))
    return w, h, shaded(puffs, colour, "cl%d" % w)


def cover_cloud_peek(w, h):
    """A white cloud with two eyes peeking out of it."""
    w, h, body = cover_cloud(w, h)
    for x in (w * 0.44, w * 0.58):
        body += '<ellipse cx="%g" cy="%g" rx="11" ry="14" fill="%s"/>' % (x, h * 0.5, INK)
        body += '<circle cx="%g" cy="%g" r="4" fill="#FFFFFF"/>' % (x + 3, h * 0.5 - 5)
    return w, h, body


def cover_sand(w, h):
    """A sand dune with a little flag on top (something is buried here)."""
    body = shaded('<path d="M16 %g Q16 %g %g %g Q%g %g %g %g Z"/>' % (h - 16, h * 0.2, w / 2, h * 0.2, w - 16, h * 0.2, w - 16, h - 16),
                  SAND, "sa")
    rnd = random.Random(8)
    for _ in range(20):
        body += '<circle cx="%.0f" cy="%.0f" r="4" fill="%s"/>' % (rnd.uniform(w * 0.2, w * 0.8), rnd.uniform(h * 0.45, h * 0.9), shade(SAND, 0.25))
    pole = h * 0.24
    body += line("M%g %g V%g" % (w * 0.5, pole - 70, pole + 10), 6)
    body += outlined('<path d="M%g %g l56 18 l-56 18 Z"/>' % (w * 0.5, pole - 70), RED, 4)
    return w, h, body


def cover_sheet(w, h):
    """A white sheet thrown over something (a ghost costume's opposite)."""
    body = shaded('<path d="M20 %g Q10 40 %g 20 Q%g 40 %g %g Q%g %g %g %g Q%g %g 20 %g Z"/>' % (
        h - 20, w / 2, w - 10, w - 20, h - 20, w * 0.75, h - 50, w / 2, h - 20, w * 0.25, h - 50, h - 20), mix(BLUE, WHITE, 0.75), "sh")
    return w, h, body


def cover_peek(w, h):
    """A sheet with two eyes peeking out of its holes: something hides under it."""
    w, h, body = cover_sheet(w, h)
    for x in (w * 0.4, w * 0.6):
        body += '<ellipse cx="%g" cy="%g" rx="16" ry="20" fill="%s"/>' % (x, h * 0.36, INK)
        body += '<circle cx="%g" cy="%g" r="5" fill="#FFFFFF"/>' % (x + 4, h * 0.36 - 6)
    return w, h, body


def cover_night_cloud(w, h):
    """A cloud of the night sky, stars and all, left behind in the morning."""
    w, h, body = cover_cloud(w, h, mix(INK, BLUE, 0.3))
    rnd = random.Random(6)
    for _ in range(12):
        body += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#FFFFFF"/>' % (
            rnd.uniform(w * 0.25, w * 0.75), rnd.uniform(h * 0.35, h * 0.72), rnd.uniform(2.5, 4.5))
    return w, h, body


def cover_night(w, h):
    body = '<rect x="8" y="8" width="%d" height="%d" rx="30" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        w - 16, h - 16, mix(INK, BLUE, 0.3), INK, OUTLINE)
    rnd = random.Random(6)
    for _ in range(14):
        body += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#FFFFFF"/>' % (rnd.uniform(30, w - 30), rnd.uniform(30, h - 30), rnd.uniform(2, 4))
    return w, h, body


# --- The level screen's own pieces ------------------------------------------------------------

def sparkle_ring():
    """A ring of small stars shown on the completed view round what was found."""
    body = ""
    for i in range(8):
        a = math.radians(i * 45)
        body += outlined('<polygon points="%s"/>' % star_points(200 + 160 * math.cos(a), 200 + 160 * math.sin(a), 22, 10), YELLOW, 3)
    return 400, 400, body
