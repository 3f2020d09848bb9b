"""The words drawn in the levels' pictures, in every language.

A wordplay level asks for a word and draws it: the sign that says CAT, the blackboard's C_T,
the dog's WOOF! in a bubble. The trick holds in a language only when the picture says the
question's word in that language, so the words go through the message catalogue like every
other text: make_levels.py lists them in tools/locale/drawn_words.json, the template gives
each the context "drawn word", and a translator translates it in the language's PO file. The
next run of make_levels.py draws the picture again with each translation, beside the English
one: art/levels/common/word_cat.png is art/levels/common/word_cat.es.png in Spanish, and the
game loads that one when it plays in Spanish.
"""

import gettext
import json
import os
import subprocess
import tempfile

import art

CONTEXT = "drawn word"


def middle(text):
    """The letter a chalk word leaves out in a translation: its middle one."""
    return (len(text) - 1) // 2


SIGN_WIDTH = 320  # inside the board of the sign a word is written on (props/sign)

# The pictures made from a word: drawer -> how to draw it with another word, given the English
# picture (a translation on a sign is drawn no wider than the sign, elsewhere no wider than
# the English word).
REDRAW = {
    art.word: lambda text, english: art.word(text, width=max(english[0], SIGN_WIDTH)),
    art.chalk_word: lambda text, english: art.chalk_word(text, middle(text)),
    art.chalk_gap_letter: lambda text, english: art.chalk_gap_letter(text, middle(text)),
    art.woof: lambda text, english: art.woof(text),
}

_catalogues = None
shown = {}  # English word -> the pictures (paths under content/) that show it


def catalogues(locale_dir):
    """(code, translations) for every PO file, read through msgfmt as the game's tools do (a
    fuzzy entry is no translation)."""
    global _catalogues
    if _catalogues is None:
        _catalogues = []
        with tempfile.TemporaryDirectory(prefix="rubout-words-") as temp:
            for name in sorted(os.listdir(locale_dir)):
                if not name.endswith(".po"):
                    continue
                mo = os.path.join(temp, name[:-3] + ".mo")
                subprocess.run(["msgfmt", "--output-file=" + mo, os.path.join(locale_dir, name)], check=True)
                with open(mo, "rb") as f:
                    _catalogues.append((name[:-3], gettext.GNUTranslations(f)))
    return _catalogues


def translations(locale_dir, path, fn, args, english):
    """The pictures of a drawn word in the other languages: [(code, picture)] for each language
    that translates it. `path` is the English picture's path, `fn(*args)` drew it."""
    if fn not in REDRAW:
        return []
    text = args[0]
    places = shown.setdefault(text, [])
    if path not in places:
        places.append(path)
    out = []
    for code, catalogue in catalogues(locale_dir):
        there = catalogue.pgettext(CONTEXT, text)
        if there and there != text:
            try:
                out.append((code, REDRAW[fn](there, english)))
            except ValueError as fault:
                raise SystemExit("%s.po: the drawn word %r as %r: %s" % (code, text, there, fault))
    return out


def write_list(path, write_text):
    """tools/locale/drawn_words.json: each drawn word and the pictures that show it, for the
    template (tools/locale/extract_pot.py)."""
    write_text(path, json.dumps({text: shown[text] for text in sorted(shown)}, indent=1, ensure_ascii=False) + "\n")
