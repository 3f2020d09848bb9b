#!/usr/bin/env python3
"""Writes content/scenes/SCN_MainMenu.json, the main menu "SCN_MainMenu", and its two entry
templates (content/templates/menu/level_button.json, shop_entry.json) from the interface kit's
templates (content/templates/ui/), in the game screen's style.

The layout, top to bottom on the 1080 x 1920 reference: settings and the coin counter (0-180),
the title (180-400), the Levels / Shop tabs over a paper panel holding the scrolled level grid
or the shop's cards (400-1560), the play and extra-spin buttons (1580-1760), room for the banner.
Over it: the daily wheel with its reward popup, the purchase popup, the settings panel, the
no-connection and no-advertisement popups and the loading circles.

Run it after changing the layout or a template and commit the result:  tools/scenes/main_menu.py
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import scene_kit as kit  # noqa: E402  (the shared scene helpers)
from scene_kit import (CONTENT, INK, NO_CONNECTION_TEXT, NO_VIDEO_TEXT, build_settings_panel,  # noqa: E402
                       child, component, label, main_camera, message_popup, obj, on_press, place, pop_in,
                       popup, rect, ref, safe_column, screen_canvas, sound_manager, stretch, template,
                       text, write_scene)

# Bands, in pixels from the top of the 1080 x 1920 reference.
TITLE_CENTRE = 265
TAB_Y = -405               # the tabs' centre, relative to the column's top edge
PANEL_TOP, PANEL_BOTTOM = 460, 1560
WHEEL_Y = -40                # the kit's wheel, relative to the screen's centre
DISC_Y = WHEEL_Y - 480 + 490  # its disc's centre (the disc sits 490 up from the wheel's bottom)
LEVEL_COLUMNS = 4
SHOP_COLUMNS = 3


def press(button_obj, *calls):
    """Binds press actions without the game screen's stroke gate (the menu has no strokes)."""
    on_press(button_obj, *calls)
    button_obj["components"] = [c for c in button_obj["components"] if c["type"] != "SCR_UIHandler"]
    return button_obj


def write_template(name, root):
    out = CONTENT / "templates" / "menu" / f"{name}.json"
    out.write_text(json.dumps({"objects": [root]}, indent=1) + "\n")
    return f"templates/menu/{name}.json"


def level_button_template():
    badge = template("level_badge")
    badge["name"] = "Level Button"
    press(badge, (badge, "SendLevelInfo"))
    badge["components"].append({
        "type": "SCR_LevelBtn", "textLevel": ref(child(badge, "Label")),
        "solvedMark": ref(child(badge, "Solved")),
        "unlockedLevelSprite": "art/ui/level_unlocked.png",
        "currentLeveSprite": "art/ui/level_current.png",
        "lockedLevelSprite": "art/ui/level_locked.png"})
    # The gentle bounce of the current level's badge; SCR_LevelBtn switches it on for that one.
    badge["components"].append({"type": "Pulse", "enabled": False, "peakScale": 1.06, "seconds": 0.5,
                                "repeatSeconds": 1.6})
    return write_template("level_button", badge)


