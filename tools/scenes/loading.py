#!/usr/bin/env python3
"""Writes content/scenes/SCN_Loading.json, the scene the game opens with: the services that live
through every scene (analytics, push messages, advertising), the loading component that opens
the game screen a second later, and what the player sees meanwhile: the menu's sky and hills,
the game's title and the turning loading circle, on the 1080 x 1920 reference.

Run it after changing the layout or a template and commit the result:  tools/scenes/loading.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_kit import (INK, FONT, obj, rect, restart_ids, screen_canvas, stretch,  # noqa: E402
                       template, write_scene)

TITLE_Y = 180      # the title's centre, above the screen's centre
SPINNER_Y = -260   # the loading circle's centre, below it


def build():
    restart_ids()
    services = [obj("AnalyticsManager", [{"type": "AnalyticsManager"}]),
                obj("NotificationManager", [{"type": "NotificationManager"}]),
                obj("AdServiceScript", [{"type": "AdServiceScript"}]),
                obj("LoadingScene", [{"type": "SCR_LoadingScene"}])]
    # The backdrop keeps its shape and covers the whole screen, whatever its shape.
    background = obj("Background", [stretch(), {"type": "Image", "sprite": "art/backgrounds/menu.png",
                                                "raycastTarget": False},
                                    {"type": "AspectRatioFitter", "aspectMode": 2,
                                     "aspectRatio": 1080 / 1920}])
    title = obj("Title", [rect((1000, 220), (0, TITLE_Y)), {
        "type": "Text", "text": "Rubout", "fontSize": 160, "font": FONT, "color": "#FFC93C",
        "alignment": 4, "wrap": False, "outlineWidth": 8, "outlineColor": INK}])
    # The classic eraser leans on the title's last letter, as if it had just rubbed it out.
    eraser_rect = rect((200, 200), (330, TITLE_Y - 110))
    eraser_rect["localRotation"] = [0, 0, -25]
    eraser = obj("Eraser", [eraser_rect, {"type": "Image", "sprite": "art/erasers/eraser_0000.png",
                                          "preserveAspect": True, "raycastTarget": False}])
    spinner = template("loading")
    spinner["components"][0]["anchoredPosition"] = [0, SPINNER_Y]
    spinner["components"].append({"type": "SCR_LoadingCircle"})
    canvas = screen_canvas([background, title, eraser, spinner])
    return {"objects": services + [canvas]}


def main() -> int:
    write_scene("SCN_Loading", build())
    return 0


if __name__ == "__main__":
    sys.exit(main())
