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


def dog(happy=False, asleep=False):
    body = shaded('<ellipse cx="170" cy="230" rx="110" ry="70"/><rect x="70" y="240" width="40" height="70" rx="18"/>'
                  '<rect x="220" y="240" width="40" height="70" rx="18"/>', WOOD, "db")
    body += shaded('<circle cx="120" cy="130" r="80"/>', WOOD, "dh")
    body += shaded('<ellipse cx="56" cy="130" rx="28" ry="60" transform="rotate(20 56 130)"/>'
                   '<ellipse cx="186" cy="130" rx="28" ry="60" transform="rotate(-20 186 130)"/>', BROWN, "de")
    body += '<ellipse cx="120" cy="160" rx="44" ry="32" fill="%s"/>' % mix(WOOD, WHITE, 0.5)
    body += '<ellipse cx="120" cy="146" rx="16" ry="11" fill="%s"/>' % INK
    if asleep:
        body += line("M84 114 q10 8 20 0 M136 114 q10 8 20 0", 5)
    else:
        body += '<circle cx="94" cy="112" r="9" fill="%s"/><circle cx="146" cy="112" r="9" fill="%s"/>' % (INK, INK)
    body += line("M104 172 q16 12 32 0", 5)
    if happy:
        body += outlined('<path d="M112 180 h18 v22 q-9 10 -18 0 Z"/>', RED, 3)
        body += stroke_outlined("M276 200 q50 -50 20 -110", WOOD, 16) + line("M316 70 l14 -14 M326 100 l20 -6", 5)
    else:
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


# The stroke letters of the words drawn in pictures (SVG text would depend on the machine's
# fonts), each in a 70 x 100 box. A word is drawn in the player's language too (see
# drawn_words.py), so every capital a translation may need is here, with the accents that sit
# on them.
LETTERS = {
    "A": "M5 95 L35 5 L65 95 M18 60 H52",
    "B": "M8 5 V95 H40 Q66 95 66 72 Q66 50 40 50 H8 M8 5 H36 Q60 5 60 27 Q60 50 36 50",
    "C": "M60 10 Q0 0 5 50 Q10 100 60 90",
    "D": "M8 5 V95 Q70 95 70 50 Q70 5 8 5 Z",
    "E": "M62 5 H8 V95 H62 M8 50 H52",
    "F": "M62 5 H8 V95 M8 50 H52",
    "G": "M62 18 Q50 2 35 5 Q0 8 2 50 Q5 95 40 95 Q66 92 66 60 H42",
    "H": "M8 5 V95 M62 5 V95 M8 50 H62",
    "I": "M35 5 V95 M15 5 H55 M15 95 H55",
    "J": "M55 5 V70 Q55 95 30 95 Q10 95 8 75",
    "K": "M8 5 V95 M62 5 L10 58 M28 40 L64 95",
    "L": "M8 5 V95 H62",
    "M": "M5 95 V5 L35 60 L65 5 V95",
    "N": "M8 95 V5 L62 95 V5",
    "O": "M35 5 Q0 5 0 50 Q0 95 35 95 Q70 95 70 50 Q70 5 35 5 Z",
    "P": "M8 95 V5 H40 Q66 5 66 30 Q66 55 40 55 H8",
    "Q": "M35 5 Q0 5 0 50 Q0 95 35 95 Q70 95 70 50 Q70 5 35 5 Z M42 70 L66 98",
    "R": "M8 95 V5 H40 Q66 5 66 30 Q66 55 40 55 H8 M36 55 L64 95",
    "S": "M60 15 Q40 0 20 8 Q0 20 15 42 Q60 55 60 78 Q55 100 25 95 Q10 92 5 82",
    "T": "M5 8 H65 M35 8 V95",
    "U": "M8 5 V65 Q8 95 36 95 Q64 95 64 65 V5",
    "V": "M5 5 L35 95 L65 5",
    "W": "M5 5 L20 95 L35 40 L50 95 L65 5",
    "X": "M8 5 L62 95 M62 5 L8 95",
    "Y": "M5 5 L35 50 L65 5 M35 50 V95",
    "Z": "M8 5 H62 L8 95 H62",
    "!": "M35 5 V65 M35 90 V92",
    "\u00a1": "M35 8 V10 M35 35 V95",
    "?": "M12 25 Q12 5 35 5 Q60 5 60 27 Q60 45 35 55 V68 M35 90 V92",
    "'": "M35 5 V30",
    "-": "M15 55 H55",
}
# Accents above a letter, in its box's coordinates (above the box: negative y); a second one
# (Vietnamese: a tone mark over a circumflex or breve) goes one step higher.
ACCENTS_ABOVE = {
    "\u0300": "M26 -26 L40 -8",                         # grave
    "\u0301": "M30 -8 L44 -26",                         # acute
    "\u0302": "M20 -8 L35 -24 L50 -8",                  # circumflex
    "\u0303": "M18 -12 Q26 -26 35 -17 Q44 -8 52 -22",   # tilde
    "\u0306": "M20 -24 Q35 -2 50 -24",                  # breve
    "\u0308": "M22 -15 V-13 M48 -15 V-13",              # diaeresis
    "\u030a": "M35 -26 Q25 -26 25 -17 Q25 -8 35 -8 Q45 -8 45 -17 Q45 -26 35 -26 Z",  # ring
    "\u030c": "M20 -24 L35 -8 L50 -24",                 # caron
    "\u0309": "M26 -24 Q35 -32 43 -25 Q47 -17 35 -14 V-8",  # hook above
}
ACCENTS_BELOW = {
    "\u0323": "M35 112 V114",                           # dot below
    "\u0327": "M35 96 L35 104 Q50 106 45 114 Q38 119 26 114",  # cedilla
}
HORN = "\u031b"  # the horn of Vietnamese O and U, at the letter's top right
HORN_PATH = "M62 14 Q76 12 72 -6"
ACCENT_STEP = 22     # how far a second accent above sits over the first
ACCENT_RISE = 30     # room one accent above needs over the box
ACCENT_DROP = 20     # room an accent below needs under it


def letter_parts(ch):
    """The base letter of ch and its accents (NFD), or an error naming a letter not drawn."""
    import unicodedata
    base, *accents = unicodedata.normalize("NFD", ch)
    for part in [base] + accents:
        if part != " " and part not in LETTERS and part not in ACCENTS_ABOVE and part not in ACCENTS_BELOW \
                and part != HORN:
            raise ValueError("no stroke letter for %r (in %r)" % (part, ch))
    return base, accents


def accent_room(text):
    """The room (box units) the accents of text need above and below the letters' boxes."""
    rise = drop = 0
    for ch in text:
        _, accents = letter_parts(ch)
        above = sum(1 for a in accents if a in ACCENTS_ABOVE)
        if above:
            rise = max(rise, ACCENT_RISE + (above - 1) * ACCENT_STEP)
        elif HORN in accents:
            rise = max(rise, 10)
        if any(a in ACCENTS_BELOW for a in accents):
            drop = max(drop, ACCENT_DROP)
    return rise, drop


def letter(ch, x, y, s, style):
    """One letter with its accents, its box's top-left at (x, y), scaled s; style is the
    paths' attributes (stroke, fill)."""
    base, accents = letter_parts(ch)

    def path(d, dy=0):
        return '<path d="%s" transform="translate(%g %g) scale(%g)" %s/>' % (d, x, y - dy * s, s, style)

    out = path(LETTERS[base]) if base in LETTERS else ""
    above = 0
    for a in accents:
        if a in ACCENTS_BELOW:
            out += path(ACCENTS_BELOW[a])
        elif a == HORN:
            out += path(HORN_PATH)
        else:
            out += path(ACCENTS_ABOVE[a], above * ACCENT_STEP)
            above += 1
    return out


def word(text, height=110, colour=INK, width=None, tallest=150):
    """A short word drawn with strokes, its letters `height` tall, or smaller so that the
    picture is at most `width` wide and `tallest` high (a translation longer than the English
    word). Two words ("MẶT TRỜI") go on two lines when that lets them be bigger."""
    s0 = height / 100.0
    rise, drop = accent_room(text)

    def scale(lines):
        s = s0
        if width:
            s = min(s, (width - 20) / (max(len(t) for t in lines) * 85.0),
                    (tallest - 10) / (len(lines) * (100.0 + rise + drop)))
        return s

    lines = [text]
    if width and " " in text.strip():
        two = text.strip().split(" ", 1)
        if scale(two) > scale(lines):
            lines = two
    s = scale(lines)
    # The strokes thin with the letters, to a point: a small word stays readable.
    style = 'fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"' % (
        colour, max(8.0, 14 * s / s0) / s)
    w = int(20 + max(len(t) for t in lines) * 85 * s)
    body = ""
    for row, t in enumerate(lines):
        indent = (w - int(20 + len(t) * 85 * s)) / 2.0
        for i, ch in enumerate(t):
            body += letter(ch, indent + 10 + i * 85 * s, (rise + row * (100 + rise + drop)) * s, s, style)
    tall = height if s == s0 else 100 * s
    return w, int(tall + 10 + (rise + drop) * s + (len(lines) - 1) * (100 + rise + drop) * s), body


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
    """A striped bed sheet thrown over something, its hem in folds."""
    d = "M20 %g Q10 40 %g 20 Q%g 40 %g %g Q%g %g %g %g Q%g %g 20 %g Z" % (
        h - 20, w / 2, w - 10, w - 20, h - 20, w * 0.75, h - 50, w / 2, h - 20, w * 0.25, h - 50, h - 20)
    body = shaded('<path d="%s"/>' % d, WHITE, "sh%d" % w)
    stripes = "".join('<rect x="%d" y="0" width="18" height="%d" fill="%s"/>' % (x, h, mix(BLUE, WHITE, 0.55))
                      for x in range(50, w - 30, 70))
    body += '<clipPath id="shc%d"><path d="%s"/></clipPath><g clip-path="url(#shc%d)">%s</g>' % (w, d, w, stripes)
    # The folds: soft shade lines running down from the top.
    for x in (w * 0.36, w * 0.64):
        body += line("M%g %g Q%g %g %g %g" % (w / 2, 40, x, h * 0.5, x + (x - w / 2) * 0.3, h - 44), 5, shade(WHITE, 0.25))
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, INK, OUTLINE)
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


