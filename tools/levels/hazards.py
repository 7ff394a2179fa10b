"""Hazards and mechanisms placed along a course's runs.

Each kind is laid out in the run's own frame: x across the track (+ to the right), y up from the
track's top, z along it. A hazard takes one half of the track (`side` -1 left, +1 right) and leaves
the other half free: the route keeps to the free lane while passing it, so a good player can always
roll by without waiting on the hazard's timing. Wind and fans push towards a rail instead.

A placement gives the objects to add to the scene (a group at the hazard's spot, turned with the
track), the route's waypoints round it and, for the glass floor, the gap it needs in the run.
"""

import math

MAT = "materials/hazards/"
WEAVE = 7.5
CAREFUL = 6.0


class Frame:
    """Where a hazard stands: the run's centre line at `s` metres along, and the walk's heading."""

    def __init__(self, walk, s, rise, side):
        self.walk, self.s, self.rise, self.side = walk, s, rise, side
        self.w = walk.w
        dx, dz = walk.h
        self.yaw = _yaw(walk)
        self.right = (dz, -dx)
        self.forward = (dx, dz)

    def world(self, x=0.0, y=0.0, z=0.0):
        """A point of this frame in the scene."""
        return self.walk.point(self.s + z, x, self.rise + y)

    def vector(self, x=0, z=0):
        """A whole-numbered horizontal vector of this frame in the scene (wind forces are world
        vectors of whole newtons); the track only ever heads along the world's axes."""
        return [int(round(self.right[0] * x + self.forward[0] * z)), 0,
                int(round(self.right[1] * x + self.forward[1] * z))]

    def lane(self, z, lane_x, speed):
        return self.world(lane_x, 0, z) + (speed,)

    def free_lane(self):
        return -self.side * 0.225 * self.w


def _yaw(walk):
    dx, dz = walk.h
    return round(math.degrees(math.atan2(dx, dz)), 3)


def _own(path, settings):
    """A copy's `set` for the settings given to a kind, or none without any."""
    return {path: settings} if settings else None


def _at(template, position, rotation=0, set_=None, name=None, scale=None):
    obj = {"template": "hazards/" + template, "position": [round(v, 3) for v in position],
           "rotation": [0, rotation, 0]}
    if name:
        obj["name"] = name
    if scale:
        obj["scale"] = scale
    if set_:
        obj["set"] = set_
    return obj


def _mesh(name, position, scale, material="steel"):
    return {"name": name, "position": [round(v, 3) for v in position], "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": "box", "material": MAT + material + ".json"}]}


class Placement:
    def __init__(self, frame, name):
        self.frame = frame
        self.name = name
        self.children = []
        self.route = []
        self.gap = None        # (z from, z to, free strip's x, width) cut out of the run for a floor
        self.track = []        # track pieces it brings (a bed of thorns)

    def group(self):
        f = self.frame
        return {"name": self.name, "position": list(f.world()), "rotation": [0, f.yaw, 0],
                "children": self.children}


def _need(frame, kind, width=None, flat=False, at_ground=False, rail=None):
    walk = frame.walk
    where = f"{kind} on run {walk.runs}"
    if width and frame.w < width:
        raise ValueError(f"{where}: needs a track at least {width} m wide, this one is {frame.w}")
    if flat and walk.dy != 0:
        raise ValueError(f"{where}: needs a flat run")
    if at_ground and abs(frame.world()[1]) > 1e-6:
        raise ValueError(f"{where}: stands only where the track is at height 0 (it holds itself there)")
    if rail is not None and rail not in walk.sides(walk.rails):
        raise ValueError(f"{where}: pushes the ball towards the {('left', 'right')[rail > 0]} edge, "
                         "which needs a rail")


def _weave(p, before, after, speed=WEAVE, lane=None):
    f = p.frame
    x = f.free_lane() if lane is None else lane
    p.route += [f.lane(-before, x, speed), f.lane(after, x, speed)]


# ---------------------------------------------------------------- the kinds

