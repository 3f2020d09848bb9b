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
import drawn_words  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
COMMON = "art/levels/common"
LOCALE = os.path.join(CONTENT, "locale")

BOARD_W, BOARD_H = 1000, 1160
BOARD_CENTRE_Y = -0.2  # world units: the picture area is centred at (0, -0.2)
BRUSH = "art/erasers/brush_0000.png"
HINT, HINT_SIZE = "art/fx/hint_ring.png", 240.0
HAND = "art/ui/tutorial_hand.png"

# Sorting orders, back to front.
ORDER_BACKDROP, ORDER_PICTURE, ORDER_UNDER, ORDER_STAY, ORDER_COVER, ORDER_DONE, ORDER_HINT, ORDER_HAND = 0, 1, 2, 3, 4, 5, 7, 9


class P:
    """`done` is what the picture turns into in the solved view (the cat that wakes, the flower
    that straightens): a picture name, or (picture, x, y) when it moves."""

    def __init__(self, picture, x, y, scale=1.0, done=None):
        self.picture, self.x, self.y, self.scale = picture, x, y, scale
        self.done = (done, x, y) if isinstance(done, str) else done or (picture, x, y)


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


def L(question, backdrop, *pieces, trick, answer, tutorial=False, after=()):
    """A level: `trick` is its kind (TRICKS), `answer` what the right part reveals, in a word or
    two (the level check compares it with the question). `after` names, by their questions, the
    levels it calls back to: they must come before it."""
    assert trick in TRICKS, trick
    return {"question": question, "backdrop": backdrop, "pieces": list(pieces), "tutorial": tutorial,
            "after": tuple(after), "design": {"trick": trick, "answer": answer}}


