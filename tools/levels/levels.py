"""Compact level descriptions. Points are (x, y, z) with y up; the ball starts facing +z.

Track pieces:
  ("slab", a, b, width[, material[, tag]])  a floor whose top runs from a to b
  ("rail", a, b)                            a low rail whose foot runs from a to b
  ("box", centre, size[, material])         a plain block
  ("spikes", centre, size)                  a deadly strip lying on the floor

Levels 3 and up are written as a course: a walk of runs and quarter turns (see `course`), which gives
the track pieces, the autopilot's route and the finish together. A level's "route" is a list of
(x, y, z[, speed]) waypoints: the line a good player rolls along, and how fast to pass each point.
"""

import math

import hazards

# The level's star times in seconds; a course is stretched so that a good run fits well inside it.
STAR_SECONDS = [37, 35, 57, 26, 58, 34, 59, 46, 97, 55, 35, 69, 45, 23, 52, 36, 53, 25, 64, 39,
                25, 59, 64, 48, 42, 39, 83, 39, 46, 81, 68, 48, 59, 43, 64, 42, 52, 60, 47, 46]

CRUISE = 12.0      # waypoint speed on open straights
CORNER = 6.0       # passing a quarter turn on a wide track
TIGHT = 4.5        # passing a quarter turn on a narrow track
WEAVE = 7.5        # threading past a block or a spike strip


def run(length, dy=0.0, w=None, rails=None, obst=None, n=0, mat=None, haz=None):
    """A straight of `length` metres (stretched with the course), rising `dy`. `w` and `rails` ("both",
    "left", "right", "none") carry on to later runs; `obst` ("blocks" or "spikes") puts `n` of them
    across alternate halves of the track. `haz` places hazards or mechanisms (tools/levels/hazards.py):
    `("Pendulum", n[, settings])`, or a list of such, spread evenly along the run on alternate halves,
    the first on the side away from the camera (`"side": -1` or `1` in the settings picks left or
    right); the other settings are the fields of the kind's own component."""
    return ("run", length, dy, w, rails, obst, n, mat, haz)


def lift(height=7.0):
    """The track ends in a lift's column that carries the ball up onto a deck `height` higher."""
    return ("lift", height)


def ferry(gap=12.0):
    """A gap in the track crossed on a platform that swings from one edge to the other."""
    return ("ferry", gap)


def slide(gap=12.0):
    """A gap in the track crossed on a platform that slides from the near edge to the far one and back."""
    return ("slide", gap)


def portal(gap, rise=4.0):
    """The track ends at a portal that puts the ball `gap` metres on and `rise` higher, where the
    course goes on, the ball keeping its speed. Only heading away from the camera."""
    return ("portal", gap, rise)


def slower():
    """From here the level's music slides down to a lower pitch."""
    return ("pitch", True)


def faster():
    """From here the level's music slides back up to its own pitch."""
    return ("pitch", False)


def left():
    return ("turn", -1)


def right():
    return ("turn", 1)


def drop(height):
    """A step down onto the next run."""
    return ("drop", height)


def jump(gap):
    """A short kicker ramp, a gap of `gap` metres and a landing half a metre lower."""
    return ("jump", gap)


HEADINGS = {(0, 1): "north", (1, 0): "east", (-1, 0): "west"}


def _turned(h, side):
    dx, dz = h
    # Right of +z is +x; a quarter turn right takes (dx, dz) to (dz, -dx).
    n = (dz, -dx) if side > 0 else (-dz, dx)
    if n not in HEADINGS:
        raise ValueError(f"a course never heads back towards the camera (turn from {HEADINGS[h]})")
    return n


