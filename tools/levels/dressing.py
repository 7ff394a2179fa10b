"""What dresses a level beyond its track and hazards: the finish turners and the start gate of every
level, and each stage's props and effects (snowfall, a footbridge, a frozen pond with its mirror, rope
cords, a stream, signs, the heavier rain, an orbiting moon). None of them has a collider the ball can
reach on the route, so a level's run is the same with them; the builder (build.py) calls these.
"""

import math

PROPS = "materials/props/"


def _mesh(name, shape, pos, scale, material, rotation=(0, 0, 0), extra=()):
    return {"name": name, "position": [round(v, 3) for v in pos], "rotation": list(rotation),
            "scale": [round(v, 3) for v in scale],
            "components": [{"type": "MeshRenderer", "mesh": shape, "material": material}] + list(extra)}


def finish_turners(look):
    """Two pennants on the finish posts that swing up and round as the ball rolls in: a trigger 5 m
    before the gate turns the left one about the track's axis and the right one to point back along
    the track, both easing over a few seconds."""
    def pennant(name, x, reach):
        flag = _mesh("Flag", "box", (reach * 0.75, 0, 0), (1.5, 0.7, 0.06), look["flag"])
        return {"name": name, "position": [x, 2.3, 0], "children": [flag]}
    turner = {"name": "FinishTurners", "position": [0, 0, -5], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 1.5]},
        {"type": "FinishRotate", "toRotate": ["Finish/PennantLeft", "Finish/PennantRight"],
         "chosen": [55, -50], "speed": 1}]}
    return [pennant("PennantLeft", -3.2, 1), pennant("PennantRight", 3.2, -1), turner]


def start_gate(look):
    """A pale sheet across the start line that lifts 0.4 s after play starts."""
    return {"name": "StartGate", "position": [0, 1.2, 3.4], "components": [
        {"type": "MeshRenderer", "mesh": "box", "material": look["finish"], "castShadows": False},
        {"type": "DestroyUseless"}], "scale": [7, 2.4, 0.05]}


def _slabs(level, width=None):
    return [p for p in level["track"] if p[0] == "slab" and (width is None or abs(p[3] - width) < 1e-6)]


def _along(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def _run_of(slabs):
    """The whole straight that the first of these slabs starts (the builder cuts long floors into
    tiles): from its start to the end of the last tile that carries on in line with it."""
    a, b = slabs[0][1], slabs[0][2]
    for p in slabs[1:]:
        if math.dist(p[1], b) > 1e-3 or abs(_yaw(p[1], p[2]) - _yaw(a, b)) > 1e-3:
            break
        b = p[2]
    return a, b


def _yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 3)


# Winter ------------------------------------------------------------------------------------------

SNOWFALL = {"name": "Snowfall", "components": [
    # Keeps the falling snow round the ball wherever it rolls.
    {"type": "StaticBlob", "objectToFollow": "Sphere", "offset": [0, 5, 6]},
    {"type": "ParticleEmitter", "material": "materials/effects/snowflake.json", "seed": 11, "burst": 220,
     "emitRate": 40, "maxParticles": 420, "lifetimeMin": 5, "lifetimeMax": 7, "shapeRadius": [16, 4, 14],
     "direction": [0.1, -1, 0], "speedMin": 1.0, "speedMax": 1.8, "randomVelocity": [0.4, 0.1, 0.4],
     "sizeMin": 0.07, "sizeMax": 0.15, "worldSpace": True,
     "colorOverLife": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.1, "color": [1, 1, 1, 1]},
                       {"time": 0.85, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}]}