# --- More things for the levels -----------------------------------------------------------------
# Each is drawn at the size a level shows it; a thing with two states (asleep and awake, wet and
# dry, lit and dark) draws both from one function, so the solved view's change lines up.

DIGITS = {
    "0": "M35 5 Q0 5 0 50 Q0 95 35 95 Q70 95 70 50 Q70 5 35 5 Z",
    "1": "M18 22 L40 5 V95 M18 95 H62",
    "2": "M8 25 Q12 2 38 4 Q66 8 62 32 Q58 50 8 95 H66",
    "3": "M8 14 Q30 -4 56 12 Q70 30 40 46 Q72 54 62 80 Q44 104 6 86",
    "4": "M50 95 V5 L4 66 H70",
    "5": "M62 5 H14 L10 44 Q40 34 58 50 Q72 70 56 88 Q36 104 6 88",
    "6": "M60 10 Q34 -4 16 20 Q0 44 6 70 Q14 96 38 95 Q64 92 64 66 Q62 42 36 44 Q16 46 6 64",
    "7": "M6 5 H66 L26 95",
    "8": "M35 48 Q8 40 10 24 Q14 4 35 4 Q58 4 60 24 Q62 40 35 48 Q4 56 6 76 Q8 96 35 96 Q62 96 64 76 Q66 56 35 48 Z",
    "9": "M64 36 Q62 56 38 56 Q8 54 8 30 Q10 4 36 4 Q64 6 64 36 Q66 70 52 86 Q36 104 10 90",
}


def glyphs(text, height, colour=INK, x0=10, y0=5, width=14):
    s = height / 100.0
    out = ""
    for i, ch in enumerate(text):
        d = DIGITS.get(ch)
        if d is None:
            continue
        out += ('<path d="%s" transform="translate(%g %g) scale(%g)" fill="none" stroke="%s" stroke-width="%g" '
                'stroke-linecap="round" stroke-linejoin="round"/>' % (d, x0 + i * 78 * s, y0, s, colour, width / s))
    return out


def numeral_patch(text, size=134, fill=PAPER):
    """One numeral of the big clock on its own round of clock face (laid over the clock)."""
    h = size * 0.42
    w = len(text) * 78 * h / 100.0
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (size / 2, size / 2, size / 2 - 6, fill)
    body += glyphs(text, h, INK, size / 2 - w / 2 + 4, size / 2 - h / 2, 12)
    return size, size, body


CLOCK_R = 200  # where the big clock's numerals sit, from its centre


def numeral_spot(hour, cx=300, cy=300):
    a = math.radians(-90 + hour * 30)
    return cx + CLOCK_R * math.cos(a), cy + CLOCK_R * math.sin(a)


def big_clock(skip=(), hands=True):
    """A wall clock with numerals, 600 x 600: a numeral in `skip` is left for a patch to show."""
    body = shaded('<circle cx="300" cy="300" r="290"/>', BLUE, "bc")
    body += '<circle cx="300" cy="300" r="262" fill="%s" stroke="%s" stroke-width="%d"/>' % (PAPER, INK, OUTLINE)
    for hour in range(1, 13):
        if hour in skip:
            continue
        x, y = numeral_spot(hour)
        _, _, patch = numeral_patch(str(hour))
        body += '<g transform="translate(%g %g)">%s</g>' % (x - 67, y - 67, patch)
    if hands:
        body += line("M300 300 L300 170", 14) + line("M300 300 L390 330", 12)
        body += '<circle cx="300" cy="300" r="16" fill="%s"/>' % INK
    # The gloss sits on the rim: on the face it reads as a smudge on the numerals.
    body += highlight(105, 105, 26, 8, 0.6, angle=-45)
    return 600, 600, body


def bird(colour=BLUE, singing=False):
    body = shaded('<ellipse cx="100" cy="100" rx="70" ry="56"/><circle cx="140" cy="62" r="40"/>'
                  '<path d="M40 90 L4 70 L20 110 Z"/>', colour, "bi%s" % colour[1:])
    body += outlined('<path d="M60 96 Q100 60 130 100 Q96 124 60 96 Z"/>', shade(colour, 0.25), 4)
    body += outlined('<path d="M176 58 L204 68 L176 80 Z"/>', YELLOW, 4)
    body += '<circle cx="150" cy="54" r="8" fill="%s"/>' % INK
    body += line("M80 154 V172 M112 154 V172", 6, ORANGE)
    if singing:
        body += line("M196 30 q10 -12 20 -2", 5)
    return 220, 180, body


def hearts():
    body = ""
    for x, y, s in ((60, 100, 80), (140, 60, 60), (150, 140, 50)):
        body += shaded('<path d="%s"/>' % heart_path(x, y, s), RED, "hs%d" % x)
    return 200, 180, body


def notes():
    body = ""
    for x, y in ((40, 120), (120, 70)):
        body += outlined('<ellipse cx="%d" cy="%d" rx="24" ry="18" transform="rotate(-20 %d %d)"/>' % (x, y, x, y), INK, 2)
        body += line("M%d %d V%d" % (x + 20, y - 4, y - 100), 8)
    body += line("M60 16 L140 -34", 14)
    return 200, 170, body.replace("-34", "0")


def zzz():
    body = ""
    for x, y, s in ((20, 100, 50), (80, 50, 40), (130, 10, 30)):
        body += stroke_outlined("M%d %d h%d l-%d %d h%d" % (x, y, s, s, s, s), WHITE, 8)
    return 180, 170, body


def rainbow():
    body = ""
    for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)):
        r = 230 - i * 26
        body += '<path d="M%d 250 A%d %d 0 0 1 %d 250" fill="none" stroke="%s" stroke-width="26"/>' % (250 - r, r, r, 250 + r, c)
    body += '<path d="M14 250 A236 236 0 0 1 486 250 M118 250 A132 132 0 0 1 382 250" fill="none" stroke="%s" stroke-width="6"/>' % INK
    return 500, 260, body


def clothesline():
    """Two posts and the line between them (a shirt's pegs at y 60 hang from it), 900 x 600."""
    body = shaded('<rect x="20" y="20" width="30" height="580" rx="8"/><rect x="850" y="20" width="30" height="580" rx="8"/>', WOOD, "cp")
    body += line("M35 50 Q450 80 865 50", 5)
    return 900, 600, body


def shirt_wet(colour=BLUE):
    from props import shirt
    w, h, body = shirt(colour)
    for x, y in ((90, 280), (150, 300), (210, 284)):
        body += outlined('<path d="M%d %d c10 14 10 24 0 24 c-10 0 -10 -10 0 -24 Z"/>' % (x, y - 20), BLUE, 3)
    return w, h + 30, body


def lamp(on):
    """A bedside lamp, 260 x 400; lit, with a glow round its shade."""
    body = ""
    if on:
        body += '<ellipse cx="130" cy="110" rx="126" ry="104" fill="%s" opacity="0.55"/>' % mix(YELLOW, WHITE, 0.4)
    shade_fill = mix(YELLOW, WHITE, 0.2) if on else mix(DISABLED, PINK, 0.3)
    body += shaded('<rect x="118" y="150" width="24" height="200" rx="8"/>', WOOD, "ls")
    body += shaded('<ellipse cx="130" cy="360" rx="90" ry="26"/>', WOOD, "lf")
    body += shaded('<path d="M70 40 H190 L236 170 H24 Z"/>', shade_fill, "lh%d" % on)
    return 260, 400, body