def pendulum(p, settings):
    f = p.frame
    _need(f, "Pendulum", width=5)
    # The pivot stands over the hazard edge, far enough out that the bob's swing (about 2.8 m each
    # way) stops short of the free lane; the bob passes just above the track.
    x = f.side * max(f.w / 2, 3.6)
    p.children += [
        _at("Pendulum", (x, 4.85, 0), set_=_own(":Pendulum", settings)),
        _mesh("Post", (x, 2.45, -0.9), (0.3, 4.9, 0.3)),
        _mesh("Arm", (x, 4.85, -0.45), (0.2, 0.2, 0.9)),
    ]
    _weave(p, 5, 2.5)


def shaker(p, settings):
    f = p.frame
    _need(f, "Shaker", width=5)
    # The block slides a metre each way across the hazard half.
    x = f.side * max(f.w / 2 - 1.75, 1.45)
    p.children.append(_at("Shaker", (x, 0.6, 0), 90, _own("Spikes:Shake", settings)))
    _weave(p, 4.5, 1.5)


def falling_rock(p, settings):
    f = p.frame
    _need(f, "FallingRock", width=5)
    x = f.side * f.w / 4
    # The trigger spans the whole track some way before the rock, so it lands in its own half just
    # behind a ball rolling by; its throw (along the world's x) goes outwards or back along the track.
    throw_plus_x = f.right[0] * f.side > 0 if f.right[0] else f.forward[0] < 0
    cave = {"left": throw_plus_x, "right": not throw_plus_x}
    cave.update(settings)
    p.children.append(_at("FallingRock", (x, 0, 0), set_={
        ":BoxCollider": {"size": [f.w, 3, 4], "center": [-x, 1.5, -10]}, ":Cave": cave}))
    _weave(p, 12, 3)


def glass_floor(p, settings):
    f = p.frame
    _need(f, "GlassFloor", width=7, flat=True)
    # A 4 m square of glass on the hazard half, a solid strip beside it for the free lane.
    strip = f.w - 4
    p.children.append(_at("GlassFloor", (f.side * (f.w / 2 - 2), -0.08, 0),
                          set_=_own("Panes:Rigidi", settings)))
    p.gap = (-2, 2, -f.side * (f.w / 2 - strip / 2), strip)
    _weave(p, 5, 3, lane=p.gap[2])


def saw_spawner(p, settings):
    f = p.frame
    _need(f, "SawSpawner", width=5)
    # The launcher sits just inside the hazard half and fires its saws outwards, off the track.
    p.children.append(_at("SawSpawner", (f.side * 1.1, 0.9, 0), 0 if f.side > 0 else 180,
                          _own(":SawCreate", settings)))
    p.shots = [(f.world(f.side * 1.1, 0.9, 0), (f.right[0] * f.side, f.right[1] * f.side))]
    _weave(p, 4.5, 1.5)


def flame_jet(p, settings):
    f = p.frame
    _need(f, "FlameJet", width=5)
    test = {"sphere": "Sphere"}
    test.update(settings)
    x = f.side * f.w / 4
    # A scorched ring round the nozzle shows where the flame stands, on any floor's colour.
    scorch = {"name": "Scorch", "position": [round(x, 3), 0.01, 0], "scale": [1.9, 0.02, 1.9],
              "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": MAT + "warning_black.json",
                              "castShadows": False}]}
    p.children += [scorch, _at("FlameJet", (x, 0, 0), set_={":Test": test})]
    _weave(p, 4, 1.5)


def rotator(p, settings):
    f = p.frame
    _need(f, "Rotator", width=7)
    # The 7 m arm turns about a hub on the hazard edge: its tip reaches the centre line.
    p.children.append(_at("Rotator", (f.side * f.w / 2, 0.75, 0), set_=_own(":rotater", settings)))
    _weave(p, 6, 4)


def orbiter(p, settings):
    f = p.frame
    _need(f, "Orbiter", width=7)
    p.children.append(_at("Orbiter", (f.side * f.w / 2, 0.6, 0), set_=_own("Spike:Orbity", settings)))
    _weave(p, 5, 4)


