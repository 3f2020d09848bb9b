#!/usr/bin/env python3
"""Writes content/scenes/SCN_MainGame.json, the game screen "SCN_MainGame", from the interface
kit's templates (content/templates/ui/) laid out on the level grid of docs/art.md.

The scene is data; this script is how it is kept in step with the kit. Run it after changing
the layout or a template and commit the result:  tools/scenes/main_game.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_kit import (INK, NO_CONNECTION_TEXT, NO_VIDEO_TEXT, build_settings_panel,  # noqa: E402
                       child, component, icon_button, main_camera, message_popup, obj, on_press, place,
                       pop_in, popup, rect, ref, safe_column, screen_canvas, sound_manager, stretch,
                       template, text, write_scene)



def build():
    manager = obj("GameManager", [])
    sound = sound_manager(sfx_partFound="sounds/found.wav")

    camera = main_camera()
    # The sky reaches every edge: it grows to cover the camera's view on any screen.
    background = obj("Background", [
        {"type": "Transform", "localPosition": [0, 0, 0]},
        {"type": "SpriteRenderer", "sprite": "art/backgrounds/game.png", "sortingOrder": -100},
        {"type": "ViewCover"}])
    board = obj("Board", [
        {"type": "Transform", "localPosition": [0, -0.2, 0]},
        {"type": "SpriteRenderer", "sprite": "art/ui/board.png", "sortingOrder": -50}])

    # ---- interface ----------------------------------------------------------------------------
    # The bars go in the safe area's column, anchored to its top and bottom edges; what belongs
    # to the board (the question, the marks) is placed from the screen's centre, where the
    # camera keeps the board.
    canvas_children = []
    column_children = []

    # Top bar (0–180 from the top): home, level name, settings, coins.
    home = icon_button("home", (110, -100), anchor=(0, 1))
    on_press(home, (manager, "LoadMainMenu"))
    # The kit's ribbon keeps its title on the band, off the band's edges, at any size.
    level_ribbon = place(template("ribbon"), (395, -96), anchor=(0, 1), size=(360, 94), name="Level Ribbon")
    level_name_label = child(level_ribbon, "Label")
    # 48: the ribbon is drawn small here, and its band is 56 high.
    component(level_name_label, "Text").update(text="Level 1", fontSize=48)
    settings_button = icon_button("settings", (-420, -100), anchor=(1, 1))
    coins = template("coin_counter")
    coin_label = child(coins, "Label")
    column_children += [home, level_ribbon, settings_button, coins]

    # Question (180–400): ink on the sky, two lines at most, of about equal length.
    question = obj("Question", [rect((1000, 200), (0, 960 - 290)),
                                {**text("Find the answer!", 64, color=INK, outline=False),
                                 "balanceLines": True}])
    canvas_children.append(question)

    # Button bar (1580–1760): hint, eraser picker (with the dot), next.
    bar_y = 1920 - 1670
    hint = icon_button("hint", (-330, bar_y))
    on_press(hint, (manager, "HintButtonClick"))
    eraser = icon_button("eraser", (0, bar_y))
    on_press(eraser, (manager, "UIShowHideEraserSelect"))
    dot = template("notification_dot")
    eraser["children"].append(dot)
    nxt = icon_button("next", (330, bar_y))
    nxt["active"] = False
    on_press(nxt, (manager, "ProcessToNextLevelButton"))
    column_children += [hint, eraser, nxt]

    # Marks flashed over the picture: a tick when a part is found or the level solved, a cross
    # at a wrong stroke. The game screen moves each to where it belongs, inside the board; the
    # place here is only where they would sit without a board.
    feedback = {}
    for kind in ("right", "wrong"):
        feedback[kind] = obj(f"Feedback {kind}", [
            rect((200, 200), (0, 0)),
            {"type": "Image", "sprite": f"art/ui/feedback_{kind}.png", "raycastTarget": False},
            {"type": "CanvasGroup"},
            {"type": "PopIn", "fromScale": 0.5, "seconds": 0.2, "hideAfterSeconds": 0.5 if kind == "wrong" else 0.9}],
            active=False)
    # The tip that says why a right part came back: rubbed, but not far enough in one stroke.
    tip_label = obj("Label", [stretch(16), text("Rub it all away in one go", 40, color=INK, outline=False,
                                                 wrap=False)])
    rub_tip = obj("Rub Tip", [
        rect((620, 96), (0, 0)),
        {"type": "Image", "sprite": "art/ui/panel.png", "imageType": 1, "border": [40, 40, 40, 40],
         "raycastTarget": False},
        {"type": "CanvasGroup"},
        {"type": "PopIn", "fromScale": 0.8, "seconds": 0.2, "hideAfterSeconds": 1.8}],
        [tip_label], active=False)
    canvas_children += [feedback["right"], feedback["wrong"], rub_tip]
    # 1770–1920 stays free: the banner advertisement is drawn there by the overlay.

    # Cheat controls (hidden in release builds).
    cheat_button = obj("Cheat Button", [
        rect((140, 140), (-90, 280), anchor=(1, 0)),
        {"type": "Image", "color": [1, 1, 1, 0.01]},
        {"type": "Button"}])
    cheat_text = obj("Text", [stretch(8), text("", 44, color=INK, outline=False, wrap=False)])
    cheat_field_obj = obj("Level Field", [
        rect((500, 110), (0, 260), anchor=(0.5, 0.5)),
        {"type": "Image", "sprite": "art/ui/panel.png", "imageType": 1, "border": [40, 40, 40, 40]}],
        [cheat_text])
    cheat_field_obj["components"].append(
        {"type": "InputField", "textComponent": ref(cheat_text)})
    cheat_field_obj["components"].append({"type": "SCR_UIHandler"})
    cheat_panel, cheat_card = popup("Cheat Panel", "Cheats", ribbon="blue")
    component(child(cheat_card, "Body"), "Text")["text"] = ""
    cheat_card["children"].append(cheat_field_obj)
    for label, action, y, colour in (("Go to level", "ChangeLevel", 110, "green"),
                                     ("Complete", "CheatCompleteLevel", -40, "yellow"),
                                     ("Reset all", "Reset", -190, "red")):
        b = place(template(f"button_{colour}"), (0, y), name=f"Button {action}")
        component(child(b, "Label"), "Text")["text"] = label
        on_press(b, (manager, action))
        cheat_card["children"].append(b)
    on_press(child(cheat_card, "Close"), (manager, "ShowHideCheat"))
    on_press(cheat_button, (manager, "ShowHideCheat"))

    # The eraser picker.
    eraser_panel, eraser_card = popup("Eraser Panel", "Erasers", ribbon="yellow")
    component(child(eraser_card, "Body"), "Text")["text"] = "Pick an eraser. Faded ones wait in the shop."
    component(child(eraser_card, "Body"), "Text")["fontSize"] = 36
    body = component(child(eraser_card, "Body"), "RectTransform")
    body.update(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 90],
                sizeDelta=[-120, 100])
    place(eraser_card, (0, 0), size=(880, 860))
    grid = obj("Eraser Grid", [
        rect((720, 340), (0, 40)),
        {"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [40, 40],
         "constraintCount": 4}])
    eraser_card["children"].append(grid)
    eraser_panel["components"].append({
        "type": "SCR_PlayerErasers", "targetScrollView": ref(grid),
        "eraserTemplates": "templates/eraser_entry.json"})
    on_press(child(eraser_card, "Close"), (manager, "UIShowHideEraserSelect"))

    # The settings panel: three switches, the remove-advertisements button and the privacy page.
    # On the game screen the close lifts the pause through the settings button's toggle.
    settings_panel = build_settings_panel(
        on_press, card_height=1150, switch_y=325, language_y=-165, privacy_y=-355,
        buttons=[("button_green", "Button no ads", "Remove ads", 25, [(manager, "RemoveAdsButtonClick")])],
        close_calls=[(manager, "UISettignButton")])
    on_press(settings_button, (manager, "UISettignButton"))

    # Popups: no connection, no advertisement; the loading circle over a dim.
    no_net = message_popup("No Connection Popup", "Offline", NO_CONNECTION_TEXT, "no_internet", on_press)
    no_ads = message_popup("No Ads Popup", "No video", NO_VIDEO_TEXT, "watch", on_press)
    # A wheel prize left from a spin that did not end, paid at the start; its text is set then.
    prize = message_popup("Prize Popup", "Wheel prize", "", "coin", on_press)
    # Once, when the last level is solved and the list is about to start again.
    finished_all = message_popup("Finished All Popup", "Well done!", "", "star", on_press)
    spinner = place(template("loading"), (0, 0), size=(240, 240))
    spinner["components"].append({"type": "SCR_LoadingCircle"})
    loading = obj("Loading Circle", [stretch(), {"type": "Image", "sprite": "art/ui/popup_dim.png"},
                                     {"type": "SCR_UIHandler"}, *pop_in(spinner)], [spinner], active=False)
    # While the level to play is on its way (the page fetches it): a circle over a dim drawn
    # under the bars, so home and settings stay at hand; the bottom bar is hidden meanwhile.
    # Once it has been awaited a while (no network), a word under the circle on a paper card,
    # as the tips are, so the player knows why and what to do.
    waiting_label = obj("Label", [stretch(24), {**text("Connect to the internet to load this level", 44,
                                                       color=INK, outline=False), "balanceLines": True}])
    waiting_line = obj("Waiting Line", [
        rect((800, 190), (0, -300)),
        {"type": "Image", "sprite": "art/ui/panel.png", "imageType": 1, "border": [40, 40, 40, 40],
         "raycastTarget": False},
        {"type": "CanvasGroup"},
        {"type": "PopIn", "fromScale": 0.8, "seconds": 0.2}],
        [waiting_label], active=False)
    waiting_spinner = place(template("loading"), (0, 0), size=(240, 240))
    waiting_spinner["components"].append({"type": "SCR_LoadingCircle"})
    level_waiting = obj("Level Waiting", [stretch(), {"type": "Image", "sprite": "art/ui/popup_dim.png"},
                                          {"type": "SCR_UIHandler"}, *pop_in(waiting_spinner)],
                        [waiting_spinner, waiting_line], active=False)

    column_children.append(cheat_button)
    canvas_children = [level_waiting, safe_column(column_children)] + canvas_children
    canvas_children += [eraser_panel, settings_panel, cheat_panel, no_net, no_ads, prize, finished_all, loading]
    canvas = screen_canvas(canvas_children)

    # ---- level effects and eraser brushes -----------------------------------------------------
    coin_objects = [obj(f"Coin {i}", [
        {"type": "Transform", "localPosition": [x, -2, 0]},
        {"type": "SpriteRenderer", "sprite": "art/fx/coin.png", "sortingOrder": 50}])
        for i, x in enumerate((-1.2, -0.4, 0.4, 1.2))]
    coin_group = obj("Coin Flight", [{"type": "Transform"}], coin_objects, active=False)
    coin_group["components"].append({
        "type": "SCR_CoinEffect", "coins": [ref(c) for c in coin_objects], "speedMove": 2,
        "endCoinPos": ref(coins)})
    # Confetti over the board when a level is solved: one burst per colour of the kit's
    # confetti pieces, seeded, so it is the same on every run.
    confetti = [obj(f"Confetti {i}", [
        {"type": "Transform", "localPosition": [0, 1.5, 0]},
        {"type": "ParticleSystem", "sortingOrder": 60, "material": f"materials/fx/confetti_{i}.json",
         "main": {"duration": 1, "looping": False, "playOnAwake": False,
                  "startLifetime": {"min": 1.2, "max": 1.8}, "startSpeed": {"min": 6, "max": 10},
                  "startSize": {"min": 0.3, "max": 0.5}, "gravityModifier": 1,
                  "maxParticles": 40, "randomSeed": 7 + i, "useAutoRandomSeed": False},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
         "shape": {"radius": 0.6, "angle": 50},
         "colorOverLifetime": {"enabled": True, "keys": [
             {"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.75, "color": [1, 1, 1, 1]},
             {"time": 1, "color": [1, 1, 1, 0]}]}}]) for i in range(1, 5)]
    effects = obj("Effects", [{"type": "SCR_Effects", "coinGroup": ref(coin_group),
                               "particleSystems": [ref(c) for c in confetti]}],
                  [coin_group] + confetti)

    manager["components"] = [
        {"type": "SCR_GameManager",
         "eraserInfo": "catalogue/erasers.json",
         "effects": {"ref": effects["id"]},
         "playerErasers": {"ref": eraser_panel["id"]},
         "levelsAsset": "levels/levels.json",
         "cheatCanvas": ref(cheat_panel), "cheatBtn": ref(cheat_button),
         "eraserSelectPanel": ref(eraser_panel), "settingPanel": ref(settings_panel),
         "internetPopupObj": ref(no_net), "loadingCircleUIObj": ref(loading), "levelWaitingObj": ref(level_waiting),
         "waitingLine": ref(waiting_line), "EraserBtn": ref(eraser),
         "noAdsPopupUIObj": ref(no_ads), "prizePopupObj": ref(prize), "finishedAllPopupObj": ref(finished_all),
         "finishedAllPopupText": ref(child(child(finished_all, "Card"), "Body")),
         "prizePopupText": ref(child(child(prize, "Card"), "Body")),
         "prizePopupImage": ref(child(child(prize, "Card"), "Icon")), "HintBtn": ref(hint), "NextLevelBtn": ref(nxt),
         "levelInputField": {"ref": cheat_field_obj["id"]},
         "LevelName": {"ref": level_name_label["id"]}, "Question": {"ref": question["id"]},
         "coinTxt": {"ref": coin_label["id"]}, "notiImg": {"ref": dot["id"]},
         "pictureBoard": ref(board), "rightFeedback": ref(feedback["right"]),
         "wrongFeedback": ref(feedback["wrong"]), "rubTip": ref(rub_tip),
         "coinPerLevel": 50},
        {"type": "SCR_EraseModifier",
         "listBrushTexture": [f"art/erasers/brush_{i:04d}.png" for i in range(8)],
         "listEraser": ["templates/eraser_marker.json", "templates/eraser_marker.json"]},
    ]
    return {"objects": [camera, background, board, manager, sound, effects, canvas]}


def main() -> int:
    write_scene("SCN_MainGame", build())
    return 0


if __name__ == "__main__":
    sys.exit(main())