# --- The levels, in play order -------------------------------------------------------------
# Easiest first, rising gently with a breather now and then: each level's difficulty
# (difficulty.py) is in its "design" notes, and `rubout levels check` warns where the order
# sags or a level stands far above its neighbours. Level 1 teaches (one big cover, nothing to
# avoid, the tutorial hand); the first three have no decoy and the first ten at most one.
# Answers in two parts begin in 11-20 with big, plain parts and one decoy kept well away.
# "Level 12" completes at 50 %: one big obvious part. "Level 63" keeps its playing view on
# completion. The last plays on all the keys before it.
LEVELS = [
    # --- 1-10 ------------------------------------------------------------------------------------
    L("Find the apple", "garden",
      P("props/tree", 500, 620, 1.25), E("leaves@360x280", 500, 980, [P("props/apple", 500, 990)]),
      D("lv/bird", 660, 380), trick="hidden", answer="apple", tutorial=True),
    # The shirt drips until the sun is out; in the solved view it hangs dry.
    L("Help the shirt dry", "park",
      P("lv/clothesline", 500, 640), P("lv/shirt_wet", 330, 530, done=("props/shirt", 330, 515)),
      E("props/rain_cloud", 690, 210, [P("lv/sun_small", 690, 160)]), trick="help", answer="sun"),
    L("What is under the hat?", "hall",
      E("props/top_hat", 500, 760, [P("props/rabbit", 500, 740)]), D("lv/star", 720, 520), trick="hidden", answer="rabbit"),
    L("The rainbow lost its colours. Rub them back!", "park",
      E("lv/rainbow_grey", 500, 330, [P("lv/rainbow", 500, 330)], name="Grey rainbow"), S("lv/bucket", 200, 940),
      D("lv/butterfly", 720, 900), trick="restore", answer="rainbow"),
    L("Three birds live in this tree. Find the third", "garden",
      P("props/tree", 500, 560, 1.3), P("lv/bird", 240, 820), P("lv/bird_singing", 760, 840),
      E("leaves@300x240", 520, 420, [P("lv/bird_small", 520, 420)]), D("lv/notes", 700, 200),
      trick="counting", answer="third bird"),
    # One sky: the dawn's. The night left a cloud in front of the sun.
    L("Good morning! Where is the sun?", "dawn",
      S("lv/moon", 260, 280), E("nightcloud@460x340", 680, 560, [P("lv/sun", 680, 560)]), D("lv/bird_singing", 300, 720),
      trick="physics", answer="sun"),
    L("Wake the cat up", "room",
      S("props/clock", 250, 520), E("props/cat_sleeping", 560, 930, [P("props/cat_awake", 560, 930)]),
      D("lv/bird", 770, 400), trick="help", answer="cat awake"),
    # A greasy thumbprint on the screen's glass hides the butterfly; the flower is where one looks.
    L("Find the butterfly", "park",
      E("lv/fingerprint", 660, 460, [P("lv/butterfly", 660, 460)], name="Thumbprint"), S("lv/flower", 280, 880),
      D("lv/butterfly_blue", 300, 640), trick="screen", answer="butterfly"),
    # Balloons go up, not down: it is in the cloud, not in the bush.
    L("Where is the balloon that flew away?", "park",
      E("cloud@340x260", 640, 180, [P("lv/balloon", 640, 190, 0.7)]), S("bush@300x260", 260, 940),
      P("lv/kid_sad", 760, 900, done="lv/kid_happy"), trick="physics", answer="balloon"),
    L("There are three teddy bears", "bedroom",
      P("lv/teddy", 220, 960), P("lv/teddy", 460, 980), E("blanket@380x320", 760, 970, [P("lv/teddy", 760, 980)]),
      S("lv/balloon", 760, 460), D("lv/star", 460, 700), trick="counting", answer="teddy"),
    # --- 11-20 -----------------------------------------------------------------------------------
    L("The fish needs water", "living",
      P("lv/fishbowl_empty", 520, 900, done="lv/fishbowl_fish"), E("towel@300x280", 820, 960, [P("lv/bucket_water", 820, 960)], name="Towel"),
      S("lv/cat_food", 260, 1000), trick="help", answer="water"),
    L("Find the treasure", "beach",
      E("sand@760x520", 500, 880, [P("lv/chest", 500, 900)]), D("lv/coins", 250, 640), trick="hidden", answer="treasure chest"),
    L("Where is the fish?", "sea",
      E("seaweed@380x320", 330, 600, [P("lv/fish", 330, 600)], name="Seaweed"), S("lv/boat_toy", 740, 500),
      D("lv/bubbles", 200, 420), trick="elsewhere", answer="fish"),
    L("Find the CAT in this picture", "garden",
      E("mud@440x300", 500, 362, [P("props/sign", 500, 420), P("lv/word_cat", 500, 360)]),
      S("props/cat_sleeping", 500, 960, done="props/cat_awake"), trick="wordplay", answer="cat"),
    # A first answer in two parts, easy as they go: the key under the rug right before the
    # door, the plant well away from both.
    L("Open the door", "hall",
      E("props/rug", 690, 1000, [P("props/key", 690, 1000)]), E("lv/door", 760, 530, [P("lv/door_open", 760, 530)], name="Door"),
      S("lv/pot_plant", 150, 620), D("lv/dog_happy", 300, 930), trick="chain", answer="door open"),
    L("Find the snail", "forest",
      S("lv/mushroom", 260, 940), E("leaves@340x260", 720, 990, [P("lv/snail", 720, 1000)]), D("lv/butterfly", 780, 760),
      trick="hidden", answer="snail"),
    L("Find the ghost", "night",
      # The sheet on the lawn is only a sheet; two eyes peek out of the cloud.
      E("cloudpeek@420x300", 300, 380, [P("lv/ghost", 300, 380, 0.9)]), S("sheet@300x320", 720, 900),
      D("lv/bat", 760, 260), trick="elsewhere", answer="ghost"),
    # Look at the shadows: they point away from the sun, so it hides in the left cloud.
    L("Where is the sun? Look at the shadows", "park",
      P("lv/shadow", 330, 1000), P("lv/mushroom", 250, 930), P("lv/shadow", 730, 1010), P("lv/pot_plant", 650, 900),
      E("cloud@340x240", 200, 240, [P("lv/sun", 200, 240)]), S("cloud@340x240", 790, 240), D("lv/bird_singing", 820, 520), trick="physics", answer="sun"),
    # Two big drifts, each wholly over its flower; the snowman between them stays.
    L("The flowers are cold", "winter",
      E("snow@360x380", 185, 900, [P("lv/flower", 185, 905, 0.7)]), E("snow@360x380", 815, 900, [P("lv/flower_blue", 815, 905, 0.7)]),
      S("lv/snowman", 500, 800, 0.7), D("lv/sun", 500, 200), trick="help", answer="flower"),
    L("Every sock needs a partner", "bedroom",
      P("lv/sock_red", 200, 980), P("lv/sock_red", 380, 1000), P("lv/sock_blue", 560, 990),
      E("lv/pillow", 800, 980, [P("lv/sock_blue", 800, 980)]), S("lv/boot", 820, 560), D("lv/hearts", 680, 780),
      trick="counting", answer="sock"),
    # --- 21-30 -----------------------------------------------------------------------------------
    L("Where is the kitten?", "living",
      E("lv/box", 560, 940, [P("lv/cat_awake_small", 560, 950)]), S("lv/teddy", 260, 920), D("lv/hearts", 560, 700),
      trick="hidden", answer="kitten"),
    # Under the fogged lens the ant looks like a giant.
    L("Find the ant", "garden",
      P("lv/magnifier", 620, 900), E("steam@260x260", 570, 860, [P("lv/ant", 570, 860)], name="Fog"), S("lv/toast", 220, 960),
      D("lv/hearts", 800, 640), trick="perspective", answer="ant"),
    L("The screen is too dark. Fix it!", "bedroom",
      E("night@880x560", 500, 330, [P("lv/sun", 700, 300), P("lv/bird", 300, 300)], name="Dark screen"), S("lv/lamp_off", 800, 880),
      P("lv/kid_pink_sad", 340, 900, done="lv/kid_pink_happy"), trick="screen", answer="sun"),
    L("Free the kite", "park",
      P("props/tree", 640, 560, 1.2), E("leaves@300x260", 640, 430, [P("lv/kite", 640, 520, 0.6)]), S("lv/ladder", 150, 800),
      P("lv/kid_sad", 430, 960, done="lv/kid_happy"), trick="help", answer="kite"),
    # The far tower's top is in the cloud: it is the tallest though it looks small.
    L("Which building is the tallest?", "street",
      E("cloud@300x240", 380, 180, [P("lv/tower_top", 380, 180)]), S("lv/balloon", 880, 300), D("lv/bird", 640, 220),
      trick="perspective", answer="top of the tallest building"),
    # Ice melts: the ice cube is the puddle under the towel now.
    L("Where is the ice cube now?", "kitchen",
      S("props/glass_empty", 240, 560), E("towel@340x220", 700, 620, [P("lv/puddle", 700, 630)], name="Towel"),
      D("lv/sun", 820, 240), trick="physics", answer="melted ice"),
    L("Where is the ball?", "living",
      E("sheet@300x280", 560, 960, [P("lv/ball", 560, 980)]), S("lv/umbrella", 230, 900),
      D("lv/dog", 830, 880), trick="hidden", answer="ball"),
    L("Find the SUN in this picture", "night",
      E("snow@440x300", 500, 362, [P("props/sign", 500, 420), P("lv/word_sun", 500, 360)]), S("lv/star", 220, 640),
      D("lv/bird_singing", 220, 760), trick="wordplay", answer="sun"),
    # The giraffe is too tall for the picture: its head is up in the clouds, not in the tree.
    L("Where is the head of the giraffe?", "park",
      P("lv/giraffe_body", 560, 760), E("cloud@360x260", 560, 170, [P("lv/giraffe_head", 560, 170)]),
      S("props/tree", 190, 560), D("lv/hearts", 800, 300), trick="perspective", answer="giraffe head"),
    L("Shoo the fly off the screen!", "park",
      E("lv/fly_big", 380, 360, [P("lv/kite", 380, 420, 0.6)], name="Fly"), S("lv/ice_cream", 760, 900),
      P("lv/kid_sad", 300, 920, done="lv/kid_happy"), trick="screen", answer="kite"),
    # --- 31-40 -----------------------------------------------------------------------------------
    L("Find the lost boot", "hall",
      S("lv/boot", 240, 960), E("blanket@380x300", 720, 980, [P("lv/boot", 720, 980)]), D("lv/kid_happy", 480, 900, 0.8),
      trick="hidden", answer="boot"),
    L("Where is the apple that fell?", "farm",
      P("props/tree", 420, 600, 1.2), E("leaves@300x220", 420, 1000, [P("props/apple", 420, 1000)]), S("lv/bucket", 840, 980),
      D("lv/worm", 560, 1030), trick="physics", answer="apple"),
    L("Where is the rabbit?", "forest",
      S("props/top_hat", 300, 900), E("bush@340x320", 720, 880, [P("props/rabbit", 720, 880)]),
      D("lv/carrot", 860, 1020), trick="misdirection", answer="rabbit"),
    L("The duck has four ducklings. Find the last one", "farm",
      P("lv/duck", 200, 960), P("lv/duckling", 360, 1010), P("lv/duckling", 490, 1030), P("lv/duckling", 620, 1010),
      E("lv/lily_pad", 800, 1010, [P("lv/duckling", 800, 1010)]), S("lv/pumpkin", 780, 730), D("lv/hearts", 200, 760),
      trick="counting", answer="last duckling"),
    L("Find the pearl", "sea",
      E("lv/shell", 680, 960, [P("lv/pearl", 680, 970)]), S("lv/fish_small", 300, 560), D("lv/starfish", 280, 980),
      trick="hidden", answer="pearl"),
    L("The screen froze! Rub the ice off", "street",
      E("ice@520x420", 500, 780, [P("lv/dog_happy", 500, 800)], name="Ice"), S("lv/balloon", 880, 360),
      D("lv/sun", 160, 200), trick="screen", answer="dog"),
    L("Find the HAT in this picture", "street",
      E("mud@440x300", 500, 362, [P("props/sign", 500, 420), P("lv/word_hat", 500, 360)]), S("props/top_hat", 500, 960),
      D("props/rabbit", 760, 940), trick="wordplay", answer="hat"),
    L("Clean the screen to find the owl", "forest",
      E("smudge@420x360", 640, 420, [P("lv/owl", 640, 420)], name="Smudge"), S("lv/bat_animal", 240, 300),
      D("lv/moon", 200, 860, 0.6), trick="screen", answer="owl"),
    L("Clean the mirror", "bathroom",
      E("steam@300x380", 600, 430, [P("props/mirror", 600, 430), P("lv/smile_face", 600, 420)]),
      S("lv/bucket_water", 850, 960), P("lv/kid_sad", 290, 900, done="lv/kid_happy"), trick="hidden", answer="smile"),
    L("The birthday girl is five. Count the candles", "living",
      P("lv/cake_5", 400, 900), E("cream@200x200", 520, 815, [], name="Cream"),
      S("lv/balloon", 160, 470), P("lv/kid_pink_sad", 820, 900, done="lv/kid_pink_happy"),
      trick="counting", answer="candle"),
    # --- 41-50 -----------------------------------------------------------------------------------
    # The moon is up already: the sun beside it is what does not belong in the night.
    L("Something is wrong here", "night",
      E("lv/sun_320", 260, 300, [P("lv/star", 260, 300)], name="Sun"), S("lv/frog", 500, 960), D("lv/zzz", 640, 820),
      trick="mistake", answer="star"),
    L("Find the FISH in this picture", "sea",
      # The dune is wide and the word low enough that no letter shows past its round shoulders.
      E("sand@700x360", 500, 960, [P("lv/word_fish", 500, 1010)]), S("lv/fish", 500, 480), D("lv/bubbles", 260, 460),
      trick="wordplay", answer="fish"),
    L("Find the mouse", "room",
      S("lv/cheese_big", 420, 1000), E("lv/pillow", 780, 980, [P("lv/mouse", 780, 990)]), D("props/cat_awake", 200, 930),
      trick="hidden", answer="mouse"),
    # The toy boat is big because it is near; the ship far out at sea is the biggest.
    L("Which boat is the biggest?", "beach",
      S("lv/boat", 300, 930), E("cloud@340x230", 720, 590, [P("lv/ship", 720, 600)], name="Fog"), D("lv/notes", 860, 420),
      trick="perspective", answer="far boat"),
    # Inside the gift: another gift. The child laughs.
    L("What is inside the gift?", "bedroom",
      S("props/frame", 700, 380), E("props/gift", 330, 930, [P("lv/gift_small", 330, 945)]),
      P("lv/kid_red_sad", 770, 900, done="lv/kid_red_happy"), trick="misdirection", answer="gift small"),
    L("Something is wrong in the kitchen", "kitchen",
      P("lv/pan", 460, 690), E("lv/boot_big", 460, 560, [P("lv/fried_egg", 460, 660)], name="Boot"), S("lv/toast", 800, 580),
      D("lv/kid_happy", 200, 980), trick="mistake", answer="egg"),
    L("Find the bark", "forest",
      S("props/tree", 240, 620), E("bush@360x320", 700, 960, [P("lv/woof", 700, 950)]), D("lv/dog_happy", 820, 720),
      trick="double_meaning", answer="a dog's bark"),
    L("Which is the biggest animal?", "sea",
      S("lv/fish", 260, 400), S("lv/starfish", 220, 960), E("water@500x380", 660, 720, [P("lv/whale_eye", 660, 720)], name="Deep water"),
      D("lv/bubbles", 800, 300), trick="perspective", answer="whale, the biggest animal"),
    L("The clock lost its hands. Rub them back!", "kitchen",
      E("lv/clock_face_patch", 420, 310, [P("lv/big_clock_full", 420, 360)], name="Clock face"), S("lv/teapot", 840, 580),
      D("lv/bird_singing", 180, 560), trick="restore", answer="hands"),
    # In the daytime a bat sleeps upside down in a tree; the bat on the grass is the other kind.
    L("Find the bat", "park",
      P("props/tree", 700, 560, 1.2), E("leaves@300x240", 700, 480, [P("lv/bat_animal", 700, 480)]),
      S("lv/bat_stick", 280, 960), D("lv/ball", 420, 1000), trick="double_meaning", answer="bat"),
    # --- 51-60 -----------------------------------------------------------------------------------
    # After the cold flower, the thirsty one: the sun must go, and behind it waits a rain cloud.
    L("The flower is thirsty", "garden",
      E("lv/sun_big", 430, 300, [P("props/rain_cloud", 430, 300)], name="Sun"),
      P("lv/flower_droop", 420, 880, done="lv/flower"), S("lv/watering_can", 720, 960), trick="physics", answer="rain cloud", after=("The flowers are cold",)),
    L("Find the frog", "bathroom",
      S("lv/duck", 200, 960), S("lv/bucket_water", 480, 960), E("towel@320x300", 790, 960, [P("lv/frog", 790, 970)], name="Towel"),
      D("lv/notes", 790, 700),
      trick="hidden", answer="frog"),
    L("Why is the room so dark?", "room",
      E("curtain@340x380", 770, 310, [P("lv/sun", 770, 300)], name="Curtain"), S("lv/lamp_off", 300, 620),
      P("lv/flower_droop", 600, 960, done="lv/flower"), trick="physics", answer="sun"),
    # Two eggs in the straw; the third is under the duck that sits on it.
    L("The duck laid three eggs. Where is the third egg?", "farm",
      P("lv/egg", 150, 1000), P("lv/egg", 320, 1020), E("lv/duck", 560, 1000, [P("lv/egg", 560, 1010)]),
      S("lv/pumpkin", 800, 730), D("lv/duck", 400, 820), trick="counting", answer="third egg"),
    L("What does not belong here?", "sea",
      E("lv/cactus", 700, 720, [P("lv/seaweed", 700, 740)], name="Cactus"), S("lv/fish", 300, 420), D("lv/starfish", 300, 960),
      trick="mistake", answer="seaweed"),
    # A callback to "What is inside the gift?": this time the gift in plain view is not the answer.
    L("Find the gift", "bedroom",
      S("props/gift", 300, 940), E("lv/box", 740, 940, [P("lv/gift_small", 740, 960)]), D("lv/kid_red_happy", 520, 900, 0.8),
      trick="misdirection", answer="gift", after=("What is inside the gift?",)),
    L("Where is the bird now?", "park",
      P("lv/kid_plain", 640, 900), E("lv/cap", 640, 660, [P("lv/bird_small", 640, 636)], name="Cap"), S("props/tree", 220, 560),
      D("lv/notes", 840, 520), trick="elsewhere", answer="bird"),
    L("Find a star", "beach",
      S("lv/shell", 260, 960), E("sand@340x260", 720, 990, [P("lv/starfish", 720, 1000)]), D("lv/sunglasses", 720, 700),
      trick="double_meaning", answer="sea star"),
    L("Peel the sticker off the screen", "forest",
      E("lv/sticker_q", 700, 960, [P("lv/frog", 700, 960)], name="Sticker"), S("lv/lily_pad", 280, 1000),
      D("lv/butterfly", 260, 720), trick="screen", answer="frog"),
    L("The sun lost its smile. Rub it back!", "garden",
      E("lv/sun_face_patch", 500, 330, [P("lv/sun_face", 500, 330)], name="Sun"), S("lv/flower", 240, 900),
      P("lv/flower_droop", 760, 900, done="lv/flower_blue"), trick="restore", answer="smile"),
    # --- 61-70 -----------------------------------------------------------------------------------
    L("Which glass holds the most water?", "kitchen",
      S("props/glass_empty", 200, 560), S("props/glass_half", 470, 560),
      E("frost@260x340", 790, 560, [P("props/glass_full", 790, 560)]), D("lv/ice_cube", 790, 330),
      trick="compare", answer="glass full"),
    # The snowman's face over his nose, cut from the noseless snowman: rub it and the nose is back.
    L("Rub the snowman's nose back on!", "winter",
      P("lv/snowman", 500, 740), E("lv/snowman_face_patch", 530, 694, [], name="Face"), S("lv/carrot", 190, 900),
      D("lv/hearts", 740, 420), trick="restore", answer="nose"),
    L("Find the remote, then the cartoon", "living",
      P("lv/tv_off", 560, 600), E("lv/tv_dark", 560, 575, [P("lv/tv_picture", 560, 575)], name="TV"),
      E("lv/pillow", 300, 980, [P("lv/remote_small", 300, 980)]),
      S("lv/teddy", 820, 990), D("lv/notes", 560, 260), trick="chain", answer="remote and cartoon"),
    L("Spot the mistake", "farm",
      P("props/tree", 330, 560, 1.1), E("lv/pumpkin_small", 330, 460, [P("props/apple", 330, 470)], name="Pumpkin in the tree"),
      S("lv/pumpkin", 780, 960), D("lv/duck", 560, 1000), trick="mistake", answer="apple, the mistake fixed"),
    L("The boy is hot. Help him!", "beach",
      S("lv/sun", 780, 240), E("lv/box", 720, 960, [P("lv/ice_cream", 720, 960, 0.8)], name="Cool box"),
      P("lv/kid_sad", 300, 920, done="lv/kid_happy"), trick="help", answer="ice cream"),
    L("Which snowman is the biggest?", "winter",
      S("lv/snowman", 150, 840, 0.7), S("lv/snowman", 370, 820, 0.85),
      E("snow@460x540", 770, 800, [P("lv/snowman", 770, 800)]), D("lv/snowflake", 760, 300), trick="compare", answer="snowman"),
    L("Which cake has the most candles?", "kitchen",
      S("lv/cake_3", 190, 605, 0.65), S("lv/cake_4", 470, 605, 0.65), E("towel@340x300", 810, 560, [P("lv/cake_7", 810, 600, 0.75)], name="Towel"),
      D("lv/balloon", 500, 300), trick="counting", answer="cake"),
    L("Help the baby sleep", "bedroom",
      E("lv/lamp_on", 800, 620, [P("lv/lamp_off", 800, 620)], name="Lamp"), S("lv/teddy", 560, 940),
      P("lv/baby_awake", 260, 920, done="lv/baby_asleep"), trick="help", answer="lamp off"),
    L("Find the seal", "beach",
      S("lv/envelope", 260, 960), E("lv/rock", 720, 960, [P("lv/seal", 720, 960)], name="Rock"), D("lv/ball", 720, 720, 0.7),
      trick="double_meaning", answer="seal"),
    L("Which fish is the biggest?", "sea",
      S("lv/fish_small", 240, 420), S("lv/fish", 700, 380), E("lv/rock", 500, 900, [P("lv/fish_big", 500, 900)]),
      D("lv/bubbles", 700, 720), trick="compare", answer="fish big"),
    # --- 71-80 -----------------------------------------------------------------------------------
    L("Find the spider", "room",
      E("poster@260x240", 150, 150, [P("lv/spider", 150, 160)], name="Poster"), S("props/rug", 500, 1000), S("lv/box", 300, 700),
      D("lv/cat_awake_small", 780, 930), trick="elsewhere", answer="spider"),
    # The rabbit's ears are behind a piece of the park itself.
    L("The rabbit lost its ears. Rub them back!", "park",
      E("lv/park_patch", 500, 780, [P("props/rabbit", 500, 880)], name="Grass"), S("lv/carrot", 220, 960),
      D("lv/butterfly_blue", 760, 640), trick="restore", answer="ears"),
    L("Find two eggs", "park",
      E("bush@300x260", 230, 900, [P("lv/egg", 230, 920)]), E("leaves@300x240", 780, 920, [P("lv/egg_pink", 780, 930)]),
      S("props/rabbit", 500, 700), D("lv/butterfly", 660, 480), trick="hidden", answer="egg"),
    # The cat dreams of the fish: it is in the dream, not in the bowl.
    L("Where is the fish?", "kitchen",
      S("lv/fishbowl_empty", 760, 560), S("props/cat_sleeping", 330, 570),
      E("dream@300x260", 330, 250, [P("lv/fish", 330, 230)], name="Dream"), D("lv/hearts", 520, 420),
      trick="elsewhere", answer="fish"),
    L("Find two keys", "hall",
      E("props/rug", 330, 990, [P("props/key", 330, 990)]), E("poster@300x260", 820, 420, [P("props/key", 820, 420)], name="Poster"),
      S("props/cat_sleeping", 790, 880, done="props/cat_awake"), trick="hidden", answer="key"),
    L("The birthday cake lost its candles. Rub them back!", "living",
      E("lv/cake_top_patch", 450, 790, [P("lv/cake_4", 450, 860)], name="Cake top"), S("lv/candle", 820, 880),
      D("lv/balloon", 160, 520), trick="restore", answer="candles"),
    L("Find the key", "bathroom",
      # The towel hangs on a hook, and the key beneath it hangs on the same hook.
      S("lv/bucket", 800, 960),
      E("hungtowel@260x420", 760, 474, [P("lv/wall_hook", 760, 312), P("lv/key_hook", 760, 470)], name="Towel"),
      S("props/rug", 300, 1000), D("lv/duck", 540, 960), trick="elsewhere", answer="key"),
    L("Someone lost a crown and a ring", "night",
      E("mud@380x290", 240, 950, [P("lv/crown", 240, 950)]), E("snow@280x280", 770, 950, [P("lv/ring", 770, 950)]),
      S("props/gift", 500, 700), D("lv/hearts", 500, 420), trick="hidden", answer="crown"),
    L("Which kite flies highest?", "park",
      S("lv/kite", 240, 560, 0.6), S("lv/kite_blue", 740, 620, 0.6), E("cloud@320x240", 500, 160, [P("lv/kite_green", 500, 200, 0.5)]),
      D("lv/bird", 820, 200), trick="compare", answer="kite"),
    L("Find the key. Really!", "room",
      S("props/rug", 720, 1000), E("props/cat_sleeping", 290, 860, [P("props/key", 290, 880)]),
      D("props/cat_awake", 720, 950), trick="misdirection", answer="key", after=("Find two keys",)),
    # --- 81-90 -----------------------------------------------------------------------------------
    L("Find the cat that is awake", "bedroom",
      S("props/cat_sleeping", 230, 700), S("props/cat_sleeping", 780, 700),
      E("blanket@480x300", 500, 1000, [P("props/cat_awake", 500, 990)]), D("lv/zzz", 830, 520), trick="compare", answer="cat awake"),
    # The map under the mud shows where to dig.
    L("Find the treasure map, then the treasure", "forest",
      E("mud@320x240", 250, 1000, [P("lv/map", 250, 1000)]), E("leaves@440x340", 720, 950, [P("lv/chest", 720, 960)]),
      S("lv/mushroom", 390, 700), D("lv/coins", 880, 720), trick="chain", answer="treasure chest"),
    L("Find the glasses", "kitchen",
      S("props/glass_empty", 220, 560), S("props/glass_half", 460, 560),
      E("lv/newspaper", 760, 600, [P("lv/sunglasses", 760, 600)]), D("lv/kid_happy", 760, 960), trick="double_meaning", answer="sun glasses"),
    L("Feed the cat", "kitchen",
      S("lv/fishbowl_fish", 760, 560), S("props/cat_awake", 300, 575), E("lv/newspaper", 500, 1000, [P("lv/cat_food", 500, 1000)], name="Newspaper"),
      D("lv/hearts", 300, 330), trick="misdirection", answer="cat food"),
    L("The dog lost two bones", "garden",
      S("lv/dog", 500, 760, done="lv/dog_happy"), E("mud@320x220", 200, 1020, [P("lv/bone", 200, 1020)]),
      E("leaves@320x220", 800, 1020, [P("lv/bone", 800, 1020)]), trick="hidden", answer="bone"),
    L("Who has the most coins?", "street",
      S("lv/coins", 200, 960), S("lv/coins_2", 460, 980), E("lv/box", 760, 940, [P("lv/coins_6", 760, 960)]),
      D("lv/exclaim", 760, 620), trick="compare", answer="coins"),
    L("Fix the sum on the board", "classroom",
      P("lv/chalk_sum", 420, 240), E("lv/chalk_5", 790, 240, [P("lv/chalk_4", 790, 240)], name="Five"),
      S("lv/book", 260, 900), P("lv/kid_plain", 740, 900), D("lv/star", 560, 620), trick="mistake", answer="four"),
    L("Light the candle", "hall",
      E("lv/box", 270, 990, [P("lv/matches", 270, 1000)]), E("lv/candle_out", 720, 860, [P("lv/candle", 720, 860)], name="Candle"),
      S("lv/lamp_off", 520, 640), D("lv/cat_awake_small", 500, 990), trick="chain", answer="candle lit"),
    L("Where are the mice?", "kitchen",
      S("props/cat_awake", 500, 575), E("towel@340x250", 260, 1000, [P("lv/mouse", 260, 1000)], name="Towel"),
      E("lv/cheese_big", 760, 1000, [P("lv/mouse", 760, 1010)]), D("lv/exclaim", 640, 380), trick="misdirection", answer="mouse"),
    # The painter signed in the painting's corner: a paw print. The painter is the cat.
    L("Who painted this picture?", "living",
      P("props/frame", 420, 430), E("note@200x180", 520, 500, [P("lv/paw_signature", 520, 500, 0.7)], name="Note"),
      S("lv/bucket", 800, 960), D("lv/cat_awake_small", 300, 960), trick="elsewhere", answer="paw"),
    # --- 91-100 ----------------------------------------------------------------------------------
    # Two sixes on the clock: the one where the nine belongs is the wrong one.
    L("Something is wrong with this clock", "bathroom",
      P("lv/big_clock", 580, 420), E("lv/num_6", 380, 420, [P("lv/num_9", 380, 420)], name="Six"),
      S("lv/num_6", 580, 620), D("lv/bird_singing", 870, 960), trick="mistake", answer="nine"),
    L("Follow the footprints", "winter",
      E("snow@320x240", 240, 1000, [P("lv/footprints", 240, 1000)]), E("bush@340x320", 740, 900, [P("props/rabbit", 740, 900)]),
      S("lv/snowman", 480, 700), D("lv/carrot", 880, 1000), trick="chain", answer="rabbit"),
    # The clock of "Wake the cat up" is back, and now it is the answer: the dog sleeps on.
    L("Wake the dog up", "living",
      S("lv/dog_sleeping", 620, 920, done="lv/dog_happy"), E("props/clock", 240, 480, [P("lv/clock_ringing", 240, 480)], name="Clock"),
      trick="misdirection", answer="clock ringing", after=("Wake the cat up",)),
    # The letter on the blackboard is rubbed out: the word it makes is the answer.
    L("What does the board say?", "classroom",
      P("lv/chalk_c_t", 500, 240), E("duster@230x200", 500, 250, [P("lv/chalk_a", 500, 250)], name="Duster"),
      S("props/cat_sleeping", 680, 920, done="props/cat_awake"), trick="wordplay", answer="cat"),
    # After the frosted glass of "Which glass holds the most water?", the frost here hides nothing worth having.
    L("What holds the most water?", "bathroom",
      S("frost@240x320", 240, 560), S("props/glass_half", 520, 580), E("towel@340x300", 800, 960, [P("lv/bucket_water", 800, 960)], name="Towel"),
      D("lv/duck", 500, 960), trick="misdirection", answer="bucket", after=("Which glass holds the most water?",)),
    L("The dog is hungry", "living",
      S("lv/dog_sleeping", 260, 920, done="lv/dog_happy"), S("lv/cheese_big", 560, 980), E("lv/box", 820, 940, [P("lv/bone", 820, 950)]),
      trick="help", answer="bone"),
    # Two keys lie under the leaves and the mud; the third is the word on the sign.
    L("Find three keys", "park",
      E("leaves@300x220", 220, 1010, [P("props/key", 220, 1010)]), E("mud@400x240", 780, 1010, [P("props/key", 780, 1010)]),
      E("poster@470x260", 500, 335, [P("props/sign", 500, 390), P("lv/word_key", 500, 330)], name="Poster"), S("props/rabbit", 500, 820),
      D("lv/carrot", 640, 900),
      trick="wordplay", answer="key"),
    # A fish in the tree's crown (an apple hangs where it belongs) and an eye too many.
    L("Fix two mistakes", "garden",
      P("props/tree", 280, 600), E("lv/fish", 280, 480, [P("props/apple", 280, 490)], name="Fish in the tree"),
      P("lv/face", 730, 450, done="lv/face_wink"), E("lv/third_eye", 730, 330, [P("lv/forehead", 730, 330)], name="Third eye"),
      S("props/rabbit", 560, 930), trick="mistake", answer="apple"),
    L("Find three hidden hearts", "bedroom",
      E("note@240x220", 220, 620, [P("lv/heart", 220, 620)], name="Note"), E("props/gift", 500, 980, [P("lv/heart", 500, 980)]),
      # The heart in plain sight on the wall is not a hidden one.
      E("poster@260x250", 800, 640, [P("lv/heart", 800, 640)], name="Poster"), S("lv/heart", 560, 400),
      D("lv/kid_happy", 160, 930), trick="counting", answer="heart"),
    # The last one plays on the earlier keys: not the word on the sign, not under the rug.
    L("Find the key. The real one!", "living",
      # The rug lies right beside the teddy: the habit of the earlier levels draws the finger.
      P("props/sign", 300, 560), P("lv/word_key", 300, 500), S("props/rug", 450, 1010),
      E("lv/teddy", 820, 940, [P("props/key", 815, 960, 0.65)], name="Teddy"), D("lv/notes", 820, 700),
      trick="misdirection", answer="key", after=("Find three keys", "Find the key", "Find the key. Really!")),
]