def guillotine(p, settings):
    f = p.frame
    _need(f, "Guillotine", width=7, at_ground=True)
    p.children.append(_at("Guillotine", (f.side * f.w / 4, 3, 0), set_=_own(":Guillotine", settings)))
    _weave(p, 4.5, 1.5)


def fan(p, settings):
    f = p.frame
    _need(f, "Fan", width=5, rail=-f.side)
    # On the hazard edge, blowing across the track towards the rail opposite; the route passes on
    # the fan's side, so the gust has the whole track to push the ball across.
    strength = settings.get("strength", 12)
    winder = {"sphere": "Sphere"}
    winder.update({k: v for k, v in settings.items() if k != "strength"})
    force = f.vector(-f.side * strength)
    p.children.append(_at("Fan", (f.side * (f.w / 2 - 0.3), 1.6, 0), -90 * f.side, {
        ":winder": winder, ":wind": {"sphr": "Sphere", "x": force[0], "z": force[2]}}))
    _weave(p, 3.5, 3.5, lane=-f.free_lane())


def wind_volume(p, settings):
    f = p.frame
    # `open`: no rail downwind, for the stages' harder levels.
    _need(f, "WindVolume", rail=None if settings.pop("open", False) else -f.side)
    # A gusty stretch as long as `length`, pushing towards the rail on the other side; the ball's
    # own push (8) is stronger, so the wind is leant into, not fatal.
    length = settings.get("length", 10)
    force = f.vector(-f.side * settings.get("strength", 5))
    p.children.append(_at("WindVolume", (0, 1, 0), scale=[f.w, 2, length],
                          set_={":wind": {"sphr": "Sphere", "x": force[0], "z": force[2]}}))
    p.children.append(wind_streaks(f.w, length, -f.side))
    _weave(p, length / 2 + 2, length / 2, speed=CAREFUL, lane=-f.free_lane())


def wind_streaks(width, length, towards):
    """Pale streaks flying across a gust's stretch the way it blows (`towards` -1 left, 1 right),
    so the wind shows as moving air; they fade in and out and touch nothing."""
    return {"name": "Streaks", "position": [round(-towards * width / 2, 3), 1.1, 0], "components": [
        {"type": "ParticleEmitter", "material": MAT + "wind_streak.json", "seed": 5, "burst": 0,
         "emitRate": round(3 * length, 1), "maxParticles": 90, "lifetimeMin": 0.5, "lifetimeMax": 0.8,
         "shapeRadius": [0.5, 0.9, length / 2], "direction": [towards, 0, 0], "spread": 4, "speedMin": 9,
         "speedMax": 13, "sizeMin": 0.22, "sizeMax": 0.36, "velocityStretch": 0.22,
         "colorOverLife": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.25, "color": [1, 1, 1, 0.8]},
                           {"time": 0.75, "color": [1, 1, 1, 0.8]}, {"time": 1, "color": [1, 1, 1, 0]}]}]}


def wisp(p, settings):
    f = p.frame
    # A glowing companion circling the ball: it lights the way and harms nothing.
    p.children.append(_at("Wisp", (f.side * 2.5, 0.5, 0), set_={":Wisp": dict({"sphere": "Sphere"}, **settings)}))


def gear(p, settings):
    f = p.frame
    # Machinery beside the track, on a stand: it turns, it harms nothing.
    x = f.side * (f.w / 2 + 1.7)
    p.children += [_at("Gear", (x, 1.6, 0)), _mesh("Stand", (x, -8.4, 0.35), (0.4, 20, 0.4))]


def glowworms(p, settings):
    # A trigger across the track: a glowing worm rises to its nest, ringing, as the ball passes;
    # it harms nothing and holds nothing up.
    p.children.append({"template": "props/Glowworms", "position": [0, 1.5, 0], "rotation": [0, 0, 0]})


