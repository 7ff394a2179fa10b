#!/usr/bin/env python3
"""Builds level scene files (data/scenes/<n>.json) from the compact descriptions in levels.py.

A level is a list of track pieces (slabs between two points, with a width), rails, decoration and a finish;
the builder adds the shared kit (ball, in-level screen, both arrow pads, camera rig), the stage's look
(sky, light, fog, decoration) and a fall-off volume under the whole track, and writes the level's route
for the autopilot to data/runs/<n>.route. Run: tools/levels/build.py [level ...] (no number: 3 … 40;
levels 1 and 2 are kept as they were finished by hand, so name them to rebuild them).
"""

import json
import math
import copy
import functools
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
sys.path.insert(0, HERE)

import dressing  # noqa: E402
import levels  # noqa: E402

SLAB_THICKNESS = 1.0


def slab(name, a, b, width, material, tag=None, thickness=SLAB_THICKNESS):
    """A box whose top face runs from point a to point b (x, y, z), `width` wide."""
    ax, ay, az = a
    bx, by, bz = b
    dx, dy, dz = bx - ax, by - ay, bz - az
    flat = math.hypot(dx, dz)
    length = math.sqrt(flat * flat + dy * dy)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, flat))
    # The top face's centre is the midpoint; the box's centre sits half a thickness below it, along the
    # slab's own down axis.
    up = (math.sin(math.radians(pitch)) * math.sin(math.radians(yaw)) * -1,
          math.cos(math.radians(pitch)),
          math.sin(math.radians(pitch)) * math.cos(math.radians(yaw)) * -1)
    mid = ((ax + bx) / 2, (ay + by) / 2, (az + bz) / 2)
    centre = [round(mid[i] - up[i] * thickness / 2, 4) for i in range(3)]
    obj = {
        "name": name,
        "position": centre,
        "rotation": [round(pitch, 4), round(yaw, 4), 0],
        "scale": [width, thickness, round(length, 4)],
        "components": [
            {"type": "MeshRenderer", "mesh": "box", "material": material},
            {"type": "BoxCollider", "friction": 0.8},
        ],
    }
    if tag:
        obj["tag"] = tag
    return obj


def box(name, centre, size, material, rotation=(0, 0, 0), collide=True, tag=None, shadows=True):
    comps = [{"type": "MeshRenderer", "mesh": "box", "material": material}]
    if not shadows:
        comps[0]["castShadows"] = False
    if collide:
        comps.append({"type": "BoxCollider"})
    obj = {"name": name, "position": list(centre), "rotation": list(rotation), "scale": list(size),
           "components": comps}
    if tag:
        obj["tag"] = tag
    return obj


# A level shows up to a hundred and twenty trees of three tiers each: fewer segments than the
# primitives' (made round enough for the ball) look the same on them at half the triangles or less.
CROWN_MESH = "sphere:16x10"
TRUNK_MESH = "cylinder:12"
HOLLOW_MESH = "cylinder:16"
# Coarser stand-ins and the distance, in radii of the part, beyond which each is drawn instead: there
# its outline strays from the round one by under a pixel at 1280x720 (the engine scales the distances
# for other view sizes). The crowns, most of a level's
# triangles, have one coarser still for farther away.
CROWN_FAR = ("sphere:10x6", 35)
CROWN_FARTHER = ("sphere:8x4", 55)
TRUNK_FAR = ("cylinder:6", 92)
HOLLOW_FAR = ("cylinder:8", 53)


def tree_part(mesh, far, radius, material, farther=None, **extra):
    far_mesh, radii = far
    part = {"type": "MeshRenderer", "mesh": mesh, "farMesh": far_mesh, "farDistance": round(radii * radius, 2)}
    if farther:
        farther_mesh, farther_radii = farther
        part.update({"fartherMesh": farther_mesh, "fartherDistance": round(farther_radii * radius, 2)})
    return {**part, "material": material, **extra}


# A crown's tiers, bottom to top: the centre's height as a share of the tree's, and the width as a share
# of the widest's, 0.4 of the tree's height; each is 0.32 of it tall.
CROWN_TIERS = [(0.45, 1.0), (0.7, 0.75), (0.9, 0.45)]
CROWN_WIDTH = 0.4
CROWN_TALL = 0.32


def sphere_rings(detail):
    """The rings of a sphere mesh as the engine makes it, top to bottom: (radius, height) of a unit sphere."""
    segments, rings = (int(n) for n in detail.split("x"))
    out = []
    for r in range(rings + 1):
        a = math.pi * r / rings
        out.append((0.0 if r in (0, rings) else 0.5 * math.sin(a), 0.5 * math.cos(a)))
    return segments, out