# The part of the big clock (x, y, w, h) its hands take, with their round ends: the patch of
# "The clock lost its hands" is that part of the clock without them, laid exactly over it (the
# level puts it 50 px above the clock's centre, where this part's centre is).
CLOCK_HANDS = (190, 150, 220, 200)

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
    "mud": lambda w, h: art.cover_mud(w, h),
    "steam": art.cover_steam, "frost": art.cover_frost, "leaves": lambda w, h: art.cover_leaves(w, h),
    "bush": art.cover_bush, "snow": lambda w, h: art.cover_blob(w, h, art.WHITE, 9),
    "sand": art.cover_sand, "sheet": art.cover_sheet, "peek": art.cover_peek, "cloudpeek": art.cover_cloud_peek, "night": art.cover_night, "nightcloud": art.cover_night_cloud,
}

DRAWN.update({
    "bird": (art.bird, ()), "bird_singing": (art.bird, (art.RED, True)), "bird_small": (lambda: art.scaled(art.bird(art.YELLOW), 0.7), ()),
    "hearts": (art.hearts, ()), "notes": (art.notes, ()), "zzz": (art.zzz, ()), "exclaim": (art.exclaim, ()),
    "rainbow": (art.rainbow, ()), "rainbow_grey": (art.rainbow_grey, ()), "clothesline": (art.clothesline, ()),
    "shirt_wet": (art.shirt_wet, ()), "big_clock": (art.big_clock, ((9, 6),)), "num_6": (art.numeral_patch, ("6",)),
    "num_9": (art.numeral_patch, ("9",)), "ice_cube": (art.ice_cube, ()), "bucket": (art.bucket, (art.RED,)),
    "bucket_water": (art.bucket, (art.BLUE, True)), "kid_sad": (art.kid, (False,)), "kid_happy": (art.kid, (True,)),
    "kid_plain": (art.kid, (True, art.YELLOW)),
    "kid_red_sad": (art.kid, (False, art.RED)), "kid_red_happy": (art.kid, (True, art.RED)),
    "kid_pink_sad": (art.kid, (False, art.PINK)), "kid_pink_happy": (art.kid, (True, art.PINK)),
    "duck": (art.duck, ()), "duckling": (lambda: art.scaled(art.duck(), 0.6), ()), "pumpkin": (art.pumpkin, ()),
    "pumpkin_small": (lambda: art.scaled(art.pumpkin(), 0.55), ()), "coins": (art.coin_pile, (2,)), "coins_2": (art.coin_pile, (3,)),
    "coins_6": (art.coin_pile, (6,)), "face_wink": (art.face_wink, ()),
    "forehead": (lambda: art.crop(art.face(), 75, -35, 170, 140), ()),
    "cake_3": (art.cake, (3,)), "cake_4": (art.cake, (4,)), "cake_7": (art.cake, (7,)),
    # The top of the candle-less cake over the room behind it, where the cake of its level stands.
    "cake_top_patch": (lambda: art.layered(art.crop(art.backdrop("living"), 250, 710, 400, 160),
                                           art.crop(art.cake(4, False, False), 0, 0, 400, 160)), ()),
    "candle": (art.candle, ()), "candle_out": (art.candle_out, ()), "balloon": (art.balloon, ()),
    "boat": (art.boat, ()), "boat_toy": (art.boat, (art.YELLOW,)), "bubbles": (art.bubbles, ()), "dog_happy": (art.dog, (True,)),
    "dog_sleeping": (art.dog, (False, True)), "paw_signature": (art.paw_print, ()), "carrot": (art.carrot, ()),
    "bat_animal": (art.bat_animal, ()), "bat_stick": (art.bat_stick, ()), "fingerprint": (art.fingerprint, ()),
    "butterfly": (art.butterfly, ()), "butterfly_blue": (art.butterfly, (art.BLUE,)), "mushroom": (art.mushroom, ()),
    "snail": (art.snail, ()), "giraffe_body": (art.giraffe_body, ()), "giraffe_head": (art.giraffe_head, ()),
    "map": (art.treasure_map, ()), "lamp_on": (art.lamp, (True,)), "lamp_off": (art.lamp, (False,)), "teddy": (art.teddy, ()),
    "baby_awake": (art.baby, (False,)), "baby_asleep": (art.baby, (True,)),
    "sun_face": (art.sun, (360,)), "sun_face_patch": (lambda: art.crop(art.sun_plain(360), 110, 110, 140, 140), ()),
    "flower_droop": (art.flower_droop, ()), "sock_red": (art.sock, ()), "sock_blue": (art.sock, (art.BLUE, art.WHITE)),
    "pillow": (art.pillow, ()), "boot": (art.boot, ()), "boot_big": (lambda: art.scaled(art.boot(art.RED), 1.4), ()), "snowflake": (art.snowflake, ()),
    "star": (art.star, ()), "frog": (art.frog, ()), "fishbowl_empty": (art.fishbowl, (False,)),
    "fishbowl_fish": (art.fishbowl, (True, True)), "word_sun": (art.word, ("SUN",)), "word_hat": (art.word, ("HAT",)),
    "word_fish": (art.word, ("FISH",)), "clock_ringing": (art.clock_ringing, ()), "shell": (art.shell, ()),
    "pearl": (art.pearl, ()), "fish_small": (lambda: art.scaled(art.fish(art.PINK), 0.7), ()),
    "fish_big": (lambda: art.scaled(art.fish(art.GREEN), 1.25), ()), "starfish": (art.starfish, ()), "ship": (art.ship, ()),
    "door": (art.door, ()), "door_open": (art.door, (True,)), "pot_plant": (art.pot_plant, ()),
    "newspaper": (art.newspaper, ()), "sunglasses": (art.sunglasses, ()), "kite": (art.kite, ()),
    "kite_blue": (art.kite, (art.BLUE,)), "kite_green": (art.kite, (art.GREEN,)), "ladder": (art.ladder, (520,)),
    "big_clock_full": (art.big_clock, ()), "clock_face_patch": (lambda: art.crop(art.big_clock(hands=False), *CLOCK_HANDS), ()),
    "teapot": (art.teapot_hot, ()), "puddle": (art.puddle, ()), "lily_pad": (art.lily_pad, ()), "rock": (art.rock, ()),
    "pan": (art.pan, ()), "fried_egg": (art.fried_egg, ()), "toast": (art.toast, ()), "spider": (art.spider, ()),
    "box": (art.box, ()), "cat_awake_small": (lambda: art.scaled(art.cat(True), 0.7), ()),
    "fly_big": (art.fly_big, ()), "ice_cream": (art.ice_cream, ()), "tower_top": (art.tower_top, ()),
    "remote_small": (lambda: art.scaled(art.remote(), 0.7), ()), "tv_off": (art.tv, ()),
    # The TV's screen alone, dark and showing the cartoon (at 50, 50 of the TV's picture).
    "tv_dark": (lambda: art.crop(art.tv(), 50, 50, 360, 240), ()), "tv_picture": (lambda: art.crop(art.tv_cartoon(), 50, 50, 360, 240), ()), "cat_food": (art.cat_food, ()),
    "shadow": (art.shadow, ()), "cactus": (art.cactus, ()), "seaweed": (art.seaweed, ()), "cap": (art.cap_on_kid, ()),
    "chalk_c_t": (art.chalk_word, ("CAT", 1)), "chalk_a": (art.chalk_gap_letter, ("CAT", 1)), "sticker_q": (art.sticker_q, ()),
    "magnifier": (art.magnifier, ()), "ant": (art.ant, ()), "matches": (art.matches, ()), "woof": (art.woof, ("WOOF!",)),
    "worm": (art.worm, ()), "key_hook": (art.key_on_hook, ()), "wall_hook": (art.wall_hook, ()), "owl": (art.owl, ()), "whale_eye": (art.whale_eye, ()),
    "footprints": (art.footprints, ()), "book": (art.book, ()),
    # The piece of the park behind the rabbit's ears (the backdrop's own pixels, at its place).
    "park_patch": (lambda: art.crop(art.backdrop("park"), 390, 705, 220, 150), ()),
    "chalk_sum": (art.chalk_sum, ()), "sun_small": (art.sun, (180,)), "sun_320": (art.sun, (320,)), "moon_small": (lambda: art.scaled(art.moon(), 0.6), ()),
    "cake_5": (art.cake, (5,)),
    "chalk_5": (art.chalk_digit, ("5",)), "chalk_4": (art.chalk_digit, ("4",)), "envelope": (art.envelope, ()), "seal": (art.seal, ()),
    "watering_can": (art.watering_can, ()),
    "bat": (art.bat_animal, ()),
})