def baby(asleep):
    """A baby in a crib, 440 x 330."""
    body = shaded('<rect x="20" y="150" width="400" height="160" rx="20"/>', mix(BLUE, WHITE, 0.5), "cr")
    body += shaded('<circle cx="150" cy="140" r="70"/>', SKIN, "bf")
    body += shaded('<path d="M200 160 Q300 110 400 160 V200 H200 Z"/>', PINK, "bb")
    if asleep:
        body += line("M118 134 q12 10 24 0 M160 134 q12 10 24 0", 5)
        body += line("M140 172 q10 6 20 0", 5)
    else:
        body += '<circle cx="130" cy="134" r="10" fill="%s"/><circle cx="172" cy="134" r="10" fill="%s"/>' % (INK, INK)
        body += '<ellipse cx="150" cy="176" rx="16" ry="20" fill="%s"/>' % INK
        body += line("M90 90 l-20 -20 M210 90 l20 -20 M150 58 v-26", 6)
    for x in range(50, 400, 60):
        body += line("M%d 200 V300" % x, 6, WHITE)
    return 440, 330, body


def teddy():
    body = shaded('<circle cx="50" cy="50" r="34"/><circle cx="170" cy="50" r="34"/><ellipse cx="110" cy="190" rx="80" ry="70"/>'
                  '<circle cx="110" cy="100" r="70"/>', WOOD, "td")
    body += '<ellipse cx="110" cy="124" rx="30" ry="22" fill="%s"/><circle cx="110" cy="114" r="9" fill="%s"/>' % (mix(WOOD, WHITE, 0.5), INK)
    body += '<circle cx="84" cy="88" r="8" fill="%s"/><circle cx="136" cy="88" r="8" fill="%s"/>' % (INK, INK)
    return 220, 270, body


def cake(candles=3, lit=True, drawn=True, gap=None):
    body = shaded('<rect x="30" y="140" width="340" height="150" rx="20"/>', PINK, "ck")
    body += outlined('<path d="M30 170 Q70 200 110 170 Q150 200 190 170 Q230 200 270 170 Q310 200 370 170 V150 H30 Z"/>', WHITE, 4)
    step = 300.0 / max(candles, 1)
    for i in range(candles if drawn else 0):
        if i == gap:
            continue
        x = 50 + step * (i + 0.5)
        body += outlined('<rect x="%g" y="70" width="22" height="76" rx="6"/>' % (x - 11), BLUE, 4)
        if lit:
            body += outlined('<path d="M%g 66 q-16 -20 0 -44 q16 24 0 44 Z"/>' % x, YELLOW, 3)
    return 400, 300, body


def balloon(colour=RED):
    body = line("M80 200 q-20 40 0 80 q20 40 0 70", 4)
    body += shaded('<ellipse cx="80" cy="100" rx="70" ry="90"/><path d="M70 188 L90 188 L80 200 Z"/>', colour, "bl%s" % colour[1:])
    body += highlight(54, 60, 14, 22, 0.5, 20)
    return 160, 360, body


def sock(colour=RED, stripes=YELLOW):
    shapes = '<path d="M50 10 H130 V170 Q130 200 100 210 L40 226 Q6 230 10 196 Q14 174 50 166 Z"/>'
    body = shaded(shapes, colour, "sk%s%s" % (colour[1:], stripes[1:]))
    for y in (40, 80, 120):
        body += '<rect x="50" y="%d" width="80" height="16" fill="%s"/>' % (y, stripes)
    body += '<path d="M50 10 H130 V170 Q130 200 100 210 L40 226 Q6 230 10 196 Q14 174 50 166 Z" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (INK, OUTLINE)
    return 150, 240, body


def towel(w, h, colour=RED):
    """A striped towel thrown over something."""
    d = "M20 %g Q10 50 %g 24 Q%g 10 %g 30 Q%g 50 %g %g Q%g %g %g %g Z" % (
        h - 20, w * 0.3, w * 0.6, w - 24, w - 10, w - 20, h - 20, w * 0.6, h - 40, w * 0.3, h - 10)
    body = shaded('<path d="%s"/>' % d, colour, "tw%d" % w)
    clip = '<clipPath id="twc%d"><path d="%s"/></clipPath>' % (w, d)
    stripes = "".join('<rect x="%d" y="0" width="22" height="%d" fill="%s"/>' % (x, h, WHITE) for x in range(60, w - 40, 90))
    body += clip + '<g clip-path="url(#twc%d)" opacity="0.8">%s</g>' % (w, stripes)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, INK, OUTLINE)
    return w, h, body


def box(w=320, h=280, label=""):
    """A cardboard box, flaps closed."""
    body = shaded('<rect x="14" y="60" width="%d" height="%d" rx="8"/>' % (w - 28, h - 74), mix(WOOD, YELLOW, 0.3), "bx%d" % w)
    body += outlined('<path d="M14 60 L40 20 H%d L%d 60 Z"/>' % (w - 40, w - 14), mix(WOOD, YELLOW, 0.45), 5)
    body += '<rect x="%d" y="56" width="60" height="%d" fill="%s" opacity="0.6"/>' % (w / 2 - 30, h - 70, mix(DISABLED, WHITE, 0.4))
    return w, h, body


def book(colour=RED, open_=False):
    if open_:
        body = shaded('<path d="M20 40 Q80 20 150 40 Q220 20 280 40 V200 Q220 180 150 200 Q80 180 20 200 Z"/>', PAPER, "bko")
        body += line("M150 40 V200", 5) + line("M50 80 H120 M50 110 H120 M180 80 H250 M180 110 H250", 5, DISABLED)
        return 300, 230, body
    body = shaded('<rect x="20" y="20" width="240" height="170" rx="12"/>', colour, "bk%s" % colour[1:])
    body += '<rect x="20" y="150" width="240" height="20" fill="%s"/>' % PAPER
    body += '<rect x="20" y="20" width="240" height="170" rx="12" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, OUTLINE)
    return 280, 210, body


def bucket(colour=BLUE, water=False):
    body = line("M40 70 Q120 -20 200 70", 7)
    body += shaded('<path d="M30 70 H210 L186 230 H54 Z"/>', colour, "bu%s" % colour[1:])
    if water:
        body += '<ellipse cx="120" cy="74" rx="84" ry="14" fill="%s" stroke="%s" stroke-width="4"/>' % (mix(BLUE, WHITE, 0.4), INK)
    return 240, 250, body


def watering_can():
    body = shaded('<rect x="60" y="80" width="160" height="140" rx="20"/><path d="M70 120 L10 40 L24 30 L90 100 Z"/>', GREEN, "wc")
    body += stroke_outlined("M200 100 q60 0 50 60 q-6 30 -40 30", GREEN, 14)
    body += outlined('<rect x="0" y="20" width="40" height="26" rx="8" transform="rotate(-40 20 33)"/>', GREEN, 4)
    return 280, 240, body


def flower_droop(colour=PINK):
    """A thirsty flower, head hanging."""
    body = stroke_outlined("M110 300 V200 Q110 150 150 150", GREEN, 14)
    body += outlined('<path d="M110 250 Q70 210 40 240 Q70 270 110 250 Z"/>', GREEN, 4)
    petals = "".join('<circle cx="%.1f" cy="%.1f" r="30"/>' % (160 + 40 * math.cos(math.radians(a)), 196 + 40 * math.sin(math.radians(a)))
                     for a in range(0, 360, 60))
    body += shaded(petals, mix(colour, DISABLED, 0.4), "fd")
    body += shaded('<circle cx="160" cy="196" r="26"/>', mix(YELLOW, DISABLED, 0.4), "fdc")
    return 220, 310, body


def puddle(w=340, h=110):
    body = shaded('<ellipse cx="%g" cy="%g" rx="%g" ry="%g"/>' % (w / 2, h / 2, w / 2 - 10, h / 2 - 10), mix(BLUE, WHITE, 0.35), "pd")
    body += highlight(w * 0.3, h * 0.4, 30, 8, 0.6, 0)
    return w, h, body


def ice_cube():
    body = outlined('<rect x="20" y="20" width="150" height="150" rx="24"/>', mix(SKY_TOP, WHITE, 0.5), 6)
    body += line("M50 60 L80 44 M48 90 L66 80", 8, WHITE)
    return 190, 190, body


def snowflake(size=180):
    c = size / 2
    body = ""
    for k in range(3):
        a = math.radians(k * 60)
        body += stroke_outlined("M%.1f %.1f L%.1f %.1f" % (c - c * 0.8 * math.cos(a), c - c * 0.8 * math.sin(a),
                                                          c + c * 0.8 * math.cos(a), c + c * 0.8 * math.sin(a)), WHITE, 12)
    return size, size, body


def pillow(w=360, h=220, colour=None):
    colour = colour or mix(BLUE, WHITE, 0.6)
    d = "M30 40 Q%g 10 %g 40 Q%g %g %g %g Q%g %g 30 %g Q10 %g 30 40 Z" % (w / 2, w - 30, w - 10, h / 2, w - 30, h - 40, w / 2, h - 10, h - 40, h / 2)
    return w, h, shaded('<path d="%s"/>' % d, colour, "pl%d" % w) + highlight(w * 0.3, h * 0.3, w * 0.1, h * 0.05, 0.5)