@functools.lru_cache(maxsize=None)
def sphere_faces(detail):
    """The planes (outward normal, offset) of the faces of a unit sphere mesh, a convex solid."""
    segments, rings = sphere_rings(detail)
    faces = []
    for (r0, y0), (r1, y1) in zip(rings, rings[1:]):
        # One quad (or pole triangle) per segment; every segment's is the same turned about the axis.
        for s in range(segments):
            a, b = 2 * math.pi * s / segments, 2 * math.pi * (s + 1) / segments
            p = [(r0 * math.sin(a), y0, r0 * math.cos(a)), (r1 * math.sin(a), y1, r1 * math.cos(a)),
                 (r1 * math.sin(b), y1, r1 * math.cos(b)), (r0 * math.sin(b), y0, r0 * math.cos(b))]
            p0, p1, p2 = (p[0], p[1], p[2]) if r1 > 0 else (p[0], p[1], p[3])
            u = [p1[i] - p0[i] for i in range(3)]
            v = [p2[i] - p0[i] for i in range(3)]
            n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            length = math.sqrt(sum(c * c for c in n))
            n = [c / length for c in n]
            offset = sum(n[i] * p0[i] for i in range(3))
            faces.append((n, offset) if offset > 0 else ([-c for c in n], -offset))
    return faces


def sphere_detail(mesh):
    """The "SxR" of a sphere mesh's name, or None for any other mesh."""
    base, _, rest = mesh.partition(":")
    return (rest.split(":")[0] or "24x16") if base == "sphere" else None


class Solid:
    """A sphere mesh as its parent places it (unturned, scaled): a convex solid, by its faces' planes."""

    def __init__(self, detail, centre, scale):
        self.centre = centre
        self.half = [s / 2 for s in scale]
        self.planes = []
        for n, offset in sphere_faces(detail):
            w = [n[i] / scale[i] for i in range(3)]
            length = math.sqrt(sum(c * c for c in w))
            self.planes.append(([c / length for c in w],
                                (offset + sum(w[i] * centre[i] for i in range(3))) / length))

    def holds(self, point, margin):
        # Outside the ellipsoid round the mesh is outside the mesh: most points are ruled out here.
        if sum(((point[i] - self.centre[i]) / self.half[i]) ** 2 for i in range(3)) >= 1:
            return False
        return all(sum(n[i] * point[i] for i in range(3)) - d < -margin for n, d in self.planes)


def sphere_parts(children):
    """The unturned children drawn with a sphere mesh, each with its mesh renderer."""
    out = []
    for child in children:
        renderer = next((c for c in child.get("components", []) if c.get("type") == "MeshRenderer"), None)
        if renderer and sphere_detail(renderer["mesh"]) and not any(child.get("rotation", [0, 0, 0])):
            out.append((child, renderer))
    return out


def kept_bands(detail, centre, scale, others, margin):
    """The bands (first, last, counted from 1 at the top) of a sphere mesh that are not wholly inside
    the other parts: a band is left out where each of its cells lies inside one of them, whichever of
    that part's meshes is drawn (a cell's corners inside a convex solid put the cell inside it)."""
    segments, rings = sphere_rings(detail)

    def corner_holders(r):
        radius, y = rings[r]
        holders = []
        for k in range(segments + 1):
            a = 2 * math.pi * k / segments
            p = [centre[0] + scale[0] * radius * math.sin(a), centre[1] + scale[1] * y,
                 centre[2] + scale[2] * radius * math.cos(a)]
            holders.append({j for j, solids in enumerate(others) if all(s.holds(p, margin) for s in solids)})
        return holders

    def hidden(band):
        top, bottom = corner_holders(band), corner_holders(band + 1)
        return all(top[k] & top[k + 1] & bottom[k] & bottom[k + 1] for k in range(segments))

    first, last = 0, len(rings) - 2
    while first < last and hidden(first):
        first += 1
    while last > first and hidden(last):
        last -= 1
    return first + 1, last + 1


# Mesh renderer fields that may name a sphere: the mesh and its stand-ins.
MESH_FIELDS = ("mesh", "farMesh", "fartherMesh")


