#!/usr/bin/env python3
"""Writes the interface kit's SVG sources under content/art/ (buttons, icons, panels, badges,
the wheel, markers, brushes, backgrounds).

The kit is parametric (one button shape in four colours and three states, one icon set on
several faces), so its SVGs are written by this script rather than by hand: change the
geometry or the palette here and run `tools/art/kit.py`; the build renders what changed.
Pictures drawn by hand (level art) do not go through this script.

Every size is in pixels at the 1080 x 1920 reference (docs/art.md).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from style import *  # noqa: E402,F401,F403  (the palette and the shape helpers)

written = []


def write(relative, text):
    write_svg(os.path.join(ART, relative), text)
    written.append(relative)


# ---------------------------------------------------------------------------------------------
# Icons, in a 100 x 100 box. `main` is the icon's own colour; on buttons most icons are white.

def icon_hint(main=YELLOW):
    body = outlined('<circle cx="50" cy="40" r="27"/><rect x="37" y="56" width="26" height="18" rx="5"/>', main)
    body += outlined('<rect x="35" y="70" width="30" height="14" rx="6"/>', DISABLED)
    body += '<path d="M41 77 H59" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % shade(DISABLED, 0.3)
    body += outlined('<rect x="43" y="84" width="14" height="6" rx="3"/>', INK)
    body += highlight(40, 31, 9, 6)
    return body


def icon_next(main=WHITE):
    return outlined('<path d="M16 38 H50 V18 L86 50 L50 82 V62 H16 Z"/>', main)


def icon_home(main=WHITE):
    body = outlined('<path d="M50 12 L90 48 H78 V86 H22 V48 H10 Z"/>', main)
    body += '<rect x="41" y="60" width="18" height="26" rx="6" fill="%s"/>' % INK
    return body


def icon_eraser(main=PINK, sleeve=BLUE):
    shapes = ('<g transform="rotate(-35 50 50)">'
              '<rect x="14" y="33" width="72" height="34" rx="9"/></g>')
    body = outlined(shapes, main)
    body += ('<g transform="rotate(-35 50 50)"><path d="M52 33 H77 A9 9 0 0 1 86 42 V58 A9 9 0 0 1 77 67 '
             'H52 Z" fill="%s"/><path d="M52 33 V67" stroke="%s" stroke-width="5"/></g>' % (sleeve, INK))
    body += '<g transform="rotate(-35 50 50)"><rect x="20" y="38" width="24" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/></g>'
    return body


def gear_path(cx, cy, outer, inner, teeth=8):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.22, inner), (-0.13, outer), (0.13, outer), (0.22, inner)):
            pts.append("%.2f,%.2f" % (cx + r * math.cos(a + da * step * 2.2),
                                      cy + r * math.sin(a + da * step * 2.2)))
    return "M" + " L".join(pts) + " Z"


def icon_settings(main=WHITE, hole=INK):
    body = outlined('<path d="%s"/>' % gear_path(50, 50, 42, 31), main)
    body += '<circle cx="50" cy="50" r="13" fill="%s" stroke="%s" stroke-width="%d"/>' % (hole, INK, OUTLINE)
    return body


def icon_close(main=WHITE):
    return outlined('<polygon points="%s"/>' % cross_points(50, 50, 38, 11), main)


def speaker(main):
    return outlined('<path d="M12 38 H30 L52 18 V82 L30 62 H12 Z"/>', main)


def icon_sound_on(main=WHITE):
    body = speaker(main)
    body += stroke_outlined("M64 38 Q71 50 64 62", main, 7)
    body += stroke_outlined("M74 26 Q88 50 74 74", main, 7)
    return body


def off_slash():
    return outlined('<polygon points="%s"/>' % cross_points(74, 50, 18, 6), RED)


def icon_sound_off(main=WHITE):
    return speaker(main) + off_slash()


def note(main):
    shapes = ('<ellipse cx="30" cy="74" rx="15" ry="12" transform="rotate(-20 30 74)"/>'
              '<ellipse cx="72" cy="66" rx="15" ry="12" transform="rotate(-20 72 66)"/>'
              '<rect x="37" y="22" width="9" height="52"/><rect x="79" y="14" width="9" height="52"/>'
              '<path d="M37 22 L88 12 V28 L37 38 Z"/>')
    return outlined(shapes, main)


def icon_music_on(main=WHITE):
    return note(main)


def icon_music_off(main=WHITE):
    return note(main) + outlined('<polygon points="%s"/>' % cross_points(76, 76, 17, 6), RED)


def icon_shop(main=WHITE, band=RED):
    body = stroke_outlined("M35 40 V30 A15 15 0 0 1 65 30 V40", main, 8)
    body += outlined('<path d="M18 38 H82 L87 88 H13 Z"/>', main)
    body += '<path d="M16 52 H84" stroke="%s" stroke-width="8"/>' % band
    return body


def wheel_slices(cx, cy, r, colours, stroke=OUTLINE):
    out = []
    n = len(colours)
    for i, c in enumerate(colours):
        a0 = math.radians(-90 + (i - 0.5) * 360.0 / n)
        a1 = math.radians(-90 + (i + 0.5) * 360.0 / n)
        out.append('<path d="M%.2f %.2f L%.2f %.2f A%g %g 0 0 1 %.2f %.2f Z" fill="%s" '
                   'stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' %
                   (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), r, r,
                    cx + r * math.cos(a1), cy + r * math.sin(a1), c, INK, stroke))
    return "".join(out)


WHEEL_COLOURS = [YELLOW, BLUE, RED, GREEN, mix(YELLOW, RED, 0.45), mix(BLUE, RED, 0.4)]


def icon_wheel(main=None):
    body = '<circle cx="50" cy="50" r="40" fill="%s" stroke="%s" stroke-width="%d"/>' % (INK, INK, OUTLINE * 2)
    body += wheel_slices(50, 50, 40, WHEEL_COLOURS, 4)
    body += '<circle cx="50" cy="50" r="10" fill="%s" stroke="%s" stroke-width="5"/>' % (WHITE, INK)
    body += outlined('<path d="M42 4 H58 L50 18 Z"/>', RED)
    return body


def icon_watch(main=RED):
    body = outlined('<rect x="10" y="22" width="80" height="58" rx="16"/>', main)
    body += outlined('<path d="M42 38 L64 51 L42 64 Z"/>', WHITE, 3)
    return body


def icon_padlock(main=YELLOW):
    body = stroke_outlined("M32 46 V32 A18 18 0 0 1 68 32 V46", DISABLED, 10)
    body += outlined('<rect x="20" y="44" width="60" height="46" rx="12"/>', main)
    body += '<rect x="20" y="76" width="60" height="14" rx="0" fill="%s" opacity="0.0"/>' % shade(main)
    body += '<circle cx="50" cy="62" r="7" fill="%s"/><rect x="46" y="62" width="8" height="15" rx="4" fill="%s"/>' % (INK, INK)
    body += highlight(33, 53, 7, 4)
    return body


def icon_tick(main=GREEN):
    return stroke_outlined("M18 52 L41 74 L83 28", main, 16)


def icon_coin(main=YELLOW):
    body = '<circle cx="50" cy="50" r="40" fill="%s" stroke="%s" stroke-width="%d"/>' % (shade(main, 0.2), INK, OUTLINE)
    body += '<circle cx="47" cy="47" r="34" fill="%s"/>' % main
    body += '<circle cx="50" cy="50" r="25" fill="none" stroke="%s" stroke-width="5"/>' % shade(main, 0.22)
    body += '<rect x="44" y="33" width="12" height="34" rx="6" fill="%s"/>' % shade(main, 0.22)
    body += highlight(34, 32, 9, 5, 0.7)
    return body


def icon_star(main=YELLOW):
    return outlined('<polygon points="%s"/>' % star_points(50, 53, 42, 20), main) + highlight(40, 38, 6, 4)


def icon_play(main=WHITE):
    return outlined('<path d="M30 16 L82 50 L30 84 Z"/>', main)


def icon_retry(main=WHITE):
    # Most of a circle, clockwise from the lower right to the upper right, and an arrowhead
    # at its end pointing the way it turns.
    cx, cy, r = 50, 52, 28
    a0, a1 = math.radians(40), math.radians(300)
    start = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    end = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    body = stroke_outlined("M%.2f %.2f A%d %d 0 1 1 %.2f %.2f" % (start + (r, r) + end), main, 12)
    t = (-math.sin(a1), math.cos(a1))   # the direction of travel at the end
    n = (math.cos(a1), math.sin(a1))    # outwards
    tip = (end[0] + 16 * t[0], end[1] + 16 * t[1])
    b1 = (end[0] + 15 * n[0] - 4 * t[0], end[1] + 15 * n[1] - 4 * t[1])
    b2 = (end[0] - 15 * n[0] - 4 * t[0], end[1] - 15 * n[1] - 4 * t[1])
    body += outlined('<path d="M%.2f %.2f L%.2f %.2f L%.2f %.2f Z"/>' % (tip + b1 + b2), main)
    return body


def bell(main):
    body = outlined('<path d="M50 12 C28 12 24 34 24 48 C24 62 18 68 12 74 H88 C82 68 76 62 76 48 '
                    'C76 34 72 12 50 12 Z"/><circle cx="50" cy="82" r="9"/>', main)
    return body


def icon_notifications_on(main=WHITE):
    return bell(main) + stroke_outlined("M82 20 Q90 30 90 42", main, 6)


def icon_notifications_off(main=WHITE):
    return bell(main) + off_slash()


def icon_privacy(main=WHITE):
    body = outlined('<path d="M50 10 L84 22 V48 C84 70 68 84 50 92 C32 84 16 70 16 48 V22 Z"/>', main)
    body += stroke_outlined("M34 50 L46 62 L68 38", GREEN, 8)
    return body


def icon_no_internet(main=WHITE):
    body = ""
    for r in (40, 27, 14):
        body += stroke_outlined("M%g %g A%g %g 0 0 1 %g %g" % (50 - r, 70 - r * 0.55, r, r, 50 + r, 70 - r * 0.55), main, 8)
    body += outlined('<circle cx="50" cy="76" r="7"/>', main)
    return body + off_slash()


ICONS = {
    "hint": icon_hint, "next": icon_next, "home": icon_home, "eraser": icon_eraser,
    "settings": icon_settings, "close": icon_close, "sound_on": icon_sound_on,
    "sound_off": icon_sound_off, "music_on": icon_music_on, "music_off": icon_music_off,
    "shop": icon_shop, "wheel": icon_wheel, "watch": icon_watch, "padlock": icon_padlock,
    "tick": icon_tick, "coin": icon_coin, "star": icon_star, "play": icon_play,
    "retry": icon_retry, "notifications_on": icon_notifications_on,
    "notifications_off": icon_notifications_off, "privacy": icon_privacy,
    "no_internet": icon_no_internet,
}


def placed(icon_body, x, y, size):
    return '<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, y, size / 100.0, icon_body)


# ---------------------------------------------------------------------------------------------
# Buttons. Each state has the same canvas so a control swaps pictures without moving.

def face_shapes(kind, x, y, w, h):
    if kind == "round":
        return '<circle cx="%g" cy="%g" r="%g"/>' % (x + w / 2, y + h / 2, w / 2)
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g"/>' % (x, y, w, h, h * 0.4)


def button(kind, w, h, colour, state, content="", clip_id="f"):
    """A button of face size w x h (the lip below it). state: normal, pressed, disabled."""
    cw, ch = w + 2 * PAD, h + LIP + 2 * PAD
    face = colour if state != "disabled" else DISABLED
    dy = 0 if state == "normal" else PRESS
    x, y = PAD, PAD + dy
    body = ""
    if state == "normal":
        # One silhouette round the face and the lip below it, in the lip's colour.
        body += outlined(face_shapes(kind, x, y, w, h) + face_shapes(kind, x, y + LIP, w, h), lip(face))
    body += shaded(face_shapes(kind, x, y, w, h), face, clip_id, outline=state != "normal")
    if kind == "round":
        body += highlight(x + w * 0.30, y + h * 0.24, w * 0.11, h * 0.07, 0.5, -35)
    else:
        body += ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#FFFFFF" opacity="0.35"/>' %
                 (x + h * 0.28, y + 12, max(0, w * 0.32), 14, 7))
    if content:
        body += '<g transform="translate(%g %g)"%s>%s</g>' % (
            x, y, ' opacity="0.55"' if state == "disabled" else "", content)
    return svg(cw, ch, body)


ROUND = 150   # round button face (touch target with the lip: 160 tall)
WIDE_W, WIDE_H = 360, 140
RIBBON = (640, 150)                # a title ribbon's picture
RIBBON_BAND = (100, 14, 540, 104)  # its band, where the title goes: left, top, right, bottom


def write_buttons():
    for name, colour in ACCENTS.items():
        for state in ("normal", "pressed", "disabled"):
            write("ui/button_%s_%s.svg" % (name, state), button("wide", WIDE_W, WIDE_H, colour, state))
            write("ui/button_round_%s_%s.svg" % (name, state), button("round", ROUND, ROUND, colour, state))
    # Icon buttons: the icon on its face, in the three states.
    faces = {
        "hint": (BLUE, icon_hint()), "next": (GREEN, icon_next()), "home": (BLUE, icon_home()),
        "eraser": (YELLOW, icon_eraser()), "settings": (BLUE, icon_settings(hole=BLUE)),
        "close": (RED, icon_close()), "sound_on": (BLUE, icon_sound_on()),
        "sound_off": (BLUE, icon_sound_off()), "music_on": (BLUE, icon_music_on()),
        "music_off": (BLUE, icon_music_off()), "shop": (YELLOW, icon_shop()),
        "wheel": (YELLOW, icon_wheel()), "watch": (GREEN, icon_watch()),
        "play": (GREEN, icon_play()), "retry": (YELLOW, icon_retry()),
        "notifications_on": (BLUE, icon_notifications_on()),
        "notifications_off": (BLUE, icon_notifications_off()), "privacy": (GREEN, icon_privacy()),
    }
    for name, (colour, icon) in faces.items():
        inner = placed(icon, ROUND * 0.18, ROUND * 0.18, ROUND * 0.64)
        for state in ("normal", "pressed", "disabled"):
            write("ui/icon_button_%s_%s.svg" % (name, state), button("round", ROUND, ROUND, colour, state, inner))


def write_icons():
    for name, make in ICONS.items():
        write("icons/%s.svg" % name, svg(100 + 2 * PAD, 100 + 2 * PAD, placed(make(), PAD, PAD, 100)))
    # Small close button for popups (a round red face with the cross).
    write("icons/notification_dot.svg", svg(56, 56, '<circle cx="28" cy="28" r="22" fill="%s" stroke="%s" stroke-width="%d"/>%s' % (RED, INK, OUTLINE, highlight(21, 20, 6, 4, 0.6))))


# ---------------------------------------------------------------------------------------------
# Panels, ribbons, counters, cards.

def write_panels():
    # The paper card, 9-slice: 64 px borders, any size.
    w = h = 320
    body = outlined('<rect x="%d" y="%d" width="%d" height="%d" rx="48"/>' % (PAD, PAD, w - 2 * PAD, h - 2 * PAD - 10), shade(PAPER, 0.12))
    body += '<rect x="%d" y="%d" width="%d" height="%d" rx="44" fill="%s"/>' % (PAD + 2, PAD + 2, w - 2 * PAD - 4, h - 2 * PAD - 26, PAPER)
    write("ui/panel.svg", svg(w, h, body))
    # The board the level's picture sits on (a plain card the size of the picture area).
    w, h = 1000, 1160
    body = outlined('<rect x="%d" y="%d" width="%d" height="%d" rx="48"/>' % (PAD, PAD, w - 2 * PAD, h - 2 * PAD), WHITE)
    write("ui/board.svg", svg(w, h, body))
    # Title ribbons in each accent: a band with folded ends.
    for name, colour in ACCENTS.items():
        w, h = RIBBON
        left, top, right, bottom = RIBBON_BAND
        ends = ('<path d="M40 40 H140 V120 H40 L70 80 Z"/><path d="M600 40 H500 V120 H600 L570 80 Z"/>')
        body = outlined(ends, lip(colour))
        body += '<path d="M110 104 L140 120 V104 Z M530 104 L500 120 V104 Z" fill="%s"/>' % INK
        body += outlined('<rect x="%d" y="%d" width="%d" height="%d" rx="18"/>' % (
            left, top, right - left, bottom - top), colour)
        # The gloss keeps to the band's top left corner, above where a title's letters reach.
        body += '<rect x="%d" y="%d" width="90" height="10" rx="5" fill="#FFFFFF" opacity="0.35"/>' % (
            left + 22, top + 8)
        write("ui/ribbon_%s.svg" % name, svg(w, h, body))
    # Popup dim: ink at half strength, stretched over the screen.
    write("ui/popup_dim.svg", svg(8, 8, '<rect width="8" height="8" fill="%s" fill-opacity="0.5"/>' % INK))
    # A caption pill (9-slice across: 32 px ends) for a short white line on a control, such as
    # the extra spin's countdown, so that it never runs over the control's outline.
    w, h = 200, 64
    write("ui/caption_pill.svg", svg(w, h, outlined('<rect x="%d" y="%d" width="%d" height="%d" rx="%d"/>' % (
        PAD, PAD, w - 2 * PAD, h - 2 * PAD, (h - 2 * PAD) // 2), mix(INK, WHITE, 0.08))))
    # Coin counter: a pill (9-slice across) with the coin over its left end.
    w, h = 300, 110
    body = outlined('<rect x="%d" y="20" width="%d" height="70" rx="35"/>' % (40, w - 40 - PAD - 2), mix(INK, WHITE, 0.08), extra='fill-opacity="0.85"')
    body += placed(icon_coin(), PAD, PAD + 1, 100)
    write("ui/coin_counter.svg", svg(w, h, body))
    # Level badges.
    r = 80
    c = r + PAD
    def badge(colour, content=""):
        b = outlined('<circle cx="%d" cy="%d" r="%d"/><circle cx="%d" cy="%d" r="%d"/>' % (c, c, r, c, c + LIP, r), lip(colour))
        b += shaded('<circle cx="%d" cy="%d" r="%d"/>' % (c, c, r), colour, "b", outline=False)
        b += highlight(c - 26, c - 38, 20, 12, 0.45, -35)
        return svg(2 * c, 2 * c + LIP, b + content)
    write("ui/level_current.svg", badge(YELLOW, placed(icon_star(), 2 * c - 66, 2 * c - 60, 58)))
    write("ui/level_unlocked.svg", badge(BLUE))
    write("ui/level_locked.svg", badge(DISABLED, placed(icon_padlock(), c - 50, c - 54, 100)))
    # Shop item card: a window for the eraser's picture, a strip for the price.
    w, h = 300, 380
    def card(selected):
        b = outlined('<rect x="%d" y="%d" width="%d" height="%d" rx="40"/>' % (PAD + 6, PAD + 6, w - 2 * PAD - 12, h - 2 * PAD - 12), PAPER)
        b += '<rect x="30" y="30" width="240" height="220" rx="28" fill="%s" stroke="%s" stroke-width="4"/>' % (SKY_BOTTOM, mix(SKY_TOP, INK, 0.15))
        b += '<rect x="30" y="268" width="240" height="76" rx="28" fill="%s"/>' % shade(PAPER, 0.1)
        if selected:
            b += '<rect x="%d" y="%d" width="%d" height="%d" rx="46" fill="none" stroke="%s" stroke-width="10"/>' % (PAD + 1, PAD + 1, w - 2 * PAD - 2, h - 2 * PAD - 2, YELLOW)
        return svg(w, h, b)
    write("ui/shop_card.svg", card(False))
    write("ui/shop_card_selected.svg", card(True))


# ---------------------------------------------------------------------------------------------
# The reward wheel, the loading circle, the tutorial hand.

def write_wheel():
    size = 800
    c = size / 2
    body = outlined('<circle cx="%g" cy="%g" r="%g"/>' % (c, c + 10, 380), lip(RED))
    body += outlined('<circle cx="%g" cy="%g" r="%g"/>' % (c, c, 380), RED)
    body += wheel_slices(c, c, 330, WHEEL_COLOURS)
    for i in range(12):
        a = math.radians(-90 + 15 + i * 30)
        body += '<circle cx="%.2f" cy="%.2f" r="11" fill="%s" stroke="%s" stroke-width="4"/>' % (
            c + 355 * math.cos(a), c + 355 * math.sin(a), YELLOW if i % 2 else WHITE, INK)
    # The hub the slices meet at, round so it turns unseen: it shows while the spin button is
    # away (during a spin's reward and the offer of another spin).
    body += outlined('<circle cx="%g" cy="%g" r="%g"/>' % (c, c, 64), RED)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%d"/>' % (
        c, c, 22, YELLOW, INK, OUTLINE)
    # No highlight: the disc turns, and light that turned with it would look wrong.
    write("ui/wheel.svg", svg(size, size + 20, body))
    w, h = 120, 160
    body = outlined('<path d="M60 150 L18 62 A44 44 0 1 1 102 62 Z"/>', RED)
    body += '<circle cx="60" cy="58" r="16" fill="%s" stroke="%s" stroke-width="%d"/>' % (WHITE, INK, OUTLINE)
    body += highlight(42, 38, 9, 5, 0.5)
    write("ui/wheel_pointer.svg", svg(w, h, body))
    for state in ("normal", "pressed", "disabled"):
        write("ui/wheel_button_%s.svg" % state, button("round", 220, 220, RED, state))


def write_loading():
    size = 160
    body = ""
    for i in range(8):
        a = math.radians(-90 + i * 45)
        body += '<circle cx="%.2f" cy="%.2f" r="%g" fill="%s" stroke="%s" stroke-width="4" opacity="%.2f"/>' % (
            80 + 56 * math.cos(a), 80 + 56 * math.sin(a), 15 - i * 0.9, WHITE, INK, 1.0 - i * 0.1)
    write("ui/loading.svg", svg(size, size, body))


def write_hand():
    """The tutorial hand: a fist with the index finger pointing up (its tip at (94, 14)), the
    other fingers folded as knuckles, the thumb across the front, a blue cuff."""
    w, h = 220, 280
    body = shaded('<rect x="72" y="14" width="44" height="150" rx="22"/>'
                  '<rect x="50" y="112" width="134" height="122" rx="44"/>', SKIN, "hp")
    for i, (x, y) in enumerate(((114, 110), (142, 118), (166, 132))):
        body += shaded('<rect x="%d" y="%d" width="32" height="62" rx="16"/>' % (x - 4, y), SKIN, "hk%d" % i)
    body += shaded('<rect x="40" y="168" width="104" height="40" rx="20" transform="rotate(-12 92 188)"/>', SKIN, "ht")
    body += '<path d="M82 40 V66" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>'
    body += shaded('<rect x="58" y="222" width="118" height="50" rx="12"/>', BLUE, "hc")
    write("ui/tutorial_hand.svg", svg(w, h, body))


# ---------------------------------------------------------------------------------------------
# Backgrounds at the reference size.

def cloud(cx, cy, s, opacity=0.9):
    return ('<g opacity="%g" transform="translate(%g %g) scale(%g)" fill="#FFFFFF">'
            '<circle cx="-50" cy="10" r="38"/><circle cx="0" cy="-12" r="54"/><circle cx="52" cy="8" r="40"/>'
            '<rect x="-88" y="10" width="180" height="38" rx="19"/></g>' % (opacity, cx, cy, s))


def write_backgrounds():
    w, h = 1080, 1920
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % (SKY_TOP, SKY_BOTTOM))
    body = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    body += cloud(170, 250, 1.1, 0.6) + cloud(900, 150, 0.9, 0.5) + cloud(880, 1500, 0.8, 0.45)
    body += '<path d="M0 1600 Q270 1520 540 1580 T1080 1560 V1920 H0 Z" fill="%s"/>' % mix(GRASS, SKY_BOTTOM, 0.35)
    body += '<path d="M0 1680 Q300 1610 600 1670 T1080 1650 V1920 H0 Z" fill="%s"/>' % GRASS
    write("backgrounds/game.svg", svg(w, h, body, sky))
    body = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    body += '<circle cx="880" cy="300" r="110" fill="%s" opacity="0.9"/>' % mix(YELLOW, WHITE, 0.3)
    body += cloud(200, 200, 1.2, 0.75) + cloud(760, 560, 0.9, 0.6) + cloud(300, 900, 0.7, 0.45)
    body += '<path d="M0 1380 Q260 1250 560 1340 T1080 1300 V1920 H0 Z" fill="%s"/>' % mix(GRASS, SKY_BOTTOM, 0.4)
    body += '<path d="M0 1500 Q320 1420 640 1480 T1080 1460 V1920 H0 Z" fill="%s"/>' % GRASS
    body += '<path d="M0 1700 Q400 1640 760 1700 T1080 1690 V1920 H0 Z" fill="%s"/>' % shade(GRASS, 0.15)
    write("backgrounds/menu.svg", svg(w, h, body, sky))


# ---------------------------------------------------------------------------------------------
# Erasers: for catalogue id n, a marker picture (the object under the finger, also shown in
# the shop) and a brush texture (the stamp that rubs a surface away: white on transparent,
# strength = red x alpha, one texel per picture pixel at brush scale 1, soft at the edge).

MARKER = 160
BRUSH = 96


def flower_shapes(cx, cy, petal, ring, petals=5):
    out = []
    for i in range(petals):
        a = math.radians(-90 + i * 360.0 / petals)
        out.append('<circle cx="%.2f" cy="%.2f" r="%g"/>' % (cx + ring * math.cos(a), cy + ring * math.sin(a), petal))
    return "".join(out)


def paw_shapes(cx, cy, s):
    pad = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"/>' % (cx, cy + 12 * s, 24 * s, 20 * s)
    toes = "".join('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" transform="rotate(%g %g %g)"/>' % (
        cx + dx * s, cy + dy * s, 9 * s, 12 * s, rot, cx + dx * s, cy + dy * s)
        for dx, dy, rot in ((-30, -12, -20), (-11, -30, -6), (11, -30, 6), (30, -12, 20)))
    return pad + toes


def cloud_shapes(cx, cy, s):
    return ('<circle cx="%g" cy="%g" r="%g"/><circle cx="%g" cy="%g" r="%g"/><circle cx="%g" cy="%g" r="%g"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g"/>' % (
                cx - 22 * s, cy + 4 * s, 18 * s, cx + 2 * s, cy - 10 * s, 24 * s, cx + 24 * s, cy + 4 * s, 17 * s,
                cx - 40 * s, cy + 2 * s, 82 * s, 20 * s, 10 * s))


def gem_points(cx, cy, s):
    return "%g,%g %g,%g %g,%g %g,%g %g,%g" % (
        cx - 26 * s, cy - 28 * s, cx + 26 * s, cy - 28 * s, cx + 42 * s, cy - 10 * s, cx, cy + 40 * s, cx - 42 * s, cy - 10 * s)


# Each eraser: marker body (in a 100 box, drawn at MARKER size) and brush shape (in a 100 box).
def eraser_classic_marker():
    return icon_eraser()


def eraser_star_marker():
    return outlined('<polygon points="%s"/>' % star_points(50, 54, 44, 22), YELLOW) + highlight(40, 38, 7, 4)


def eraser_heart_marker():
    return outlined('<path d="%s"/>' % heart_path(50, 50, 92), RED) + highlight(30, 34, 8, 5)


def eraser_square_marker():
    body = outlined('<rect x="16" y="30" width="56" height="56" rx="10"/><path d="M16 38 L34 16 H86 L72 38 Z"/>'
                    '<path d="M72 36 L86 16 V66 L72 86 Z"/>', BLUE)
    body += '<path d="M22 30 L36 18 H80 L70 30 Z" fill="%s"/>' % mix(BLUE, WHITE, 0.35)
    body += '<path d="M74 38 L84 24 V64 L74 80 Z" fill="%s"/>' % shade(BLUE)
    body += '<path d="M16 34 H72 M72 34 V86 M72 34 L86 16" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK
    return body


def eraser_cloud_marker():
    body = outlined(cloud_shapes(50, 52, 1.05), WHITE)
    body += '<rect x="14" y="60" width="70" height="10" rx="5" fill="%s"/>' % mix(SKY_BOTTOM, INK, 0.08)
    return body


def eraser_flower_marker():
    body = outlined(flower_shapes(50, 50, 17, 24), PINK)
    body += outlined('<circle cx="50" cy="50" r="13"/>', YELLOW, 4)
    return body


def eraser_paw_marker():
    return outlined(paw_shapes(50, 54, 1.15), WOOD) + '<ellipse cx="44" cy="64" rx="7" ry="4" fill="#FFFFFF" opacity="0.45"/>'


def eraser_gem_marker():
    body = outlined('<polygon points="%s"/>' % gem_points(50, 50, 1.0), GREEN)
    body += '<polygon points="24,22 76,22 92,40 8,40" fill="%s"/>' % mix(GREEN, WHITE, 0.35)
    body += '<path d="M8 40 H92 M34 22 L50 90 L66 22 M24 22 L34 40 M76 22 L66 40" stroke="%s" stroke-width="4" fill="none" stroke-linejoin="round"/>' % INK
    return body


ERASERS = [
    # id (as in content/catalogue/erasers.json, which holds prices and texts), marker, brush
    # shape (white, in a 100 box; None: the soft round brush)
    ("0000", eraser_classic_marker, None),
    ("0001", eraser_star_marker, '<polygon points="%s"/>' % star_points(50, 53, 48, 24)),
    ("0002", eraser_heart_marker, '<path d="%s"/>' % heart_path(50, 50, 100)),
    ("0003", eraser_square_marker, '<rect x="8" y="8" width="84" height="84" rx="14"/>'),
    ("0004", eraser_cloud_marker, cloud_shapes(50, 52, 1.1)),
    ("0005", eraser_flower_marker, flower_shapes(50, 50, 22, 24) + '<circle cx="50" cy="50" r="26"/>'),
    ("0006", eraser_paw_marker, paw_shapes(50, 54, 1.3)),
    ("0007", eraser_gem_marker, '<polygon points="%s"/>' % gem_points(50, 50, 1.12)),
]


def write_erasers():
    for eid, marker, brush in ERASERS:
        write("erasers/eraser_%s.svg" % eid, svg(MARKER, MARKER, placed(marker(), PAD, PAD, MARKER - 2 * PAD)))
        if brush is None:
            # The soft round brush: full strength in the middle, fading to nothing at the rim.
            defs = ('<radialGradient id="soft"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
                    '<stop offset="0.55" stop-color="#FFFFFF" stop-opacity="1"/>'
                    '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
            body = '<circle cx="%g" cy="%g" r="%g" fill="url(#soft)"/>' % (BRUSH / 2, BRUSH / 2, BRUSH / 2 - 2)
        else:
            defs = ('<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
                    '<feGaussianBlur stdDeviation="1.6"/></filter>')
            body = '<g filter="url(#soft)" fill="#FFFFFF"><g transform="translate(6 6) scale(%g)">%s</g></g>' % (
                (BRUSH - 12) / 100.0, brush)
        write("erasers/brush_%s.svg" % eid, svg(BRUSH, BRUSH, body, defs))


def write_rewards():
    """Pictures of the wheel's coin slots (an eraser slot shows the eraser's own marker)."""
    size = 120
    coin = icon_coin()
    write("ui/reward_coins_small.svg", svg(size, size, placed(coin, 20, 20, 80)))
    stack = placed(coin, 8, 34, 70) + placed(coin, 42, 34, 70) + placed(coin, 25, 6, 70)
    write("ui/reward_coins_big.svg", svg(size, size, stack))
    bag = outlined('<path d="M40 34 L30 18 H90 L80 34 Z"/><path d="M40 34 H80 C108 50 112 110 60 112 C8 110 12 50 40 34 Z"/>', WOOD)
    bag += '<path d="M38 36 H82" stroke="%s" stroke-width="6"/>' % INK
    bag += placed(coin, 38, 56, 44)
    write("ui/reward_coins_bag.svg", svg(size, size, bag))


# ---------------------------------------------------------------------------------------------
# Templates: the kit's pieces ready to instantiate under a canvas (content/templates/ui/),
# sized in reference pixels, with their pictures, states and texts wired.

TEMPLATES = os.path.join(ROOT, "content", "templates", "ui")
FONT = "fonts/Quicksand-Bold.ttf"
templates_written = []


def write_template(name, root):
    import json
    os.makedirs(TEMPLATES, exist_ok=True)
    import re
    text = json.dumps({"objects": [root]}, indent=1)
    # Short lists of numbers on one line: [0.5, 0.5] reads better than four lines.
    text = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text) + "\n"
    path = os.path.join(TEMPLATES, name + ".json")
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as f:
            f.write(text)
    templates_written.append(name)


def rect(size, anchor=(0.5, 0.5), position=(0, 0), pivot=(0.5, 0.5), stretch=False):
    r = {"type": "RectTransform", "pivot": list(pivot), "anchoredPosition": list(position)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size)})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)})
    return r


def picture(path):
    return "art/%s.png" % path


def label(text, size, colour=INK, box=(-40, -30), position=(0, 0), alignment=4, rectangle=None):
    """A text of the kit. Labels are ink: every face, ribbon and tab of the palette is light
    enough to read ink on it (4.5:1 or better), which white is not. White is for dark grounds
    (the coin pill, the popup dim), with the ink outline round it."""
    t = {"type": "Text", "text": text, "fontSize": size, "font": FONT, "color": colour,
         "alignment": alignment, "wrap": False}
    if colour != INK:
        t.update({"outlineWidth": 4, "outlineColor": INK})
    return {"name": "Label", "components": [rectangle or rect(box, stretch=True, position=position), t]}


def ribbon_band_rect():
    """A rectangle over a ribbon's band, whatever size the ribbon is drawn at, so that its title
    sits in the middle of the band and off its edges."""
    w, h = RIBBON
    left, top, right, bottom = RIBBON_BAND
    return {"type": "RectTransform", "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "anchorMin": [left / w, 1 - bottom / h], "anchorMax": [right / w, 1 - top / h],
            "sizeDelta": [0, 0]}


def ribbon(colour, title, size, rectangle):
    """A title ribbon in one of the accents with its title on the band."""
    return {"name": "Ribbon", "components": [
        rectangle, {"type": "Image", "sprite": picture("ui/ribbon_%s" % colour), "raycastTarget": False}],
        "children": [label(title, size, rectangle=ribbon_band_rect())]}


# Every control shrinks a little while pressed (eased in and out by the toolkit), on top of
# the pressed face where it has one; cards and badges, which have no pressed face, a little more.
PRESSED_SCALE = 0.95
PRESSED_SCALE_CARD = 0.92


def swap_button(base, size, sliced_border=None, children=None, name="Button"):
    image = {"type": "Image", "sprite": picture(base + "_normal")}
    if sliced_border:
        image.update({"imageType": 1, "border": sliced_border})
    button = {"type": "Button", "transition": 1, "spriteState": {
        "pressedSprite": picture(base + "_pressed"), "disabledSprite": picture(base + "_disabled")},
        "pressedScale": PRESSED_SCALE}
    obj = {"name": name, "components": [rect(size), image, button]}
    if children:
        obj["children"] = children
        # A label goes down with the face while the button is pressed.
        for child in children:
            if child.get("name") == "Label":
                child["id"] = 2
                button.update({"pressedContent": {"ref": 2}, "pressedContentOffset": [0, -PRESS]})
    return obj


def placed_at(obj, rectangle):
    """obj with its rectangle replaced (a kit piece anchored inside a bigger template)."""
    obj["components"][0] = rectangle
    return obj


def write_templates():
    wide = (WIDE_W + 2 * PAD, WIDE_H + LIP + 2 * PAD)
    corner = PAD + int(WIDE_H * 0.4) + 8
    wide_border = [corner, wide[1] - corner, corner, corner]  # left, bottom, right, top
    for colour in ACCENTS:
        # The label sits on the face, above the lip.
        write_template("button_%s" % colour, swap_button(
            "ui/button_%s" % colour, wide, wide_border,
            [label("Button", 56, box=(-60, -(LIP + 2 * PAD + 20)), position=(0, LIP / 2))]))
        write_template("button_round_%s" % colour, swap_button(
            "ui/button_round_%s" % colour, (ROUND + 2 * PAD, ROUND + LIP + 2 * PAD)))
    for name in ("hint", "next", "home", "eraser", "settings", "close", "sound_on", "sound_off",
                 "music_on", "music_off", "shop", "wheel", "watch", "play", "retry",
                 "notifications_on", "notifications_off", "privacy"):
        write_template("icon_button_%s" % name, swap_button(
            "ui/icon_button_%s" % name, (ROUND + 2 * PAD, ROUND + LIP + 2 * PAD), name="Button %s" % name))
    # The coin counter: pill and coin in one picture, the amount right of the coin.
    # It pulses when the amount changes (coins land), growing about its right end.
    amount = label("0", 52, colour=WHITE, box=(-130, -20), position=(44, 0), alignment=5)
    amount["id"] = 2
    # A total too long for the pill (a million coins) is shown smaller, never under 36.
    amount["components"].append({"type": "TextFit", "minFontSize": 36})
    write_template("coin_counter", {"name": "Coin Counter", "components": [
        rect((300, 110), anchor=(1, 1), pivot=(1, 1), position=(-24, -24)),
        {"type": "Image", "sprite": picture("ui/coin_counter"), "imageType": 1, "border": [110, 0, 48, 0],
         "raycastTarget": False},
        {"type": "Pulse", "watchedText": {"ref": 2}, "peakScale": 1.15, "seconds": 0.3}],
        "children": [amount]})
    # A popup: the dim over the whole screen, the paper card, its ribbon with the title and
    # the close button at the top right. Shown, it fades in and its card grows from 80 %
    # with a small overshoot.
    write_template("popup", {"name": "Popup", "components": [
        rect((0, 0), stretch=True), {"type": "Image", "sprite": picture("ui/popup_dim")},
        {"type": "CanvasGroup"}, {"type": "PopIn", "target": {"ref": 3}, "fromScale": 0.8, "seconds": 0.15}],
        "children": [{"name": "Card", "id": 3, "components": [
            rect((880, 1000)), {"type": "Image", "sprite": picture("ui/panel"), "imageType": 1,
                                "border": [72, 88, 72, 72]}],
            "children": [
                ribbon("red", "Title", 64, rect(RIBBON, anchor=(0.5, 1), position=(0, 20))),
                placed_at(swap_button("ui/icon_button_close", (0, 0), name="Close"),
                          rect((ROUND + 2 * PAD, ROUND + LIP + 2 * PAD), anchor=(1, 1), position=(-20, -20))),
                {"name": "Body", "components": [
                    rect((-120, -260), stretch=True, position=(0, -40)),
                    {"type": "Text", "text": "", "fontSize": 44, "font": FONT, "color": INK,
                     "alignment": 1, "wrap": True}]}]}]})
    # A title ribbon on its own (a screen's heading): set its picture's accent and its title.
    write_template("ribbon", ribbon("blue", "Title", 64, rect(RIBBON)))
    # A level badge of the menu's grid (the menu switches its picture by state).
    write_template("level_badge", {"name": "Level Badge", "components": [
        rect((2 * (80 + PAD), 2 * (80 + PAD) + LIP)),
        {"type": "Image", "sprite": picture("ui/level_unlocked")},
        {"type": "Button", "transition": 1, "spriteState": {"disabledSprite": picture("ui/level_locked")},
         "pressedScale": PRESSED_SCALE_CARD}],
        "children": [label("1", 72, box=(-40, -50), position=(0, LIP / 2 + 4)),
                     # A solved level's tick, where the current level's star sits on its badge.
                     {"name": "Solved", "active": False, "components": [
                         rect((68, 68), anchor=(1, 0), position=(-37, 41)),
                         {"type": "Image", "sprite": picture("icons/tick"), "raycastTarget": False}]}]})
    # A shop item: card, the eraser's picture, the price with a coin (or the watch badge).
    write_template("shop_item", {"name": "Shop Item", "components": [
        rect((300, 380)), {"type": "Image", "sprite": picture("ui/shop_card")},
        {"type": "Button", "pressedScale": PRESSED_SCALE_CARD}],
        "children": [
            {"name": "Picture", "components": [rect((200, 200), anchor=(0.5, 1), position=(0, -140)),
                                               {"type": "Image", "sprite": picture("erasers/eraser_0000"),
                                                "preserveAspect": True, "raycastTarget": False}]},
            {"name": "Coin", "components": [rect((64, 64), anchor=(0.5, 0), position=(-56, 74)),
                                            {"type": "Image", "sprite": picture("icons/coin"), "raycastTarget": False}]},
            {"name": "Price", "components": [rect((120, 60), anchor=(0.5, 0), position=(30, 74)),
                                             {"type": "Text", "text": "100", "fontSize": 44, "font": FONT,
                                              "color": INK, "alignment": 3, "wrap": False}]},
            {"name": "Owned", "active": False, "components": [
                rect((80, 80), anchor=(1, 1), position=(-20, -20)),
                {"type": "Image", "sprite": picture("icons/tick"), "raycastTarget": False}]}]})
    # The reward wheel: the wheel (turned by the game), its pointer and the spin button.
    # The reward wheel: the disc (turned by the game; slot 0 at the top, slots clockwise),
    # the pointer over its top and the spin button on its centre.
    # The disc's pivot is the wheel's centre (400 from the top of its 820-tall picture), so
    # turning it turns about the centre; slot i's picture sits on it 220 from the centre at
    # 60·i degrees clockwise from the top, turned with its slot, and the game sets each one.
    centre = (820 - 400) / 820.0
    slot_pictures = ["ui/reward_coins_small", "ui/reward_coins_big", "ui/reward_coins_bag",
                     "ui/reward_coins_small", "ui/reward_coins_big", "erasers/eraser_0002"]
    slots = []
    for i, pic in enumerate(slot_pictures):
        a = math.radians(60 * i)
        r = rect((120, 120), anchor=(0.5, centre), position=(round(220 * math.sin(a), 2), round(220 * math.cos(a), 2)))
        r["localRotation"] = [0, 0, -60 * i]
        slots.append({"name": "Slot %d" % i, "components": [
            r, {"type": "Image", "sprite": picture(pic), "preserveAspect": True, "raycastTarget": False}]})
    write_template("wheel", {"name": "Wheel", "components": [rect((800, 960))], "children": [
        {"name": "Disc", "components": [rect((800, 820), anchor=(0.5, 0), pivot=(0.5, centre), position=(0, 490)),
                                        {"type": "Image", "sprite": picture("ui/wheel"), "raycastTarget": False}],
         "children": slots},
        {"name": "Pointer", "components": [rect((120, 160), anchor=(0.5, 1), pivot=(0.5, 1)),
                                           {"type": "Image", "sprite": picture("ui/wheel_pointer"), "raycastTarget": False}]},
        placed_at(swap_button("ui/wheel_button", (236, 246), name="Spin",
                              children=[label("SPIN", 56, box=(-30, -40), position=(0, LIP / 2))]),
                  rect((236, 246), anchor=(0.5, 0), pivot=(0.5, (LIP + PAD + 110) / 246.0), position=(0, 490)))]})
    # A menu tab: SpriteSwap is not a toggle, so the menu sets the image's sprite to
    # ui/tab_selected for the tab in front.
    write_template("tab", {"name": "Tab", "components": [
        rect((320, 150)), {"type": "Image", "sprite": picture("ui/tab_normal")},
        {"type": "Button", "pressedScale": PRESSED_SCALE}],
        "children": [label("Levels", 52, box=(-40, -40), position=(0, -4))]})
    # The game screen's eraser picker entry: the slot with the eraser's marker in it.
    write_template("eraser_slot", {"name": "Eraser Slot", "components": [
        rect((150, 150)), {"type": "Image", "sprite": picture("ui/eraser_slot_normal")},
        {"type": "Button", "pressedScale": PRESSED_SCALE_CARD}],
        "children": [{"name": "Picture", "components": [
            rect((-40, -40), stretch=True), {"type": "Image", "sprite": picture("erasers/eraser_0000"),
                                             "preserveAspect": True, "raycastTarget": False}]}]})
    write_template("loading", {"name": "Loading", "components": [
        rect((160, 160)), {"type": "Image", "sprite": picture("ui/loading"), "raycastTarget": False}]})
    write_template("tutorial_hand", {"name": "Tutorial Hand", "components": [
        rect((220, 280), pivot=(94 / 220.0, 1 - 14 / 280.0)), {"type": "Image", "sprite": picture("ui/tutorial_hand"), "raycastTarget": False}]})
    write_template("notification_dot", {"name": "Notification Dot", "components": [
        rect((56, 56), anchor=(1, 1), position=(-10, -10)),
        {"type": "Image", "sprite": picture("icons/notification_dot"), "raycastTarget": False}]})


# ---------------------------------------------------------------------------------------------
# Effects: particle pictures (confetti, stars, sparkles, emoji), feedback marks, and the
# small pieces of the menu's tabs and the game screen's eraser picker.

def write_effects():
    # Confetti: small pieces in the accents, each a different shape so a burst looks lively.
    pieces = [
        ('<rect x="8" y="14" width="32" height="16" rx="4"/>', YELLOW),
        ('<rect x="10" y="10" width="24" height="24" rx="5" transform="rotate(20 22 22)"/>', RED),
        ('<circle cx="24" cy="24" r="13"/>', GREEN),
        ('<path d="M8 30 Q16 10 24 24 T40 18"/>', BLUE),
    ]
    for i, (shape, colour) in enumerate(pieces, 1):
        if "path" in shape:
            body = stroke_outlined("M10 30 Q17 12 24 24 T38 18", colour, 8)
        else:
            body = outlined(shape, colour, 3)
        write("fx/confetti_%d.svg" % i, svg(48, 48, body))
    write("fx/star.svg", svg(72, 72, placed(icon_star(), 4, 4, 64)))
    # A sparkle: a four-pointed white glint, soft at the tips (no outline: it is light).
    write("fx/sparkle.svg", svg(64, 64, '<path d="M32 4 Q36 28 60 32 Q36 36 32 60 Q28 36 4 32 Q28 28 32 4 Z" fill="#FFFFFF"/>'))
    # A soft glow for bursts (the only gradient outside the backgrounds: it is light).
    glow = ('<radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>'
            '<stop offset="0.4" stop-color="%s" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (mix(YELLOW, WHITE, 0.5), YELLOW))
    write("fx/glow.svg", svg(128, 128, '<circle cx="64" cy="64" r="62" fill="url(#g)"/>', glow))
    write("fx/coin.svg", svg(72, 72, placed(icon_coin(), 4, 4, 64)))
    # Emoji faces for the level's emoji particle: happy, laughing, in love, surprised.
    def face(features):
        b = shaded('<circle cx="50" cy="50" r="42"/>', YELLOW, "face")
        b += highlight(34, 26, 9, 5, 0.6)
        return b + features
    eyes = '<ellipse cx="36" cy="42" rx="5" ry="7" fill="%s"/><ellipse cx="64" cy="42" rx="5" ry="7" fill="%s"/>' % (INK, INK)
    cheeks = '<circle cx="26" cy="58" r="6" fill="%s" opacity="0.6"/><circle cx="74" cy="58" r="6" fill="%s" opacity="0.6"/>' % (PINK, PINK)
    faces = {
        "happy": eyes + cheeks + '<path d="M34 60 Q50 76 66 60" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK,
        "laugh": ('<path d="M29 44 Q36 34 43 44 M57 44 Q64 34 71 44" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK +
                  '<path d="M30 56 H70 Q66 80 50 80 Q34 80 30 56 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (RED, INK)),
        "love": (outlined('<path d="%s"/>' % heart_path(36, 42, 22), RED, 3) + outlined('<path d="%s"/>' % heart_path(64, 42, 22), RED, 3) +
                 '<path d="M36 62 Q50 74 64 62" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK),
        "wow": eyes + '<ellipse cx="50" cy="66" rx="9" ry="11" fill="%s"/>' % INK,
    }
    for name, features in faces.items():
        write("fx/emoji_%s.svg" % name, svg(116, 116, placed(face(features), PAD, PAD, 100)))
    # Feedback marks flashed over the picture: right (a tick) and wrong (a cross).
    for name, colour, mark in (("right", GREEN, icon_tick(WHITE)), ("wrong", RED, icon_close(WHITE))):
        body = outlined('<circle cx="100" cy="100" r="88"/>', colour)
        body += highlight(66, 50, 22, 12, 0.45)
        body += placed(mark, 40, 40, 120)
        write("ui/feedback_%s.svg" % name, svg(200, 200, body))


def write_hints_and_chains():
    # A hint ring to lay over a part (scaled to it; the level pulses its opacity) and an arrow
    # pointing down at it.
    size = 240
    body = ('<circle cx="120" cy="120" r="100" fill="none" stroke="%s" stroke-width="%d"/>'
            '<circle cx="120" cy="120" r="100" fill="none" stroke="%s" stroke-width="16" '
            'stroke-dasharray="34 18" stroke-linecap="round"/>' % (INK, 16 + 2 * OUTLINE, YELLOW))
    write("fx/hint_ring.svg", svg(size, size, body))
    write("fx/hint_arrow.svg", svg(120, 150, outlined(
        '<path d="M38 12 H82 V78 H108 L60 138 L12 78 H38 Z"/>', YELLOW) + highlight(52, 30, 6, 12, 0.5, 0)))
    # A progress chain for levels of two and three parts: one star per part, lit as found.
    for parts in (2, 3):
        for found in range(parts + 1):
            w = parts * 96 + 2 * PAD
            body = outlined('<rect x="%d" y="%d" width="%d" height="88" rx="44"/>' % (PAD, PAD, w - 2 * PAD), mix(INK, WHITE, 0.08),
                            extra='fill-opacity="0.85"')
            for i in range(parts):
                star = icon_star(YELLOW if i < found else mix(DISABLED, INK, 0.25))
                body += placed(star, PAD + 8 + i * 96, PAD + 6, 80)
            write("ui/chain_%d_of_%d.svg" % (found, parts), svg(w, 88 + 2 * PAD, body))


def write_tabs_and_slots():
    # Menu tabs: a rounded-top tab, paper when selected (joined to the panel below), blue
    # otherwise; the icon and label are children.
    w, h = 320, 150
    for state, fill in (("selected", PAPER), ("normal", BLUE)):
        top = PAD + (0 if state == "selected" else 14)
        shape = '<path d="M%d %d V%d A40 40 0 0 1 %d %d H%d A40 40 0 0 1 %d %d V%d Z"/>' % (
            PAD, h, top + 40, PAD + 40, top, w - PAD - 40, w - PAD, top + 40, h)
        body = outlined(shape, fill if state == "selected" else shade(fill))
        if state == "normal":
            body += '<clipPath id="t">%s</clipPath><g clip-path="url(#t)"><rect x="0" y="%d" width="%d" height="%d" fill="%s"/></g>' % (
                shape, 0, w, h - 12, fill)
        else:
            # The selected tab opens into the panel: no outline along its foot.
            body += '<rect x="%d" y="%d" width="%d" height="12" fill="%s"/>' % (PAD + 3, h - 12, w - 2 * PAD - 6, PAPER)
        write("ui/tab_%s.svg" % state, svg(w, h, body))
    # The game screen's eraser picker: a round slot for an eraser's marker picture.
    size = 150
    for state in ("normal", "selected"):
        # Selected: the rim turns to the accent.
        body = outlined('<circle cx="75" cy="75" r="64"/>', YELLOW if state == "selected" else PAPER)
        body += '<circle cx="75" cy="75" r="50" fill="%s" stroke="%s" stroke-width="3"/>' % (
            SKY_BOTTOM, mix(SKY_TOP, INK, 0.15))
        write("ui/eraser_slot_%s.svg" % state, svg(size, size, body))


def main():
    write_effects()
    write_hints_and_chains()
    write_tabs_and_slots()
    write_templates()
    write_erasers()
    write_rewards()
    write_buttons()
    write_icons()
    write_panels()
    write_wheel()
    write_loading()
    write_hand()
    write_backgrounds()
    if "-v" in sys.argv:
        print("\n".join(written))
    print("kit: %d SVG files under content/art/, %d templates under content/templates/ui/" %
          (len(written), len(templates_written)))


if __name__ == "__main__":
    main()
