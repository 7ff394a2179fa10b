#!/usr/bin/env python3
"""The level builder refuses hazard layouts that can't work, naming the level and what is wrong,
rather than writing a scene where a guillotine hangs in the air or a saw flies into the track."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "levels"))

from levels import L, R, course, ferry, jump, lift, portal, run  # noqa: E402

SAW = ("SawSpawner", 1)

# (what, steps, course options, a piece of the message)
REFUSED = [
    ("a guillotine off height 0", [run(20, 2), run(30, haz=("Guillotine", 1))], {}, "height 0"),
    ("an arm on a narrow track", [run(30, w=5, haz=("Rotator", 1))], {}, "at least 7 m wide"),
    ("glass on a slope", [run(30, -2, haz=("GlassFloor", 1))], {}, "flat run"),
    ("a fan blowing at an edge with no rail", [run(30, rails="none", haz=("Fan", 1))], {}, "needs a rail"),
    ("a gust blowing at an edge with no rail", [run(30, rails="left", haz=("WindVolume", 1))], {},
     "right edge, which needs a rail"),
    ("hazards crowded on a short run", [run(60, haz=("FlameJet", 4))], {"pace": 0.1}, "no room"),
    ("hazards and obstacles on one run", [run(40, obst="blocks", n=1, haz=("FlameJet", 1))], {}, "share"),
    ("an unknown kind", [run(30, haz=("Trampoline", 1))], {}, "unknown hazard 'Trampoline'"),
    ("a portal heading sideways", [run(30), R(), run(20), portal(10), L(), run(20)], {}, "portal"),
    # The saw on the run heading east flies north, across the run that comes back west later.
    ("a saw whose line crosses the track", [run(30), R(), run(40, haz=SAW), L(), run(40), L(), run(40), R(),
                                             run(10)], {}, "a saw from"),
]


class Refusals(unittest.TestCase):
    def test_each_bad_layout_is_refused_with_the_level_and_the_reason(self):
        for what, steps, options, message in REFUSED:
            with self.subTest(what):
                with self.assertRaises(ValueError) as caught:
                    course(5, "Test", "winter", steps, **options)
                self.assertIn("level 5 (Test)", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_sound_layouts_build(self):
        # The same kinds where they fit: at height 0, wide, flat, railed, and a portal heading away.
        steps = [run(30, haz=("Guillotine", 1)), run(30, haz=[("Rotator", 1), ("GlassFloor", 1)]),
                 run(30, haz=("Fan", 1)), portal(10), run(30, haz=SAW), jump(3), lift(), run(20), ferry(),
                 run(20)]
        level = course(5, "Test", "winter", steps)
        names = [h["name"] for h in level["hazards"]]
        self.assertEqual([re.sub(r"\d", "", n) for n in names],
                         ["Guillotine", "Rotator", "GlassFloor", "Fan", "Portal", "PortalExit", "SawSpawner",
                          "Lift", "FerryWay"])


if __name__ == "__main__":
    unittest.main()