def leave_out_hidden_bands(children, margin=0.01):
    """Sphere parts of one object without the bands that lie inside their siblings (by more than the
    margin, in metres): those are never seen, but would cost their triangles every frame. Each of a
    part's meshes keeps its own bands."""
    parts = sphere_parts(children)
    solids = [[Solid(sphere_detail(r[f]), child["position"], child["scale"]) for f in MESH_FIELDS if f in r]
              for child, r in parts]
    for i, (child, renderer) in enumerate(parts):
        others = solids[:i] + solids[i + 1:]
        for field in MESH_FIELDS:
            if field not in renderer:
                continue
            detail = sphere_detail(renderer[field])
            first, last = kept_bands(detail, child["position"], child["scale"], others, margin)
            if (first, last) != (1, int(detail.split("x")[1])):
                renderer[field] = f"sphere:{detail}:{first}-{last}"
    return children


def tree(name, x, y, z, height, look):
    trunk = {"name": "Trunk", "position": [0, height * 0.15, 0], "scale": [0.35, height * 0.3, 0.35],
             "components": [tree_part(TRUNK_MESH, TRUNK_FAR, 0.175, look["trunk"])]}
    crowns = []
    for i, (h, r) in enumerate(CROWN_TIERS):
        radius = max(height * 0.2 * r, height * 0.16)
        crowns.append({"name": f"Crown{i}", "position": [0, height * h, 0],
                       "scale": [height * CROWN_WIDTH * r, height * CROWN_TALL, height * CROWN_WIDTH * r],
                       "components": [tree_part(CROWN_MESH, CROWN_FAR, radius, look["crown"], CROWN_FARTHER)]})
    # Each tier leaves out the bands that lie inside the tier below or above it.
    leave_out_hidden_bands(crowns)
    # A hollow in the snow round the trunk: the tree stands on the ground even where no shadow is drawn.
    hollow = {"name": "Hollow", "position": [0, 0.02, 0], "scale": [height * 0.28, 0.04, height * 0.28],
              "components": [tree_part(HOLLOW_MESH, HOLLOW_FAR, height * 0.14, look["hollow"], castShadows=False)]
              } if "hollow" in look else None
    return {"name": name, "position": [x, y, z], "children": [trunk] + crowns + ([hollow] if hollow else [])}


STAGE_MUSIC = {"winter": ("music/winter", "Music_winter"), "canyon": ("music/canyon", "Music_canyon"),
               "forest": ("music/forest", "Music_forest"), "city": ("music/city", "Music_city")}

DEATH = {":TriggerDeath": {"sphere": "Sphere", "destroyed": "SphereDestroyed",
                           "regularDeath": "sounds/sfx/death.wav"}}


def in_level_screen(bonus, pad_arrows, music_name):
    """The full in-level screen, or on a bonus level the reduced one: a minutes-and-seconds clock with
    no star time, restart or pitch slide, started from an arrow. Either is "GUIElements", the object
    a finish removes."""
    if not bonus:
        return {"template": "kit/gui", "set": {":GUIS": {"cam": "CameraPivot", "Controlds": pad_arrows,
                                                         "toPitch": music_name}}}
    return {"template": "hints/BonusScreen", "name": "GUIElements",
            "set": {":GUIBonus": {"cam": "CameraPivot", "Controlds": pad_arrows}},
            "components": [{"type": "timer"}]}


def kit(start, yaw, music, ball_set=None, camera="kit/camera", bonus=False):
    sx, sy, sz = start
    pad_arrows = [f"TouchController/Arrow{d}" for d in ("Up", "Down", "Left", "Right")]
    music_template, music_name = music
    ball = {"template": "kit/ball", "position": [sx, sy + 0.5, sz]}
    if ball_set:
        ball["set"] = ball_set
    return [
        {"template": music_template},
        ball,
        {"template": camera, "position": [sx, sy + 0.5, sz], "rotation": [0, yaw, 0],
         "set": {":PositionFollower": {"target": "Sphere"}}},
        {"template": "kit/TouchController", "set": {":TouchController": {"sphere": "Sphere"}}},
        {"template": "kit/AccelerometerController", "set": {":AccelerometerController": {"sphere": "Sphere"}}},
        in_level_screen(bonus, pad_arrows, music_name),
        # The shattered ball waits out of sight until a death brings it to the ball.
        {"template": "deaths/SphereDestroyed", "position": [sx, sy - 200, sz]},
        {"template": "deaths/BallSkin", "position": [sx, sy, sz],
         "set": {":MatChanger": {"sphere": "Sphere"}}},
    ]