def newspaper(w=380, h=280):
    body = shaded('<rect x="14" y="14" width="%d" height="%d" rx="6" transform="rotate(-4 %g %g)"/>' % (w - 28, h - 28, w / 2, h / 2),
                  PAPER, "np")
    body += '<g transform="rotate(-4 %g %g)">' % (w / 2, h / 2)
    body += '<rect x="40" y="40" width="%d" height="30" fill="%s"/>' % (w - 80, INK)
    for y in range(100, h - 40, 30):
        body += line("M40 %d H%d" % (y, w / 2 - 20), 6, DISABLED) + line("M%d %d H%d" % (w / 2 + 10, y, w - 40), 6, DISABLED)
    return w, h, body + "</g>"


def boot(colour=YELLOW):
    body = shaded('<path d="M40 10 H130 V180 Q130 190 140 196 L200 210 Q220 216 220 240 H30 Q30 200 40 180 Z"/>', colour, "bt%s" % colour[1:])
    return 240, 260, body


def fishbowl(water=True, fish_in=False):
    body = ""
    if water:
        body += '<clipPath id="fb"><circle cx="160" cy="170" r="136"/></clipPath>'
        body += '<g clip-path="url(#fb)"><rect x="0" y="90" width="320" height="300" fill="%s"/></g>' % mix(BLUE, WHITE, 0.35)
    body += '<circle cx="160" cy="170" r="136" fill="%s" fill-opacity="0.2" stroke="%s" stroke-width="%d"/>' % (WHITE, INK, OUTLINE)
    body += '<rect x="90" y="22" width="140" height="22" rx="10" fill="%s" stroke="%s" stroke-width="4"/>' % (mix(SKY_TOP, WHITE, 0.4), INK)
    if fish_in:
        body += '<g transform="translate(90 140) scale(0.55)">%s</g>' % fish()[2].replace('id="fi"', 'id="fib"').replace("url(#fi)", "url(#fib)")
    body += line("M70 140 Q70 100 100 80", 10, WHITE)
    return 320, 320, body


def dog_bowl(full=False):
    body = ""
    if full:
        for x, y in ((70, 40), (110, 30), (150, 40), (90, 56), (130, 52)):
            body += outlined('<circle cx="%d" cy="%d" r="20"/>' % (x, y), BROWN, 4)
    body += shaded('<path d="M20 60 H200 L180 130 H40 Z"/>', RED, "db%d" % full)
    body += '<rect x="90" y="82" width="40" height="24" rx="6" fill="%s"/>' % PAPER
    return 220, 150, body


def kid(happy=True, colour=GREEN):
    """A child, head and shoulders and a little body, 300 x 440."""
    body = shaded('<path d="M60 440 V320 Q60 250 150 250 Q240 250 240 320 V440 Z"/>', colour, "kb%s" % colour[1:])
    body += shaded('<circle cx="150" cy="150" r="100"/>', SKIN, "kf")
    body += shaded('<path d="M50 140 Q50 40 150 40 Q250 40 250 140 Q200 80 150 90 Q100 80 50 140 Z"/>', BROWN, "kh")
    body += '<circle cx="115" cy="160" r="11" fill="%s"/><circle cx="185" cy="160" r="11" fill="%s"/>' % (INK, INK)
    if happy:
        body += line("M115 200 q35 30 70 0", 7)
        body += '<circle cx="95" cy="195" r="13" fill="%s" opacity="0.5"/><circle cx="205" cy="195" r="13" fill="%s" opacity="0.5"/>' % (PINK, PINK)
    else:
        body += line("M118 214 q32 -24 64 0", 7)
        body += outlined('<path d="M196 176 q8 14 0 22 q-8 -8 0 -22 Z"/>', mix(BLUE, WHITE, 0.4), 3)
    return 300, 440, body


def duck(colour=YELLOW):
    body = shaded('<path d="M30 120 Q30 200 130 200 Q230 200 240 120 Q200 140 170 120 Z"/><circle cx="90" cy="80" r="50"/>', colour, "dk%s" % colour[1:])
    body += outlined('<path d="M36 80 L0 92 L36 102 Z"/>', ORANGE, 4)
    body += '<circle cx="80" cy="70" r="8" fill="%s"/>' % INK
    return 250, 210, body


def boat(colour=RED):
    body = line("M150 30 V200", 8)
    body += outlined('<path d="M158 40 L260 180 H158 Z"/>', WHITE, 5)
    body += shaded('<path d="M20 200 H300 L260 270 H60 Z"/>', colour, "bo%s" % colour[1:])
    return 320, 290, body


def mushroom(colour=RED):
    body = shaded('<rect x="70" y="110" width="70" height="110" rx="24"/>', PAPER, "msst")
    body += shaded('<path d="M10 130 Q10 20 105 20 Q200 20 200 130 Z"/>', colour, "msc%s" % colour[1:])
    for x, y, r in ((60, 80, 16), (120, 56, 14), (160, 100, 12)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, WHITE)
    return 210, 230, body


def carrot():
    body = outlined('<path d="M60 30 Q90 20 110 40 L40 240 Q30 250 26 236 Z"/>', ORANGE, 5)
    body += line("M50 90 l20 6 M40 140 l20 6 M34 190 l16 6", 4, shade(ORANGE, 0.3))
    body += outlined('<path d="M90 30 Q80 0 100 4 Q106 20 96 32 Z M96 32 Q120 0 134 14 Q120 30 96 32 Z"/>', GREEN, 4)
    return 150, 260, body


def pumpkin():
    body = shaded('<ellipse cx="90" cy="150" rx="70" ry="90"/><ellipse cx="210" cy="150" rx="70" ry="90"/><ellipse cx="150" cy="150" rx="80" ry="96"/>', ORANGE, "pk")
    body += line("M150 60 V240", 5, shade(ORANGE, 0.3))
    body += stroke_outlined("M150 60 q0 -30 20 -44", GREEN, 12)
    return 300, 260, body


def star(size=200, colour=YELLOW):
    return big_star(size, colour)


def snail():
    body = shaded('<path d="M10 180 Q60 150 240 160 Q270 170 260 200 H20 Z"/>', mix(GREEN, YELLOW, 0.5), "sn")
    body += shaded('<circle cx="130" cy="110" r="80"/>', mix(WOOD, RED, 0.3), "ss")
    body += line("M130 110 m-10 0 a10 10 0 1 1 20 0 a25 25 0 1 1 -44 4 a40 40 0 1 1 70 10", 6)
    body += line("M240 160 L250 110 M250 160 L270 118", 5)
    return 280, 210, body


def frog():
    body = shaded('<ellipse cx="130" cy="140" rx="110" ry="70"/><circle cx="80" cy="70" r="40"/><circle cx="180" cy="70" r="40"/>', GREEN, "fg")
    body += '<circle cx="80" cy="66" r="16" fill="%s"/><circle cx="180" cy="66" r="16" fill="%s"/>' % (INK, INK)
    body += line("M80 150 q50 30 100 0", 6)
    return 260, 220, body


def envelope(w=320, h=220):
    body = shaded('<rect x="14" y="14" width="%d" height="%d" rx="10"/>' % (w - 28, h - 28), PAPER, "ev")
    body += line("M20 24 L%g %g L%d 24" % (w / 2, h * 0.6, w - 20), 6)
    body += outlined('<circle cx="%g" cy="%g" r="24"/>' % (w / 2, h * 0.6), RED, 4)
    return w, h, body


def tv(picture=""):
    body = shaded('<rect x="20" y="20" width="420" height="300" rx="24"/>', mix(INK, WHITE, 0.2), "tvb")
    body += '<rect x="50" y="50" width="360" height="240" rx="12" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        mix(BLUE, INK, 0.5), INK, OUTLINE)
    body += line("M170 340 L140 380 M290 340 L320 380", 8)
    body += picture
    return 460, 390, body


def shadow(w=300, h=70):
    return w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.3"/>' % (w / 2, h / 2, w / 2 - 8, h / 2 - 8, INK)


def fingerprint(w=380, h=420):
    """A greasy thumbprint on the screen's glass, over the picture."""
    body = '<path d="%s" fill="%s"/>' % (blob_path(w / 2, h / 2, min(w, h) * 0.46, 12, 0.06, 40), mix(DISABLED, WHITE, 0.45))
    body += '<g fill="none" stroke="%s" stroke-width="14" stroke-linecap="round">' % mix(DISABLED, INK, 0.2)
    for i in range(7):
        rx, ry = 40 + i * 24, 50 + i * 27
        body += '<path d="M%g %g A%g %g 0 1 1 %g %g"/>' % (w / 2 - rx, h / 2 + 10, rx, ry, w / 2 + rx * 0.9, h / 2 + ry * 0.4)
    return w, h, body + "</g>"


def crack(w=420, h=420):
    body = line("M20 30 L150 170 L120 250 L220 300 L260 400 M150 170 L300 120 L400 40 M220 300 L390 330", 12, WHITE)
    return w, h, line("M20 30 L150 170 L120 250 L220 300 L260 400 M150 170 L300 120 L400 40 M220 300 L390 330", 20) + body


def sticker(text_body, w=300, h=200, colour=YELLOW):
    body = shaded('<rect x="14" y="14" width="%d" height="%d" rx="30" transform="rotate(-6 %g %g)"/>' % (w - 28, h - 28, w / 2, h / 2), colour, "stk%d" % w)
    return w, h, body + text_body


