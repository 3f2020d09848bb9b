#!/usr/bin/env python3
"""The page's content split: what every visit needs is packed, a level's own files are served
beside the page and listed per level (the template last), pictures no data names are left out,
and a second run over the same content changes nothing.

    split_content_test.py TOOLS_WEB_DIR
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import split_content  # noqa: E402


def write(root, path, text="x"):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text if isinstance(text, str) else json.dumps(text))


def files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


class Split(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.content, self.pack, self.fetched = (os.path.join(self.dir.name, d) for d in ("c", "out/pack", "out/f"))
        c = self.content
        # A screen names the list and a shared picture; two levels share a template and a picture
        # of their own; an icon that only art tools use is named by nothing.
        write(c, "scenes/game.json", {"objects": [{"list": "levels/levels.json", "sprite": "art/ui/bar.png"}]})
        write(c, "levels/levels.json", {"levelList": ["levels/level_01.json", "levels/level_02.json"]})
        write(c, "levels/level_01.json", {"objects": [{"sprite": "art/props/cat.png", "bar": "art/ui/bar.png",
                                                       "hint": "templates/ring.json"}]})
        write(c, "levels/level_02.json", {"objects": [{"sprite": "art/props/cat.png"}]})
        write(c, "templates/ring.json", {"objects": [{"sprite": "art/fx/ring.png"}]})
        # The cat has a French copy, which the game loads in its place when playing in French.
        for picture in ("art/ui/bar.png", "art/props/cat.png", "art/props/cat.fr.png", "art/fx/ring.png",
                        "art/icons/part.png"):
            write(c, picture)
        write(c, "art/ui/bar.svg", "<svg/>")
        write(c, "fonts/Face.ttf")
        write(c, "fonts/DejaVuSans.ttf")
        write(c, "fonts/DejaVuSans-Bold.ttf")  # the game's fallback face, cut down when staged
        write(c, "locale/fr.po")

    def tearDown(self):
        self.dir.cleanup()

    def run_split(self):
        os.makedirs(self.pack, exist_ok=True)
        split_content.main(self.content, self.pack, self.fetched)
        with open(os.path.join(self.pack, "level-files.json"), encoding="utf-8") as f:
            return json.load(f)

    def test_what_goes_where(self):
        manifest = self.run_split()
        self.assertEqual(files(self.pack), {"scenes/game.json", "levels/levels.json", "art/ui/bar.png",
                                            "fonts/Face.ttf", "fonts/DejaVuSans-Bold.ttf", "locale/fr.po",
                                            "level-files.json"})
        self.assertEqual(files(self.fetched), {"levels/level_01.json", "levels/level_02.json", "art/props/cat.png",
                                               "art/props/cat.fr.png", "templates/ring.json", "art/fx/ring.png"})
        self.assertEqual(manifest["levels/level_01.json"][-1], "levels/level_01.json", "the template last")
        self.assertEqual(set(manifest["levels/level_01.json"]),
                         {"art/props/cat.png", "art/props/cat.fr.png", "templates/ring.json", "art/fx/ring.png",
                          "levels/level_01.json"})
        self.assertEqual(manifest["levels/level_02.json"],
                         ["art/props/cat.png", "art/props/cat.fr.png", "levels/level_02.json"])

    def test_a_second_run_changes_nothing_and_a_level_gone_goes(self):
        self.run_split()
        stamp = os.path.join(self.pack, "..", "split.stamp")
        first = os.stat(stamp).st_mtime_ns
        os.utime(stamp, ns=(first - 10**9, first - 10**9))
        self.run_split()
        self.assertEqual(os.stat(stamp).st_mtime_ns, first - 10**9, "nothing changed, nothing written")
        write(self.content, "levels/levels.json", {"levelList": ["levels/level_01.json"]})
        os.remove(os.path.join(self.content, "levels/level_02.json"))
        manifest = self.run_split()
        self.assertNotIn("levels/level_02.json", manifest)
        self.assertNotIn("levels/level_02.json", files(self.fetched))
        self.assertNotEqual(os.stat(stamp).st_mtime_ns, first - 10**9)


if __name__ == "__main__":
    unittest.main()