def spikes(name, centre, size, look):
    """A deadly strip: a striped plate studded with points, and a death volume over it."""
    sx, _, sz = size
    studs = []
    across, along = (sx, sz) if sx >= sz else (sz, sx)
    count = max(2, int(across / 0.7))
    for i in range(count):
        for j in (-1, 1):
            t = (i + 0.5) / count - 0.5
            u = j * along / 4
            x, z = (t * sx, u) if sx >= sz else (u, t * sz)
            studs.append({"name": f"Point{i}_{j + 1}", "position": [round(x, 3), 0.2, round(z, 3)],
                          "rotation": [45, 45, 0], "scale": [0.32, 0.32, 0.32],
                          "components": [{"type": "MeshRenderer", "mesh": "box", "material": look["spike"]}]})
    plate = box("Plate", (0, 0.04, 0), (sx, 0.08, sz), look["spike"], collide=False)
    volume = {"template": "deaths/DeathVolume", "name": "SpikeVolume", "position": [0, 0.5, 0],
              "scale": [sx, 1.0, sz], "set": DEATH}
    return {"name": name, "position": list(centre), "children": [plate] + studs + [volume]}


def material(look, key):
    """A piece's material: a key of the stage's look ("metal") or a material path."""
    if key is None:
        return look["track"]
    return look.get(key, key)


def tiles(a, b, longest=16.0):
    """A long floor as equal pieces, so its texture keeps the same size along any length."""
    count = max(1, math.ceil(math.dist(a, b) / longest))
    at = [tuple(a[k] + (b[k] - a[k]) * i / count for k in range(3)) for i in range(count + 1)]
    return list(zip(at, at[1:]))


def track_pieces(number, level, look):
    track = {"name": "Track", "children": []}
    tags = look.get("tags", {})
    for i, piece in enumerate(level["track"]):
        kind = piece[0]
        if kind == "slab":
            _, a, b, width = piece[:4]
            key = piece[4] if len(piece) > 4 else "track"
            tag = piece[5] if len(piece) > 5 else tags.get(key)
            for j, (pa, pb) in enumerate(tiles(a, b) if number > 2 else [(a, b)]):
                name = f"Piece{i}" if j == 0 else f"Piece{i}_{j}"
                track["children"].append(slab(name, pa, pb, width, material(look, key), tag))
        elif kind == "rail":
            _, a, b = piece
            track["children"].append(slab(f"Rail{i}", (a[0], a[1] + 0.5, a[2]), (b[0], b[1] + 0.5, b[2]),
                                          0.3, look["rail"], thickness=0.5))
        elif kind == "box":
            _, centre, size = piece[:3]
            key = piece[3] if len(piece) > 3 and piece[3] else ("block" if "block" in look else "track")
            track["children"].append(box(f"Block{i}", centre, size, material(look, key)))
        elif kind == "spikes":
            _, centre, size = piece
            track["children"].append(spikes(f"Spikes{i}", centre, size, look))
        else:
            raise ValueError(f"level {level['name']}: track piece {i}: unknown kind '{kind}'")
    return track


# Decoration ------------------------------------------------------------------------------------------

def mesh(name, shape, pos, scale, mat, rotation=(0, 0, 0)):
    return {"name": name, "position": [round(v, 3) for v in pos], "rotation": list(rotation),
            "scale": [round(v, 3) for v in scale],
            "components": [{"type": "MeshRenderer", "mesh": shape, "material": mat}]}


# The angle a pixel spans in the middle of the view that stand-in distances are for, 720 pixels tall
# under the follow camera's 55-degree field (the engine scales the distances for other sizes).
PIXEL = 2 * math.tan(math.radians(55 / 2)) / 720
# Coarser stand-ins for the round props of the forest and the sky, the nearer first.
SPHERE_STAND_INS = ("sphere:16x10", "sphere:10x6")
CYLINDER_STAND_INS = ("cylinder:12", "cylinder:6")
CAPSULE_STAND_INS = ("capsule:12x3", "capsule:8x2")


def outline_error(mesh):
    """How far a round primitive's outline strays from the true round at most, in its radii."""
    base, _, detail = mesh.partition(":")
    if base == "sphere":
        segments, rings = (int(n) for n in sphere_detail(mesh).split("x"))
        return 1 - math.cos(math.pi / min(segments, 2 * rings))
    if base == "capsule":
        # Its rings turn each end's quarter round: four of them to a whole round.
        segments, rings = (int(n) for n in (detail or "24x8").split("x"))
        return 1 - math.cos(math.pi / min(segments, 4 * rings))
    return 1 - math.cos(math.pi / int(detail or 24))