def cactus():
    body = shaded('<rect x="80" y="40" width="70" height="260" rx="35"/><path d="M80 170 H40 Q20 170 20 140 V100 H50 V140 H80 Z"/>'
                  '<path d="M150 140 H200 V80 H230 V140 Q230 180 190 180 H150 Z"/>', GREEN, "ca")
    body += shaded('<path d="M50 290 H180 L166 350 H64 Z"/>', mix(WOOD, RED, 0.3), "cap")
    return 250, 360, body


def pot_plant(colour=RED):
    body = shaded('<path d="M40 140 H220 L196 300 H64 Z"/>', mix(WOOD, RED, 0.3), "pp")
    body += shaded('<circle cx="130" cy="90" r="70"/><circle cx="80" cy="120" r="40"/><circle cx="180" cy="120" r="40"/>', GREEN, "ppl")
    return 260, 310, body


def window_frame(w=300, h=340, outside=SKY_TOP):
    body = '<rect x="10" y="10" width="%d" height="%d" rx="16" fill="%s" stroke="%s" stroke-width="%d"/>' % (w - 20, h - 20, outside, INK, OUTLINE)
    body += '<path d="M%g 10 V%d M10 %g H%d" stroke="%s" stroke-width="14"/>' % (w / 2, h - 10, h / 2, w - 10, WHITE)
    body += '<rect x="10" y="10" width="%d" height="%d" rx="16" fill="none" stroke="%s" stroke-width="%d"/>' % (w - 20, h - 20, INK, OUTLINE)
    return w, h, body


def ladder(h=600):
    body = shaded('<rect x="10" y="0" width="26" height="%d" rx="8"/><rect x="154" y="0" width="26" height="%d" rx="8"/>' % (h, h), WOOD, "ld")
    for y in range(50, h, 90):
        body += outlined('<rect x="30" y="%d" width="130" height="18" rx="6"/>' % y, WOOD, 4)
    return 190, h, body


def trophy():
    body = shaded('<path d="M60 20 H220 V100 Q220 190 140 190 Q60 190 60 100 Z"/><rect x="110" y="180" width="60" height="60"/>'
                  '<rect x="70" y="240" width="140" height="40" rx="8"/>', YELLOW, "tr")
    body += stroke_outlined("M60 50 Q10 50 20 100 Q30 130 64 130 M220 50 Q270 50 260 100 Q250 130 216 130", YELLOW, 12)
    return 280, 300, body


def toast(burnt=False):
    colour = mix(WOOD, INK, 0.5) if burnt else mix(WOOD, YELLOW, 0.4)
    body = shaded('<path d="M30 80 Q20 20 80 24 Q110 0 140 24 Q200 20 190 80 V230 H30 Z"/>', colour, "ts%d" % burnt)
    body += '<path d="M50 80 Q44 44 84 46 Q110 26 136 46 Q176 44 170 80 V210 H50 Z" fill="%s"/>' % mix(colour, PAPER, 0.5)
    return 220, 250, body


def candle(lit=True):
    body = shaded('<rect x="50" y="80" width="60" height="200" rx="10"/>', PAPER, "cn")
    body += shaded('<ellipse cx="80" cy="290" rx="70" ry="20"/>', YELLOW, "cnb")
    if lit:
        body += outlined('<path d="M80 74 q-26 -30 0 -66 q26 36 0 66 Z"/>', ORANGE, 4)
        body += '<path d="M80 68 q-12 -16 0 -36 q12 20 0 36 Z" fill="%s"/>' % YELLOW
    else:
        body += line("M80 80 V60", 5)
    return 160, 320, body


def ice_block(w, h):
    body = '<rect x="10" y="10" width="%d" height="%d" rx="26" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        w - 20, h - 20, mix(SKY_TOP, WHITE, 0.45), INK, OUTLINE)
    body += line("M40 60 L90 34 M38 110 L70 92 M%d %d L%d %d" % (w - 60, h - 50, w - 110, h - 30, ), 10, WHITE)
    return w, h, body


def curtain(w, h, colour=RED):
    body = shaded('<rect x="14" y="30" width="%d" height="%d" rx="10"/>' % (w - 28, h - 44), colour, "ct%d%s" % (w, colour[1:]))
    for x in range(50, w - 30, 50):
        body += line("M%d 40 V%d" % (x, h - 24), 6, shade(colour, 0.3))
    body += outlined('<rect x="0" y="8" width="%d" height="30" rx="12"/>' % w, WOOD, 4)
    return w, h, body


def cloud_cover(w, h):
    return cover_cloud(w, h)


def blanket(w, h, colour=GREEN):
    d = blob_path(w / 2, h / 2, min(w, h * 1.3) * 0.46, 10, 0.06, w)
    body = shaded('<path d="%s"/>' % d, colour, "bk%d" % w)
    clip = '<clipPath id="bkc%d"><path d="%s"/></clipPath>' % (w, d)
    checks = "".join('<rect x="%d" y="0" width="30" height="%d" fill="%s"/>' % (x, h, WHITE) for x in range(20, w, 80))
    checks += "".join('<rect x="0" y="%d" width="%d" height="30" fill="%s"/>' % (y, w, WHITE) for y in range(20, h, 80))
    body += clip + '<g clip-path="url(#bkc%d)" opacity="0.35">%s</g>' % (w, checks)
    return w, h, body


def smoke(w, h):
    defs = '<filter id="sm" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="8"/></filter>'
    body = '<g filter="url(#sm)" fill="%s" opacity="0.97">' % mix(DISABLED, INK, 0.35)
    rnd = random.Random(w)
    for _ in range(9):
        body += '<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (rnd.uniform(w * 0.3, w * 0.7), rnd.uniform(h * 0.3, h * 0.7), min(w, h) * 0.3)
    body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"/></g>' % (w / 2, h / 2, w / 2 - 30, h / 2 - 30)
    return w, h, body, defs


def water_cover(w, h):
    """Murky pond water."""
    d = blob_path(w / 2, h / 2, min(w, h * 1.25) * 0.46, 12, 0.08, 21)
    body = shaded('<path d="%s"/>' % d, mix(GREEN, BLUE, 0.5), "wt%d" % w)
    body += line("M%g %g q30 -14 60 0 M%g %g q30 -14 60 0" % (w * 0.25, h * 0.4, w * 0.5, h * 0.65), 6, WHITE)
    return w, h, body


def shell():
    body = shaded('<path d="M20 150 Q20 20 130 20 Q240 20 240 150 Q130 190 20 150 Z"/>', mix(PINK, PAPER, 0.4), "shl")
    for x in (60, 100, 160, 200):
        body += line("M130 160 L%d 40" % x, 5, shade(PINK, 0.3))
    return 260, 190, body


def sunglasses():
    body = outlined('<ellipse cx="70" cy="60" rx="56" ry="44"/><ellipse cx="210" cy="60" rx="56" ry="44"/>', INK, 4)
    body += line("M126 50 Q140 36 154 50", 8)
    body += highlight(50, 44, 14, 6)
    return 280, 120, body


def kite(colour=RED):
    body = line("M130 300 q-40 60 10 120 q40 50 0 100", 5)
    body += shaded('<polygon points="130,10 240,130 130,300 20,130"/>', colour, "kt%s" % colour[1:])
    body += line("M130 10 V300 M20 130 H240", 5)
    return 260, 520, body


def worm():
    body = stroke_outlined("M20 80 q30 -60 60 0 q30 60 60 0 q30 -50 50 -20", PINK, 28)
    body += '<circle cx="186" cy="56" r="6" fill="%s"/>' % INK
    return 220, 120, body


def ghost_small():
    return ghost()


def lightning():
    return 160, 260, outlined('<polygon points="90,10 20,150 80,150 50,250 140,100 80,100 120,10"/>', YELLOW, 5)


def coin_pile(n=3):
    body = ""
    for i in range(n):
        body += shaded('<ellipse cx="%d" cy="%d" rx="56" ry="22"/><rect x="%d" y="%d" width="112" height="20"/>' % (
            100, 170 - i * 30, 44, 170 - i * 30 - 10), YELLOW, "cpl%d" % i)
    return 200, 210, body


def butterfly(colour=PINK):
    body = outlined('<ellipse cx="60" cy="70" rx="54" ry="46"/><ellipse cx="160" cy="70" rx="54" ry="46"/>'
                    '<ellipse cx="70" cy="140" rx="40" ry="32"/><ellipse cx="150" cy="140" rx="40" ry="32"/>', colour)
    body += '<circle cx="60" cy="70" r="18" fill="%s"/><circle cx="160" cy="70" r="18" fill="%s"/>' % (YELLOW, YELLOW)
    body += outlined('<rect x="100" y="40" width="20" height="130" rx="10"/>', INK, 3)
    body += line("M104 44 L86 14 M116 44 L134 14", 5)
    return 220, 180, body


def starfish(colour=ORANGE):
    body = shaded('<polygon points="%s"/>' % star_points(110, 116, 100, 44), colour, "sf%s" % colour[1:])
    body += '<circle cx="96" cy="100" r="8" fill="%s"/><circle cx="124" cy="100" r="8" fill="%s"/>' % (INK, INK)
    body += line("M96 128 q14 12 28 0", 5)
    return 220, 220, body


