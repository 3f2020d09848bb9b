#!/usr/bin/env python3
"""The words drawn in the levels' pictures, drawn again in a translation: a blackboard word
keeps its missing letter where the patch over it sits, a long word still fits its sign, and a
letter the strokes cannot draw is named rather than left out."""

import os
import re
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else
                os.path.join(os.path.dirname(__file__), "..", "..", "tools", "levels"))
import art  # noqa: E402
import drawn_words  # noqa: E402

PLACED = re.compile(r'translate\(([-\d.e]+) ([-\d.e]+)\) scale\(([-\d.e]+)\)')


def first_letter_box(body):
    """(x, y, scale) of the first path of a drawing."""
    x, y, s = PLACED.search(body).groups()
    return float(x), float(y), float(s)


class BlackboardWord(unittest.TestCase):
    def test_the_missing_letter_lies_under_the_patch_in_every_length(self):
        # The level lays the word and the letter that completes it at one spot: the letter's
        # box must sit in the word's gap, whatever the word's length and accents.
        for text in ("CAT", "GATO", "KATZE", "KUCING", "MÈO"):
            with self.subTest(text):
                gap = drawn_words.middle(text)
                w, h, body = art.chalk_word(text, gap)
                lw, lh, letter = art.chalk_gap_letter(text, gap)
                self.assertEqual(h, lh, "one height, so the letters share a line")
                self.assertLessEqual(w, art.CHALK_WIDTH)
                first, slots, k, s, _, top = art.chalk_layout(text, gap)
                gap_x = 20 + (first + gap) * 140 * k  # the gap's box in the word's picture
                lx, ly, ls = first_letter_box(letter)
                # Both pictures are centred on the same point.
                self.assertAlmostEqual(gap_x - w / 2.0, lx - lw / 2.0, delta=1.0)
                self.assertAlmostEqual(ly, top, places=3)
                self.assertAlmostEqual(ls, s, places=4)
                self.assertNotIn('translate(%g ' % gap_x, body, "the gap is left out")


class SignWord(unittest.TestCase):
    def test_a_long_translation_fits_the_sign(self):
        english = art.word("KEY")
        for text in ("SCHLÜSSEL", "CHÌA KHÓA", "MẶT TRỜI", "SOMBRERO"):
            with self.subTest(text):
                w, h, _ = drawn_words.REDRAW[art.word](text, english)
                self.assertLessEqual(w, drawn_words.SIGN_WIDTH)
                self.assertLessEqual(h, 150)

    def test_two_words_take_two_lines_when_that_draws_them_bigger(self):
        def rows(text):
            _, _, body = art.word(text, width=drawn_words.SIGN_WIDTH)
            return {first_letter_box(p)[1] for p in re.findall(r'<path [^>]*/>', body)}

        self.assertEqual(len(rows("CHÌA KHÓA")), 2)
        self.assertEqual(len(rows("SCHLÜSSEL")), 1, "one word stays on one line")

    def test_a_letter_without_strokes_is_named(self):
        with self.assertRaisesRegex(ValueError, "Ж"):
            art.word("ЖУК", width=340)


if __name__ == "__main__":
    unittest.main()
