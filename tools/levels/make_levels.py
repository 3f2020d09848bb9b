#!/usr/bin/env python3
"""Writes the game's levels from the compact descriptions below: each level's template
(content/levels/level_NN.json), the level list (content/levels/levels.json) and the pictures the
levels draw for themselves (content/art/levels/common/*.svg, see art.py).

    tools/levels/make_levels.py

A level is a question, a backdrop and a few pieces placed on the board (pixels from the board's
top-left corner, 1000 x 1160, the picture area of docs/art.md):

    P(picture, x, y)          a picture that is simply there (both views)
    E(cover, x, y, under=[])  a part to erase: the cover the player rubs away, and what lies
                              beneath it (pictures drawn under the cover, and in the solved view)
    S(picture, x, y)          a part that must stay: the tempting wrong answer
    D(picture, x, y)          shown in the solved view only, in front of the parts that stayed

Pictures are named "props/key" (content/art/props), "covers/mud", or "lv/sun" (drawn by art.py);
a cover sized to what it hides is "mud@300x220" (kinds: see COVERS). The shipped content is the
JSON and SVG this writes: edit this description and run the script, or edit the JSON by hand.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art  # noqa: E402
import difficulty  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
COMMON = "art/levels/common"

BOARD_W, BOARD_H = 1000, 1160
BOARD_CENTRE_Y = -0.2  # world units: the picture area is centred at (0, -0.2)
BRUSH = "art/erasers/brush_0000.png"
HINT, HINT_SIZE = "art/fx/hint_ring.png", 240.0
HAND = "art/ui/tutorial_hand.png"

# Sorting orders, back to front.
ORDER_BACKDROP, ORDER_PICTURE, ORDER_UNDER, ORDER_STAY, ORDER_COVER, ORDER_DONE, ORDER_HINT, ORDER_HAND = 0, 1, 2, 3, 4, 5, 7, 9


class P:
    def __init__(self, picture, x, y, scale=1.0):
        self.picture, self.x, self.y, self.scale = picture, x, y, scale


class D(P):
    pass


class S(P):
    pass


class E:
    def __init__(self, cover, x, y, under=(), name=None):
        self.cover, self.x, self.y, self.under, self.name = cover, x, y, list(under), name


# The kinds of trick a level can play (its "design" names one), so that a run of levels can be
# seen to vary and the level check can tell two alike in a row.
TRICKS = ("hidden", "help", "compare", "mistake", "wordplay", "misdirection", "restore", "screen", "counting",
          "physics", "perspective", "elsewhere", "chain", "double_meaning")


def L(question, backdrop, *pieces, trick, answer, tutorial=False):
    """A level: `trick` is its kind (TRICKS), `answer` what the right part reveals, in a word or
    two (the level check compares it with the question)."""
    assert trick in TRICKS, trick
    return {"question": question, "backdrop": backdrop, "pieces": list(pieces), "tutorial": tutorial,
            "design": {"trick": trick, "answer": answer}}


# --- The levels, in order of difficulty ------------------------------------------------------
# 1-3 teach (one big cover, no decoy); 4-10 one decoy; 11-20 two-part answers and smaller
# targets; from 21 the question misdirects. "Level 12" completes at 50 %: one big obvious part.

LEVELS = [
    L("Find the apple", "garden",
      P("props/tree", 500, 620, 1.25), E("leaves@360x280", 500, 980, [P("props/apple", 500, 990)]), trick="hidden", answer="apple", tutorial=True),
    L("Find the key", "room",
      E("props/rug", 500, 940, [P("props/key", 500, 940)]), trick="hidden", answer="key"),
    L("What is under the hat?", "night",
      E("props/top_hat", 500, 760, [P("props/rabbit", 500, 740)]), trick="hidden", answer="rabbit"),
    L("Wake the cat up", "room",
      S("props/clock", 560, 560), E("props/cat_sleeping", 480, 920, [P("props/cat_awake", 500, 920)]), trick="help", answer="cat awake"),
    L("Which glass holds the most water?", "kitchen",
      S("props/glass_empty", 200, 560), S("props/glass_half", 470, 560),
      E("frost@260x340", 790, 560, [P("props/glass_full", 790, 560)]), trick="compare", answer="glass full"),
    L("Something is wrong with this clock", "room",
      E("props/clock_13", 340, 520, [P("props/clock", 340, 520)]), S("props/cat_sleeping", 680, 880), trick="mistake", answer="clock"),
    L("Help the shirt dry", "garden",
      E("props/rain_cloud", 640, 260, [P("lv/sun", 640, 240)]), S("props/shirt", 330, 640), trick="help", answer="sun"),
    L("Clean the mirror", "room",
      E("steam@300x380", 500, 440, [P("props/mirror", 500, 440), P("lv/smile_face", 500, 430)]),
      S("props/gift", 500, 820), trick="hidden", answer="smile"),
    # Inside the gift: another gift.
    L("What is inside the gift?", "room",
      E("props/gift", 330, 900, [P("lv/gift_small", 330, 915)]), S("props/frame", 470, 500), trick="misdirection", answer="gift small"),
    L("Where is the ball?", "room",
      E("sheet@300x280", 660, 960, [P("lv/ball", 660, 980)]), S("lv/umbrella", 280, 880), trick="hidden", answer="ball"),
    L("Find two keys", "room",
      E("props/rug", 400, 990, [P("props/key", 400, 990)]), E("dust@360x240", 250, 360, [P("props/key", 250, 360)]),
      S("props/cat_sleeping", 790, 720), trick="hidden", answer="key"),
    L("Find the treasure", "beach",
      E("sand@760x520", 500, 880, [P("lv/chest", 500, 900)]), trick="hidden", answer="chest"),
    L("Find two eggs", "garden",
      E("bush@300x260", 230, 900, [P("lv/egg", 230, 920)]), E("leaves@300x240", 780, 920, [P("lv/egg_pink", 780, 930)]),
      S("props/rabbit", 500, 560), trick="hidden", answer="egg"),
    # The snowman between the two snowdrifts is the cold thing a careless stroke grazes.
    L("The flowers are cold", "garden",
      E("snow@300x360", 200, 900, [P("lv/flower", 200, 900)]), E("snow@300x360", 800, 900, [P("lv/flower_blue", 800, 900)]),
      S("lv/snowman", 500, 760), trick="help", answer="flower"),
    # A fish in the tree's crown (an apple hangs where it belongs) and an eye too many; the
    # rabbit between them belongs where it is, and sits in a careless stroke's way.
    L("Fix two mistakes", "garden",
      P("props/tree", 280, 600), E("lv/fish", 280, 480, [P("props/apple", 280, 490, 0.8)], name="Fish in the tree"),
      P("lv/face", 730, 450), E("lv/third_eye", 730, 330, [], name="Third eye"), S("props/rabbit", 560, 930), trick="mistake", answer="fish"),
    L("Where is the fish?", "beach",
      E("paint_blue@380x270", 330, 700, [P("lv/fish", 330, 700)]), S("lv/umbrella", 740, 900), trick="hidden", answer="fish"),
    L("The dog lost two bones", "garden",
      S("lv/dog", 500, 560), E("mud@320x220", 220, 1000, [P("lv/bone", 220, 1000)]),
      E("leaves@320x220", 790, 1000, [P("lv/bone", 790, 1000)]), trick="hidden", answer="bone"),
    L("Who painted this picture?", "room",
      S("props/frame", 500, 400), E("dust@240x170", 620, 690, [P("lv/signature", 620, 690)]), trick="hidden", answer="signature"),
    L("Someone lost a crown and a ring", "night",
      E("mud@380x290", 240, 950, [P("lv/crown", 240, 950)]), E("snow@280x280", 770, 950, [P("lv/ring", 770, 950)]),
      S("props/gift", 500, 730), trick="hidden", answer="crown"),
    L("Where are the mice?", "kitchen",
      S("props/cat_awake", 500, 480), E("dust@340x250", 290, 980, [P("lv/mouse", 290, 980)]),
      E("lv/cheese_big", 780, 980, [P("lv/mouse", 780, 990)]), trick="hidden", answer="mouse"),
    L("Find the CAT in this picture", "garden",
      E("mud@440x300", 500, 362, [P("props/sign", 500, 420), P("lv/word_cat", 500, 360)]), S("props/cat_sleeping", 500, 960), trick="wordplay", answer="cat"),
    L("Where is the rabbit?", "night",
      S("props/top_hat", 300, 880), E("bush@340x320", 720, 880, [P("props/rabbit", 720, 880)]), trick="misdirection", answer="rabbit"),
    L("Find the cat that is awake", "room",
      S("props/cat_sleeping", 230, 720), S("props/cat_sleeping", 780, 720), E("props/rug", 500, 1000, [P("props/cat_awake", 500, 990)]), trick="hidden", answer="cat awake"),
    L("Good morning! Where is the sun?", "garden",
      S("lv/moon", 260, 280), E("nightcloud@460x340", 680, 300, [P("lv/sun", 680, 300)]), trick="physics", answer="sun"),
    # Two keys lie under the leaves and the mud; the third is no key at all but the word on
    # the sign under the snow. The rabbit sits between the two, in a careless stroke's way.
    L("Find three keys", "garden",
      E("leaves@300x220", 220, 1000, [P("props/key", 220, 1000)]), E("mud@400x240", 780, 1000, [P("props/key", 780, 1000)]),
      E("snow@470x260", 500, 335, [P("props/sign", 500, 390), P("lv/word_key", 500, 330)]), S("props/rabbit", 500, 820), trick="wordplay", answer="key"),
    # After the cold flower, the thirsty one: the sun is what must go, and behind it waits a
    # rain cloud. The cup of water beside the flower is the tempting wrong answer.
    L("The flower is thirsty", "garden",
      E("lv/sun_big", 430, 300, [P("props/rain_cloud", 430, 300, 0.6)], name="Sun"),
      S("lv/flower", 420, 880), S("lv/cup", 680, 960), trick="physics", answer="rain cloud"),
    # The snowman's face over his nose, cut from the noseless snowman: rubbing it draws the nose back.
    L("The snowman lost his nose. Draw it back!", "garden",
      P("lv/snowman", 500, 740), E("lv/snowman_face_patch", 530, 694, [], name="Face"), S("props/tree", 190, 520), trick="restore", answer="nose"),
    L("Find the ghost", "night",
      # The sheet on the lawn is only a sheet; two eyes peek out of the cloud.
      E("cloudpeek@360x250", 300, 400, [P("lv/ghost", 300, 388, 0.6)]), S("sheet@300x320", 720, 880), trick="elsewhere", answer="ghost"),
    L("Find three hidden hearts", "room",
      E("dust@240x220", 220, 340, [P("lv/heart", 220, 340)]), E("props/gift", 500, 960, [P("lv/heart", 500, 960)]),
      # The heart in plain sight on the wall is not a hidden one.
      E("paint_blue@260x250", 800, 640, [P("lv/heart", 800, 640)]), S("lv/heart", 500, 560), trick="misdirection", answer="heart"),
    L("Find the key. Really!", "room",
      S("props/rug", 720, 1000), E("props/cat_sleeping", 290, 860, [P("props/key", 290, 880)]),
      D("props/cat_awake", 720, 950), trick="misdirection", answer="key"),
]

# Pictures drawn by art.py: name -> (function, arguments).
DRAWN = {
    "sun": (art.sun, ()), "moon": (art.moon, ()), "ball": (art.ball, ()), "egg": (art.egg, ()),
    "egg_pink": (art.egg, (art.PINK, art.YELLOW)), "bone": (art.bone, ()), "dog": (art.dog, ()),
    "gift_small": (art.small_gift, ()), "fish": (art.fish, ()), "chest": (art.chest, ()), "crown": (art.crown, ()),
    "ring": (art.ring, ()), "mouse": (art.mouse, ()), "cheese_big": (art.cheese, ()), "ghost": (art.ghost, ()),
    "flower": (art.flower, ()), "flower_blue": (art.flower, (art.BLUE,)), "sun_big": (art.sun, (520,)),
    "smile_face": (art.smile_face, ()),
    "heart": (art.heart, ()), "face": (art.face, ()), "third_eye": (art.third_eye, ()), "hand": (art.hand, ()),
    "sixth_finger": (art.sixth_finger, ()), "signature": (art.signature, ()), "word_cat": (art.word, ("CAT",)),
    "word_key": (art.word, ("KEY",)),
    "snowman": (art.snowman, (True,)),
    # The 150 x 130 of the noseless snowman round where his nose goes (centred 30 right of and
    # 46 above his picture's centre): his cheeks and mouth, as big as a target must be.
    "snowman_face_patch": (lambda: art.crop(art.snowman(False), 105, 94, 150, 130), ()), "carrot": (art.carrot_nose, ()), "umbrella": (art.umbrella, ()),
    "cup": (art.cup, ()), "bulb_on": (art.light_bulb, (True,)), "bulb_off_a": (art.light_bulb, (False,)),
    "bulb_off_b": (art.light_bulb, (False,)), "sparkle_ring": (art.sparkle_ring, ()),
}

COVERS = {
    "mud": lambda w, h: art.cover_mud(w, h), "dust": lambda w, h: art.cover_haze(w, h, art.GREY),
    "steam": art.cover_steam, "frost": art.cover_frost, "leaves": lambda w, h: art.cover_leaves(w, h),
    "bush": art.cover_bush, "snow": lambda w, h: art.cover_blob(w, h, art.WHITE, 9),
    "sand": art.cover_sand, "sheet": art.cover_sheet, "peek": art.cover_peek, "cloudpeek": art.cover_cloud_peek, "night": art.cover_night, "nightcloud": art.cover_night_cloud,
    "paint_blue": lambda w, h: art.cover_blob(w, h, art.BLUE, 4, 0.2),
    "paint_ink": lambda w, h: art.cover_blob(w, h, art.mix(art.INK, art.BLUE, 0.2), 6, 0.2),
}

sizes = {}  # picture path under content/ -> (width, height)


def write_text(path, text):
    """Writes path unless it already holds text (an unchanged file keeps its time)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def draw(name, made):
    w, h, body, *defs = made
    rel = "%s/%s" % (COMMON, name)
    text = art.svg(w, h, body, defs[0] if defs else "").replace("tools/art", "tools/levels")
    art.write_svg(os.path.join(CONTENT, rel + ".svg"), text)
    sizes[rel + ".png"] = (w, h)
    return rel + ".png"