def footbridge(a, b, width, look):
    """A snowy wooden footbridge across the track, its deck 2.9 m up on posts beside it: out of the
    ball's reach, under the shadow's projector (3 m over the ball). The guard under it lifts the
    deck out of the ball's shadow while the ball passes beneath, so the shadow stays on the ice."""
    mid = _along(a, b, 0.5)
    yaw = _yaw(a, b)
    posts = [_mesh(f"Post{i}", "box", (sx * (width / 2 + 0.8), 1.4, sz * 0.6), (0.3, 2.8, 0.3), look["rail"])
             for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    deck = _mesh("Deck", "box", (0, 2.9, 0), (width + 2.4, 0.25, 1.6), look["rail"],
                 extra=[{"type": "BoxCollider"}])
    snow = _mesh("Snow", "box", (0, 3.08, 0), (width + 2.3, 0.12, 1.5), PROPS + "snow_roof.json")
    guard = {"template": "props/ShadowGuard", "name": "ShadowGuard", "position": [0, 1.5, 0],
             "set": {":BlobIgnore": {"ignore": "Decoration/Footbridge/Deck"},
                     ":BoxCollider": {"size": [width, 3, 2.4]}}}
    return {"name": "Footbridge", "position": list(mid), "rotation": [0, yaw, 0],
            "children": posts + [deck, snow, guard]}


def frozen_pond(centre, ground_y, radius):
    """A frozen pond on the snow under the track that mirrors the track and the trees above it (the
    mirror is off at quality Low, where the ice stays plain)."""
    cx, cz = centre
    pond = {"name": "Pond", "position": [cx, ground_y + 0.03, cz], "scale": [radius * 2, 1, radius * 2],
            "layer": 4, "components": [{"type": "MeshRenderer", "mesh": "plane",
                                        "material": "materials/winter/pond.json", "castShadows": False}]}
    mirror = {"name": "PondMirror", "components": [
        {"type": "CSB_ReflectionFx", "reflectiveObjects": ["Decoration/Pond"], "reflectionMask": -17,
         "reflectiveMaterials": ["materials/winter/pond.json"], "resolution": "Medium",
         "clearColor": [0.62, 0.72, 0.88, 1]}]}
    return [pond], [mirror]


# Canyon ------------------------------------------------------------------------------------------

def rope_cords(a, b, width):
    """Hand ropes along a rope bridge: as the ball steps on, the bridge sways and the four ropes thin
    away in a moment (a snap), and the anchor post they hung from is fixed for good."""
    yaw = _yaw(a, b)
    length = math.dist(a, b)
    cords = []
    for i, (sx, h) in enumerate([(-1, 0.7), (1, 0.7), (-1, 1.2), (1, 1.2)]):
        cords.append(_mesh(f"Cord{i}", "box", (sx * (width / 2 + 0.15), h, length / 2), (0.12, 0.12, length),
                           PROPS + "rope.json"))
    anchor = _mesh("Anchor", "box", (-(width / 2 + 0.6), 0.6, 0), (0.3, 1.6, 0.3), PROPS + "rope.json",
                   extra=[{"type": "Rigidbody", "isKinematic": True, "mass": 5}])
    sway = {"type": "Animation", "clips": [{"name": "Take 001", "loop": True, "length": 2.0,
                                            "rotation": [[0, 0, 0, 0], [0.5, 0, 0, 1.5], [1.5, 0, 0, -1.5],
                                                         [2.0, 0, 0, 0]]}]}
    return {"name": "RopeBridge", "position": list(a), "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 2, 2], "center": [0, 1, 1]}, sway,
        {"type": "Animat", "spid": 1, "thick": 0.12, "sphr": "Decoration/RopeBridge/Anchor",
         "cili": [f"Decoration/RopeBridge/Cord{i}" for i in range(4)]}],
        "children": cords + [anchor]}


# Forest ------------------------------------------------------------------------------------------

def stream(at, yaw, depth):
    """A stream crossing under a jump: scrolling water with a shimmer that bends what lies under it,
    and its rush, which starts a tenth of a second after the level loads."""
    water = _mesh("Water", "plane", (0, -depth, 0), (90, 1, 7), PROPS + "stream.json",
                  extra=[{"type": "Offset", "scrollSpeed": 0.15}])
    shimmer = _mesh("Shimmer", "plane", (0, -depth + 0.05, 0), (90, 1, 7), PROPS + "stream_refract.json",
                    extra=[{"type": "dot3_refract", "refract_material": PROPS + "stream_refract.json",
                            "offsetSpeed": 0.05}])
    rush = {"name": "Rush", "position": [0, -depth, 0], "components": [
        {"type": "AudioSource", "clip": "sounds/sfx/rain.wav", "loop": True, "playOnAwake": False},
        {"type": "Dlayy"}, {"type": "MovingSound", "sphere": "Sphere", "coef": 30}]}
    return {"name": "Stream", "position": list(at), "rotation": [0, yaw + 90, 0],
            "children": [water, shimmer, rush]}


def rubber_buffer(end, yaw, width):
    """A rubber buffer across the end of the finish straight: it wobbles when the ball runs into it."""
    wobble = {"type": "Animation", "clips": [{"name": "Take 001", "loop": True, "length": 0.4,
                                              "scale": [[0, 1, 1, 1], [0.1, 1.03, 1.25, 1.6],
                                                        [0.25, 0.98, 0.9, 0.8], [0.4, 1, 1, 1]]}]}
    return _mesh("RubberBuffer", "box", (end[0], end[1] + 0.6, end[2]), (width, 1.2, 0.6),
                 PROPS + "rubber.json", (0, yaw, 0),
                 extra=[{"type": "BoxCollider"}, wobble, {"type": "AnimationRubber", "spid": 1, "sec": 0.8}])


# City --------------------------------------------------------------------------------------------

