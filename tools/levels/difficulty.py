#!/usr/bin/env python3
"""How hard a level is, scored from the level itself: the one definition of the difficulty a
level's "design" notes carry. make_levels.py writes the score into each level it builds, and
`rubout levels check` warns when the order of the levels breaks the rise it should follow.

    tools/levels/difficulty.py            the score of every listed level, in play order
    tools/levels/difficulty.py --check    exit status 1 when a level's stored score is not its
                                          score (a level file edited by hand, or a stale one)

The score runs from 0 (nothing to it) to 10, rounded to a tenth. It adds up what makes a level
hard to see through, each part measured on the level's playing view:

- more parts to erase: each one past the first is another find;
- a small target: a cover whose side (the square root of its area) is small is hard to spot
  and to hit;
- decoys that are close and tempting: a part that must stay near a part to erase is grazed by
  a careless stroke, and one the question names, or one that looks like a thing to rub (a rug,
  a hat, a cloud), draws the finger;
- a misleading question: one that names neither what the answer shows nor the thing to rub, or
  a level whose trick is to lead the eye astray.
"""

import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PIXELS_PER_UNIT = 100.0

# Weights of each ingredient (score points).
BASE = 1.0
PER_EXTRA_PART = 1.2
SMALL_TARGET = 2.5          # for a target at the least size the check allows and below
TARGET_EASY, TARGET_HARD = 360.0, 120.0  # sides in pixels: at or above easy adds nothing
DECOY, DECOY_CLOSE = 0.6, 0.8  # each decoy, and more when it sits right beside a target
CLOSE_WITHIN = 300.0        # pixels between their boxes at which a decoy stops being close
NAMED_DECOY = 1.5           # a decoy the question names counts this many times over
COVER_LIKE_DECOY = 1.5      # and so does one that looks like a thing to rub (a rug, a hat, a cloud)
BOTH_DECOY = 2.0            # one that is both
# Pictures players have learnt to rub: a cover drawn to a size ("mud_300x220.png") and the props
# that hide things elsewhere in the set.
COVER_LIKE = re.compile(r"(_\d+x\d+|(^|/)(rug|top_hat|gift|box|pillow|newspaper|rock|shell))\.png$")
MOST_FROM_DECOYS = 3.5
UNNAMED_ANSWER = 1.5        # the question names nothing of what the answer shows
MISLEADING_TRICKS = {"misdirection": 1.0, "wordplay": 1.0, "double_meaning": 1.0, "elsewhere": 0.5,
                     "screen": 0.5}
LITTLE_WORDS = {"the", "a", "an", "is", "are", "in", "on", "of", "to", "this", "that", "it", "its",
                "what", "where", "which", "who", "find", "two", "three", "four", "five"}


IRREGULAR = {"mice": "mouse", "geese": "goose", "feet": "foot", "teeth": "tooth", "leaves": "leaf",
             "children": "child", "people": "person"}


def words(text):
    """The words of a text that carry meaning, lower case and without a plural ending."""
    out = set()
    for w in re.findall(r"[a-z']+", text.lower()):
        if w in LITTLE_WORDS or len(w) < 3:
            continue
        if w in IRREGULAR:
            w = IRREGULAR[w]
        elif w.endswith("ies"):
            w = w[:-3] + "y"
        elif w.endswith("s") and not w.endswith("ss"):
            w = w[:-1]
        out.add(w)
    return out


def svg_size(picture, content):
    """The size in pixels of a picture named by its PNG path under content/ (its SVG's)."""
    with open(os.path.join(content, picture[:-4] + ".svg")) as f:
        head = f.read(600)
    m = re.search(r'width="(\d+(?:\.\d+)?)" height="(\d+(?:\.\d+)?)"', head)
    return float(m.group(1)), float(m.group(2))


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c.get("type") == kind), None)


def walk(obj):
    yield obj
    for child in obj.get("children", []):
        yield from walk(child)


