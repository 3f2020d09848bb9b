#!/usr/bin/env python3
"""The rules tools/levels/make_levels.py holds the set of levels to before it writes them: a
solved view in which nothing reacts is named, and so is a picture in too many levels (a cover
counts once whatever size it is drawn at) and a callback placed before the level it calls back to."""

import os
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else
                os.path.join(os.path.dirname(__file__), "..", "..", "tools", "levels"))
import make_levels as m  # noqa: E402


def level(*pieces):
    return m.L("Find the key", "room", *pieces, trick="hidden", answer="key")


KEY_UNDER_RUG = m.E("props/rug", 500, 900, [m.P("props/key", 500, 900)])


class DesignFaults(unittest.TestCase):
    def test_a_solved_view_must_react(self):
        cases = [
            ("a decoy that changes", [m.S("props/cat_sleeping", 300, 600, done="props/cat_awake")], False),
            ("a picture that moves", [m.P("props/cat_awake", 300, 600, done=("props/cat_awake", 400, 600))], False),
            ("a newcomer", [m.D("props/cat_awake", 300, 600)], False),
            ("only the reveal", [m.S("props/cat_sleeping", 300, 600)], True),
        ]
        for what, pieces, faulty in cases:
            with self.subTest(what):
                faults = m.design_faults([level(KEY_UNDER_RUG, *pieces)])
                self.assertEqual(bool(faults), faulty, faults)
                if faulty:
                    self.assertIn("level 1", faults[0])

    def test_a_picture_in_too_many_levels_is_named(self):
        most = m.MOST_LEVELS_PER_PICTURE
        reacting = m.D("props/cat_awake", 300, 600)
        # Mud of a new size in each level is still the one cover.
        levels = [level(m.E("mud@%dx200" % (200 + i), 500, 900, [m.P("props/key", 500, 900)]), reacting)
                  for i in range(most + 1)]
        faults = m.design_faults(levels)
        self.assertTrue(any(f.startswith("mud is in %d levels" % (most + 1)) for f in faults), faults)
        self.assertEqual(m.design_faults(levels[:most]), [])

    def test_a_callback_comes_after_the_level_it_calls_back_to(self):
        reacting = m.D("props/cat_awake", 300, 600)
        first = m.L("Wake the cat up", "room", KEY_UNDER_RUG, reacting, trick="help", answer="key")
        callback = m.L("Wake the dog up", "room", KEY_UNDER_RUG, reacting, trick="misdirection", answer="key",
                       after=("Wake the cat up",))
        self.assertEqual(m.design_faults([first, callback]), [])
        faults = m.design_faults([callback, first])
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("level 1 (Wake the dog up) calls back to \"Wake the cat up\"", faults[0])


if __name__ == "__main__":
    unittest.main()