def sign(at, yaw):
    """A lit sign on two posts beside the track: its lamps blink, and a ticker band scrolls under it."""
    lamps = _mesh("Lamps", "box", (0, 6.2, 0), (5.6, 0.5, 0.3), PROPS + "sign_lamps.json",
                  extra=[{"type": "SwapColor", "colly1": [1.0, 0.35, 0.1, 1], "colly2": [0.05, 0.02, 0.0, 1]}])
    board = _mesh("Board", "box", (0, 4.8, 0), (6, 2.2, 0.2), PROPS + "sign_board.json")
    ticker = _mesh("Ticker", "box", (0, 3.4, 0), (6, 0.5, 0.25), PROPS + "ticker.json",
                   extra=[{"type": "Offset", "scrollSpeed": 0.25}])
    posts = [_mesh(f"Post{i}", "box", (sx * 2.6, 1.6, 0), (0.25, 3.2, 0.25), PROPS + "sign_post.json")
             for i, sx in enumerate((-1, 1))]
    return {"name": "Sign", "position": list(at), "rotation": [0, yaw, 0],
            "children": [board, lamps, ticker] + posts}


# Space -------------------------------------------------------------------------------------------

def moon_and_planet(centre):
    """A ringed planet off the causeway with a moon circling it (the R key stops and starts it)."""
    x, y, z = centre
    planet = _mesh("BigPlanet", "sphere", (x, y, z), (26, 26, 26), "materials/space/planet2.json")
    moon = _mesh("Moon", "sphere", (x + 24, y + 4, z), (5, 5, 5), "materials/space/planet.json",
                 extra=[{"type": "CSB_RotateScript", "Rotator": "Decoration/BigPlanet", "axis": [0.2, 1, 0],
                         "angle": 14, "rotate": True}])
    return [planet, moon]


# The levels --------------------------------------------------------------------------------------

def dress(number, level, look, ground_y):
    """Objects to add to the level's "Decoration" group and to the scene's top, for level `number`."""
    deco, top = [], [start_gate(look)]
    stage = level["stage"]
    if stage == "winter":
        top.append(dict(SNOWFALL))
    if number == 2:
        deco.append(footbridge((0.5, -5, 72), (0.5, -5, 74), 7, look))
    if number == 7:
        slabs = _slabs(level)
        xs = [p[1][0] for p in slabs] + [p[2][0] for p in slabs]
        zs = [p[1][2] for p in slabs] + [p[2][2] for p in slabs]
        pond, mirror = frozen_pond(((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2), ground_y, 38)
        deco += pond
        top += mirror
    if number == 15:
        a, b = _run_of(_slabs(level, 3.5))
        deco.append(rope_cords(a, b, 3.5))
    if number == 21:
        # The kicker: a short slab rising 0.7 m.
        jump = next(p for p in _slabs(level) if abs(p[2][1] - p[1][1] - 0.7) < 1e-3 and math.dist(p[1], p[2]) < 6)
        a, b = jump[1], jump[2]
        gap_at = _along(a, b, 1.0)
        ahead = (b[0] - a[0], b[2] - a[2])
        n = math.hypot(*ahead)
        at = (gap_at[0] + ahead[0] / n * 2, gap_at[1] - 0.7, gap_at[2] + ahead[1] / n * 2)
        deco.append(stream(at, _yaw(a, b), 5))
    if stage == "city":
        a, b = _slabs(level)[0][1:3]
        yaw = _yaw(a, b)
        side = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))
        mid = _along(a, b, 0.6)
        deco.append(sign((mid[0] - side[0] * 9, mid[1], mid[2] - side[1] * 9), yaw + 90))
    if number == 35:
        x0 = min(p[1][0] for p in _slabs(level))
        deco += moon_and_planet((x0 - 90, 30, 60))
    if number in MY_FINISH_BUFFERS:
        fx, fy, fz = level["finish"]
        top.append(rubber_buffer((fx, fy, fz + 4.7), 0, 9))
    return deco, top


# The course levels whose track this work may change: the finish straight ends in a rubber buffer.
MY_FINISH_BUFFERS = {5, 7, 10, 13, 15, 18, 21, 23, 26, 29, 31} | set(range(33, 41))


def sound_blocks(number, track):
    """City level 26's traffic blocks clang when the ball runs into one."""
    if number != 26:
        return
    for piece in track["children"]:
        if piece["name"].startswith("Block"):
            piece["components"] += [{"type": "AudioSource", "clip": "sounds/sfx/hit.wav", "playOnAwake": False},
                                    {"type": "OneShot", "clips": "sounds/sfx/hit.wav"}]


def lift_hum(level):
    """The hum of each lift's machinery, fading with the ball's distance."""
    return [{"template": "props/DistantHum", "name": f"{h['name']}Hum", "position": list(h["position"]),
             "set": {":MovingSound": {"sphere": "Sphere"}}}
            for h in level.get("hazards", []) if h.get("name", "").startswith("Lift")]


def weather(number, extras):
    """The stage's weather as the look gives it; the city's last four levels rain under the controller
    that also takes the drops off the lens when the rain stops."""
    if 29 <= number <= 32:
        for e in extras:
            if e.get("template") == "effects/level_rain":
                e["template"] = "effects/level_rain_pro"
    return extras