class _Walk:
    def __init__(self, stretch, material):
        self.x, self.y, self.z = 0.0, 0.0, -3.0
        self.h = (0, 1)
        self.w = 7.0
        self.rails = "both"
        self.stretch = stretch
        self.material = material
        self.track = []
        self.route = [(0.0, 0.0, 2.0, CRUISE)]
        self.hazards = []      # scene objects of the placed hazards
        self.shots = []        # saws' lines, checked against the finished track
        self.runs = 0          # runs so far, for error messages
        self.dy = 0.0
        self.teleported = 0.0  # route length the portals skip
        self.strict = True     # the measuring walk at stretch 1 skips the room checks

    def point(self, forward=0.0, side=0.0, up=0.0):
        dx, dz = self.h
        rx, rz = dz, -dx
        return (round(self.x + dx * forward + rx * side, 3), round(self.y + up, 3),
                round(self.z + dz * forward + rz * side, 3))

    def slab(self, a, b, width, mat=None):
        piece = ("slab", a, b, width)
        mat = mat or self.material
        self.track.append(piece + (mat,) if mat else piece)

    def edge_rails(self, length, dy, sides):
        for s in sides:
            off = s * self.w / 2
            self.track.append(("rail", self.point(0, off), self.point(length, off, dy)))

    def sides(self, rails):
        return {"both": (-1, 1), "left": (-1,), "right": (1,), "none": ()}[rails]

    def speed(self):
        return CRUISE if self.w >= 5 else (9.0 if self.w >= 3.5 else 7.5)

    def run(self, length, dy, w, rails, obst, n, mat, haz):
        self.w = w or self.w
        self.rails = rails or self.rails
        self.runs += 1
        self.dy = dy
        length *= self.stretch
        start = self.point()
        placed = self.place_hazards(haz, length, dy)
        if obst and placed:
            raise ValueError(f"run {self.runs}: obstacles and hazards would share the run")
        gaps = sorted((p.frame.s + p.gap[0], p.frame.s + p.gap[1], p.gap[2], p.gap[3]) for p in placed if p.gap)
        at = 0.0
        for g0, g1, strip_x, strip_w in gaps:
            self.slab(self.point(at, 0, dy * at / length), self.point(g0, 0, dy * g0 / length), self.w, mat)
            self.slab(self.point(g0, strip_x, dy * g0 / length), self.point(g1, strip_x, dy * g1 / length),
                      strip_w, mat)
            at = g1
        self.slab(self.point(at, 0, dy * at / length) if gaps else start, self.point(length, 0, dy), self.w, mat)
        self.edge_rails(length, dy, self.sides(self.rails))
        for i in range(n):
            self.obstacle(obst, length * (i + 1) / (n + 1), dy * (i + 1) / (n + 1), 1 if i % 2 else -1)
        for p in placed:
            self.track += p.track
            self.route += p.route
            self.hazards.append(p.group())
            self.shots += p.shots
        self.advance(length, dy)
        self.route.append(self.point() + (self.speed(),))

    def place_hazards(self, haz, length, dy):
        if not haz:
            return []
        wanted = [haz] if isinstance(haz[0], str) else list(haz)
        spots = [(kind, settings) for kind, count, *rest in wanted
                 for settings in [rest[0] if rest else {}] * count]
        placed = []
        for i, (kind, settings) in enumerate(spots):
            s = length * (i + 1) / (len(spots) + 1)
            before, after = hazards.REACH.get(kind, (5, 3))
            if self.strict and (s - before < 0 or s + after > length):
                raise ValueError(f"run {self.runs}: {len(spots)} hazards leave no room for {kind} "
                                 f"on a run {length:.1f} m long")
            settings = dict(settings)
            # The first stands on the far side from the camera (north on a run heading east or
            # west), where it is seen coming; the rest alternate.
            first = 1 if self.h == (-1, 0) else -1
            side = settings.pop("side", first if i % 2 == 0 else -first)
            placed.append(hazards.place(kind, self, s, dy * s / length, side, settings,
                                        len(self.hazards) + i))
        for a, b in zip(placed, placed[1:]):
            if self.strict and b.frame.s - a.frame.s < 9:
                raise ValueError(f"run {self.runs}: hazards {a.name} and {b.name} are too close "
                                 f"({b.frame.s - a.frame.s:.1f} m)")
        return placed

    def lift(self, height):
        # The floor runs into the column and on to a wall under the deck's edge, a metre past the
        # column, so the rising ball clears the edge and drifts onto the deck from above.
        self.slab(self.point(), self.point(6), self.w)
        self.edge_rails(6, 0, self.sides(self.rails))
        wall = self.point(6.25, 0, height / 2 - 0.5)
        self.track.append(("box", wall, self.size(self.w, height - 1, 0.5), None))
        name = f"Lift{len(self.hazards)}"
        self.hazards.append(hazards.lift_objects(self, name, self.point(2.5)))
        self.route.append(self.point(2.5) + (0.8,))
        self.advance(6, height)
        self.route.append(self.point(3) + (3.0,))

    def ferry(self, gap, make=hazards.ferry_objects, prefix="Ferry"):
        # The platform's swing reaches from the near edge to the far one; the route waits for it at
        # the near edge, rides it to the far one and rolls off there.
        reach = (gap - 4) / 2
        name = f"{prefix}{len(self.hazards)}"
        if self.route and math.dist(self.route[-1][:3], self.point()) < 0.01:
            self.route.pop()  # the run's end is the edge: the route stops short of it instead
        self.hazards.append(make(self, name, self.point(gap / 2, 0, -0.25), reach))
        self.route.append(self.point(-2) + (4.0, "wait", name, reach))
        self.route.append(self.point(gap / 2) + (2.0, "ride", name, reach))
        self.advance(gap, 0)
        self.route.append(self.point(1.5) + (4.0,))

    def slide(self, gap):
        # The same crossing on the sliding platform, which leaves the near edge, reaches the far one
        # and comes back every 8 s.
        self.ferry(gap, hazards.slide_objects, "Slide")

    def portal(self, gap, rise):
        if self.h != (0, 1):
            raise ValueError("a portal stands only on a course heading away from the camera")
        # A short landing in front of the portal and a wall behind it: a missed portal is a fall.
        self.slab(self.point(), self.point(4), self.w)
        gate = self.point(2, 0, 1.3)
        wall = self.point(4.25, 0, 1)
        self.track.append(("box", wall, self.size(self.w, 2, 0.5), None))
        self.route.append(self.point(2) + (9.0,))
        self.advance(4 + gap, rise)
        arrive = self.point(1.5, 0, 0.6)
        name = f"Portal{len(self.hazards)}"
        self.hazards += hazards.portal_objects(self, name, gate, arrive, self.point(0.3, 0, 1.3))
        portal_at = self.route[-1]
        self.teleported += math.dist((portal_at[0], portal_at[2]), (arrive[0], arrive[2]))
        self.route.append(arrive + (9.0,))
        # The far landing, long enough to take the next turn from the portal's speed.
        self.slab(self.point(), self.point(10), self.w)
        self.edge_rails(10, 0, self.sides(self.rails))
        self.advance(10, 0)
        self.route.append(self.point() + (self.speed(),))

    def pitch(self, slower):
        name = f"Pitch{len(self.hazards)}"
        self.hazards.append(hazards.pitch_volume(self, name, slower))

    def obstacle(self, kind, s, rise, side):
        # The obstacle covers the outer 45 % of one half-and-a-bit; the free lane is the other side.
        depth = 0.45 * self.w
        centre = self.point(s, side * (self.w / 2 - depth / 2), rise)
        lane = -side * 0.225 * self.w
        if kind == "blocks":
            self.track.append(("box", (centre[0], centre[1] + 0.6, centre[2]),
                               self.size(depth, 1.2, 1.2), None))
        else:
            self.track.append(("spikes", centre, self.size(depth, 0.3, 1.6)))
        self.route.append(self.point(s - 4.5, lane, rise) + (WEAVE,))
        self.route.append(self.point(s + 1.0, lane, rise) + (WEAVE,))

    def size(self, across, height, along):
        return (across, height, along) if self.h == (0, 1) else (along, height, across)

    def advance(self, length, dy):
        self.x, self.y, self.z = self.point(length, 0, dy)

    def turn(self, side):
        # A square corner as wide as the track, with rails on its outer sides.
        w = self.w
        self.slab(self.point(), self.point(w), w)
        corner = self.point(w / 2)
        if self.rails != "none":
            self.track.append(("rail", self.point(0, -side * w / 2), self.point(w, -side * w / 2)))
            self.track.append(("rail", self.point(w, -w / 2), self.point(w, w / 2)))
        self.route.append(corner + (CORNER if w >= 5 else TIGHT,))
        self.x, self.y, self.z = corner
        self.h = _turned(self.h, side)
        self.advance(w / 2, 0)

    def drop(self, height):
        self.y -= height

    def jump(self, gap):
        self.slab(self.point(), self.point(5, 0, 0.7), self.w)
        self.advance(5, 0.7)
        self.route.append(self.point() + (CRUISE,))
        self.advance(gap, -1.2)

    def finish(self):
        if self.h != (0, 1):
            raise ValueError("a course ends heading away from the camera, where the finish gate faces")
        self.slab(self.point(), self.point(14), 9)
        self.edge_rails(14, 0, (-1, 1)) if self.rails != "none" else None
        gate = self.point(9)
        self.route.append(self.point(11) + (CRUISE,))
        return gate