def svg_size(path):
    with open(path) as f:
        head = f.read(400)
    m = re.search(r'width="(\d+)" height="(\d+)"', head)
    return int(m.group(1)), int(m.group(2))


def picture(name):
    """The PNG path data names for a picture name of the descriptions."""
    if name.startswith("lv/"):
        fn, args = DRAWN[name[3:]]
        return draw(name[3:], fn(*args))
    if "@" in name:
        kind, size = name.split("@")
        w, h = (int(v) for v in size.split("x"))
        return draw("%s_%dx%d" % (kind, w, h), COVERS[kind](w, h))
    rel = "art/%s.png" % name
    sizes[rel] = svg_size(os.path.join(CONTENT, rel[:-4] + ".svg"))
    return rel


def world(x, y):
    """Board pixels (from the top-left) to world units."""
    return [round((x - BOARD_W / 2) / 100.0, 3), round(BOARD_CENTRE_Y + (BOARD_H / 2 - y) / 100.0, 3), 0]


class Builder:
    def __init__(self):
        self.next_id = 1

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def obj(self, name, components=(), children=(), active=True, oid=None):
        o = {"id": oid or self.new_id(), "name": name, "components": list(components), "children": list(children)}
        if not active:
            o["active"] = False
        return o

    def sprite(self, name, pic, x, y, order, scale=1.0, offset=None, colour=None):
        path = picture(pic)
        t = {"type": "Transform", "localPosition": offset if offset is not None else world(x, y)}
        if scale != 1.0:
            t["localScale"] = [scale, scale, 1]
        r = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
        if colour:
            r["color"] = colour
        return self.obj(name, [t, r])

    def part(self, name, cover_path, x, y, kind, order, extra_children=(), extra_fields=None, collider_share=0.85):
        """A scratch part: card, meter, assembly, trigger and the level object on one object."""
        pid = self.new_id()
        card_id = self.new_id()
        w, h = sizes[cover_path]
        card = self.obj("SpriteCard", [{"type": "SpriteRenderer", "sortingOrder": order}], oid=card_id)
        ref = {"ref": pid}
        level_object = {"type": kind, "CardManager": ref, "EraseProgress": ref, "ScratchCard": ref}
        level_object.update(extra_fields or {})
        components = [
            {"type": "Transform", "localPosition": world(x, y)},
            {"type": "SCR_ScratchCard"},
            {"type": "SCR_EraseProgress", "Card": ref},
            {"type": "SCR_ScratchCardManager", "RenderType": 1, "ScratchSurfaceSprite": cover_path,
             "ScratchSurfaceSpriteHasAlpha": True, "EraseTexture": BRUSH, "Card": ref, "SpriteCard": {"ref": card_id}},
            {"type": "BoxCollider2D", "isTrigger": True,
             "size": [round(w * collider_share / 100.0, 3), round(h * collider_share / 100.0, 3)]},
            level_object,
        ]
        return self.obj(name, components, [card] + list(extra_children), oid=pid)