def bat_animal():
    wing = "M120 80 Q80 20 10 40 Q40 60 30 90 Q60 80 70 110 Q90 90 120 110 Z"
    body = outlined('<path d="%s"/><path d="%s" transform="translate(240 0) scale(-1 1)"/>' % (wing, wing), mix(INK, BLUE, 0.35))
    body += outlined('<ellipse cx="120" cy="96" rx="36" ry="44"/><path d="M92 64 L96 30 L112 56 Z M148 64 L144 30 L128 56 Z"/>', mix(INK, BLUE, 0.35))
    body += '<circle cx="106" cy="90" r="8" fill="%s"/><circle cx="134" cy="90" r="8" fill="%s"/>' % (YELLOW, YELLOW)
    return 240, 150, body


def spider():
    body = ""
    for i, a in enumerate((-60, -30, 0, 30)):
        for side in (-1, 1):
            body += line("M110 100 l%g %g l%g %g" % (side * 60, a, side * 30, 40), 7)
    body += line("M110 0 V70", 4, DISABLED)
    body += shaded('<circle cx="110" cy="100" r="44"/>', mix(INK, WHITE, 0.15), "spb")
    body += '<circle cx="96" cy="92" r="10" fill="#FFFFFF"/><circle cx="124" cy="92" r="10" fill="#FFFFFF"/>'
    body += '<circle cx="98" cy="94" r="5" fill="%s"/><circle cx="126" cy="94" r="5" fill="%s"/>' % (INK, INK)
    return 220, 200, body


def treasure_map():
    body = shaded('<path d="M20 30 L100 14 L180 30 L260 14 V180 L180 196 L100 180 L20 196 Z"/>', mix(PAPER, YELLOW, 0.3), "tm")
    body += line("M50 160 Q90 80 150 120 T220 60", 6, RED).replace('stroke-linecap="round"', 'stroke-dasharray="14 12"')
    body += line("M200 40 l36 36 M236 40 l-36 36", 10, RED)
    return 280, 210, body


def footprints():
    body = ""
    for i in range(4):
        x, y = 40 + i * 60, 150 - i * 34 + (i % 2) * 30
        body += '<ellipse cx="%d" cy="%d" rx="14" ry="22" fill="%s" opacity="0.7"/>' % (x, y, mix(BLUE, INK, 0.3))
        body += '<ellipse cx="%d" cy="%d" rx="8" ry="10" fill="%s" opacity="0.7"/>' % (x + 14, y - 26, mix(BLUE, INK, 0.3))
    return 280, 200, body


def woof(text="WOOF!"):
    """A speech bubble with a bark in it; a longer bark is written smaller to fit."""
    body = outlined('<path d="M20 30 Q20 10 40 10 H240 Q260 10 260 30 V120 Q260 140 240 140 H110 L60 190 L70 140 H40 Q20 140 20 120 Z"/>', WHITE)
    step = min(42.0, 210.0 / len(text))
    s = 0.7 * step / 42
    rise, drop = accent_room(text)
    y = 36 + (70 - 100 * s) / 2 + (rise - drop) * s / 2
    style = 'fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"' % INK
    for i, ch in enumerate(text):
        body += letter(ch, 40 + i * step, y, s, style)
    return 280, 200, body


def pan(egg=False):
    body = shaded('<ellipse cx="140" cy="110" rx="130" ry="60"/>', mix(INK, WHITE, 0.25), "pn")
    body += '<ellipse cx="140" cy="100" rx="104" ry="42" fill="%s"/>' % mix(INK, WHITE, 0.1)
    return 280, 190, body


def fried_egg():
    body = outlined('<path d="M30 90 Q10 40 70 30 Q110 0 150 30 Q210 30 200 90 Q200 140 120 140 Q40 150 30 90 Z"/>', WHITE)
    body += shaded('<circle cx="110" cy="82" r="34"/>', YELLOW, "fe")
    return 230, 160, body


def clock_ringing():
    from props import clock
    w, h, body = clock()
    body = '<g transform="translate(30 30)">%s</g>' % body
    body += line("M30 90 l-24 -10 M24 140 H0 M330 90 l24 -10 M336 140 H360", 8)
    body += outlined('<circle cx="90" cy="40" r="34"/><circle cx="270" cy="40" r="34"/>', YELLOW, 5)
    return 360, 360, body


def sun_plain(size=360):
    """The sun without its face (the restore level's patch is cut from it)."""
    c, r = size / 2, size * 0.3
    return size, size, shaded('<circle cx="%g" cy="%g" r="%g"/>' % (c, c, r), YELLOW, "sunp")


def rainbow_grey():
    w, h, body = rainbow()
    for c in (RED, ORANGE, YELLOW, GREEN, BLUE):
        body = body.replace('stroke="%s"' % c, 'stroke="%s"' % mix(DISABLED, WHITE, 0.3 if c in (YELLOW, GREEN) else 0))
    return w, h, body


def frame_upside():
    from props import frame
    w, h, body = frame()
    return w, h, '<g transform="rotate(180 %g %g)">%s</g>' % (w / 2, h / 2, body.replace('id="f"', 'id="fu"').replace("url(#f)", "url(#fu)").replace('id="fc"', 'id="fcu"').replace("url(#fc)", "url(#fcu)"))


def door(open_=False):
    if open_:
        body = '<rect x="10" y="10" width="230" height="500" rx="14" fill="%s" stroke="%s" stroke-width="%d"/>' % (SKY_TOP, INK, OUTLINE)
        body += '<path d="M10 380 Q120 340 240 380 V510 H10 Z" fill="%s"/>' % GRASS
        body += outlined('<path d="M10 10 L70 40 V540 L10 510 Z"/>', shade(WOOD, 0.1))
        return 250, 560, body
    body = outlined('<rect x="10" y="10" width="230" height="500" rx="14"/>', shade(WOOD, 0.1))
    body += '<rect x="50" y="50" width="150" height="180" rx="10" fill="none" stroke="%s" stroke-width="5"/>' % shade(WOOD, 0.4)
    body += '<circle cx="206" cy="270" r="14" fill="%s" stroke="%s" stroke-width="4"/>' % (YELLOW, INK)
    body += '<rect x="196" y="292" width="20" height="36" rx="6" fill="%s"/>' % INK
    return 250, 560, body


def matches():
    body = shaded('<rect x="20" y="40" width="200" height="110" rx="10"/>', RED, "mb")
    body += '<rect x="40" y="60" width="160" height="70" rx="8" fill="%s"/>' % YELLOW
    for x in (80, 120, 160):
        body += line("M%d 40 V6" % x, 8, WOOD) + '<circle cx="%d" cy="8" r="9" fill="%s"/>' % (x, RED)
    return 240, 170, body


def remote():
    body = shaded('<rect x="40" y="10" width="100" height="260" rx="30"/>', mix(INK, WHITE, 0.25), "rm")
    body += '<circle cx="90" cy="60" r="20" fill="%s" stroke="%s" stroke-width="4"/>' % (RED, INK)
    for y in (120, 170, 220):
        body += '<circle cx="70" cy="%d" r="12" fill="%s"/><circle cx="110" cy="%d" r="12" fill="%s"/>' % (y, WHITE, y, WHITE)
    return 180, 280, body


def tv_cartoon():
    inner = '<rect x="50" y="50" width="360" height="240" rx="12" fill="%s"/>' % SKY_TOP
    inner += '<path d="M50 240 Q200 200 410 240 V290 H50 Z" fill="%s"/>' % GRASS
    inner += '<g transform="translate(150 70) scale(0.6)">%s</g>' % rabbit_body()
    return tv(inner)


def rabbit_body():
    from props import rabbit
    return rabbit()[2].replace('id="re"', 'id="re2"').replace("url(#re)", "url(#re2)").replace('id="rb"', 'id="rb2"').replace("url(#rb)", "url(#rb2)")


def ice_cream():
    body = outlined('<path d="M50 120 L100 300 L150 120 Z"/>', WOOD, 5)
    body += shaded('<circle cx="100" cy="90" r="60"/><circle cx="70" cy="120" r="36"/><circle cx="130" cy="120" r="36"/>', PINK, "ic")
    body += outlined('<circle cx="100" cy="30" r="16"/>', RED, 4)
    return 200, 310, body


def dream_cloud(w, h):
    """A sleeper's thought bubble."""
    w, h, body = cover_cloud(w, h * 0.8)
    h = int(h / 0.8)
    body += outlined('<circle cx="%g" cy="%g" r="18"/><circle cx="%g" cy="%g" r="11"/>' % (w * 0.3, h * 0.86, w * 0.2, h * 0.95), WHITE, 4)
    return w, h, body


CHALK_WIDTH = 660  # the widest chalk word the blackboard holds
CHALK_STYLE = 'fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"'