def _measure(steps):
    """The route length of a course at stretch 1 and the fixed length that does not stretch."""
    probe = _Walk(1.0, None)
    probe.strict = False
    for s in steps:
        getattr(probe, s[0])(*s[1:])
    probe.finish()
    total = sum(math.dist((a[0], a[2]), (b[0], b[2])) for a, b in zip(probe.route, probe.route[1:]))
    total -= probe.teleported
    runs = sum(s[1] for s in steps if s[0] == "run")
    return total, runs


def course(number, name, stage, steps, pace=5.9, material=None, **extra):
    """A level from a walk of steps. The runs are stretched so the route is `pace` metres for each
    second of the star time: about 6 for an open track, less where the track asks for care."""
    try:
        total, runs = _measure(steps)
        want = pace * STAR_SECONDS[number - 1]
        stretch = max(0.3, (want - (total - runs)) / runs)
        walk = _Walk(stretch, material)
        for s in steps:
            getattr(walk, s[0])(*s[1:])
        gate = walk.finish()
        slabs = [(p[1], p[2], p[3]) for p in walk.track if p[0] == "slab"]
        hazards.check_shots("a saw", walk.shots, slabs)
    except ValueError as e:
        raise ValueError(f"level {number} ({name}): {e}") from None
    level = {"name": name, "stage": stage, "start": (0, 0, 2), "track": walk.track, "finish": gate,
             "route": walk.route, "hazards": walk.hazards}
    level.update(extra)
    return level