def shop_entry_template():
    card = template("shop_item")
    card["name"] = "Shop Entry"
    coin, price, owned = child(card, "Coin"), child(card, "Price"), child(card, "Owned")
    card["children"] = [c for c in card["children"] if c["name"] not in ("Coin", "Price", "Owned")]
    strip = rect((260, 90), (0, 74), anchor=(0.5, 0))
    buy = obj("Buy", [strip], [place(coin, (-56, 0), anchor=(0.5, 0.5)),
                               place(price, (30, 0), anchor=(0.5, 0.5))])
    component(price, "Text")["text"] = "0"
    watch_icon = obj("Icon", [rect((70, 70), (-64, 0)), {"type": "Image", "sprite": "art/icons/watch.png"}])
    watch_text = obj("Text", [rect((140, 60), (30, 0)), text("Free", 44, color=INK, outline=False, wrap=False)])
    watch = obj("Watch Ads", [rect((260, 90), (0, 74), anchor=(0.5, 0))], [watch_icon, watch_text],
                active=False)
    owned_text = obj("Text", [rect((220, 60), (0, 74), anchor=(0.5, 0)),
                              text("Owned", 44, wrap=False)])
    owned.pop("active", None)  # the kit's tick waits switched off; here the group shows it
    owned_group = obj("Owned", [stretch()], [place(owned, (-20, -20), anchor=(1, 1)), owned_text],
                      active=False)
    card["children"] += [buy, watch, owned_group]
    card["components"].append({
        "type": "SCR_EraserShopItem", "buyObj": ref(buy), "ownedObj": ref(owned_group),
        "watchAdsObj": ref(watch), "eraserImage": ref(child(card, "Picture")),
        "price": ref(price), "objButton": ref(card), "cardImage": ref(card),
        "normalCard": "art/ui/shop_card.png", "selectedCard": "art/ui/shop_card_selected.png",
        "priceColor": INK, "tooDearPriceColor": "#AD3D41"})
    # An owned card is not pressable but keeps its colours; the eraser in use gets the ring.
    component(card, "Button")["colors"] = {"disabledColor": "#FFFFFF"}
    return write_template("shop_entry", card)


