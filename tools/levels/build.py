#!/usr/bin/env python3
"""Builds level scene files (data/scenes/<n>.json) from the compact descriptions in levels.py.

A level is a list of track pieces (slabs between two points, with a width), rails, decoration and a finish;
the builder adds the shared kit (ball, in-level screen, both arrow pads, camera rig), the stage's look
(sky, light, fog) and a fall-off volume under the whole track. Run: tools/levels/build.py [level ...]
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
sys.path.insert(0, HERE)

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


def box(name, centre, size, material, rotation=(0, 0, 0), collide=True, tag=None):
    comps = [{"type": "MeshRenderer", "mesh": "box", "material": material}]
    if collide:
        comps.append({"type": "BoxCollider"})
    obj = {"name": name, "position": list(centre), "rotation": list(rotation), "scale": list(size),
           "components": comps}
    if tag:
        obj["tag"] = tag
    return obj


def tree(name, x, y, z, height, look):
    trunk = {"name": "Trunk", "position": [0, height * 0.15, 0], "scale": [0.35, height * 0.3, 0.35],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": look["trunk"]}]}
    crowns = []
    for i, (h, r) in enumerate([(0.45, 1.0), (0.7, 0.75), (0.9, 0.45)]):
        crowns.append({"name": f"Crown{i}", "position": [0, height * h, 0],
                       "scale": [height * 0.4 * r, height * 0.32, height * 0.4 * r],
                       "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": look["crown"]}]})
    return {"name": name, "position": [x, y, z], "children": [trunk] + crowns}


STAGE_MUSIC = {"winter": ("music/winter", "Music_winter"), "canyon": ("music/canyon", "Music_canyon"),
               "forest": ("music/forest", "Music_forest"), "city": ("music/city", "Music_city")}


def kit(start, yaw, music):
    sx, sy, sz = start
    pad_arrows = [f"TouchController/Arrow{d}" for d in ("Up", "Down", "Left", "Right")]
    music_template, music_name = music
    return [
        {"template": music_template},
        {"template": "kit/ball", "position": [sx, sy + 0.5, sz]},
        {"template": "kit/camera", "position": [sx, sy + 0.5, sz], "rotation": [0, yaw, 0],
         "set": {":PositionFollower": {"target": "Sphere"}}},
        {"template": "kit/TouchController", "set": {":TouchController": {"sphere": "Sphere"}}},
        {"template": "kit/AccelerometerController", "set": {":AccelerometerController": {"sphere": "Sphere"}}},
        {"template": "kit/gui", "set": {":GUIS": {"cam": "CameraPivot", "Controlds": pad_arrows,
                                                  "toPitch": music_name}}},
        # The shattered ball waits out of sight until a death brings it to the ball.
        {"template": "deaths/SphereDestroyed", "position": [sx, sy - 200, sz]},
        {"template": "deaths/BallSkin", "position": [sx, sy, sz],
         "set": {":MatChanger": {"sphere": "Sphere"}}},
    ]


def build(number, level):
    look = levels.LOOKS[level["stage"]]
    objects = [{"name": "Sun", "rotation": look["sun"], "components": [
        {"type": "Light", "color": look["sun_color"], "intensity": look.get("sun_intensity", 1.0)}]}]
    music = level.get("music", STAGE_MUSIC.get(level["stage"]))
    objects += kit(level["start"], level.get("camera_yaw", 0), music)
    track = {"name": "Track", "children": []}
    for i, piece in enumerate(level["track"]):
        kind = piece[0]
        if kind == "slab":
            _, a, b, width = piece[:4]
            material = piece[4] if len(piece) > 4 else look["track"]
            track["children"].append(slab(f"Piece{i}", a, b, width, material))
        elif kind == "rail":
            _, a, b = piece
            track["children"].append(slab(f"Rail{i}", (a[0], a[1] + 0.5, a[2]), (b[0], b[1] + 0.5, b[2]),
                                          0.3, look["rail"], thickness=0.5))
        elif kind == "box":
            _, centre, size = piece[:3]
            material = piece[3] if len(piece) > 3 else look["track"]
            track["children"].append(box(f"Block{i}", centre, size, material))
    objects.append(track)
    deco = {"name": "Decoration", "children": []}
    for i, (x, y, z, h) in enumerate(level.get("trees", [])):
        deco["children"].append(tree(f"Tree{i}", x, y, z, h, look))
    if "ground" in look:
        gx, gz, gy = level.get("ground_at", (0, 60, -30))
        deco["children"].append(box("Valley", (gx, gy - 0.5, gz), (400, 1, 400), look["ground"], collide=False))
    objects.append(deco)
    fx, fy, fz = level["finish"]
    objects.append({"name": "Finish", "position": [fx, fy + 1.5, fz], "children": [
        box("PostLeft", (-3.2, 0.5, 0), (0.4, 4, 0.4), look["rail"], collide=False),
        box("PostRight", (3.2, 0.5, 0), (0.4, 4, 0.4), look["rail"], collide=False),
        box("Banner", (0, 2.7, 0), (6.8, 0.7, 0.2), look["flag"], collide=False),
        {"name": "FinishVolume", "scale": [6, 3, 1.5], "components": [
            {"type": "MeshRenderer", "mesh": "box", "material": look["finish"], "castShadows": False}]},
        # The finish controller of this level, with its trigger volume and result screen.
        {"template": f"finish/nl{number}", "name": "FinishController",
         "set": {":BoxCollider": {"size": [6, 3, 1.5]}}},
    ]})
    objects.append({"template": "deaths/DeathVolume", "name": "FallOff",
                    "position": [0, level.get("fall_y", -15), 60], "scale": [600, 2, 600],
                    "set": {":TriggerDeath": {"sphere": "Sphere", "destroyed": "SphereDestroyed",
                                              "regularDeath": "sounds/sfx/death.wav"}}})
    scene = {"name": level["name"], "settings": {
        "ambient": look["ambient"], "skybox": look["sky"],
        "fog": {"mode": "linear", "color": look["fog"], "start": 60, "end": 320}},
        "objects": objects}
    path = os.path.join(DATA, "scenes", f"{number}.json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(DATA, "..")))


def main(argv):
    wanted = [int(a) for a in argv[1:]] or sorted(levels.LEVELS)
    for n in wanted:
        build(n, levels.LEVELS[n])


if __name__ == "__main__":
    main(sys.argv)