LOOKS = {
    "winter": {
        # A blue haze that the white, lit snow underneath stands out from.
        "sky": "materials/winter/sky.json", "ambient": [0.42, 0.46, 0.55], "fog": [0.74, 0.82, 0.93],
        "fog_range": (70, 400), "ground_size": 1400, "hollow": "materials/winter/tree_hollow.json",
        "sun": [45, -35, 0], "sun_color": [1.0, 0.96, 0.9],
        "track": "materials/winter/ice.json", "rail": "materials/winter/wood.json",
        "ground": "materials/winter/snow.json", "flag": "materials/winter/flag.json",
        "finish": "materials/winter/finish.json",
        "trunk": "materials/winter/wood.json", "crown": "materials/winter/pine.json",
        "decor": "pines", "tags": {"track": "Snow"},
    },
    "canyon": {
        "sky": "materials/canyon/sky.json", "ambient": [0.55, 0.45, 0.38], "fog": [0.95, 0.78, 0.6],
        "sun": [55, -60, 0], "sun_color": [1.0, 0.9, 0.75], "sun_intensity": 1.1, "decor": "mesas",
        "track": "materials/canyon/track.json", "rail": "materials/canyon/rail.json", "ground": "materials/canyon/ground.json", "flag": "materials/canyon/flag.json", "finish": "materials/canyon/finish.json", "rock": "materials/canyon/rock.json", "cactus": "materials/canyon/cactus.json", "spike": "materials/canyon/spike.json", "block": "materials/canyon/block.json",
    },
    "forest": {
        "sky": "materials/forest/sky.json", "ambient": [0.4, 0.48, 0.4], "fog": [0.72, 0.85, 0.75],
        "sun": [50, 30, 0], "sun_color": [1.0, 0.97, 0.85], "decor": "woods",
        "track": "materials/forest/track.json", "rail": "materials/forest/rail.json", "ground": "materials/forest/ground.json", "flag": "materials/forest/flag.json", "finish": "materials/forest/finish.json", "trunk": "materials/forest/trunk.json", "crown": "materials/forest/crown.json", "crown2": "materials/forest/crown2.json", "spike": "materials/forest/spike.json", "block": "materials/forest/block.json",
    },
    "city": {
        "sky": "materials/city/sky.json", "ambient": [0.45, 0.46, 0.5], "fog": [0.8, 0.82, 0.86],
        "sun": [40, -20, 0], "sun_color": [1.0, 0.95, 0.88], "decor": "towers", "tags": {"metal": "Metal"},
        # Rain that follows the ball over every city level, and drops on the camera's lens.
        "extras": [{"template": "effects/level_rain", "set": {":PositionFollower": {"target": "Sphere"}}}],
        "camera": "kit/camera_rain",
        "track": "materials/city/track.json", "metal": "materials/city/metal.json", "rail": "materials/city/rail.json", "ground": "materials/city/ground.json", "flag": "materials/city/flag.json", "finish": "materials/city/finish.json", "building": "materials/city/building.json", "glass": "materials/city/glass.json", "roof": "materials/city/roof.json", "spike": "materials/city/spike.json", "block": "materials/city/block.json",
    },
    "sky": {
        "sky": "materials/sky/sky.json", "ambient": [0.6, 0.65, 0.75], "fog": [0.85, 0.92, 1.0],
        "sun": [35, 20, 0], "sun_color": [1.0, 0.98, 0.92], "decor": "clouds",
        "extras": [{"template": "props/WindAmbience"}],
        "track": "materials/sky/track.json", "rail": "materials/sky/rail.json", "flag": "materials/sky/flag.json", "finish": "materials/sky/finish.json", "cloud": "materials/sky/cloud.json", "spike": "materials/sky/spike.json", "block": "materials/sky/block.json",
    },
    "space": {
        "sky": "materials/space/sky.json", "ambient": [0.25, 0.22, 0.35], "fog": [0.05, 0.02, 0.12],
        "fog_range": [120, 500], "sun": [30, -70, 0], "sun_color": [0.9, 0.9, 1.0], "decor": "planets",
        "track": "materials/space/track.json", "rail": "materials/space/rail.json", "flag": "materials/space/flag.json", "finish": "materials/space/finish.json", "planet": "materials/space/planet.json", "planet2": "materials/space/planet2.json", "star": "materials/space/star.json", "spike": "materials/space/spike.json", "block": "materials/space/block.json",
    },
    "cave": {
        "sky": "materials/cave/sky.json", "ambient": [0.3, 0.27, 0.25], "fog": [0.1, 0.08, 0.07],
        "fog_range": [25, 140], "sun": [70, 10, 0], "sun_color": [0.9, 0.8, 0.7], "sun_intensity": 0.7,
        "decor": "stalagmites",
        "track": "materials/cave/track.json", "rail": "materials/cave/rail.json", "ground": "materials/cave/ground.json", "flag": "materials/cave/flag.json", "finish": "materials/cave/finish.json", "rock": "materials/cave/rock.json", "crystal": "materials/cave/crystal.json", "spike": "materials/cave/spike.json", "block": "materials/cave/block.json",
    },
    "swamp": {
        "sky": "materials/swamp/sky.json", "ambient": [0.3, 0.36, 0.28], "fog": [0.4, 0.47, 0.36],
        "fog_range": [30, 180], "sun": [50, 40, 0], "sun_color": [0.85, 0.95, 0.7], "sun_intensity": 0.8,
        "decor": "marsh",
        "track": "materials/swamp/track.json", "rail": "materials/swamp/rail.json", "ground": "materials/swamp/ground.json", "flag": "materials/swamp/flag.json", "finish": "materials/swamp/finish.json", "trunk": "materials/swamp/trunk.json", "crown": "materials/swamp/crown.json", "reed": "materials/swamp/reed.json", "spike": "materials/swamp/spike.json", "block": "materials/swamp/block.json",
    },
    "noir": {
        "sky": "materials/noir/sky.json", "ambient": [0.3, 0.3, 0.3], "fog": [0.3, 0.3, 0.31],
        "fog_range": [40, 240], "sun": [60, -30, 0], "sun_color": [1.0, 1.0, 1.0], "decor": "night",
        "track": "materials/noir/track.json", "rail": "materials/noir/rail.json", "ground": "materials/noir/ground.json", "flag": "materials/noir/flag.json", "finish": "materials/noir/finish.json", "building": "materials/noir/building.json", "window": "materials/noir/window.json", "spike": "materials/noir/spike.json", "block": "materials/noir/block.json",
    },
    "room": {
        "sky": "materials/room/sky.json", "ambient": [0.5, 0.42, 0.35], "fog": [0.7, 0.6, 0.5],
        "fog_range": [60, 300], "sun": [60, 45, 0], "sun_color": [1.0, 0.9, 0.75], "decor": "furniture",
        "track": "materials/room/track.json", "rail": "materials/room/rail.json", "ground": "materials/room/ground.json", "flag": "materials/room/flag.json", "finish": "materials/room/finish.json", "book": "materials/room/book.json", "book2": "materials/room/book2.json", "book3": "materials/room/book3.json", "leg": "materials/room/leg.json", "spike": "materials/room/spike.json", "block": "materials/room/block.json",
    },
    "underwater": {
        "sky": "materials/underwater/sky.json", "ambient": [0.25, 0.42, 0.5], "fog": [0.05, 0.35, 0.5],
        "fog_range": [20, 160], "sun": [75, 0, 0], "sun_color": [0.7, 0.95, 1.0], "sun_intensity": 0.9,
        "decor": "reef",
        "track": "materials/underwater/track.json", "rail": "materials/underwater/rail.json", "ground": "materials/underwater/ground.json", "flag": "materials/underwater/flag.json", "finish": "materials/underwater/finish.json", "weed": "materials/underwater/weed.json", "coral": "materials/underwater/coral.json", "bubble": "materials/underwater/bubble.json", "spike": "materials/underwater/spike.json", "block": "materials/underwater/block.json",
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
        # The swipe hint, shown to a new player before the first right turn.
        "extras": [{"template": "hints/TipVolume", "name": "SwipeTip", "position": [0, 1.5, 30],
                    "scale": [1.25, 1, 1]}],
        "trees": [(-9, -30, 10, 9), (8, -30, 20, 11), (-12, -30, 40, 8), (40, -30, 60, 10), (18, -30, 70, 9),
                  (42, -30, 110, 12), (0, -30, 120, 10), (-25, -30, 95, 9), (-24, -30, 130, 11),
                  (6, -30, 140, 10), (-8, -30, 60, 12), (20, -30, 30, 8)],
        "ground_at": (0, 60, -30),
        "route": [(0, 0, 38), (4, 0, 43.5), (26, 0, 43.5), (28.5, 0, 50), (28.5, -6, 82), (28.5, -6, 97),
                  (22, -6, 99.5), (-8, -6, 99.5), (-10.5, -6, 104), (-10.5, -3, 125), (-10.5, -3, 134)],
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
        "route": [(0, 0, 25), (-4, 0, 27.5), (-24, -2, 27.5), (-26.5, -2, 33), (-26.5, -5, 56), (-24, -5, 59.5),
                  (-2, -5, 59.5), (0.5, -5, 64), (0.5, -5, 90), (0.5, -2, 104), (0.5, -2, 114)],
    },
}