def gate(p, settings):
    f = p.frame
    _need(f, "WallButton", width=5)
    # A wall across the whole track that sinks into it when the button before it is pressed.
    lane = f.free_lane()
    wall = f"Hazards/{p.name}/Wall"
    down = f.world(0, 1.5 - 3.5, 0)
    p.children += [
        _at("ButtonWall", (0, 1.5, 0), name="Wall", scale=[round(f.w - 0.3, 3), 3, 0.6]),
        _at("WallButton", (lane, 0, -9), set_={":button": {"wall": wall, "x": down[0], "y": down[1],
                                                            "z": down[2]}}),
    ]
    p.route += [f.lane(-12, lane, CAREFUL), f.lane(-9, lane, CAREFUL), f.lane(-3, 0, CAREFUL),
                f.lane(2, 0, WEAVE)]


def _over_thorns(p, kind, template, height, component, settings):
    """A pad in the middle of the track that throws the ball over a bed of thorns right across it."""
    f = p.frame
    _need(f, kind, width=5)
    pad = {"sphr": "Sphere"}
    pad.update(settings)
    p.children.append(_at(template, (0, height, 0), set_={":" + component: pad}))
    p.track.append(("spikes", f.world(0, 0, 5), f.walk.size(f.w, 0.3, 1.6)))
    p.route += [f.lane(-7, 0, WEAVE), f.lane(0, 0, WEAVE), f.lane(11, 0, WEAVE)]


def hop(p, settings):
    # A mushroom: roll onto the cap to get over.
    _over_thorns(p, "Mushroom", "Mushroom", 0.3, "MushRoom", settings)


def _death(template, position, set_=None):
    obj = {"template": "deaths/" + template, "position": [round(v, 3) for v in position]}
    if set_:
        obj["set"] = set_
    return obj


def counting_mine(p, settings):
    f = p.frame
    _need(f, "Mine", width=5)
    # A counting mine in the hazard half, floating a little over the track; it counts every entry
    # towards the mine achievements and blows up the ball with the level's one "Explosion".
    p.children.append(_death("Miny", (f.side * f.w / 4, 0.45, 0), _own(":Miny", settings)))
    p.mines = 1
    _weave(p, 4, 1.5)


def simple_mine(p, settings):
    f = p.frame
    _need(f, "SimpleMine", width=5)
    # A plain mine in the hazard half: it blows up whatever touches it and the level starts over,
    # but it counts nothing.
    mine = {"sphere": "Sphere"}
    mine.update(settings)
    p.children.append(_death("Mine", (f.side * f.w / 4, 0.45, 0), {":Mine": mine}))
    _weave(p, 4, 1.5)


def shell(p, settings):
    f = p.frame
    _need(f, "Shell", width=5)
    # A shell lying open in the hazard half: it snaps shut on whatever rolls in, and the oyster
    # inside comes for the ball.
    p.children.append(_death("Shell", (f.side * f.w / 4, 0, 0), _own(":Shells", settings)))
    _weave(p, 4, 1.5)


KINDS = {"Pendulum": pendulum, "Shaker": shaker, "FallingRock": falling_rock, "GlassFloor": glass_floor,
         "SawSpawner": saw_spawner, "FlameJet": flame_jet, "Rotator": rotator, "Orbiter": orbiter,
         "Guillotine": guillotine, "Fan": fan, "WindVolume": wind_volume, "Wisp": wisp, "Gear": gear,
         "Gate": gate, "Hop": hop, "Glowworms": glowworms, "Mine": counting_mine, "SimpleMine": simple_mine,
         "Shell": shell}

# What a kind needs of the run's length about it (before, after), so hazards on a run keep apart.
REACH = {"FallingRock": (13, 4), "Gate": (13, 3), "Rotator": (6, 4), "WindVolume": (8, 6), "Hop": (8, 11)}


def place(kind, walk, s, rise, side, settings, index):
    if kind not in KINDS:
        raise ValueError(f"run {walk.runs}: unknown hazard '{kind}' (known: {', '.join(sorted(KINDS))})")
    p = Placement(Frame(walk, s, rise, side), f"{kind}{index}")
    p.shots = []
    p.mines = 0
    KINDS[kind](p, dict(settings or {}))
    return p