def box(obj, content):
    """A part's cover as placed: (left, bottom, right, top) in pixels."""
    t = component(obj, "Transform") or {}
    x, y = (t.get("localPosition") or [0, 0, 0])[:2]
    sx, sy = (t.get("localScale") or [1, 1, 1])[:2]
    w, h = svg_size(component(obj, "SCR_ScratchCardManager")["ScratchSurfaceSprite"], content)
    w, h = w * abs(sx), h * abs(sy)
    cx, cy = x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT
    return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def gap(a, b):
    """Pixels between two boxes (0 when they touch or overlap)."""
    dx = max(0.0, max(a[0], b[0]) - min(a[2], b[2]))
    dy = max(0.0, max(a[1], b[1]) - min(a[3], b[3]))
    return math.hypot(dx, dy)


def ingredients(doc, content=CONTENT):
    """What the score adds up, by name, for a level template (the JSON a level file holds)."""
    root = doc["objects"][0]
    level = component(root, "SCR_Level")
    question = level.get("question", "")
    design = doc.get("design", {})
    targets, decoys, covers = [], [], set()
    for obj in walk(root):
        if component(obj, "SCR_Erase"):
            targets.append(box(obj, content))
            covers |= words(obj.get("name", ""))
        elif component(obj, "SCR_Normal"):
            picture = component(obj, "SCR_ScratchCardManager")["ScratchSurfaceSprite"]
            decoys.append((obj.get("name", ""), box(obj, content), bool(COVER_LIKE.search(picture))))
    found = {}
    found["parts"] = PER_EXTRA_PART * max(0, len(targets) - 1)
    if targets:
        side = min(math.sqrt((t[2] - t[0]) * (t[3] - t[1])) for t in targets)
        found["small target"] = SMALL_TARGET * min(1.0, max(0.0, (TARGET_EASY - side) / (TARGET_EASY - TARGET_HARD)))
    asked = words(question)
    from_decoys = 0.0
    for name, d, cover_like in decoys:
        nearest = min((gap(d, t) for t in targets), default=CLOSE_WITHIN)
        closeness = max(0.0, 1.0 - nearest / CLOSE_WITHIN)
        named = bool(words(name) & asked)
        weight = BOTH_DECOY if named and cover_like else NAMED_DECOY if named else COVER_LIKE_DECOY if cover_like else 1.0
        from_decoys += (DECOY + DECOY_CLOSE * closeness) * weight
    found["decoys"] = min(MOST_FROM_DECOYS, from_decoys)
    answer = design.get("answer", "")
    # A question that names the thing to rub ("What is under the hat?") points straight at it,
    # whatever lies beneath; one that names neither it nor the answer sends the eye elsewhere.
    unnamed = answer and not (words(answer) & asked) and not (covers & asked)
    found["misleading question"] = (UNNAMED_ANSWER if unnamed else 0.0) + \
        MISLEADING_TRICKS.get(design.get("trick", ""), 0.0)
    return found


def score(doc, content=CONTENT):
    """The level's difficulty, 0 to 10 to a tenth."""
    total = BASE + sum(ingredients(doc, content).values())
    return round(min(10.0, max(0.0, total)), 1)


def listed(content=CONTENT):
    with open(os.path.join(content, "levels", "levels.json")) as f:
        return json.load(f)["levelList"]


def main(argv):
    check = "--check" in argv
    stale = []
    for i, path in enumerate(listed(), 1):
        with open(os.path.join(CONTENT, path)) as f:
            doc = json.load(f)
        s = score(doc)
        stored = doc.get("design", {}).get("difficulty")
        if check:
            if stored != s:
                stale.append("%s: design.difficulty is %s; the level scores %s (run tools/levels/make_levels.py)"
                             % (path, stored, s))
            continue
        parts = ", ".join("%s %.1f" % (k, v) for k, v in ingredients(doc).items() if v)
        print("%3d  %4.1f  %-40s %s" % (i, s, doc["objects"][0]["components"][0].get("question", "")[:40], parts))
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