def _stage(first, stage, title, courses):
    for i, (steps, opts) in enumerate(courses):
        n = first + i
        LEVELS[n] = course(n, f"{title} {(n - 1) % 8 + 1}", stage, steps, **opts)


R, L = right, left

G, P, SH, RK = ("GlassFloor", 1), ("Pendulum", 1), ("Shaker", 1), ("FallingRock", 1)
SAW, JET, ROT = ("SawSpawner", 1), ("FlameJet", 1), ("Rotator", 1)
FAN, WIND, GEAR, WISP = ("Fan", 1), ("WindVolume", 1), ("Gear", 1), ("Wisp", 1)
WORMS = ("Glowworms", 1)
GUIL, GATE, ORB = ("Guillotine", 1), ("Gate", 1), ("Orbiter", 1)
MINE, SHELL = ("Mine", 1), ("Shell", 1)

# Winter: glass floors, pendulums, shakers and falling rocks; canyon: flame jets, saws and rotators;
# forest: fans, gusts, mushroom hops and swinging platforms, with wisps and gears in the woods; city:
# guillotines, walls with their buttons, orbiters, portals and lifts. Each stage starts with one or
# two and ends with them close together.
_stage(3, "winter", "Winter", [
    # Level 3: a long easy glide with two jogs and a gentle descent; a first glass floor and pendulum.
    ([run(30, haz=G), R(), run(20, -2), slower(), L(), run(30, -3, haz=P), L(), faster(), run(16), R(),
      run(24, 2)], {}),
    # Level 4: short and quick: one right jog, a dip and the climb back under a rock ledge.
    ([run(20, -2), R(), run(14, haz=P), L(), run(20, 2, haz=RK)], {}),
    # Level 5: terraces: two steps down, a narrower middle and no rails on the last straight.
    ([run(26, haz=G), drop(1.5), run(18, haz=SH), R(), run(22, -2, w=5, haz=P), L(), run(20, haz=RK), drop(1.5),
      run(22, rails="none")], {}),
    # Level 6: blocks of ice to roll round on the way down.
    ([run(40, -4, obst="blocks", n=3), L(), run(18, rails="left", haz=SH), R(), run(26, 2, haz=[P, RK])],
     {"pace": 5.5}),
    # Level 7: a snake: four turns on a five metre track.
    ([run(22, w=5, haz=SH), R(), run(16, -1), L(), run(18, haz=P), L(), run(16, -2, haz=SH), R(),
      run(22, 1, rails="none", haz=RK), L(), run(12), R(), run(16, haz=P)], {"pace": 5.5}),
    # Level 8: the stage's last: a narrow bridge with no rails and a block chicane.
    ([run(20, haz=[P, G]), R(), run(24, -2, obst="blocks", n=2), L(), run(22, w=3.5, rails="none"), R(),
      run(14, w=5, haz=SH), L(), run(20, 1, w=3.5)], {"pace": 5.1}),
])

