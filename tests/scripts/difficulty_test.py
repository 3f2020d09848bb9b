#!/usr/bin/env python3
"""The difficulty score of tools/levels/difficulty.py on small levels built here: each thing
that makes a level harder raises the score, and the score stays within 0 to 10."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else
                os.path.join(os.path.dirname(__file__), "..", "..", "tools", "levels"))
import difficulty  # noqa: E402


def part(kind, name, picture, x, y, scale=1.0):
    t = {"type": "Transform", "localPosition": [x, y, 0]}
    if scale != 1.0:
        t["localScale"] = [scale, scale, 1]
    return {"name": name, "components": [
        t, {"type": "SCR_ScratchCardManager", "ScratchSurfaceSprite": picture}, {"type": kind}], "children": []}


def level(question, *parts, answer="key", trick="hidden"):
    root = {"name": "Level 1", "components": [{"type": "SCR_Level", "question": question}],
            "children": [{"name": "ActiveScreen", "components": [], "children": list(parts)}]}
    return {"design": {"trick": trick, "answer": answer}, "objects": [root]}


class Score(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Pictures as the score reads them: the SVG beside the PNG a level names.
        cls.dir = tempfile.TemporaryDirectory()
        for name, (w, h) in {"rug": (500, 300), "mud": (130, 130), "clock": (300, 300)}.items():
            with open(os.path.join(cls.dir.name, name + ".svg"), "w") as f:
                f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"></svg>' % (w, h))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def score(self, doc):
        return difficulty.score(doc, self.dir.name)

    def test_each_ingredient_makes_a_level_harder(self):
        rug = part("SCR_Erase", "Rug", "rug.png", 0, -3)
        easy = level("Find the key", rug)
        cases = [
            ("a second part to erase", level("Find the key", rug, part("SCR_Erase", "Rug 2", "rug.png", 0, 3))),
            ("a small target", level("Find the key", part("SCR_Erase", "Mud", "mud.png", 0, -3))),
            ("a decoy far away", level("Find the key", rug, part("SCR_Normal", "Clock", "clock.png", 0, 4))),
            ("a question that names something else", level("Wake the cat up", rug)),
            ("a trick that leads the eye astray", level("Find the key", rug, trick="misdirection")),
        ]
        for what, doc in cases:
            with self.subTest(what):
                self.assertGreater(self.score(doc), self.score(easy))

    def test_a_decoy_is_more_tempting_close_by_and_named_in_the_question(self):
        rug = part("SCR_Erase", "Rug", "rug.png", 0, -3)
        far = self.score(level("Find the key", rug, part("SCR_Normal", "Clock", "clock.png", 0, 4)))
        near = self.score(level("Find the key", rug, part("SCR_Normal", "Clock", "clock.png", 0, 0)))
        named = self.score(level("Find the key by the clock", rug, part("SCR_Normal", "Clock", "clock.png", 0, 0)))
        self.assertLess(far, near)
        self.assertLess(near, named)
        # A decoy that looks like a cover draws the finger as much as one the question names.
        rug_decoy = self.score(level("Find the key", rug, part("SCR_Normal", "Rug", "rug.png", 0, 0)))
        self.assertEqual(rug_decoy, named)
        self.assertLess(rug_decoy, self.score(level("Find the key by the rug", rug, part("SCR_Normal", "Rug", "rug.png", 0, 0))))

    def test_plurals_and_little_words_do_not_hide_the_answer_in_the_question(self):
        rug = part("SCR_Erase", "Rug", "rug.png", 0, -3)
        named = self.score(level("Find the key", rug))
        for question, answer in (("Where are the mice?", "mouse"), ("Find three keys", "key"),
                                 ("Count the berries", "berry")):
            with self.subTest(question):
                self.assertEqual(self.score(level(question, rug, answer=answer)), named)

    def test_a_question_that_names_the_cover_to_rub_does_not_mislead(self):
        rug = part("SCR_Erase", "Rug", "rug.png", 0, -3)
        named = self.score(level("Find the key", rug))
        cases = [("What is under the rug?", True), ("What is hidden here?", False)]
        for question, straight in cases:
            with self.subTest(question):
                s = self.score(level(question, rug))
                if straight:
                    self.assertEqual(s, named)
                else:
                    self.assertGreater(s, named)

    def test_the_score_stays_within_ten(self):
        parts = [part("SCR_Erase", "Mud %d" % i, "mud.png", i, -3) for i in range(12)]
        parts += [part("SCR_Normal", "Key %d" % i, "clock.png", i, -1) for i in range(6)]
        self.assertEqual(self.score(level("Find the key", *parts, answer="ball", trick="wordplay")), 10.0)


if __name__ == "__main__":
    unittest.main()
