#!/usr/bin/env python3
"""Writes content/locale/rubout.pot, the template every translation starts from.

It gathers what the player reads:
  * the "text" of every Text component in content/scenes/ and content/templates/ (except
    those marked "translate": false, and texts of digits and signs only: numbers are set by
    the code);
  * each level's "question" (content/levels/);
  * the erasers' names and descriptions (content/catalogue/erasers.json) and the player-visible
    texts of the buy popup ("ownedText", "shortOfCoinsText", "confirmText");
  * string literals in the code passed to SetText("..."), Tr("..."), TrFormat("...") or
    TrLater("...") under src/ and app/ (both texts of Tr(flag ? "..." : "...")), and the
    counted texts of TrCount("singular", "plural", n) (an entry with plural forms); texts with
    values ("Level {0}") are flagged python-brace-format, so msgfmt --check refuses a
    translation that loses or adds one;
  * the browser page's notices, marked tr('...') in web/*.js.
  * the words drawn in the wordplay levels' pictures (tools/locale/drawn_words.json, written
    by tools/levels/make_levels.py), in the context "drawn word": tools/levels/make_levels.py
    draws each language's picture from its translation.

Each entry names where its text came from ("#: file"), so a translator sees it in place.

It then brings every language's PO file (content/locale/<code>.po) up to the template with
msgmerge (no fuzzy guesses: a changed text waits for its translator, and shows in English
until then), making the file of a language that has none yet.

Usage:
  tools/locale/extract_pot.py           write the template and merge it into the PO files
  tools/locale/extract_pot.py --check   exit 1 (naming the difference) when the template is
                                        not what the sources give
"""

import json
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / "content" / "locale" / "rubout.pot"
# Component fields, beside Text's "text", that hold what the player reads.
VISIBLE_FIELDS = ("question", "ownedText", "shortOfCoinsText", "confirmText", "finishedAllText")
CODE_LITERAL = re.compile(r'\b(?:SetText|Tr|TrFormat|TrLater)\(\s*"((?:[^"\\]|\\.)+)"\s*[,)]')
PAGE_LITERAL = re.compile(r"\btr\('((?:[^'\\]|\\.)+)'\)")
PLACEHOLDER = re.compile(r"\{\d\}")
# Tr(rewarded ? "Reward earned" : "Ended"): both texts of a choice made inside the call.
CODE_CHOICE = re.compile(r'\b(?:Tr|TrLater)\(\s*[\w.:>\-]+\s*\?\s*"((?:[^"\\]|\\.)+)"\s*:\s*"((?:[^"\\]|\\.)+)"\s*\)')
CODE_COUNTED = re.compile(r'\bTrCount\(\s*"((?:[^"\\]|\\.)+)"\s*,\s*"((?:[^"\\]|\\.)+)"')
PLURALS = {}  # singular -> plural, for the counted texts
DRAWN_WORDS = ROOT / "tools" / "locale" / "drawn_words.json"
DRAWN_CONTEXT = "drawn word"
DRAWN_NOTE = ("#. Drawn in capitals in a level's picture (a sign, a blackboard, a dog's speech bubble). Where "
              "the question names it in capitals (\"Find the CAT in this picture\"), write the same word as "
              "the question's translation; a bark is a dog's bark in your language. Then run "
              "tools/levels/make_levels.py to draw it.")
# The game's languages beside English, with their plural rules (as in locale/language.cpp).
LANGUAGES = {
    "es": ("Spanish", "nplurals=2; plural=(n != 1);"),
    "pt_BR": ("Portuguese (Brazil)", "nplurals=2; plural=(n > 1);"),
    "fr": ("French", "nplurals=2; plural=(n > 1);"),
    "de": ("German", "nplurals=2; plural=(n != 1);"),
    "it": ("Italian", "nplurals=2; plural=(n != 1);"),
    "id": ("Indonesian", "nplurals=1; plural=0;"),
    "vi": ("Vietnamese", "nplurals=1; plural=0;"),
}
ONLY_SIGNS = re.compile(r"^[\d\s.,:;%+\-x×/!?#()]*$")


def visible(text):
    # One letter ("X" on a close button) is a sign, not a word.
    return (isinstance(text, str) and len(text.strip()) > 1 and not ONLY_SIGNS.match(text))


def walk(node, found, where):
    if isinstance(node, dict):
        if node.get("type") == "Text" and node.get("translate", True) and visible(node.get("text")):
            found(node["text"], where)
        for key in VISIBLE_FIELDS:
            if visible(node.get(key)):
                found(node[key], where)
        for value in node.values():
            walk(value, found, where)
    elif isinstance(node, list):
        for value in node:
            walk(value, found, where)