_stage(9, "canyon", "Canyon", [
    # Level 9: the canyon's long tour: down into the gorge and out again.
    ([run(40, haz=JET), R(), run(40, -4, haz=("SawSpawner", 1, {"side": 1})), L(),
      run(50, -4, haz=("FlameJet", 2)), L(), run(30), R(), run(40, 4, haz=ROT), R(), run(20), L(), run(40, 3)], {}),
    # Level 10: a wide mesa road with a first jump.
    ([run(30, haz=JET), L(), run(30, -2, haz=ROT), R(), run(20), jump(3), run(26, haz=("FlameJet", 2)), R(),
      run(20), L(), run(30, 2, haz=SAW)], {}),
    # Level 11: sandstone blocks on a straight descent, then a mined one: two mines that count and a
    # plain one.
    ([run(30, -2, obst="blocks", n=2), R(), run(16, haz=JET), L(), slower(), run(30, -2, haz=[("Mine", 2), ("SimpleMine", 1)]),
      faster()], {"pace": 5.5}),
    # Level 12: a long ridge, narrowing as it climbs.
    ([run(30, haz=SAW), L(), run(30, -3, haz=("FlameJet", 2)), R(), run(30, w=5, haz=SAW), R(),
      run(20, 2, haz=JET), L(), run(30, rails="none"), L(), run(20, w=4), R(), run(30, 2)], {"pace": 5.4}),
    # Level 13: spikes on the canyon floor.
    ([run(30, obst="spikes", n=2), R(), run(20, -2, haz=ROT), L(), run(36, obst="spikes", n=3), L(),
      run(14, haz=JET), R(), run(20, 2, haz=[SAW, ("JoltSaw", 1)])], {"pace": 5.4}),
    # Level 14: a sprint: two drops and a jump.
    ([run(20, haz=JET), drop(2), run(16, haz=MINE), jump(3), run(20, haz=SAW), drop(1.5), run(20, haz=JET)], {}),
    # Level 15: a rope bridge of a track over the gorge.
    ([run(24, haz=ROT), R(), run(20, -2, w=5, haz=JET), L(), run(30, w=3.5, rails="none"), L(),
      run(16, w=5, haz=("SawSpawner", 1, {"side": 1})), R(), run(30, 2, w=3.5)], {"pace": 5.1}),
    # Level 16: all of it at once: spikes, a jump and a bare ledge.
    ([run(24, obst="spikes", n=2), L(), run(16, -2, haz=ROT), R(), jump(3.5),
      run(20, w=5, rails="none", haz=[JET, SAW]), R(), run(14, haz=JET), L(), run(22, 2, w=4)], {"pace": 5.1}),
])

