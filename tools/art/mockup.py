#!/usr/bin/env python3
"""Mock screens built from the rendered kit on the level grid (docs/art.md): the game screen
with a popup, and the menu, side by side at half size. For judging the kit as a whole; the
real screens are built by the game.

    tools/art/mockup.py [--out build/art-mockup.png]
"""

import argparse
import base64
import os
import struct
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "art")
INK = "#2B2140"


def image(name, x, y, w=None, h=None, opacity=1.0):
    path = os.path.join(ART, name + ".png")
    with open(path, "rb") as f:
        data = f.read()
    pw, ph = struct.unpack(">II", data[16:24])
    return '<image x="%g" y="%g" width="%g" height="%g" opacity="%g" preserveAspectRatio="none" href="data:image/png;base64,%s"/>' % (
        x, y, w or pw, h or ph, opacity, base64.b64encode(data).decode())


def text(s, x, y, size, fill="#FFFFFF", outline=4, anchor="middle"):
    stroke = ('stroke="%s" stroke-width="%d" paint-order="stroke" stroke-linejoin="round"' % (INK, outline * 2)
              if outline else "")
    return '<text x="%g" y="%g" font-family="Quicksand" font-weight="bold" font-size="%d" fill="%s" text-anchor="%s" %s>%s</text>' % (
        x, y, size, fill, anchor, stroke, s)


def game_screen():
    p = [image("backgrounds/game", 0, 0)]
    p.append(image("ui/ribbon_blue", 20, 30, 420, 98))
    p.append(text("Level 12", 230, 97, 56))
    p.append(image("ui/icon_button_settings_normal", 470, 8))
    p.append(image("ui/coin_counter", 756, 44))
    p.append(text("1250", 1020, 118, 52, outline=0, anchor="end"))
    p.append(text("Find the key!", 540, 270, 64, fill=INK, outline=0))
    p.append(text("Rub away what hides it", 540, 350, 44, fill=INK, outline=0))
    p.append(image("ui/board", 40, 400))
    # A level on the board: "Find the key" in a room, the rug (the part to erase) over the key.
    p.append(image("backdrops/room", 40, 400))
    p.append(image("props/frame", 110, 520, 300, 243))
    p.append(image("props/cat_sleeping", 560, 1000))
    p.append(image("props/key", 300, 1300))
    p.append(image("props/rug", 180, 1180, 560, 323, opacity=0.55))
    p.append(image("erasers/eraser_0000", 420, 1270))
    p.append(image("ui/tutorial_hand", 460, 1320))
    p.append(image("ui/icon_button_hint_normal", 120, 1584))
    p.append(image("ui/icon_button_eraser_normal", 457, 1584))
    p.append(image("ui/icon_button_next_disabled", 794, 1584))
    p.append(image("icons/notification_dot", 250, 1584))
    p.append('<rect x="0" y="1770" width="1080" height="150" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % INK)
    p.append(text("banner", 540, 1860, 36, fill="#B9B3C6", outline=0))
    return "".join(p)


def popup():
    p = [image("ui/popup_dim", 0, 0, 1080, 1920)]
    p.append(image("ui/panel", 100, 500, 880, 900))
    p.append(image("ui/ribbon_red", 220, 440))
    p.append(text("Shop", 540, 530, 64))
    p.append(image("ui/icon_button_close_normal", 860, 440))
    p.append(image("ui/shop_card_selected", 180, 640))
    p.append(image("erasers/eraser_0000", 250, 680))
    p.append(image("icons/tick", 400, 650, 80, 80))
    p.append(text("Owned", 330, 960, 44, fill=INK, outline=0))
    p.append(image("ui/shop_card", 600, 640))
    p.append(image("erasers/eraser_0001", 670, 680))
    p.append(image("icons/coin", 660, 915, 64, 64))
    p.append(text("150", 740, 962, 44, fill=INK, outline=0, anchor="start"))
    p.append(image("ui/button_green_normal", 352, 1120))
    p.append(text("Watch", 540, 1205, 56))
    return "".join(p)


def menu():
    p = [image("backgrounds/menu", 0, 0)]
    p.append(text("Rubout", 540, 260, 150, fill="#FFC93C", outline=8))
    p.append(image("ui/coin_counter", 756, 44))
    p.append(text("1250", 1020, 118, 52, outline=0, anchor="end"))
    for i in range(16):
        col, row = i % 4, i // 4
        x, y = 100 + col * 230, 420 + row * 230
        face = "level_current" if i == 9 else ("level_locked" if i > 9 else "level_unlocked")
        p.append(image("ui/" + face, x, y))
        if i <= 9:
            p.append(text(str(i + 1), x + 88, y + 112, 72))
    p.append(image("ui/button_yellow_normal", 352, 1400))
    p.append(text("Play", 540, 1486, 56))
    p.append(image("ui/icon_button_shop_normal", 120, 1640))
    p.append(image("ui/icon_button_wheel_normal", 457, 1640))
    p.append(image("icons/notification_dot", 580, 1640))
    p.append(image("ui/icon_button_settings_normal", 794, 1640))
    return "".join(p)


def wheel_popup():
    p = [image("backgrounds/menu", 0, 0), image("ui/popup_dim", 0, 0, 1080, 1920)]
    p.append(image("ui/ribbon_yellow", 220, 260))
    p.append(text("Daily wheel", 540, 350, 64))
    p.append(image("ui/wheel", 140, 520))
    for i, name in enumerate(["reward_coins_small", "reward_coins_big", "reward_coins_bag",
                              "reward_coins_small", "reward_coins_big", None]):
        import math
        a = math.radians(-90 + 60 * i)
        cx, cy = 540 + 220 * math.cos(a), 920 + 220 * math.sin(a)
        if name:
            p.append(image("ui/" + name, cx - 60, cy - 60))
        else:
            p.append(image("erasers/eraser_0002", cx - 60, cy - 60, 120, 120))
    p.append(image("ui/wheel_pointer", 480, 470))
    p.append(image("ui/wheel_button_normal", 422, 797))
    p.append(text("SPIN", 540, 915, 56))
    p.append(image("ui/button_green_normal", 352, 1480))
    p.append(image("icons/watch", 380, 1500, 90, 90))
    p.append(text("Spin again", 570, 1566, 52))
    p.append(image("ui/loading", 460, 1700))
    return "".join(p)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "art-mockup.png"))
    args = parser.parse_args()
    screens = [game_screen(), game_screen() + popup(), menu(), wheel_popup()]
    body = "".join('<g transform="translate(%d 0) scale(0.5)">%s</g>' % (i * 560, s) for i, s in enumerate(screens))
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="960">%s</svg>' % (560 * len(screens) - 20, body)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "--output", args.out], input=svg.encode(), check=True)
    print("mock-up -> %s" % args.out)


if __name__ == "__main__":
    main()