def gather():
    entries = {}  # text -> [places], in first-seen order

    def found(text, where):
        places = entries.setdefault(text, [])
        if where not in places:
            places.append(where)

    for folder in ("scenes", "templates", "levels"):
        for path in sorted((ROOT / "content" / folder).rglob("*.json")):
            walk(json.loads(path.read_text(encoding="utf-8")), found,
                 path.relative_to(ROOT).as_posix())
    erasers = ROOT / "content" / "catalogue" / "erasers.json"
    if erasers.exists():
        where = erasers.relative_to(ROOT).as_posix()

        def eraser_texts(node):
            if isinstance(node, dict):
                for key in ("name", "description"):
                    if visible(node.get(key)):
                        found(node[key], where)
                for value in node.values():
                    eraser_texts(value)
            elif isinstance(node, list):
                for value in node:
                    eraser_texts(value)

        eraser_texts(json.loads(erasers.read_text(encoding="utf-8")))
    for folder in ("src", "app"):
        for path in sorted(p for ext in ("*.cpp", "*.h") for p in (ROOT / folder).rglob(ext)):
            source = path.read_text(encoding="utf-8")
            for match in CODE_LITERAL.finditer(source):
                text = unescape(match.group(1))
                if visible(text):
                    found(text, path.relative_to(ROOT).as_posix())
            for match in CODE_CHOICE.finditer(source):
                for text in (unescape(match.group(1)), unescape(match.group(2))):
                    if visible(text):
                        found(text, path.relative_to(ROOT).as_posix())
            for match in CODE_COUNTED.finditer(source):
                text = unescape(match.group(1))
                PLURALS[text] = unescape(match.group(2))
                found(text, path.relative_to(ROOT).as_posix())
    for path in sorted((ROOT / "web").glob("*.js")):
        for match in PAGE_LITERAL.finditer(path.read_text(encoding="utf-8")):
            found(match.group(1).replace("\\'", "'"), path.relative_to(ROOT).as_posix())
    return entries


def unescape(literal):
    return bytes(literal, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def quote(text):
    escaped = (text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t"))
    if "\n" not in escaped:
        return '"' + escaped + '"'
    parts = escaped.split("\n")
    lines = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join('"' + line + '"' for line in lines)


def drawn_words():
    """The drawn words -> the pictures that show them."""
    if not DRAWN_WORDS.exists():
        return {}
    return json.loads(DRAWN_WORDS.read_text(encoding="utf-8"))


def template(entries):
    out = [
        "# The texts of Rubout that the player reads, in English.",
        "# Written by tools/locale/extract_pot.py; do not edit by hand.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: rubout\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        "",
    ]
    for text, places in entries.items():
        if text in PLURALS:
            out += ["#: " + " ".join(places), "#, c-format", "msgid " + quote(text),
                    "msgid_plural " + quote(PLURALS[text]), 'msgstr[0] ""', 'msgstr[1] ""', ""]
        else:
            flags = ["#, python-brace-format"] if PLACEHOLDER.search(text) else []
            out += ["#: " + " ".join(places)] + flags + ["msgid " + quote(text), 'msgstr ""', ""]
    for text, pictures in drawn_words().items():
        out += [DRAWN_NOTE, "#: " + " ".join("content/" + p[:-4] + ".svg" for p in pictures), "msgctxt " + quote(DRAWN_CONTEXT),
                "msgid " + quote(text), 'msgstr ""', ""]
    return "\n".join(out)


def main(argv):
    written = template(gather())
    if "--check" in argv:
        current = TEMPLATE.read_text(encoding="utf-8") if TEMPLATE.exists() else ""
        if current != written:
            print(f"{TEMPLATE.relative_to(ROOT)} is not what the sources give: "
                  "run tools/locale/extract_pot.py (and msgmerge the PO files)")
            return 1
        return 0
    TEMPLATE.parent.mkdir(parents=True, exist_ok=True)
    TEMPLATE.write_text(written, encoding="utf-8")
    for code, (name, plurals) in LANGUAGES.items():
        po = TEMPLATE.parent / f"{code}.po"
        if not po.exists():
            po.write_text(
                written.replace('"Content-Transfer-Encoding: 8bit\\n"',
                                '"Content-Transfer-Encoding: 8bit\\n"\n'
                                f'"Language: {code}\\n"\n'
                                '"Last-Translator: Rubout team\\n"\n'
                                '"PO-Revision-Date: 2027-01-02 00:00+0000\\n"\n'
                                f'"Language-Team: {name}\\n"\n'
                                f'"Plural-Forms: {plurals}\\n"', 1)
                .replace("# The texts of Rubout that the player reads, in English.",
                         f"# The texts of Rubout that the player reads, in {name}.", 1)
                .replace("# Written by tools/locale/extract_pot.py; do not edit by hand.",
                         "# Translated here; tools/locale/extract_pot.py merges new texts in.", 1),
                encoding="utf-8")
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none",
                        "--no-fuzzy-matching", "--no-wrap", str(po), str(TEMPLATE)],
                       check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