_stage(17, "forest", "Forest", [
    # Level 17: a boardwalk through the trees.
    ([run(30, haz=WISP), L(), run(26, -2, haz=WIND), R(), run(30, haz=GEAR), R(), run(24, -2, haz=FAN), L(),
      run(30, 2, haz=WORMS)], {}),
    # Level 18: a quick downhill run with one chicane.
    ([run(30, -4, obst="blocks", n=2), R(), run(20, haz=("Bounce", 1)), L(), run(16, haz=FAN)], {"pace": 5.7}),
    # Level 19: the long loop round the clearing.
    ([run(26, haz=WIND), ferry(), R(), run(30, haz=("Fan", 2)), L(), run(24, -3, w=5, haz=GEAR), L(),
      run(36, haz=[WIND, FAN]), R(), slower(), run(20, 2, haz=SHELL), faster(), R(), run(26, haz=("Hop", 1)), L(),
      run(26, 1, rails="none", haz=WISP)],
     {"pace": 5.0}),
    # Level 20: stumps and a step down.
    ([run(30, obst="blocks", n=2), drop(2), run(20, haz=("Hop", 1)), L(), run(24, obst="blocks", n=2), R(),
      run(20, haz=WIND)], {"pace": 5.4}),
    # Level 21: a jump over the stream.
    ([run(26, haz=FAN), jump(4), run(20, haz=GEAR), R(), run(10), L(), run(16, 1, haz=WISP)], {}),
    # Level 22: thorns along a winding path.
    ([run(26, obst="spikes", n=2), L(), run(20, -2, w=5, haz=FAN), R(), run(24, haz=("Shell", 2)), R(),
      run(18, rails="none", haz=("Hop", 1)), L(), run(24, 2, haz=("WindVolume", 1, {"open": True}))],
     {"pace": 5.2}),
    # Level 23: planks over the marsh, barely a ball wide.
    ([run(24, haz=("Fan", 2)), R(), run(24, w=3.5, rails="none"), L(), run(16, w=5), ferry(), L(),
      run(26, -2, w=3.5), R(),
      run(16, w=5, haz=("WindVolume", 1, {"open": True})), R(), run(24, w=3.5), L(), run(20, 2, w=5)],
     {"pace": 5.0}),
    # Level 24: the forest's last: jumps, thorns and a narrow climb.
    ([run(20, haz=FAN), jump(3), run(20, obst="spikes", n=2), L(),
      run(16, w=5, rails="none", haz=("WindVolume", 1, {"open": True})), ferry(), run(8), R(), jump(3.5),
      run(20, w=4), R(), run(18, w=5, haz=("Hop", 1)), L(), run(18, 2, w=3.5)], {"pace": 4.8}),
])

_stage(25, "city", "City", [
    # Level 25: round the block on asphalt, then over a steel deck.
    ([run(30, haz=GUIL), R(), run(24, mat="metal", haz=GATE), L(), run(30, -2), L(), run(20), R(),
      run(20, 2, haz=ORB)], {}),
    # Level 26: traffic blocks on the avenue.
    ([run(36, obst="blocks", n=3), L(), run(18, mat="metal", haz=GUIL), R(), run(26, obst="blocks", n=2)],
     {"pace": 5.5}),
    # Level 27: the long rooftop tour.
    ([run(30, haz=("Guillotine", 2)), R(), run(30, 3, haz=ORB), L(), slower(), run(40, mat="metal", haz=GATE),
      faster(), lift(), L(),
      run(30, -3, w=5), R(), run(30), R(), run(30, obst="blocks", n=2), L(), run(30, rails="none"), L(),
      run(20), R(), run(30, 2)], {"pace": 5.5}),
    # Level 28: steel girders between the towers.
    ([run(24, haz=GUIL), R(), run(24, w=3.5, rails="none", mat="metal"), L(), run(16, w=5), portal(10), L(),
      run(24, -2, w=3.5, mat="metal"), R(), run(20, w=5)], {"pace": 5.0}),
    # Level 29: a jump between rooftops and live wires on the deck.
    ([run(26, haz=GATE), jump(3.5), run(24, obst="spikes", n=2, mat="metal"), R(), run(20, haz=ORB), L(),
      drop(2), run(24, haz=("BlastWall", 1))], {"pace": 5.3}),
    # Level 30: the ring road: long, with every kind of trouble on it.
    ([run(30, haz=GUIL), L(), run(30, -2, obst="blocks", n=2), R(), run(30, haz=GATE), R(),
      run(30, mat="metal", haz=ORB), L(), jump(3), run(30, obst="spikes", n=2), portal(12), L(),
      run(20, w=5, rails="none"), R(), run(30, 2)], {"pace": 5.2}),
    # Level 31: scaffolding.
    ([run(24, mat="metal", haz=GUIL), R(), run(20, w=4, rails="none"), L(),
      run(24, obst="spikes", n=2, w=7), lift(), L(), run(24, w=3.5, mat="metal"), R(), jump(3), run(20, w=5),
      R(), run(24, haz=("CountedButtons", 1)), L(), run(30, 2, w=4)], {"pace": 4.8}),
    # Level 32: the city's last: a bare girder walk with wires and jumps.
    ([run(20, haz=GUIL), jump(3.5), run(24, w=5, rails="none", obst="spikes", n=2), R(),
      run(16, w=3.5, mat="metal"), L(), run(20, w=7, haz=ORB), jump(3.5), run(20, w=3.5), L(), run(14, w=5), R(),
      run(20, 2)], {"pace": 4.7}),
])

