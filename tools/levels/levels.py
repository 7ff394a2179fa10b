"""Compact level descriptions. Points are (x, y, z) with y up; the ball starts facing +z.

Track pieces:
  ("slab", a, b, width[, material])  a floor whose top runs from a to b
  ("rail", a, b)                     a low rail whose foot runs from a to b
  ("box", centre, size[, material])  a plain block
"""

LOOKS = {
    "winter": {
        "sky": "materials/winter/sky.json", "ambient": [0.42, 0.46, 0.55], "fog": [0.88, 0.92, 0.98],
        "sun": [45, -35, 0], "sun_color": [1.0, 0.96, 0.9],
        "track": "materials/winter/ice.json", "rail": "materials/winter/wood.json",
        "ground": "materials/winter/snow.json", "flag": "materials/winter/flag.json",
        "finish": "materials/winter/finish.json",
        "trunk": "materials/winter/wood.json", "crown": "materials/winter/pine.json",
    },
}

LEVELS = {
    1: {
        "name": "Winter 1", "stage": "winter", "start": (0, 0, 2),
        "track": [
            # A straight run out of the start, then a right turn.
            ("slab", (0, 0, -3), (0, 0, 40), 7),
            ("rail", (-3.5, 0, -3), (-3.5, 0, 46)),
            ("slab", (-3.5, 0, 43.5), (32, 0, 43.5), 7),
            ("rail", (-3.5, 0, 47), (25, 0, 47)),
            # Down a long slope to the south bank.
            ("slab", (28.5, 0, 47), (28.5, -6, 80), 7),
            ("slab", (28.5, -6, 80), (28.5, -6, 96), 7),
            ("rail", (32, -6, 80), (32, -6, 103)),
            # Left along a narrower bridge with no rails.
            ("slab", (32, -6, 99.5), (12, -6, 99.5), 7),
            ("slab", (12, -6, 99.5), (-8, -6, 99.5), 4),
            ("slab", (-8, -6, 99.5), (-14, -6, 99.5), 7),
            # Up to the finish.
            ("slab", (-10.5, -6, 103), (-10.5, -3, 123), 7),
            ("slab", (-10.5, -3, 123), (-10.5, -3, 136), 9),
        ],
        "finish": (-10.5, -3, 132),
        "trees": [(-9, -30, 10, 9), (8, -30, 20, 11), (-12, -30, 40, 8), (40, -30, 60, 10), (18, -30, 70, 9),
                  (42, -30, 110, 12), (0, -30, 120, 10), (-25, -30, 95, 9), (-24, -30, 130, 11),
                  (6, -30, 140, 10), (-8, -30, 60, 12), (20, -30, 30, 8)],
        "ground_at": (0, 60, -30),
    },
    2: {
        "name": "Winter 2", "stage": "winter", "start": (0, 0, 2),
        "track": [
            # A zig-zag down a snowy slope: left, right, left, with a jump-free drop between terraces.
            ("slab", (0, 0, -3), (0, 0, 24), 7),
            ("rail", (3.5, 0, -3), (3.5, 0, 30)),
            ("slab", (3.5, 0, 27.5), (-30, -2, 27.5), 7),
            ("rail", (3.5, 0, 31), (-26.5, -2, 31)),
            ("slab", (-26.5, -2, 31), (-26.5, -5, 56), 7),
            ("rail", (-30, -2, 24), (-30, -5, 62)),
            ("slab", (-30, -5, 59.5), (4, -5, 59.5), 5),
            ("slab", (0.5, -5, 63), (0.5, -5, 90), 7),
            ("rail", (4, -5, 56), (4, -5, 90)),
            ("slab", (0.5, -5, 90), (0.5, -2, 104), 7),
            ("slab", (0.5, -2, 104), (0.5, -2, 116), 9),
        ],
        "finish": (0.5, -2, 112),
        "trees": [(-12, -30, 10, 9), (10, -30, 18, 11), (-40, -30, 40, 10), (-14, -30, 45, 8),
                  (14, -30, 70, 12), (-16, -30, 80, 9), (12, -30, 110, 10), (-12, -30, 120, 11)],
        "ground_at": (0, 60, -30),
    },
}