def display_name(pic):
    base = pic.split("/")[-1].split("@")[0]
    return base.replace("_", " ").capitalize()


def build_level(number, design):
    b = Builder()
    active, done, hints, erase_ids, first_erase = [], [], [], [], None
    backdrop = "backdrops/" + design["backdrop"]
    active.append(b.sprite("Backdrop", backdrop, 500, 580, ORDER_BACKDROP))
    done.append(b.sprite("Backdrop", backdrop, 500, 580, ORDER_BACKDROP))
    for piece in design["pieces"]:
        if isinstance(piece, E):
            for u in piece.under:
                active.append(b.sprite(display_name(u.picture), u.picture, u.x, u.y, ORDER_UNDER, u.scale))
                done.append(b.sprite(display_name(u.picture), u.picture, u.x, u.y, ORDER_UNDER, u.scale))
            cover = picture(piece.cover)
            w, h = sizes[cover]
            hint_id = b.new_id()
            # The ring round the cover: an ellipse when the cover is long.
            ring = [round(w * 1.1 / HINT_SIZE, 3), round(h * 1.15 / HINT_SIZE, 3), 1]
            hint = {"id": hint_id, "name": "Hint", "children": [], "components": [
                {"type": "Transform", "localScale": ring},
                {"type": "SpriteRenderer", "sprite": HINT, "color": [1, 1, 1, 0], "sortingOrder": ORDER_HINT}]}
            name = piece.name or display_name(piece.cover)
            part = b.part(name, cover, piece.x, piece.y, "SCR_Erase", ORDER_COVER, [hint], {"HintObject": {"ref": hint_id}})
            active.append(part)
            erase_ids.append(part["id"])
            first_erase = first_erase or piece
            ring = b.sprite("Sparkles", "lv/sparkle_ring", piece.x, piece.y, ORDER_DONE,
                            round(min(w, h) * 1.2 / 400.0, 3))
            done.append(ring)
        elif isinstance(piece, S):
            path = picture(piece.picture)
            active.append(b.part(display_name(piece.picture), path, piece.x, piece.y, "SCR_Normal", ORDER_STAY,
                                 collider_share=0.8))
            done.append(b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_STAY))
        elif isinstance(piece, D):
            # In front of the parts that stayed: the solved view's newcomer (the cat that moved
            # on to the rug) sits on them.
            done.append(b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_COVER, piece.scale))
        else:
            obj = b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_PICTURE, piece.scale)
            active.append(obj)
            done.append(b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_PICTURE, piece.scale))

    chain = []
    n = len(erase_ids)
    if n > 1:
        # The controller shows the last entry from the start and entry k - 2 when a part is
        # revealed with k parts left, and entries stay shown: with n entries, entry j is the
        # kit's "n - 1 - j of n found" picture, stacked in one place, the later ones on top.
        for j in range(n):
            found = n - 1 - j
            chain.append(b.sprite("Progress %d of %d" % (found, n), "ui/chain_%d_of_%d" % (found, n), 500, 70,
                                  ORDER_HINT + 1 + found))
        active.extend(chain)

    level_fields = {
        "type": "SCR_Level", "level": "Level %d" % number, "question": design["question"], "amoutMask": n,
        "fadeSpeed": 1.5, "HintObjects": [{"ref": i} for i in erase_ids],
    }
    children = []
    active_obj = b.obj("ActiveScreen", [], active)
    done_obj = b.obj("CompleteScreen", [], done, active=False)
    level_fields["activeScreen"] = {"ref": active_obj["id"]}
    level_fields["completeScreen"] = {"ref": done_obj["id"]}
    if chain:
        level_fields["listObOverlap"] = [{"ref": c["id"]} for c in chain]
    children += [active_obj, done_obj]
    if design["tutorial"]:
        # The hand's fingertip is at (94, 14) of its 220 x 280 picture: put it on the cover and
        # sweep it across.
        tip = [round((110 - 94) / 100.0, 2), round(-(140 - 14) / 100.0, 2), 0]
        hand = b.sprite("Hand", "ui/tutorial_hand", 0, 0, ORDER_HAND, offset=tip)
        tutorial = b.obj("Tutorial", [{"type": "Transform", "localPosition": world(first_erase.x, first_erase.y)},
                                      {"type": "Animator", "states": [{"name": "rub", "clip": "animations/tutorial_rub.json"}],
                                       "defaultState": "rub"}], [hand])
        children.append(tutorial)
        level_fields["tutorialAnim"] = {"ref": tutorial["id"]}
    root = {"id": 1, "name": "Level %d" % number, "components": [level_fields], "children": children}
    # The designer's notes, beside the objects: the game reads only "objects"; the level check
    # reads these.
    return {"design": dict(design["design"]), "objects": [root]}