def scroll_list(name, cell, spacing, columns, size, pos):
    """A vertical scroll view whose content is a grid sized to its cells; `size` is its size at
    the reference, and it grows and shrinks with its parent's height."""
    content = obj("Content", [
        rect((0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
        {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing),
         "constraintCount": columns, "padding": {"left": (size[0] - columns * cell[0] - (columns - 1) * spacing[0]) // 2, "right": 0, "top": 30, "bottom": 30}},
        {"type": "ContentSizeFitter", "verticalFit": 1}])
    viewport = obj("Viewport", [stretch(), {"type": "Image", "color": [1, 1, 1, 0.004]},
                                {"type": "RectMask2D"}], [content])
    view = obj(name, [rect((size[0], size[1] - (PANEL_BOTTOM - PANEL_TOP)), pos, anchor=(0.5, 0),
                           anchor_max=(0.5, 1)), {
        "type": "ScrollRect", "content": ref(content), "viewport": ref(viewport),
        "horizontal": False, "vertical": True, "movementType": 2}], [viewport])
    return view, content


def tab_row(selected):
    """The two tabs over the panel; the one in front opens into it."""
    tabs = []
    for i, (name, action) in enumerate((("Levels", "UIShowLevelTab"), ("Shop", "UIShowShopTab"))):
        t = place(template("tab"), (-170 + 340 * i, TAB_Y), anchor=(0.5, 1), name=f"Tab {name}")
        label(t, name)
        if name == selected:
            component(t, "Image")["sprite"] = "art/ui/tab_selected.png"
        tabs.append(t)
    return tabs


def panel(name, selected, body, manager, active=True):
    """A tab's panel in the safe column: the tabs hang from its top edge, and the panel reaches
    from under them to over the bottom bar, so a taller screen shows more of its list."""
    bottom = 1920 - PANEL_BOTTOM
    card = obj("Panel", [rect((1000, -(PANEL_TOP + bottom)), (0, (bottom - PANEL_TOP) / 2), anchor=(0.5, 0),
                              anchor_max=(0.5, 1)),
                         {"type": "Image", "sprite": "art/ui/panel.png", "imageType": 1,
                          "border": [72, 88, 72, 72]}], [body])
    tabs = tab_row(selected)
    for t in tabs:
        action = "UIShowLevelTab" if t["name"] == "Tab Levels" else "UIShowShopTab"
        if t["name"] != f"Tab {selected}":
            press(t, (manager, action))
    return obj(name, [stretch()], tabs + [card], active=active)


def build():
    kit.restart_ids()
    manager = obj("MainMenu", [])
    level_data = obj("LevelData", [{"type": "SCR_LevelData", "levelsAsset": "levels/levels.json"}])
    sound = sound_manager()
    camera = main_camera()

    # The screen's pieces go in the safe area's column, anchored to its edges: the top bar, the
    # title and the tabs from the top, the bottom bar from the bottom, the panels between them;
    # the wheel and the popups are placed from the screen's centre.
    items = []
    column = []
    # The backdrop keeps its shape and covers the whole screen.
    background = obj("Background", [stretch(), {"type": "Image", "sprite": "art/backgrounds/menu.png",
                                                "raycastTarget": False},
                                    {"type": "AspectRatioFitter", "aspectMode": 2,
                                     "aspectRatio": 1080 / 1920}])
    items.append(background)

    # Top bar: settings at the left, the coins at the right; the title below.
    settings_button = place(template("icon_button_settings"), (110, -100), anchor=(0, 1),
                            name="Button settings")
    press(settings_button, (manager, "UIShowSettingShowHide"))
    coins = template("coin_counter")
    title = obj("Title", [rect((1000, 180), (0, -TITLE_CENTRE), anchor=(0.5, 1)), {
        "type": "Text", "text": "Rubout", "fontSize": 130, "font": kit.FONT, "color": "#FFC93C",
        "alignment": 4, "wrap": False, "outlineWidth": 8, "outlineColor": INK}])
    column += [settings_button, coins, title]

    # The level tab: the scrolled grid of every level.
    level_view, level_content = scroll_list("Level Scroll", (176, 186), (50, 40), LEVEL_COLUMNS,
                                            (920, PANEL_BOTTOM - PANEL_TOP - 90), (0, 0))
    level_panel = panel("Level List", "Levels", level_view, manager)
    # The shop tab: one card per catalogue eraser.
    shop_view, shop_content = scroll_list("Shop Scroll", (280, 354), (30, 30), SHOP_COLUMNS,
                                          (920, PANEL_BOTTOM - PANEL_TOP - 90), (0, 0))
    shop_panel = panel("Shop", "Shop", shop_view, manager, active=False)
    shop_panel["components"].append({"type": "SCR_ShopMenu"})
    column += [level_panel, shop_panel]
    dot = template("notification_dot")
    dot_holder = obj("Shop Dot", [rect((300, 130), (170, TAB_Y), anchor=(0.5, 1))], [dot])
    column.append(dot_holder)

    # Bottom bar: play, and the extra spin by advertisement with its countdown. The banner
    # takes the bottom 150 or so: the bar sits just under the panel and the countdown rides on
    # the video button's lower rim, so nothing of either comes under the banner.
    bar_y = 1920 - 1660
    play = place(template("button_yellow"), (-90, bar_y), anchor=(0.5, 0), size=(560, 166),
                 name="Button play")
    label(play, "Play")
    press(play, (manager, "LoadMainGame"))
    extra = place(template("icon_button_watch"), (330, bar_y), anchor=(0.5, 0), name="Button extra spin")
    # The caption ("Spin", or the countdown while no spin is left) in white on a dark pill over
    # the button's lower rim: the countdown is wider than the button.
    remaining = obj("Remaining", [stretch(), text("Spin", 34, color="#FFFFFF", wrap=False)])
    extra["children"].append(obj("Caption", [rect((180, 56), (0, 24), anchor=(0.5, 0)),
                                             {"type": "Image", "sprite": "art/ui/caption_pill.png",
                                              "imageType": 1, "border": [32, 0, 32, 0],
                                              "raycastTarget": False}], [remaining]))
    column += [play, extra]

    cheat = obj("Cheat Button", [rect((140, 140), (-90, 280), anchor=(1, 0)),
                                 {"type": "Image", "color": [1, 1, 1, 0.01]}, {"type": "Button"}])
    press(cheat, (manager, "Add1000Coin"))
    column.append(cheat)
    items.append(safe_column(column))

    # ---- the daily wheel ------------------------------------------------------------------
    wheel_kit = template("wheel")
    spin = child(wheel_kit, "Spin")
    wheel_kit["children"] = [c for c in wheel_kit["children"] if c["name"] != "Spin"]
    place(wheel_kit, (0, WHEEL_Y))
    disc = child(wheel_kit, "Disc")
    # Shown, the wheel, its title and its buttons fade in and grow like the kit's popups.
    wheel = obj("Wheel", [stretch(), {"type": "Image", "sprite": "art/ui/popup_dim.png"},
                          *pop_in(wheel_kit)], [wheel_kit], active=False)
    top = place(template("ribbon"), (0, 960 - 330), name="Wheel Title")
    component(top, "Image")["sprite"] = "art/ui/ribbon_yellow.png"
    component(child(top, "Label"), "Text")["text"] = "Daily wheel"
    top["components"] += pop_in()
    top["active"] = False
    # The slots: the disc's slot picture k comes under the pointer at 60·k degrees, and slot r
    # must be there at 180 + 60·r, so slot r is drawn on picture (r + 3) mod 6.
    slots = [("Coin", 50, "art/ui/reward_coins_small.png"), ("Coin", 100, "art/ui/reward_coins_big.png"),
             ("Coin", 200, "art/ui/reward_coins_bag.png"), ("Coin", 50, "art/ui/reward_coins_small.png"),
             ("Coin", 100, "art/ui/reward_coins_big.png"), ("Eraser", 150, "art/erasers/eraser_0001.png")]
    for r, (_, _, picture) in enumerate(slots):
        component(child(disc, f"Slot {(r + 3) % 6}"), "Image")["sprite"] = picture
    spin_group_children = []
    # The spin button sits on the disc's centre.
    place(spin, (0, DISC_Y), anchor=(0.5, 0.5))
    loading_wheel = template("loading")
    loading_wheel["components"].append({"type": "SCR_LoadingCircle"})
    wheel_loading = obj("Wheel Loading", [rect((236, 246), (0, DISC_Y))],
                        [loading_wheel], active=False)
    watch = place(template("button_green"), (0, -620), size=(560, 166), name="Button watch for spin")
    label(watch, "Spin again")
    watch["children"].append(obj("Icon", [rect((90, 90), (-200, 4)),
                                          {"type": "Image", "sprite": "art/icons/watch.png"}]))
    component(child(watch, "Label"), "RectTransform")["anchoredPosition"] = [40, 9]
    # On a paper card, as the game screen's tips are: the dim under it is too light for white
    # and too dark for ink.
    suggest = obj("Suggest Text", [rect((900, 110), (0, -480)),
                                   {"type": "Image", "sprite": "art/ui/panel.png", "imageType": 1,
                                    "border": [40, 40, 40, 40], "raycastTarget": False}],
                  [obj("Label", [stretch(16), text("Watch a video for another spin!", 52, wrap=False)])])
    close = place(template("icon_button_close"), (540 - 110, 960 - 330), anchor=(0.5, 0.5),
                  name="Button close wheel")
    spin_group_children += [spin, wheel_loading, watch, suggest, close]
    spin_group = obj("Wheel Buttons", [stretch(), *pop_in()], spin_group_children, active=False)

    reward_popup, reward_card = popup("Reward Popup", "You won!", ribbon="yellow")
    place(reward_card, (0, -90), size=(880, 820))
    reward_image = obj("Reward", [rect((260, 260), (0, 90)), {"type": "Image", "preserveAspect": True,
                                                               "sprite": "art/ui/reward_coins_bag.png"}])
    reward_text_obj = child(reward_card, "Body")
    reward_text = component(reward_text_obj, "Text")
    reward_text.update(text="You get 50 coin", fontSize=56, color=INK)
    reward_text.pop("outlineWidth", None)
    component(reward_text_obj, "RectTransform").update(
        anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 200], sizeDelta=[-120, 140])
    reward_card["children"] = [c for c in reward_card["children"] if c["name"] != "Close"] + [reward_image]
    ok = place(template("button_green"), (0, -420), name="Button ok reward")
    label(ok, "OK")
    ok["active"] = False
    reward_popup["components"].append({"type": "SCR_SpinnerReward", "descriptionText": ref(reward_text_obj),
                                       "reward": ref(reward_image)})
    press(ok, (reward_popup, "StartToHideReward"))

    wheel_component = {
        "type": "SCR_SpinnerWheel", "spinnerWheel": ref(disc), "topUIObj": ref(top),
        "maximumRewardDegree": 20, "spinnerButton": ref(spin_group), "rewardPopup": ref(reward_popup),
        "rewards": [{"image": p, "rewardType": 0 if kind == "Coin" else 1, "getCoin": coins_}
                    for kind, coins_, p in slots],
        "spinnerBtn": ref(spin), "spinnerBtnImg": ref(spin), "spinnerBtnObj": ref(spin),
        "WatchAdsBtnObj": ref(watch), "suggestWatchAdsText": ref(suggest), "closeBtnObj": ref(close),
        "okRewardBtnObj": ref(ok), "spinnerDelayTime": 1}
    wheel["components"].append(wheel_component)
    press(spin, (wheel, "UIStartRotateSpinner"))
    press(watch, (wheel, "WatchAdsButton"))
    press(close, (wheel, "HideSpinner"))
    wheel_layer = obj("Wheel Layer", [stretch()], [wheel, top, spin_group, reward_popup, ok])
    wheel_component["canvasUIObj"] = ref(wheel_layer)

    extra["components"].append({
        "type": "SCR_SpinnerWatchAds", "timerSprite": "art/ui/icon_button_watch_disabled.png",
        "watchAdsSprite": "art/ui/icon_button_watch_normal.png", "buttonUI": ref(extra),
        "watchAdsBtn": ref(extra), "remainingText": ref(remaining), "spinnerWheel": ref(wheel)})
    press(extra, (extra, "HandleWatchAds"))
    items.append(wheel_layer)

    # ---- the purchase popup ----------------------------------------------------------------
    buy_popup, buy_card = popup("Buy Popup", "New eraser", ribbon="blue")
    place(buy_card, (0, 0), size=(880, 900))
    buy_image = obj("Eraser", [rect((240, 240), (0, 150)), {"type": "Image", "preserveAspect": True,
                                                            "sprite": "art/erasers/eraser_0001.png"}])
    description_obj = child(buy_card, "Body")
    description = component(description_obj, "Text")
    description.update(text="", fontSize=52, color=INK)
    description.pop("outlineWidth", None)
    component(description_obj, "RectTransform").update(
        anchorMin=[0, 0.5], anchorMax=[1, 0.5], anchoredPosition=[0, -60], sizeDelta=[-120, 120])
    price_text_obj = obj("Price", [rect((200, 80), (40, 0)), text("0", 60, color="#FFFFFF", wrap=False)])
    price_row = obj("Price Row", [rect((320, 100), (0, -170)),
                                  {"type": "Image", "sprite": "art/ui/coin_counter.png", "imageType": 1,
                                   "border": [110, 0, 48, 0]}], [price_text_obj])
    confirm = place(template("button_green"), (0, 110), anchor=(0.5, 0), size=(480, 166),
                    name="Button buy")
    label(confirm, "Buy")
    # In the price row's place once the eraser is the player's (after its video).
    owned_row = obj("Owned Row", [rect((320, 100), (0, -170))], [
        obj("Tick", [rect((80, 80), (-90, 0)), {"type": "Image", "sprite": "art/icons/tick.png",
                                                 "preserveAspect": True}]),
        obj("Label", [rect((200, 80), (40, 0)), text("Owned", 56, color=INK, outline=False, wrap=False)])],
        active=False)
    buy_card["children"] += [buy_image, price_row, owned_row, confirm]
    buy_popup["components"].append({
        "type": "SCR_BuyPopup", "priceObj": ref(price_row), "priceText": ref(price_text_obj),
        "descriptionText": ref(description_obj), "eraserImage": ref(buy_image),
        "confirmButton": ref(confirm), "confirmLabel": ref(child(confirm, "Label")),
        "confirmText": "Buy", "shortOfCoinsText": "Not enough coins",
        "ownedObj": ref(owned_row), "ownedText": "Use it"})
    # "Not enough coins" is longer than "Buy": the label shrinks to fit the button.
    component(child(confirm, "Label"), "Text")["fontSize"] = 56
    child(confirm, "Label")["components"].append({"type": "TextFit", "minFontSize": 40})
    press(confirm, (buy_popup, "ConfirmBuyButton"))
    press(child(buy_card, "Close"), (buy_popup, "ClosePopup"))
    items.append(buy_popup)

    # ---- settings, connection and advertisement popups, loading -------------------------------
    settings_panel = build_settings_panel(press, card_height=960, switch_y=230, language_y=-70,
                                          privacy_y=-260)

    no_net = message_popup("No Connection Popup", "Offline", NO_CONNECTION_TEXT, "no_internet", press)
    no_ads_popups = [message_popup(name, "No video", NO_VIDEO_TEXT, "watch", press, [(manager, action)])
                     for name, action in (("No Ads Popup", "HideNoAdsPopUp"),
                                          ("No Ads Center Popup", "HideNoAdsPopUpCenter"))]
    center_spinner = template("loading")
    center_spinner["components"].append({"type": "SCR_LoadingCircle"})
    loading_center = obj("Loading Circle", [stretch(), {"type": "Image", "sprite": "art/ui/popup_dim.png"},
                                            *pop_in(center_spinner)], [center_spinner], active=False)
    # A wheel prize left from a spin the menu did not see end, paid at the start.
    prize = message_popup("Prize Popup", "Wheel prize", "", "coin", press)
    items += [settings_panel, no_net] + no_ads_popups + [prize, loading_center]

    canvas = screen_canvas(items)

    manager["components"] = [{
        "type": "SCR_MainMenuManager", "notiImg": ref(dot), "listLevelTarget": ref(level_content),
        "LevelListObj": ref(level_panel), "ShopUIObj": ref(shop_panel), "SettingUIObj": ref(settings_panel),
        "fortuneWheelObj": ref(wheel), "UIRewardObj": ref(reward_popup), "topUIPanelObj": ref(top),
        "internetPopupObj": ref(no_net), "cheatBtn": ref(cheat), "dailySpinloadingObj": ref(wheel_loading),
        "loadingCenterObj": ref(loading_center), "noAdsPopupUIObj": ref(no_ads_popups[0]),
        "noAdsCenterUIObj": ref(no_ads_popups[1]), "confirmPopup": ref(buy_popup),
        "prizePopupObj": ref(prize), "prizePopupText": ref(child(child(prize, "Card"), "Body")),
        "prizePopupImage": ref(child(child(prize, "Card"), "Icon")),
        "shopScrollView": ref(shop_content), "shopItemTemplate": shop_entry_template(),
        "levelBtnTemplate": level_button_template(), "eraserInfo": "catalogue/erasers.json",
        "spinner": ref(wheel), "scrollRectLevel": ref(level_view), "coinValue": ref(child(coins, "Label"))}]
    return {"objects": [camera, level_data, manager, sound, canvas]}


def main() -> int:
    write_scene("SCN_MainMenu", build())
    return 0


if __name__ == "__main__":
    sys.exit(main())