_stage(33, "sky", "Bonus", [
    # Bonus 1: cloud road high above nothing, with gusts and sweeping arms.
    ([run(30, haz=WIND), R(), run(30, -3, haz=ROT), L(), run(30, obst="blocks", n=2), L(), run(20, w=5), slide(),
      run(8), R(),
      run(30, 2, haz=FAN)], {"music": ("music/sky", "MusicSky"), "pace": 4.9}),
    # Bonus 2: a thinner cloud road at sunset height, under swinging weights.
    ([run(24, w=5, haz=P), L(), run(24, rails="none"), R(), jump(3), run(20, haz=P), R(), run(16, w=4), L(),
      run(24)], {"music": ("music/sky", "MusicSky"), "pace": 5.2}),
])
LEVELS[35] = course(35, "Bonus 3", "space", [
    # A metal causeway between the planets, with moons in orbit and a portal across the void.
    run(30, haz=ORB), R(), run(30, -3, obst="spikes", n=2), L(), run(30, haz=ORB), portal(12), L(),
    run(24, w=4, rails="none"), R(), run(30, obst="blocks", n=2, w=7), R(), run(20, haz=ORB), L(), run(24, 2)],
    pace=5.3, music=("music/space", "MusicSpace"))
LEVELS[36] = course(36, "Bonus 4", "cave", [
    # Down through the dark, by the glow of the rails, under loose rocks and past gas flames.
    run(24, haz=RK), drop(2), run(20, haz=JET), L(), run(24, -2, obst="blocks", n=2), R(), run(20, w=5, haz=JET),
    R(), run(20, haz=RK), L(), run(20)], pace=5.5, music=("music/cave", "MusicCave"))
LEVELS[37] = course(37, "Bonus 5", "swamp", [
    # Boardwalks over the swamp, marsh gas burning and wisps in the reeds.
    run(24, haz=WISP), L(), run(24, w=4, rails="none", haz=WORMS), R(), run(20, w=7, obst="spikes", n=2), R(),
    run(20, w=5, haz=JET), L(), jump(3), run(20, haz=SH), L(), run(16), R(), run(20, haz=WISP)],
    pace=5.2, music=("music/swamp", "MusicSwamp"), swamp_light=(0, 6, 60))
LEVELS[38] = course(38, "Bonus 6", "noir", [
    # Night streets in black and white, with blades.
    run(30, haz=GUIL), R(), run(30, obst="blocks", n=2), L(), run(30, -2, haz=SAW), L(), run(24, w=4, rails="none"),
    R(), run(30, w=7, obst="spikes", n=2), R(), run(20, haz=SAW), L(), run(30, 2)], pace=5.3,
    music=("music/noir", "MusicNoir"))
LEVELS[39] = course(39, "Bonus 7", "room", [
    # Across a giant's table top and along the bookshelf, past the clock's pendulum and a saw.
    run(24, haz=P), R(), run(20, obst="blocks", n=2), L(), run(20, w=4, rails="none"), drop(2),
    run(20, w=7, haz=SAW), L(), run(16, haz=GEAR), R(), run(24, 2, haz=P)], pace=5.3,
    music=("music/room", "MusicRoom"))
LEVELS[40] = course(40, "Bonus 8", "underwater", [
    # Slow and heavy on the sea floor: the water holds the ball back; a current and snapping shells.
    run(20, haz=SH), R(), run(16, -1, haz=("WindVolume", 1, {"strength": 3})), L(), run(20, obst="blocks", n=1),
    L(), run(12), R(), run(16)],
    pace=2.9, music=("music/underwater", "MusicUnderwater"))
