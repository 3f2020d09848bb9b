#!/usr/bin/env python3
"""Writes the browser page's fonts: the game's face and its fallback cut down to the letters the
game shows, so the page downloads no glyph that nothing draws.

The letters are computed from the sources at every build, so a new translation or text cannot
lose its glyphs: printable ASCII (numbers, times and amounts the code writes), every text of the
translation files (content/locale/*.po and the template, msgid and msgstr), and every string of
the scene, template, level and catalogue files (texts shown as written, such as the languages'
own names). The face keeps the letters it has; the fallback keeps only the letters the face
lacks. Each keeps its kerning and layout tables.

Usage:
  subset_fonts.py CONTENT_DIR OUT_DIR FACE FALLBACK [STAMP]
      FACE and FALLBACK are paths under CONTENT_DIR ("fonts/Quicksand-Bold.ttf"); each is
      written to the same path under OUT_DIR, only when its bytes change, and then STAMP is
      touched (what packs OUT_DIR watches it). One line per face says its size before and
      after.
"""

import ast
import io
import json
import logging
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def po_texts(text):
    """The quoted strings of a PO file's msgid/msgstr lines and their continuations."""
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        start = line.find('"')
        if start < 0:
            continue
        # A PO string's escapes are C's, which a Python string literal reads the same way here.
        yield ast.literal_eval(line[start:])


def json_strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from json_strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from json_strings(value)


def game_letters(content):
    letters = {chr(c) for c in range(0x20, 0x7F)}
    for po in sorted((content / "locale").glob("*.po*")):
        for text in po_texts(po.read_text(encoding="utf-8")):
            letters.update(text)
    for folder in ("scenes", "templates", "levels", "catalogue"):
        for path in sorted((content / folder).rglob("*.json")):
            for text in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                letters.update(text)
    return {ord(c) for c in letters if c not in "\n\t"}


def cut(path, letters):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    font = TTFont(str(path), recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(letters))
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def write(out_path, data):
    """Writes data unless the file holds it already; True when it wrote."""
    out_path.parent.mkdir(parents=True, exist_ok=True)
    if out_path.exists() and out_path.read_bytes() == data:
        return False
    out_path.write_bytes(data)
    return True


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__.strip().split("Usage:")[1], file=sys.stderr)
        return 2
    # The subsetter names each table it drops as it goes; the sizes below are what matters.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    content, out, face, fallback = Path(argv[0]), Path(argv[1]), argv[2], argv[3]
    stamp = Path(argv[4]) if len(argv) == 5 else None
    letters = game_letters(content)
    own = set(TTFont(str(content / face), lazy=True).getBestCmap())
    for name, wanted in ((face, letters & own), (fallback, letters - own)):
        data = cut(content / name, wanted)
        if write(out / name, data) and stamp:
            stamp.touch()
        before = (content / name).stat().st_size
        print(f"fonts: {name}: {before} -> {len(data)} bytes ({len(wanted)} letters)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