def with_stand_ins(obj, coarser, radius):
    """A prop whose mesh renderer draws each coarser mesh beyond the distance where that mesh's outline
    strays from the round one by under a pixel; `radius` is the part's largest."""
    renderer = obj["components"][0]
    fields = (("farMesh", "farDistance"), ("fartherMesh", "fartherDistance"))
    for (mesh_field, distance_field), far_mesh in zip(fields, coarser):
        renderer[mesh_field] = far_mesh
        renderer[distance_field] = round(math.ceil(outline_error(far_mesh) / PIXEL) * radius, 2)
    return obj


def broadleaf(name, x, y, z, h, look, rng):
    trunk = mesh("Trunk", "cylinder", (0, h * 0.3, 0), (h * 0.06, h * 0.3, h * 0.06), look["trunk"])
    parts = [with_stand_ins(trunk, CYLINDER_STAND_INS, h * 0.03)]
    for i in range(3):
        r = h * rng.uniform(0.28, 0.4)
        crown = mesh(f"Crown{i}", "sphere", (rng.uniform(-1, 1) * h * 0.12, h * rng.uniform(0.62, 0.85),
                                             rng.uniform(-1, 1) * h * 0.12),
                     (r, r * 0.85, r), look["crown" if i % 2 == 0 else "crown2"])
        parts.append(with_stand_ins(crown, SPHERE_STAND_INS, r / 2))
    return {"name": name, "position": [x, y, z], "children": leave_out_hidden_bands(parts)}


def mesa(name, x, y, z, h, look, rng):
    w = rng.uniform(5, 12)
    parts = [mesh("Rock", "box", (0, h / 2, 0), (w, h, w * rng.uniform(0.7, 1.3)), look["rock"],
                  (0, rng.uniform(0, 90), 0)),
             mesh("Cap", "box", (0, h + 0.5, 0), (w * 1.15, 1, w * 1.1), look["rock"], (0, rng.uniform(0, 90), 0))]
    return {"name": name, "position": [x, y, z], "children": parts}


def cactus(name, x, y, z, h, look, rng):
    h = min(h, 7)
    parts = [mesh("Stem", "capsule", (0, h / 2, 0), (0.8, h / 2, 0.8), look["cactus"]),
             mesh("ArmLeft", "capsule", (-0.8, h * 0.55, 0), (0.5, h * 0.2, 0.5), look["cactus"]),
             mesh("ArmRight", "capsule", (0.8, h * 0.7, 0), (0.5, h * 0.15, 0.5), look["cactus"])]
    # A unit capsule's ends are half a unit round, stretched by the part's scale: the largest counts.
    return {"name": name, "position": [x, y, z],
            "children": [with_stand_ins(p, CAPSULE_STAND_INS, 0.5 * max(p["scale"])) for p in parts]}


def tower(name, x, y, z, h, look, rng):
    w, d = rng.uniform(8, 16), rng.uniform(8, 16)
    skin = look["glass"] if rng.random() < 0.4 else look["building"]
    parts = [mesh("Block", "box", (0, h / 2, 0), (w, h, d), skin),
             mesh("Roof", "box", (0, h + 0.4, 0), (w * 0.9, 0.8, d * 0.9), look["roof"])]
    return {"name": name, "position": [x, y, z], "children": parts}