COVERS.update({
    "cream": art.cream_blob, "blanket": art.blanket, "cloud": art.cover_cloud, "dream": art.dream_cloud,
    "towel": art.towel, "hungtowel": art.towel_on_hook, "ice": art.ice_block, "note": art.sticky_note, "poster": art.poster, "duster": art.board_duster,
    "seaweed": art.cover_seaweed, "curtain": art.curtain, "mist": art.mist, "smudge": art.smudge, "water": art.water_cover,
})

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
        made = fn(*args)
        path = draw(name[3:], made)
        # A picture that shows a word is drawn again in each language that translates it.
        for code, there in drawn_words.translations(LOCALE, path, fn, args, made):
            draw("%s.%s" % (name[3:], code), there)
        return path
    if "@" in name:
        kind, size = name.split("@")
        w, h = (int(v) for v in size.split("x"))
        return draw("%s_%dx%d" % (kind, w, h), COVERS[kind](w, h))
    rel = "art/%s.png" % name
    sizes[rel] = svg_size(os.path.join(CONTENT, rel[:-4] + ".svg"))
    return rel


def resized(name, k):
    """The PNG path of a copy of a picture drawn k times its size."""
    path = picture(name)
    with open(os.path.join(CONTENT, path[:-4] + ".svg")) as f:
        text = f.read()
    w, h = sizes[path]
    sw, sh = int(round(w * k)), int(round(h * k))
    # The viewBox stays: the same drawing, rendered at the new size.
    text = text.replace('width="%d" height="%d"' % (w, h), 'width="%d" height="%d"' % (sw, sh), 1)
    rel = "%s/%s_x%d" % (COMMON, path[:-4].split("/")[-1], round(k * 100))
    art.write_svg(os.path.join(CONTENT, rel + ".svg"), text)
    sizes[rel + ".png"] = (sw, sh)
    return rel + ".png"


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
            # A part is drawn by its scratch surface at the picture's own size: a smaller or
            # bigger one gets a picture of its own size.
            path = picture(piece.picture) if piece.scale == 1.0 else resized(piece.picture, piece.scale)
            active.append(b.part(display_name(piece.picture), path, piece.x, piece.y, "SCR_Normal", ORDER_STAY,
                                 collider_share=0.8))
            pic, x, y = piece.done
            done.append(b.sprite(display_name(pic), pic, x, y, ORDER_STAY, piece.scale))
        elif isinstance(piece, D):
            # In front of the parts that stayed: the solved view's newcomer (the cat that moved
            # on to the rug) sits on them.
            done.append(b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_COVER, piece.scale))
        else:
            obj = b.sprite(display_name(piece.picture), piece.picture, piece.x, piece.y, ORDER_PICTURE, piece.scale)
            active.append(obj)
            pic, x, y = piece.done
            done.append(b.sprite(display_name(pic), pic, x, y, ORDER_PICTURE, piece.scale))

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