def pitch_volume(walk, name, slower):
    """A trigger right across the track that slides the level's music down (or back up)."""
    kind = "PitchDecrease" if slower else "PitchIncrease"
    return {"template": "props/" + kind, "name": name, "position": list(walk.point(1, 0, 1.5)),
            "rotation": [0, _yaw(walk), 0], "scale": [walk.w + 1, 3, 1]}


def portal_objects(walk, name, at, destination, exit_at):
    """A portal across the track's end and the ring the ball comes out of; `destination` is where
    the ball is put, keeping its speed."""
    yaw = _yaw(walk)
    gate = _at("Portal", (0, 0, 0),
               set_={":portal": {"sphere": "Sphere", "sphere_position": list(destination)}})
    posts = (("Left", (-1.25, -0.1, 0), (0.3, 3, 0.3)), ("Right", (1.25, -0.1, 0), (0.3, 3, 0.3)),
             ("Top", (0, 1.5, 0), (2.8, 0.3, 0.3)))
    ring = [_mesh(part, pos, size, "portal_ring") for part, pos, size in posts]
    return [{"name": name, "position": list(at), "rotation": [0, yaw, 0], "children": [gate]},
            {"name": name + "Exit", "position": list(exit_at), "rotation": [0, yaw, 0], "children": ring}]


def ferry_objects(walk, name, at, reach):
    """A platform at `at` swinging `reach` metres each way along the track, every 5 s."""
    platform = _at("SwingingPlatform", (0, 0, 0), name=name,
                   set_={":moving": {"sphere": "Sphere", "amplitude": reach, "direction": [0, 0, 1]}})
    return {"name": name + "Way", "position": list(at), "rotation": [0, _yaw(walk), 0], "children": [platform]}


def slide_objects(walk, name, at, reach):
    """A platform sliding along the track from the near edge of a gap to the far one and back, every
    8 s, carrying the ball while it lies on it."""
    platform = _at("MovingPlatform", (0, 0, -reach), name=name,
                   set_={":Parenter": {"sphere": "Sphere"}, ":ClipAnimation": {"move": [0, 0, 2 * reach]}})
    return {"name": name + "Way", "position": list(at), "rotation": [0, _yaw(walk), 0], "children": [platform]}


def lift_objects(walk, name, at):
    """A lift's column standing on the track at `at`, turned with it. Its push lasts until the ball
    reaches the zone on top, so that zone spans the whole track and more: a ball steered out of the
    column on the way up still has its push cleared, and drops, rather than float off for ever."""
    top = {"size": [walk.w + 6, 2, 12], "center": [0, 0, 2.5]}
    return {"name": name, "position": list(at), "rotation": [0, _yaw(walk), 0], "children": [
        _at("LiftZone", (0, 0, 0), set_={":Bubbles": {"sphr": "Sphere"}, "Top:Bubbles": {"sphr": "Sphere"},
                                         "Top:BoxCollider": top})]}


def check_shots(name, shots, slabs):
    """A saw flies on for ever: its line must miss every other floor of the level."""
    for (ox, oy, oz), (dx, dz) in shots:
        for a, b, width in slabs:
            if abs((a[1] + b[1]) / 2 - oy) > 6:
                continue
            hit = _ray_hits(ox, oz, dx, dz, a, b, width / 2 + 1.0)
            if hit is not None and hit > 0.5:
                raise ValueError(f"{name}: a saw from ({ox:g}, {oz:g}) would cross the track at "
                                 f"{hit:.1f} m; place it where its line runs clear")


def _ray_hits(ox, oz, dx, dz, a, b, half):
    """The distance along the ray at which it first enters the band of half-width `half` round
    segment a-b (ends included), or None."""
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    steps = 800
    for i in range(steps):
        t = i * 0.5
        px, pz = ox + dx * t, oz + dz * t
        ex, ez = bx - ax, bz - az
        l2 = ex * ex + ez * ez
        u = max(0.0, min(1.0, ((px - ax) * ex + (pz - az) * ez) / l2)) if l2 else 0.0
        if math.hypot(px - ax - u * ex, pz - az - u * ez) < half:
            return t
    return None