def night_tower(name, x, y, z, h, look, rng):
    w, d = rng.uniform(8, 14), rng.uniform(8, 14)
    parts = [mesh("Block", "box", (0, h / 2, 0), (w, h, d), look["building"])]
    # Rows of lit windows: thin glowing bands just proud of the walls.
    for i in range(int(h // 6)):
        if rng.random() < 0.6:
            parts.append(mesh(f"Windows{i}", "box", (0, 4 + i * 6, 0), (w + 0.1, 0.7, d + 0.1), look["window"]))
    return {"name": name, "position": [x, y, z], "children": parts}


def cloud(name, x, y, z, h, look, rng):
    parts = []
    for i in range(rng.randint(3, 5)):
        r = rng.uniform(3, 7)
        puff = mesh(f"Puff{i}", "sphere", (rng.uniform(-6, 6), rng.uniform(-1, 2), rng.uniform(-4, 4)),
                    (r * 1.4, r, r * 1.2), look["cloud"])
        parts.append(with_stand_ins(puff, SPHERE_STAND_INS, r * 0.7))
    return {"name": name, "position": [x, y + rng.uniform(-18, 6), z], "children": leave_out_hidden_bands(parts)}


def planet(name, x, y, z, h, look, rng):
    if rng.random() < 0.7:
        r = rng.uniform(0.4, 1.2)
        star = mesh(name, "sphere", (x * 2.5, y + rng.uniform(-40, 60), z), (r, r, r), look["star"])
        return with_stand_ins(star, SPHERE_STAND_INS, r / 2)
    r = rng.uniform(8, 22)
    mat = look["planet"] if rng.random() < 0.5 else look["planet2"]
    return with_stand_ins(mesh(name, "sphere", (x * 2.2, y + rng.uniform(-30, 20), z), (r, r, r), mat),
                          SPHERE_STAND_INS, r / 2)


def stalagmite(name, x, y, z, h, look, rng):
    if rng.random() < 0.3:
        s = rng.uniform(1, 2.5)
        return mesh(name, "box", (x, y + s, z), (s, s * 2, s), look["crystal"], (rng.uniform(-20, 20), 45, 30))
    r = rng.uniform(1, 3)
    parts = [mesh("Base", "cylinder", (0, h * 0.3, 0), (r * 2, h * 0.3, r * 2), look["rock"]),
             mesh("Tip", "cylinder", (0, h * 0.75, 0), (r, h * 0.25, r), look["rock"])]
    return {"name": name, "position": [x, y, z], "children": parts}


def marsh(name, x, y, z, h, look, rng):
    if rng.random() < 0.5:
        parts = [with_stand_ins(mesh(f"Reed{i}", "cylinder", (rng.uniform(-1.5, 1.5), 1.5, rng.uniform(-1.5, 1.5)),
                                     (0.15, rng.uniform(1.2, 2.2), 0.15), look["reed"]), CYLINDER_STAND_INS, 0.075)
                 for i in range(6)]
        return {"name": name, "position": [x, y, z], "children": parts}
    parts = [with_stand_ins(mesh("Trunk", "cylinder", (0, h * 0.4, 0), (0.7, h * 0.4, 0.7), look["trunk"]),
                            CYLINDER_STAND_INS, 0.35),
             with_stand_ins(mesh("Branch", "cylinder", (0.9, h * 0.65, 0), (0.25, h * 0.18, 0.25), look["trunk"],
                                 (0, 0, -40)), CYLINDER_STAND_INS, 0.125),
             with_stand_ins(mesh("Crown", "sphere", (0, h * 0.85, 0), (h * 0.35, h * 0.2, h * 0.35), look["crown"]),
                            SPHERE_STAND_INS, h * 0.175)]
    return {"name": name, "position": [x, y, z], "children": parts}


def furniture(name, x, y, z, h, look, rng):
    if rng.random() < 0.35:
        # A table leg holding up the play surface.
        return mesh(name, "box", (x, y + h / 2, z), (2.5, h, 2.5), look["leg"])
    parts = []
    for i in range(rng.randint(3, 6)):
        bh = rng.uniform(8, 14)
        parts.append(mesh(f"Book{i}", "box", (i * 2.3, bh / 2, 0), (2.1, bh, rng.uniform(6, 9)),
                          look[rng.choice(["book", "book2", "book3"])]))
    return {"name": name, "position": [x, y, z], "rotation": [0, rng.choice([0, 90]), 0], "children": parts}


def reef(name, x, y, z, h, look, rng):
    roll = rng.random()
    if roll < 0.45:
        parts = [mesh(f"Blade{i}", "capsule", (rng.uniform(-1.5, 1.5), h * 0.4, rng.uniform(-1.5, 1.5)),
                      (0.35, h * rng.uniform(0.3, 0.45), 0.35), look["weed"], (rng.uniform(-10, 10), 0, rng.uniform(-10, 10)))
                 for i in range(4)]
        # As the cacti: a unit capsule's ends are half a unit round, stretched by the part's scale.
        return {"name": name, "position": [x, y, z],
                "children": [with_stand_ins(p, CAPSULE_STAND_INS, 0.5 * max(p["scale"])) for p in parts]}
    if roll < 0.8:
        r = rng.uniform(1.5, 4)
        return with_stand_ins(mesh(name, "sphere", (x, y + r * 0.5, z), (r * 1.3, r, r * 1.3), look["coral"]),
                              SPHERE_STAND_INS, r * 0.65)
    r = rng.uniform(0.4, 1.2)
    return with_stand_ins(mesh(name, "sphere", (x, y + rng.uniform(8, 20), z), (r, r, r), look["bubble"]),
                          SPHERE_STAND_INS, r / 2)


def pine(name, x, y, z, h, look, rng):
    return tree(name, x, y, z, h, look)


DECOR = {"pines": (pine, 12, 20), "mesas": (mesa, 10, 30), "woods": (broadleaf, 14, 22),
         "towers": (tower, 20, 70), "clouds": (cloud, 0, 0), "planets": (planet, 0, 0),
         "stalagmites": (stalagmite, 6, 20), "marsh": (marsh, 6, 12), "night": (night_tower, 20, 60),
         "furniture": (furniture, 14, 16), "reef": (reef, 5, 12)}
SPARSE = {"cactus": 0.25}


def _seg_dist(p, a, b):
    ax, az = a[0], a[2]
    bx, bz = b[0], b[2]
    dx, dz = bx - ax, bz - az
    t = ((p[0] - ax) * dx + (p[1] - az) * dz) / max(1e-6, dx * dx + dz * dz)
    t = max(0.0, min(1.0, t))
    return math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz)


def decorate(number, level, look, ground_y):
    """Stage props scattered beside the track, never on it, the same each build."""
    rng = random.Random(number)
    make, low, high = DECOR[look["decor"]]
    slabs = [p for p in level["track"] if p[0] == "slab"]
    placed = []
    for a, b, width in ((p[1], p[2], p[3]) for p in slabs):
        length = math.dist((a[0], a[2]), (b[0], b[2]))
        dx, dz = (b[0] - a[0]) / max(length, 1e-6), (b[2] - a[2]) / max(length, 1e-6)
        for k in range(int(length // 9) + 1):
            for side in (-1, 1):
                if rng.random() < 0.45:
                    continue
                off = side * (width / 2 + rng.uniform(7, 28))
                along = k * 9 + rng.uniform(0, 9)
                p = (a[0] + dx * along + dz * off, a[2] + dz * along - dx * off)
                clear = min(_seg_dist(p, s[1], s[2]) - s[3] / 2 for s in slabs)
                if clear < 9 or any(math.dist(p, q) < 7 for q in placed):
                    continue
                placed.append(p)
    props = []
    for i, (x, z) in enumerate(placed):
        h = rng.uniform(low, high)
        y = ground_y if ground_y is not None else level_top(level)
        if look["decor"] == "mesas" and rng.random() < SPARSE["cactus"]:
            props.append(cactus(f"Cactus{i}", round(x, 2), y, round(z, 2), h, look, rng))
        else:
            props.append(make(f"Prop{i}", round(x, 2), y, round(z, 2), h, look, rng))
    return props


def level_top(level):
    return min(p[1][1] for p in level["track"] if p[0] == "slab")


def track_box(level):
    xs, zs, ys = [], [], []
    for p in level["track"]:
        for pt in p[1:3] if p[0] in ("slab", "rail") else ():
            xs.append(pt[0]), ys.append(pt[1]), zs.append(pt[2])
    return min(xs), max(xs), min(ys), min(zs), max(zs)


# Scene -----------------------------------------------------------------------------------------------

# The achievement object each bonus level's star effect brings, bonus levels 1 ... 8.
BONUS_OBJECTS = ["Earth", "Discoball", "Christmas", "Sviborg", "Fire", "Watermelon", "Eye", "Smile"]
LAST_LEVEL = 40


def finish_controller(number):
    settings = {":BoxCollider": {"size": [6, 3, 1.5]}}
    if number > 32:
        # A bonus level finished at its star time brings its own object, which reports its
        # achievement as it appears.
        settings[f":nl{number}"] = {"unlock": f"finish/bonus/{BONUS_OBJECTS[number - 33]}"}
    controller = {"template": f"finish/nl{number}", "name": "FinishController", "set": settings}
    if number == LAST_LEVEL:
        # Rolling through the last finish of all completes the game.
        controller["components"] = [{"type": "King"}]
    return controller


def build(number, level):
    look = levels.LOOKS[level["stage"]]
    objects = [{"name": "Sun", "rotation": look["sun"], "components": [
        {"type": "Light", "color": look["sun_color"], "intensity": look.get("sun_intensity", 1.0)}]}]
    music = level.get("music", STAGE_MUSIC.get(level["stage"]))
    ball_set = None
    if "swamp_light" in level:
        # The swamp's own low green glow, a second light under the sun; the level set-up renders it per
        # pixel on high quality.
        objects.append({"name": "SwampLight", "position": list(level["swamp_light"]), "rotation": [12, 160, 0],
                        "components": [{"type": "Light", "color": [0.45, 1.0, 0.35], "intensity": 0.55}]})
        ball_set = {":InitializeGame": {"swampPoint": "SwampLight"}}
    objects += kit(level["start"], level.get("camera_yaw", 0), music, ball_set,
                   look.get("camera", "kit/camera"), bonus=number > 32)
    # Objects without colliders that the stage's look or the level adds as they stand (weather,
    # ambience, hints); they never change a run.
    objects += dressing.weather(number, copy.deepcopy(look.get("extras", []))) + copy.deepcopy(level.get("extras", []))
    track = track_pieces(number, level, look)
    dressing.sound_blocks(number, track)
    objects.append(track)
    if level.get("hazards"):
        # Hazards and mechanisms, each a group at its spot turned with the track.
        objects.append({"name": "Hazards", "children": level["hazards"]})
        if any(h.get("name", "").startswith("Mine") for h in level["hazards"]):
            # The counting mines' one burst, brought to whichever mine goes off.
            objects.append({"template": "deaths/Explosion", "position": [0, -200, 0]})
    x0, x1, y0, z0, z1 = track_box(level)
    fall_y = level.get("fall_y", -15 if number <= 2 else y0 - 12)
    deco = {"name": "Decoration", "children": []}
    for i, (x, y, z, h) in enumerate(level.get("trees", [])):
        deco["children"].append(tree(f"Tree{i}", x, y, z, h, look))
    ground_y = None
    if "ground" in look:
        gx, gz, gy = level.get("ground_at", ((x0 + x1) / 2, (z0 + z1) / 2, y0 - 16))
        ground_y = gy
        size = look.get("ground_size", 600)
        # Nothing is ever seen below the valley floor, so its shadow would darken nothing: drawing it
        # into the shadow map would only fill most of the map's texels each frame.
        deco["children"].append(box("Valley", (gx, gy - 0.5, gz), (size, 1, size), look["ground"],
                                    collide=False, shadows=False))
    if "trees" not in level:
        deco["children"] += decorate(number, level, look, ground_y)
    dressed, dressing_top = dressing.dress(number, level, look, ground_y)
    deco["children"] += dressed
    objects.append(deco)
    objects += dressing_top + dressing.lift_hum(level)
    fx, fy, fz = level["finish"]
    objects.append({"name": "Finish", "position": [fx, fy + 1.5, fz], "children": [
        box("PostLeft", (-3.2, 0.5, 0), (0.4, 4, 0.4), look["rail"], collide=False),
        box("PostRight", (3.2, 0.5, 0), (0.4, 4, 0.4), look["rail"], collide=False),
        box("Banner", (0, 2.7, 0), (6.8, 0.7, 0.2), look["flag"], collide=False),
        {"name": "FinishVolume", "scale": [6, 3, 1.5], "components": [
            {"type": "MeshRenderer", "mesh": "box", "material": look["finish"], "castShadows": False}]},
        # The finish controller of this level, with its trigger volume and result screen.
        finish_controller(number),
    ] + dressing.finish_turners(look)})
    centre = [0, fall_y, 60] if number <= 2 else [round((x0 + x1) / 2, 2), fall_y, round((z0 + z1) / 2, 2)]
    objects.append({"template": "deaths/DeathVolume", "name": "FallOff",
                    "position": centre, "scale": [600, 2, 600], "set": DEATH})
    fog_start, fog_end = look.get("fog_range", (60, 320))
    scene = {"name": level["name"], "settings": {
        "ambient": look["ambient"], "skybox": look["sky"],
        "fog": {"mode": "linear", "color": look["fog"], "start": fog_start, "end": fog_end}},
        "objects": objects}
    path = os.path.join(DATA, "scenes", f"{number}.json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(DATA, "..")))


def write_route(number, level):
    """The autopilot's line through the level, one waypoint a line: x y z speed."""
    path = os.path.join(DATA, "runs", f"{number}.route")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f"# {level['name']}: waypoints x y z and the speed to pass each at (m/s)\n")
        for p in level["route"]:
            speed = p[3] if len(p) > 3 else 9.0
            # A waypoint may hold the ball for a carrier: "wait <object> <reach>" until it comes
            # near, "ride <object> <reach>" on it until it reaches the far side.
            hold = "".join(f" {v:g}" if isinstance(v, float) else f" {v}" for v in p[4:])
            f.write(f"{p[0]:g} {p[1]:g} {p[2]:g} {speed:g}{hold}\n")


def main(argv):
    wanted = [int(a) for a in argv[1:]] or [n for n in sorted(levels.LEVELS) if n > 2]
    for n in sorted(levels.LEVELS):
        write_route(n, levels.LEVELS[n])
    for n in wanted:
        build(n, levels.LEVELS[n])


if __name__ == "__main__":
    main(sys.argv)
