"""The scene generators' shared pieces: ids and references, interface rectangles and texts,
copies of the interface kit's templates (content/templates/ui/), press bindings, the kit's popup
and the settings panel both screens carry.

Ids are handed out in the order objects are made, so a generator that makes the same objects in
the same order writes the same file.
"""

import copy
import itertools
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
FONT = "fonts/Quicksand-Bold.ttf"
INK = "#2B2140"
PAPER = "#FFF8EC"

_ids = itertools.count(1)


def new_id() -> int:
    return next(_ids)


def ref(obj) -> dict:
    return {"ref": obj["id"]}


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None) -> dict:
    return {"type": "RectTransform", "pivot": list(pivot), "anchoredPosition": list(pos),
            "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "sizeDelta": list(size)}


def stretch(inset=0) -> dict:
    return rect((-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


# The reference screen is 1080 × 1920; a real screen is as tall as 9:21 or as wide as 3:4 in
# portrait (and turned sideways in a browser). The canvas fits the reference whole (Expand) and
# grows on one side; the controls sit in the safe area's portrait column, anchored to its edges.
def screen_canvas(children):
    return obj("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
                          {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                           "screenMatchMode": 1}], children)


def safe_column(children):
    """The safe area's portrait column: what is anchored to the screen's edges goes in it."""
    return obj("Safe Area", [stretch(), {"type": "SafeArea", "minAspect": 9 / 21, "maxAspect": 3 / 4}],
               children)


def sound_manager(**extra_sounds):
    """The scene's sound manager: the music and the effects both screens play, then
    `extra_sounds` (field name to sound file) that only this scene plays."""
    return obj("SoundManager", [{
        "type": "SCR_SoundManager",
        "backgroundMusic": "sounds/music.ogg", "sfx_buttonPress": "sounds/button.wav",
        "sfx_winSound": "sounds/win.wav", "sfx_wrong": "sounds/wrong.wav",
        "sfx_erasing": "sounds/erasing.wav", "sfx_wheelRotation": "sounds/wheel.wav",
        "sfxNointernet": "sounds/no_internet.wav", "sfxPopup": "sounds/popup.wav",
        "sfxReward": "sounds/reward.wav", **extra_sounds}])


def write_scene(name, scene):
    """Writes content/scenes/<name>.json as every scene file is laid out."""
    out = CONTENT / "scenes" / f"{name}.json"
    out.write_text(json.dumps(scene, indent=1) + "\n")


def main_camera():
    """The world camera: 100 pixels per unit at the reference, the reference's width always in
    view (a taller screen sees more above and below, a wider one more at the sides)."""
    return obj("Main Camera", [
        {"type": "Transform", "localPosition": [0, 0, -10]},
        {"type": "Camera", "orthographic": True, "orthographicSize": 9.6, "keepWidth": 10.8,
         "backgroundColor": "#8FD3FF"}], tag="MainCamera")


def obj(name, components, children=(), active=True, tag=None) -> dict:
    o = {"id": new_id(), "name": name, "components": list(components), "children": list(children)}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def text(value, size, color=INK, outline=None, alignment=4, wrap=True) -> dict:
    """A text as the kit's labels are: ink, which reads on every face and card of the palette;
    a light text (for a dark ground such as the popup dim) gets the ink outline unless told."""
    t = {"type": "Text", "text": value, "fontSize": size, "font": FONT, "color": color,
         "alignment": alignment, "wrap": wrap}
    if outline is None:
        outline = color != INK
    if outline:
        t["outlineWidth"] = 4
        t["outlineColor"] = INK
    return t


def template(name: str) -> dict:
    """A copy of a kit template's root with fresh ids (references inside it follow)."""
    data = json.loads((CONTENT / "templates" / "ui" / f"{name}.json").read_text())
    root = copy.deepcopy(data["objects"][0])
    mapping = {}

    def assign(o):
        old = o.get("id")
        o["id"] = new_id()
        if old is not None:
            mapping[old] = o["id"]
        for child in o.get("children", []):
            assign(child)

    def remap(value):
        if isinstance(value, dict):
            if set(value) >= {"ref"} and value["ref"] in mapping:
                value["ref"] = mapping[value["ref"]]
            for v in value.values():
                remap(v)
        elif isinstance(value, list):
            for v in value:
                remap(v)

    def ensure_children(o):
        o.setdefault("children", [])
        for c in o["children"]:
            ensure_children(c)

    assign(root)
    remap(root)
    ensure_children(root)
    return root


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(f"{o['name']} has no child {name}")


def component(o, type_name):
    for c in o["components"]:
        if c["type"] == type_name:
            return c
    raise KeyError(f"{o['name']} has no {type_name}")


def place(o, pos, anchor=None, size=None, name=None):
    r = component(o, "RectTransform")
    r["anchoredPosition"] = list(pos)
    if anchor:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if size:
        r["sizeDelta"] = list(size)
    if name:
        o["name"] = name
    return o


def on_press(button_obj, *calls):
    """Binds press actions: (target object, action name) pairs."""
    component(button_obj, "Button")["onClick"] = {
        "calls": [{"target": ref(target), "method": method} for target, method in calls]}
    # A press on any control of the game screen is not a stroke.
    button_obj["components"].append({"type": "SCR_UIHandler"})
    return button_obj


def icon_button(name, pos, anchor=(0.5, 0)):
    return place(template(f"icon_button_{name}"), pos, anchor=anchor, name=f"Button {name}")


def popup(name, title, ribbon="red"):
    """The kit's popup: dim, card, ribbon title; the dim takes every press behind it."""
    p = template("popup")
    p["name"] = name
    p["active"] = False
    p["components"].append({"type": "SCR_UIHandler"})
    card = child(p, "Card")
    label = child(child(card, "Ribbon"), "Label")
    component(label, "Text")["text"] = title
    component(child(card, "Ribbon"), "Image")["sprite"] = f"art/ui/ribbon_{ribbon}.png"
    return p, card


def pop_in(target=None):
    """The kit popup's entrance for what is shown like a popup (the wheel's pieces, the loading
    circles): a fade of the object and a grow of `target` (the object itself when None)."""
    popup_kit = json.loads((CONTENT / "templates" / "ui" / "popup.json").read_text())["objects"][0]
    entrance = component(popup_kit, "PopIn")
    grow = {"type": "PopIn", "fromScale": entrance["fromScale"], "seconds": entrance["seconds"]}
    if target is not None:
        grow["target"] = ref(target)
    return [{"type": "CanvasGroup"}, grow]


def restart_ids():
    """Numbers the next object 1 again."""
    global _ids
    _ids = itertools.count(1)


def label(o, value, size=None):
    """Sets the text of a kit button's "Label" child."""
    t = component(child(o, "Label"), "Text")
    t["text"] = value
    if size:
        t["fontSize"] = size
    return o


# The game's languages in the order the picker lists them, each named in its own words (a
# player finds their language even in a game shown in one they do not read). The codes are
# those of src/platform/locale/language.cpp.
LANGUAGES = (("en", "English"), ("es", "Español"), ("pt_BR", "Português (Brasil)"),
             ("fr", "Français"), ("de", "Deutsch"), ("it", "Italiano"),
             ("id", "Bahasa Indonesia"), ("vi", "Tiếng Việt"))


def build_language_picker(bind, panel, language_menu):
    """The language picker over the settings panel: the eight languages as buttons in two
    columns, the chosen one green. `language_menu` is the SCR_LanguageMenu on `panel`, given the
    picker and the buttons. Returns the picker."""
    picker, card = popup("Language Panel", "Language", ribbon="blue")
    component(child(card, "Body"), "Text")["text"] = ""
    place(card, (0, 0), size=(920, 1040))
    for i, (code, name) in enumerate(LANGUAGES):
        column, row = i % 2, i // 2
        b = label(place(template("button_blue"), (-214 + 428 * column, 250 - 196 * row),
                        size=(408, 166), name=f"Language {code}"), name, size=48)
        caption = component(child(b, "Label"), "Text")
        caption["translate"] = False
        child(b, "Label")["components"].append({"type": "TextFit", "minFontSize": 32})
        bind(b, (panel, f"ChooseLanguage {code}"))
        card["children"].append(b)
        language_menu["choice_" + code] = ref(b)
    bind(child(card, "Close"), (panel, "CloseLanguages"))
    language_menu["picker"] = ref(picker)
    for state in ("normal", "pressed"):
        language_menu[f"chosen_{state}"] = f"art/ui/button_green_{state}.png"
        language_menu[f"other_{state}"] = f"art/ui/button_blue_{state}.png"
    return picker


def build_settings_panel(bind, card_height, switch_y, language_y, privacy_y, buttons=(),
                         close_calls=()):
    """The settings panel: the music, sound and alert switches on a blue popup, any `buttons`
    below them, the language button (named in the language chosen; it opens the picker), then
    the privacy page's button. `bind(button, *calls)` binds a press (each screen has its own
    way), `buttons` are (template, name, text, y, calls) and `close_calls` run before the
    panel's own close. Returns the panel."""
    panel, card = popup("Settings Panel", "Settings", ribbon="blue")
    component(child(card, "Body"), "Text")["text"] = ""
    place(card, (0, 0), size=(880, card_height))
    setting_menu = {"type": "SCR_SettingMenu"}
    panel["components"].append(setting_menu)
    for i, (key, caption, action) in enumerate((("music", "Music", "OnMusicButtonChange"),
                                                ("sound", "Sound", "OnSoundButtonChange"),
                                                ("notifications", "Alerts", "OnNotificationButtonChange"))):
        b = place(template(f"icon_button_{key}_on"), (-260 + 260 * i, switch_y), name=f"Switch {key}")
        bind(b, (panel, action))
        b["children"].append(obj("Caption", [rect((240, 60), (0, -70), anchor=(0.5, 0)),
                                             text(caption, 44, color=INK, outline=False, wrap=False)]))
        card["children"].append(b)
        field = "notification" if key == "notifications" else key
        setting_menu[f"{field}Image"] = ref(b)
        setting_menu[f"{field}OnSprite"] = f"art/ui/icon_button_{key}_on_normal.png"
        setting_menu[f"{field}OffSprite"] = f"art/ui/icon_button_{key}_off_normal.png"
    for template_name, name, value, y, calls in buttons:
        b = label(place(template(template_name), (0, y), size=(560, 166), name=name), value)
        bind(b, *calls)
        card["children"].append(b)
    language_menu = {"type": "SCR_LanguageMenu"}
    panel["components"].append(language_menu)
    language = label(place(template("button_blue"), (0, language_y), size=(560, 166),
                           name="Button language"), "English")
    component(child(language, "Label"), "Text")["translate"] = False
    child(language, "Label")["components"].append({"type": "TextFit", "minFontSize": 36})
    language_menu["chosenName"] = ref(child(language, "Label"))
    bind(language, (panel, "OpenLanguages"))
    card["children"].append(language)
    privacy = label(place(template("button_blue"), (0, privacy_y), size=(560, 166), name="Button privacy"),
                    "Privacy policy")
    bind(privacy, (panel, "OpenPrivacyPolicyBrowser"))
    card["children"].append(privacy)
    bind(child(card, "Close"), *close_calls, (panel, "ClosePanel"))
    panel["children"].append(build_language_picker(bind, panel, language_menu))
    return panel


# The texts of the screens' message popups, broken where a reader pauses.
NO_CONNECTION_TEXT = "Check your connection\nand try again."
NO_VIDEO_TEXT = "No video is ready right now.\nTry again in a moment."


def message_popup(name, title, body, icon, bind, close_calls=None):
    """A short message on the kit's popup: its icon, the text below it in ink, the close button
    bound to `close_calls` through `bind(button, *calls)`, or without them closing the popup
    itself (`SCR_InternetPopup`'s "ClosePopup"). Both screens' no-connection and no-video popups
    are these. Returns the popup."""
    p, card = popup(name, title)
    if close_calls is None:
        p["components"].append({"type": "SCR_InternetPopup"})
        close_calls = [(p, "ClosePopup")]
    place(card, (0, 0), size=(880, 640))
    body_obj = child(card, "Body")
    component(body_obj, "Text").update(text=body, color=INK)
    component(body_obj, "RectTransform").update(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                                anchoredPosition=[0, 90], sizeDelta=[-120, 160])
    card["children"].append(obj("Icon", [rect((170, 170), (0, 60)),
                                         {"type": "Image", "sprite": f"art/icons/{icon}.png",
                                          "preserveAspect": True, "raycastTarget": False}]))
    bind(child(card, "Close"), *close_calls)
    return p