# ---------------------------------------------------------------- mechanisms once only in the gallery

def jolt_saw(p, settings):
    f = p.frame
    _need(f, "JoltSaw", width=5)
    # The blade jumps along the track once a second, a metre either way, on the hazard half.
    saw = {"speed": 2.5}
    saw.update(settings)
    p.children.append(_at("JoltSaw", (f.side * max(f.w / 2 - 1.5, 1.3), 0.8, 0), set_={"Blade:SawShake": saw}))
    _weave(p, 4.5, 2)


def bounce(p, settings):
    # A plain bounce pad, without the mushroom's sound and spores.
    _over_thorns(p, "BouncePad", "BouncePad", 0.15, "bounciness", settings)


def _bricks(prefix, across, rows, material, mass):
    """A wall of 1 m bricks, `across` wide and `rows` high, centred on the group's origin."""
    bricks = []
    for r in range(rows):
        for i in range(across):
            x = (i - (across - 1) / 2) * 1.02
            bricks.append({"name": f"{prefix}{r * across + i}", "position": [round(x, 3), r * 1.02 + 0.5, 0],
                           "components": [
                               {"type": "MeshRenderer", "mesh": "box", "material": MAT + material + ".json"},
                               {"type": "Rigidbody", "isKinematic": True, "mass": mass},
                               {"type": "BoxCollider"},
                               {"type": "AudioSource", "clip": "sounds/sfx/crate_slide.wav", "playOnAwake": False},
                               {"type": "Chest"}]})
    return bricks


def blast_wall(p, settings):
    f = p.frame
    _need(f, "BlastWall", width=5, flat=True)
    # A wall of bricks right across the track and a red button in a lane 9 m before it: the button
    # blows the wall away from a point under its middle, and the route rolls on through the gap.
    lane = f.free_lane()
    group = f"Hazards/{p.name}"
    across = int(f.w) // 2 * 2  # an even count: no brick right over the blast point flies straight up
    # Light bricks: the blast throws them tens of metres clear, so none comes down on the route.
    bricks = _bricks("Brick", across, 2, "danger_red", 0.25)
    p.children += [
        {"name": "Wall", "position": [0, 0, 0], "children": [{"name": "Centre", "position": [0, 1, 0]}] + bricks},
        _at("BlastButton", (lane, 0.15, -9), set_={":ButtonDestroy": {
            "complete": f"{group}/Wall/Centre", "yPos": round(f.world()[1] + 0.02, 3),
            "first": [f"{group}/Wall/{b['name']}" for b in bricks]}}),
    ]
    p.route += [f.lane(-12, lane, CAREFUL), f.lane(-9, lane, CAREFUL), f.lane(-3, 0, CAREFUL),
                f.lane(2, 0, WEAVE)]


def counted(p, settings):
    f = p.frame
    _need(f, "CountedButtons", width=5, flat=True)
    # Six yellow buttons down the middle of the track, and beyond the rail a stack of crates that the
    # sixth press sends floating off into the sky, with the reward's fanfare.
    side = f.side
    reward = f"Hazards/{p.name}/Reward"
    for i in range(6):
        p.children.append(_at("CountedButton", (0, 0.15, -7.5 + i * 3), name=f"Counted{i}",
                              set_={":ButtonCount": {"yPos": round(f.world()[1] + 0.02, 3)}}))
    p.children += [
        _at("Reward", (side * (f.w / 2 + 4.5), 0, 4), name="Reward", rotation=90,
            set_={":ButtonObject": {"won": reward}}),
        _mesh("RewardLedge", (side * (f.w / 2 + 4.5), -0.3, 4), (3.6, 0.6, 4.4), "platform"),
    ]
    p.route += [f.lane(-11, 0, CAREFUL), f.lane(9, 0, CAREFUL)]


KINDS.update({"JoltSaw": jolt_saw, "Bounce": bounce, "BlastWall": blast_wall, "CountedButtons": counted})
REACH.update({"Bounce": (8, 11), "BlastWall": (13, 3), "CountedButtons": (12, 10)})