MOST_LEVELS_PER_PICTURE = 10  # a prop or cover seen in more levels than this becomes a cliche


def design_faults(levels):
    """What the set of levels breaks of its own rules, one line each: a picture in too many
    levels, a solved view in which nothing reacts, a callback before the level it calls back to."""
    faults, used, seen = [], {}, set()
    for number, design in enumerate(levels, 1):
        for earlier in design["after"]:
            if earlier not in seen:
                faults.append("level %d (%s) calls back to \"%s\", which must come before it" % (
                    number, design["question"], earlier))
        seen.add(design["question"])
        reacts = False
        for piece in design["pieces"]:
            if isinstance(piece, E):
                names = [piece.cover] + [u.picture for u in piece.under]
            else:
                names = [piece.picture, piece.done[0]]
                reacts = reacts or isinstance(piece, D) or piece.done != (piece.picture, piece.x, piece.y)
            for name in names:
                used.setdefault(name.split("@")[0], set()).add(number)
        if not reacts:
            faults.append("level %d: nothing in its solved view reacts (give a picture a done= or add a D)" % number)
    for name, numbers in sorted(used.items()):
        if len(numbers) > MOST_LEVELS_PER_PICTURE:
            faults.append("%s is in %d levels (%s); at most %d" % (
                name, len(numbers), ", ".join(map(str, sorted(numbers))), MOST_LEVELS_PER_PICTURE))
    return faults


def main():
    faults = design_faults(LEVELS)
    if faults:
        sys.exit("levels: " + "\nlevels: ".join(faults))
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
    drawn_words.write_list(os.path.join(ROOT, "tools", "locale", "drawn_words.json"), write_text)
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