def chalk_layout(text, gap):
    """Where the letters of a chalk word go: the first letter's slot, the slots across, the
    scale, and the picture's height and the letters' top. A word with a gap is laid out round
    it, the gap in the middle slot, so that the patch over the gap sits at the picture's middle
    whatever the word's length."""
    n = len(text)
    if gap is None:
        first, slots = 0, n
    else:
        side = max(gap, n - 1 - gap)
        first, slots = side - gap, 2 * side + 1
    k = min(1.0, (CHALK_WIDTH - 40) / (slots * 140.0))
    s = 1.4 * k
    rise, drop = accent_room(text)
    return first, slots, k, s, int(round(40 + 100 * s + (rise + drop) * s)), 20 + rise * s


def chalk_word(text, gap=None):
    """Chalk letters on the blackboard; `gap` is a letter left out."""
    first, slots, k, s, h, top = chalk_layout(text, gap)
    body = ""
    for i, ch in enumerate(text):
        if i == gap:
            continue
        body += letter(ch, 20 + (first + i) * 140 * k, top, s, CHALK_STYLE)
    return int(round(40 + slots * 140 * k)), h, body


def chalk_letter(ch):
    return chalk_word(ch)


def chalk_gap_letter(text, gap):
    """The letter left out of a chalk word, alone, at the word's size and height: laid over
    the word's middle it completes it."""
    _, _, k, s, h, top = chalk_layout(text, gap)
    return int(round(40 + 140 * k)), h, letter(text[gap], 20, top, s, CHALK_STYLE)


def cat_food():
    w, h, body = dog_bowl(True)
    return w, h, body.replace(BROWN, ORANGE)


def cap_on_kid():
    """A kid wearing a big cap (the cover) - the cap alone."""
    body = shaded('<path d="M40 150 Q40 30 160 30 Q280 30 280 150 Z"/>', RED, "cpk")
    body += outlined('<path d="M240 140 H330 Q340 160 320 170 H240 Z"/>', RED, 5)
    return 340, 190, body


def rock(w=300, h=220):
    d = blob_path(w / 2, h / 2, min(w, h * 1.3) * 0.46, 9, 0.1, 13)
    body = shaded('<path d="%s"/>' % d, mix(DISABLED, INK, 0.2), "rk%d" % w)
    return w, h, body + highlight(w * 0.35, h * 0.3, w * 0.1, h * 0.05, 0.35)


def cream_blob(w, h):
    return cover_blob(w, h, WHITE, 12, 0.15)


def lily_pad(w=320, h=200):
    body = shaded('<path d="M%g %g L%g 14 A%g %g 0 1 0 %g 20 Z"/>' % (w / 2, h / 2, w * 0.62, w / 2 - 14, h / 2 - 14, w * 0.72), GREEN, "lp%d" % w)
    return w, h, body


def teapot_hot():
    body = shaded('<ellipse cx="150" cy="160" rx="110" ry="90"/>', BLUE, "tp")
    body += stroke_outlined("M250 130 q50 0 40 60", BLUE, 18) + outlined('<path d="M50 150 L0 90 L14 80 L60 120 Z"/>', BLUE, 4)
    body += outlined('<ellipse cx="150" cy="76" rx="50" ry="16"/><circle cx="150" cy="56" r="14"/>', BLUE, 4)
    return 300, 260, body


def exclaim():
    return 100, 220, outlined('<rect x="30" y="10" width="40" height="140" rx="20"/><circle cx="50" cy="190" r="22"/>', RED)


def paw_print(colour=INK):
    body = '<ellipse cx="100" cy="120" rx="44" ry="36" fill="%s"/>' % colour
    for x, y in ((46, 70), (80, 40), (120, 40), (154, 70)):
        body += '<ellipse cx="%d" cy="%d" rx="18" ry="22" fill="%s"/>' % (x, y, colour)
    return 200, 170, body


def face_wink():
    w, h, body = face()
    body = body.replace('<circle cx="205" cy="170" r="14" fill="%s"/>' % INK, "")
    body += line("M190 172 q15 -12 30 0", 7)
    return w, h, body


def giraffe_body():
    spots = mix(WOOD, INK, 0.2)
    shapes = ('<rect x="150" y="0" width="90" height="560" rx="40"/><ellipse cx="200" cy="580" rx="170" ry="90"/>'
              '<rect x="50" y="600" width="40" height="200" rx="16"/><rect x="120" y="620" width="40" height="180" rx="16"/>'
              '<rect x="250" y="620" width="40" height="180" rx="16"/><rect x="310" y="600" width="40" height="200" rx="16"/>')
    body = shaded(shapes, YELLOW, "gi")
    for x, y in ((180, 80), (206, 200), (176, 320), (210, 440), (120, 560), (260, 560), (190, 610)):
        body += '<circle cx="%d" cy="%d" r="18" fill="%s"/>' % (x, y, spots)
    return 400, 800, body


def giraffe_head():
    body = shaded('<ellipse cx="120" cy="110" rx="90" ry="60"/><rect x="80" y="120" width="90" height="80"/>', YELLOW, "gh")
    body += outlined('<rect x="70" y="14" width="16" height="50" rx="8"/><rect x="150" y="14" width="16" height="50" rx="8"/>', WOOD, 4)
    body += '<circle cx="90" cy="100" r="10" fill="%s"/><circle cx="150" cy="100" r="10" fill="%s"/>' % (INK, INK)
    body += line("M100 140 q20 12 40 0", 5)
    return 240, 200, body


def pearl():
    return 130, 130, shaded('<circle cx="65" cy="65" r="50"/>', mix(PINK, WHITE, 0.7), "prl") + highlight(48, 46, 14, 8, 0.8)


def ship():
    body = shaded('<path d="M10 120 H270 L230 180 H50 Z"/>', RED, "shp")
    body += outlined('<rect x="70" y="70" width="140" height="50"/>', WHITE, 5)
    body += outlined('<rect x="150" y="20" width="34" height="56"/>', YELLOW, 5)
    return 280, 190, body


def seaweed():
    return 200, 300, stroke_outlined("M60 290 q-40 -60 0 -130 q40 -60 0 -140", GREEN, 22) + stroke_outlined("M140 290 q40 -60 0 -110 q-30 -50 0 -100", mix(GREEN, BLUE, 0.3), 18)


def fly_big():
    body = outlined('<ellipse cx="110" cy="80" rx="80" ry="50" transform="rotate(-20 110 80)"/><ellipse cx="250" cy="80" rx="80" ry="50" transform="rotate(20 250 80)"/>',
                    mix(SKY_BOTTOM, WHITE, 0.4))
    body += shaded('<ellipse cx="180" cy="160" rx="60" ry="90"/>', mix(INK, BLUE, 0.3), "fly")
    body += '<circle cx="156" cy="100" r="18" fill="%s"/><circle cx="204" cy="100" r="18" fill="%s"/>' % (RED, RED)
    return 360, 260, body


def tower_top():
    body = shaded('<rect x="40" y="120" width="160" height="220"/>', mix(BLUE, PAPER, 0.3), "tw")
    body += line("M120 120 V10", 8) + '<circle cx="120" cy="12" r="10" fill="%s"/>' % RED
    for y in (150, 230):
        body += '<rect x="70" y="%d" width="40" height="50" rx="6" fill="%s" stroke="%s" stroke-width="4"/><rect x="130" y="%d" width="40" height="50" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (y, SKY_BOTTOM, INK, y, SKY_BOTTOM, INK)
    return 240, 340, body


def magnifier():
    body = stroke_outlined("M250 250 L340 340", WOOD, 30)
    body += '<circle cx="160" cy="160" r="130" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="30"/>' % (WHITE, INK)
    body += '<circle cx="160" cy="160" r="130" fill="none" stroke="%s" stroke-width="18"/>' % mix(DISABLED, WHITE, 0.2)
    return 370, 370, body


def ant():
    body = ""
    for side in (-1, 1):
        for dy in (-20, 0, 20):
            body += line("M110 %d l%d %d" % (100 + dy, side * 70, dy * 2 + 20), 7)
    body += outlined('<circle cx="50" cy="90" r="34"/><circle cx="110" cy="100" r="30"/><ellipse cx="170" cy="110" rx="44" ry="36"/>', mix(INK, RED, 0.3))
    body += '<circle cx="40" cy="80" r="8" fill="#FFFFFF"/>' + line("M40 60 L20 20 M56 58 L70 16", 5)
    return 220, 180, body


def owl():
    body = shaded('<ellipse cx="110" cy="140" rx="90" ry="110"/><path d="M30 60 L40 10 L80 40 Z M190 60 L180 10 L140 40 Z"/>', BROWN, "ow")
    for x in (75, 145):
        body += '<circle cx="%d" cy="110" r="30" fill="%s" stroke="%s" stroke-width="5"/><circle cx="%d" cy="110" r="13" fill="%s"/>' % (x, WHITE, INK, x, INK)
    body += outlined('<path d="M100 140 L120 140 L110 162 Z"/>', YELLOW, 3)
    return 220, 260, body


def whale_eye():
    """A whale so big only a piece of its head fits in the picture."""
    body = shaded('<path d="M20 360 Q20 40 480 20 V360 Z"/>', mix(BLUE, INK, 0.2), "wh")
    body += '<circle cx="300" cy="180" r="30" fill="%s"/><circle cx="308" cy="172" r="10" fill="#FFFFFF"/>' % INK
    body += line("M180 300 Q320 330 470 290", 8)
    return 500, 380, body


