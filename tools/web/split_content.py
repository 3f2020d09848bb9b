#!/usr/bin/env python3
"""Splits the content folder for the browser page: what every visit needs is packed into the
page's data file, and what only levels use (their templates and the pictures no screen shows)
is served beside the page, for the page to fetch a level's files when it is about to be played.

    split_content.py CONTENT PACK FETCHED

Pictures no data file names (parts the art tools compose into other pictures) are left out; a
translated copy of a named picture ("cat.fr.png" beside "cat.png") goes where the picture goes.
PACK receives the packed files and `level-files.json`, which names for each level template the
files to fetch before it is read (the template last). FETCHED receives the level files under
their content paths. Files are copied only when they changed, and files no longer wanted are
removed, so the page's link step sees a change only when there is one.
"""
import filecmp
import json
import os
import re
import shutil
import sys


def language_variants(content, picture):
    """The translated copies of a picture ("word_cat.es.png" beside "word_cat.png"), which the
    game loads in place of the named one when its language has one; no data file names them."""
    folder, name = os.path.split(picture)
    stem, ext = os.path.splitext(name)
    if ext != ".png" or not os.path.isdir(os.path.join(content, folder)):
        return []
    pattern = re.compile(re.escape(stem) + r"\.[A-Za-z0-9_]{1,16}\.png$")
    return sorted(folder + "/" + n if folder else n
                  for n in os.listdir(os.path.join(content, folder)) if pattern.match(n))


def references(content, path, seen):
    """Every content file the JSON file at path names, directly or through the files it names.
    The level list and the levels are not followed: a screen naming the list needs no level."""
    found = []
    def walk(value):
        if isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, str) and value not in seen and os.path.isfile(os.path.join(content, value)):
            seen.add(value)
            found.append(value)
            for variant in language_variants(content, value):
                if variant not in seen:
                    seen.add(variant)
                    found.append(variant)
            if value.endswith(".json") and not value.startswith("levels/"):
                found.extend(references(content, value, seen))
    with open(os.path.join(content, path), encoding="utf-8") as f:
        walk(json.load(f))
    return found


def packed(path):
    # The pictures' sources and the engine's regular face (the desktop's demo scenes and tests
    # draw it) never go to the page. Its fonts are the faces the game draws, its own and the
    # fallback, cut down to the game's letters when staged (tools/fonts/subset_fonts.py).
    return not path.endswith(".svg") and os.path.basename(path) != "DejaVuSans.ttf"


def sync(files, source, target, made=()):
    """Makes target hold exactly these files, copied from source, beside the files `made` there;
    True when anything changed."""
    changed = False
    for path in files:
        src, dst = os.path.join(source, path), os.path.join(target, path)
        if os.path.isfile(dst) and filecmp.cmp(src, dst, shallow=False):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        changed = True
    wanted = set(files) | set(made)
    for folder, _, names in os.walk(target):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), target).replace(os.sep, "/")
            if rel not in wanted:
                os.remove(os.path.join(folder, name))
                changed = True
    return changed


def main(content, pack, fetched):
    every = []
    for folder, _, names in os.walk(content):
        for name in names:
            every.append(os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/"))
    every = sorted(p for p in every if packed(p))
    with open(os.path.join(content, "levels/levels.json"), encoding="utf-8") as f:
        listed = json.load(f)["levelList"]
    levels = sorted(set(listed))
    needs = {level: references(content, level, {level}) for level in levels}
    named_by_levels = set()
    for files in needs.values():
        named_by_levels.update(files)
    # What the screens and the other records name stays in the pack (a template only levels
    # name goes with them), with everything no JSON names (fonts, sounds, translations).
    roots = [p for p in every if p.endswith(".json") and not p.startswith("levels/") and p not in named_by_levels]
    shared = set(roots)
    for path in roots:
        shared.update(references(content, path, set()))
    only_levels = set(levels)
    for files in needs.values():
        only_levels.update(f for f in files if f not in shared)
    manifest = {level: [f for f in needs[level] if f in only_levels] + [level] for level in levels}
    # A picture no data file names is a part the art tools compose into others (the icons of
    # the icon buttons, a palette of covers): the game never loads it, so the page leaves it out.
    named = shared | named_by_levels
    to_pack = [p for p in every if p not in only_levels and (not p.endswith(".png") or p in named)]
    changed = sync(to_pack, content, pack, made=["level-files.json"])
    text = json.dumps(manifest, indent=1, sort_keys=True) + "\n"
    manifest_path = os.path.join(pack, "level-files.json")
    if not os.path.isfile(manifest_path) or open(manifest_path, encoding="utf-8").read() != text:
        with open(manifest_path, "w", encoding="utf-8") as f:
            f.write(text)
        changed = True
    changed = sync(sorted(only_levels), content, fetched) or changed
    if changed or not os.path.isfile(os.path.join(pack, "..", "split.stamp")):
        with open(os.path.join(pack, "..", "split.stamp"), "w") as f:
            f.write("%d packed, %d fetched\n" % (len(to_pack), len(only_levels)))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