def tutorial_clip():
    tip = (round((110 - 94) / 100.0, 2), round(-(140 - 14) / 100.0, 2))
    keys = [{"time": t, "value": [tip[0] + dx, tip[1], 0, 0]} for t, dx in ((0, -1.2), (0.7, 1.2), (1.4, -1.2))]
    return {"length": 1.4, "loop": True, "tracks": [{"path": "Hand", "property": 0, "keys": keys}], "events": []}


def main():
    listed = []
    for i, design in enumerate(LEVELS, 1):
        path = "levels/level_%02d.json" % i
        level = build_level(i, design)
        # Scored from the level as built (its pictures are drawn by now): difficulty.py holds
        # the one definition of the score.
        level["design"]["difficulty"] = difficulty.score(level)
        write_text(os.path.join(CONTENT, path), json.dumps(level, indent=1) + "\n")
        listed.append(path)
    write_text(os.path.join(CONTENT, "levels/levels.json"), json.dumps({"levelList": listed}, indent=2) + "\n")
    write_text(os.path.join(CONTENT, "animations/tutorial_rub.json"), json.dumps(tutorial_clip(), indent=1) + "\n")
    # A picture no level uses any more goes, with its rendered PNG.
    folder = os.path.join(CONTENT, COMMON)
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext in (".svg", ".png") and "%s/%s.png" % (COMMON, stem) not in sizes:
            os.remove(os.path.join(folder, name))
    for stale in sorted(os.listdir(os.path.join(CONTENT, "levels"))):
        if re.fullmatch(r"level_\d+\.json", stale) and "levels/" + stale not in listed:
            os.remove(os.path.join(CONTENT, "levels", stale))
    print("levels: %d levels under content/levels" % len(listed))


if __name__ == "__main__":
    main()