def seal():
    body = shaded('<path d="M40 200 Q30 100 120 70 Q170 60 180 110 Q200 190 300 190 Q330 200 300 220 H60 Q40 220 40 200 Z"/>', mix(DISABLED, INK, 0.15), "sl")
    body += '<circle cx="130" cy="100" r="9" fill="%s"/><ellipse cx="168" cy="118" rx="10" ry="7" fill="%s"/>' % (INK, INK)
    body += line("M150 126 l30 6 M150 134 l30 14", 3)
    return 320, 240, body


def bubbles():
    body = ""
    for x, y, r in ((40, 160, 22), (90, 100, 16), (60, 40, 12), (120, 150, 10)):
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.4" stroke="%s" stroke-width="5"/>' % (x, y, r, WHITE, WHITE)
    return 160, 200, body


def sticker_q():
    glyph = '<path d="M110 70 Q110 30 150 30 Q190 30 190 70 Q190 100 150 110 V140 M150 170 V172" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % INK
    return sticker(glyph, 300, 220)


def smudge(w, h):
    """A greasy smear on the screen's glass: a wiped patch, the finger's strokes in it."""
    body = '<path d="%s" fill="%s"/>' % (blob_path(w / 2, h / 2, min(w, h * 1.25) * 0.47, 10, 0.08, 31), mix(WOOD, DISABLED, 0.55))
    body += '<g fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" opacity="0.8">' % mix(WOOD, INK, 0.25)
    for i, k in enumerate((0.3, 0.45, 0.6, 0.75)):
        body += '<path d="M%g %g Q%g %g %g %g"/>' % (w * 0.18, h * (k - 0.05), w * 0.5, h * (k - 0.2), w * 0.82, h * (k + 0.02 * i))
    body += '</g>' + highlight(w * 0.3, h * 0.25, w * 0.1, h * 0.04, 0.35)
    return w, h, body


def sticky_note(w, h, colour=YELLOW):
    """A paper note stuck on something, a corner curling up and a scribble on it."""
    d = "M14 14 H%g V%g L%g %g H14 Z" % (w - 14, h - 60, w - 60, h - 14)
    body = shaded('<path d="%s"/>' % d, colour, "sn%d" % w)
    body += outlined('<path d="M%g %g L%g %g L%g %g Z"/>' % (w - 14, h - 60, w - 60, h - 14, w - 66, h - 66), shade(colour, 0.3), 4)
    for i in range(3):
        y = 50 + i * (h - 120) / 2.5
        body += line("M40 %g q%g -14 %g 0 t%g 0" % (y, (w - 120) / 4, (w - 120) / 2, (w - 120) / 2), 6, mix(BLUE, INK, 0.3))
    return w, h, body


def poster(w, h, colour=BLUE):
    """A paper poster taped to the wall: a sun over a hill."""
    body = shaded('<rect x="18" y="22" width="%d" height="%d" rx="6"/>' % (w - 36, h - 40), PAPER, "po%d" % w)
    body += outlined('<path d="M40 %g Q%g %g %g %g V%g H40 Z"/>' % (h - 50, w * 0.45, h * 0.45, w - 40, h - 60, h - 40), GREEN, 4)
    body += outlined('<circle cx="%g" cy="%g" r="%g"/>' % (w * 0.66, h * 0.36, min(w, h) * 0.13), YELLOW, 4)
    body += '<rect x="40" y="40" width="%d" height="16" rx="8" fill="%s"/>' % (w * 0.4, mix(colour, WHITE, 0.3))
    for x in (18, w - 18):
        body += '<rect x="%g" y="6" width="44" height="26" fill="%s" opacity="0.85" transform="rotate(%d %g 19)"/>' % (
            x - 22, mix(YELLOW, WHITE, 0.6), -20 if x < w / 2 else 20, x)
    return w, h, body


def board_duster(w, h):
    """A blackboard duster lying on the board: a wooden back over a grey felt pad."""
    body = shaded('<rect x="14" y="%g" width="%d" height="%g" rx="14"/>' % (h * 0.45, w - 28, h * 0.55 - 14), mix(DISABLED, INK, 0.15), "bdf%d" % w)
    body += shaded('<rect x="24" y="14" width="%d" height="%g" rx="24"/>' % (w - 48, h * 0.45), WOOD, "bdw%d" % w)
    body += line("M50 %g H%g" % (h * 0.3, w - 50), 5, shade(WOOD, 0.3))
    body += '<g fill="#FFFFFF" opacity="0.7">%s</g>' % "".join(
        '<circle cx="%g" cy="%g" r="6"/>' % (w * k, h * 0.78) for k in (0.25, 0.42, 0.6, 0.76))
    return w, h, body


def cover_seaweed(w, h):
    """A clump of seaweed on a rock: a dense tangle of fronds something can hide in."""
    body = shaded('<path d="%s"/>' % blob_path(w / 2, h * 0.8, w * 0.42, 9, 0.1, 21), mix(DISABLED, INK, 0.2), "swr%d" % w)
    fronds = ""
    for i, k in enumerate((0.16, 0.3, 0.44, 0.58, 0.72, 0.86)):
        x, top, bend = w * k, 24 + (i % 3) * 18, 40 if i % 2 else -40
        fronds += '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z"/>' % (
            x - 40, h * 0.85, x - 40 + bend, h * 0.55, x, h * 0.4, x - bend, h * 0.22, x, top,
            x + 40 + bend * 0.5, h * 0.5, x + 40, h * 0.85)
    body += shaded(fronds, mix(GREEN, BLUE, 0.25), "swf%d" % w)
    return w, h, body


def mist(w, h):
    return cover_haze(w, h, WHITE, 17, False)


def candle_out():
    return candle(False)


def scaled(made, k):
    """A picture drawn k times its size."""
    w, h, body, *defs = made
    inner = '<g transform="scale(%g)">%s</g>' % (k, body)
    return (int(w * k), int(h * k), inner, defs[0]) if defs else (int(w * k), int(h * k), inner)


def cat(awake):
    from props import cat as props_cat
    return props_cat(awake)


def bat_stick():
    body = outlined('<path d="M20 70 L240 30 Q290 24 292 50 Q290 76 240 74 L24 96 Q8 84 20 70 Z"/>', WOOD)
    body += line("M40 74 L60 70", 10, shade(WOOD, 0.3))
    return 310, 120, body


def wall_hook():
    """A wooden board screwed to the wall with a peg at the middle of its bottom edge, 140 x 60:
    what a towel hangs on (the key's hook comes out from under it)."""
    body = shaded('<rect x="10" y="8" width="120" height="44" rx="14"/>', WOOD, "whk")
    body += '<circle cx="32" cy="28" r="6" fill="%s"/><circle cx="108" cy="28" r="6" fill="%s"/>' % (INK, INK)
    body += outlined('<circle cx="70" cy="40" r="11"/>', shade(WOOD, 0.3), 5)
    return 140, 60, body


def towel_on_hook(w, h, colour=RED):
    """A towel hanging from a wall hook (the hook's board at the top middle, 18 px down; the
    towel, h - 40 tall, from 40 px down): the hook is part of what is rubbed away, so a picture
    beneath draws the same hook at the same place."""
    _, _, board = wall_hook()
    _, _, cloth = towel(w, h - 40, colour)
    return w, h, ('<g transform="translate(%g 18)">%s</g><g transform="translate(0 40)">%s</g>'
                  % (w / 2 - 70, board, cloth))


def key_on_hook():
    """A key hanging by its ring from a hook, ring up and teeth down, 220 x 340: the hook starts
    at the top middle (28 px down, under a wall hook's peg) and passes through the ring."""
    from props import key
    _, _, body = key()
    # Turned a quarter about the ring, so the ring (key 64, 60) sits at (110, 125).
    body = '<g transform="translate(170 61) rotate(90)">%s</g>' % body
    return 220, 340, body + line("M110 28 V116 q0 12 -12 10", 10)


def backdrop(name):
    import props
    return props.backdrops()["backdrops/" + name]


BOARD_GREEN = mix(GREEN, INK, 0.55)  # the classroom's blackboard


def chalk_sum():
    """"2 + 2 =" in chalk; the answer is a patch of its own."""
    body = glyphs("2", 110, "#FFFFFF", 30, 30, 10) + glyphs("2", 110, "#FFFFFF", 250, 30, 10)
    body += line("M150 85 H220 M185 50 V120", 10, "#FFFFFF") + line("M370 70 H440 M370 100 H440", 10, "#FFFFFF")
    return 470, 170, body


def chalk_digit(text):
    body = '<rect x="0" y="0" width="150" height="150" fill="%s"/>' % BOARD_GREEN
    return 150, 150, body + glyphs(text, 110, "#FFFFFF", 42, 20, 10)


def layered(*made):
    """Pictures of one size laid one over the other (a patch of backdrop with a thing on it)."""
    w, h = made[0][0], made[0][1]
    return w, h, "".join(m[2] for m in made), "".join(m[3] for m in made if len(m) > 3)
