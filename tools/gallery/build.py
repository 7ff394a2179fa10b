#!/usr/bin/env python3
"""Writes the hazard and mechanism templates (data/templates/hazards/) and the gallery scene
(data/scenes/101.json) that shows one of each on a plain floor, playable with the level kit.

Hazards wear warning colours (yellow and black, red, orange flame); mechanisms that help the ball
wear calm ones (teal platforms, green pads, cyan lifts, purple portal). Run: tools/gallery/build.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
MAT = "materials/hazards/"


def mat(name):
    return MAT + name + ".json"


def mesh(name, kind, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), extra=None,
         children=None):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": kind, "material": mat(material)}]}
    if extra:
        obj["components"] += extra
    if children:
        obj["children"] = children
    return obj


def sound(clip, loop=False, play=False):
    return {"type": "AudioSource", "clip": "sounds/sfx/" + clip, "loop": loop, "playOnAwake": play}


def emitter(material, on, **settings):
    c = {"type": "ParticleEmitter", "emit": on, "material": mat(material)}
    c.update(settings)
    return c


def death_volume(size, center=(0, 0, 0), kind="DeathVolume", name="Kill"):
    return {"template": "deaths/" + kind, "name": name,
            "set": {":BoxCollider": {"size": list(size), "center": list(center)}}}


def stripes(name, length, position, axis="x"):
    """A yellow bar with black bands: the hazard mark on launchers, frames and arms."""
    sx = (length, 0.42, 0.42) if axis == "x" else (0.42, length, 0.42)
    bands = []
    n = max(2, int(length / 0.8))
    for i in range(n):
        t = -0.5 + (i + 0.5) / n
        pos = (t, 0, 0) if axis == "x" else (0, t, 0)
        size = (0.5 / n, 1.02, 1.02) if axis == "x" else (1.02, 0.5 / n, 1.02)
        bands.append(mesh(f"Band{i}", "box", "warning_black", pos, size))
    return mesh(name, "box", "warning_yellow", position, sx, children=bands)


# ---------------------------------------------------------------- moving hazards

def saw():
    blade = mesh("Blade", "cylinder", "blade", scale=(1.6, 0.08, 1.6), rotation=(90, 0, 0),
                 extra=[{"type": "rotater", "xSpeed": 0, "ySpeed": 0, "zSpeed": 720}],
                 children=[mesh("Hub", "cylinder", "danger_red", scale=(0.3, 1.6, 0.3))])
    return {"name": "Saw", "components": [{"type": "MoveSaw", "direction": [1, 0, 0], "speed": 4},
                                          {"type": "DestroySaw"}, sound("saw.wav", loop=True, play=True)],
            "children": [blade, death_volume((1.5, 1.5, 0.3))]}


def saw_spawner():
    return {"name": "SawSpawner", "components": [{"type": "SawCreate", "saw": "hazards/Saw", "sec": 2}],
            "children": [stripes("Launcher", 1.8, (0, -0.7, 0)),
                         mesh("Slot", "box", "warning_black", (0, 0, 0), (0.5, 1.9, 0.5))]}


def jolt_saw():
    blade = mesh("Blade", "cylinder", "blade", scale=(1.4, 0.08, 1.4), rotation=(90, 0, 0),
                 extra=[{"type": "SawShake", "speed": 2.5},
                        {"type": "rotater", "xSpeed": 0, "ySpeed": 0, "zSpeed": 540}],
                 children=[death_volume((0.95, 4, 0.95))])
    return {"name": "JoltSaw", "children": [stripes("Base", 2.4, (0, -0.75, 0)), blade]}


def shaker():
    block = mesh("Spikes", "box", "danger_red", scale=(1.2, 1.2, 1.2),
                 extra=[{"type": "Shake", "speed": 2}], children=[death_volume((1, 1, 1))])
    return {"name": "Shaker", "children": [block]}


def pendulum():
    rod = mesh("Rod", "box", "steel", (0, -1.9, 0), (0.14, 3.8, 0.14))
    bob = mesh("Bob", "sphere", "danger_red", (0, -4.1, 0), (1.2, 1.2, 1.2),
               children=[death_volume((0.9, 0.9, 0.9))])
    return {"name": "Pendulum", "components": [{"type": "Pendulum", "speed": 2}],
            "children": [mesh("Pivot", "sphere", "warning_black", scale=(0.4, 0.4, 0.4)), rod, bob]}


def rotator():
    arm = stripes("Arm", 7, (0, 0, 0))
    arm["components"].append({"type": "BoxCollider"})
    return {"name": "Rotator", "components": [{"type": "rotater", "xSpeed": 60, "ySpeed": 0, "zSpeed": 0}],
            "children": [arm, mesh("Hub", "cylinder", "warning_black", scale=(0.8, 0.6, 0.8))]}


def orbiter():
    spike = mesh("Spike", "sphere", "danger_red", (3, 0, 0), (0.9, 0.9, 0.9),
                 extra=[{"type": "Orbity", "target": "", "orbitDegreesPerSec": 70}],
                 children=[death_volume((0.8, 0.8, 0.8))])
    return {"name": "Orbiter", "children": [stripes("Post", 1.2, (0, -0.1, 0), axis="y"), spike]}


def wisp():
    return {"name": "Wisp", "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "material": mat("wisp"), "castShadows": False},
        {"type": "Wisp", "sphere": None, "speed": 90},
        emitter("wisp", True, emitRate=14, lifetimeMin=0.6, lifetimeMax=1.0, speedMin=0.1, speedMax=0.3,
                spread=180, sizeMin=0.08, sizeMax=0.14, sizeGrow=-0.6)],
        "scale": [0.3, 0.3, 0.3]}


def gear():
    teeth = [mesh(f"Tooth{i}", "box", "gear", (0, 0, 0), (1.35, 0.9, 0.22), (0, i * 30, 0)) for i in range(6)]
    wheel = mesh("Wheel", "cylinder", "gear", (0, 0, 0), (2.2, 0.3, 2.2), (90, 0, 0),
                 extra=[sound("gear_chain.wav"),
                        {"type": "ClipAnimation", "length": 1.5, "loop": True, "turn": [0, 180, 0]},
                        {"type": "Gear", "chain": "sounds/sfx/gear_chain.wav"}],
                 children=teeth)
    return {"name": "Gear", "children": [wheel, mesh("Axle", "cylinder", "warning_black", (0, 0, -0.3),
                                                     (0.5, 0.4, 0.5), (90, 0, 0))]}


def guillotine():
    # The object is held at world height 3: the frame reaches down 3 units to the floor.
    blade = mesh("Blade", "box", "blade", (0, -0.6, 0), (2.6, 0.9, 0.12),
                 extra=[{"type": "ClipAnimation", "length": 1.6, "loop": True, "playAutomatically": True,
                         "move": [0, -1.7, 0]}],
                 children=[death_volume((0.95, 0.9, 6), (0, -0.1, 0), kind="GuilVolume"),
                           mesh("Edge", "box", "danger_red", (0, -0.5, 0), (1.0, 0.12, 1.3))])
    return {"name": "Guillotine", "components": [{"type": "Guillotine", "speed": 0, "sec": 0},
                                                 sound("guillotine.wav", loop=True, play=True)],
            "children": [stripes("PostLeft", 3.4, (-1.6, -1.3, 0), axis="y"),
                         stripes("PostRight", 3.4, (1.6, -1.3, 0), axis="y"),
                         stripes("Beam", 3.6, (0, 0.4, 0)), blade]}


# ---------------------------------------------------------------- cycling hazards

def flame_jet():
    flame = emitter("flame", False, emitRate=60, lifetimeMin=0.4, lifetimeMax=0.7, speedMin=4, speedMax=5.5,
                    spread=8, sizeMin=0.35, sizeMax=0.5, sizeGrow=0.6, damping=0.5,
                    colorOverLife=[{"time": 0, "color": [1, 0.9, 0.4, 1]}, {"time": 1, "color": [1, 0.2, 0, 0]}])
    return {"template": "deaths/FlameVolume", "name": "FlameJet",
            "set": {":BoxCollider": {"size": [1.2, 3, 1.2], "center": [0, 1.7, 0]},
                    ":AudioSource": {"clip": "sounds/sfx/flame_jet.wav", "loop": True, "playOnAwake": True}},
            "components": [flame, {"type": "Test", "emitting": 1.5, "stopped": 2, "coef": 25, "sphere": None}],
            "children": [mesh("Nozzle", "cylinder", "nozzle", (0, 0.1, 0), (0.8, 0.2, 0.8),
                              children=[mesh("Ring", "cylinder", "warning_yellow", (0, 0.3, 0), (1.15, 0.5, 1.15))])]}


def fan():
    blades = [mesh(f"Blade{i}", "box", "fan", (0, 0, 0), (2.4, 0.06, 0.45), (0, i * 60, 0)) for i in range(3)]
    rotor = {"name": "Rotor", "rotation": [90, 0, 0], "components": [{"type": "FanRotate"}], "children": blades}
    air = emitter("air", True, emitRate=25, lifetimeMin=0.8, lifetimeMax=1.0, speedMin=7, speedMax=9,
                  direction=[0, 0, 1], shapeRadius=[1, 1, 0], sizeMin=0.1, sizeMax=0.18, velocityStretch=0.08)
    return {"name": "Fan", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.6, 9], "center": [0, 0, 4.8]},
        sound("fan.wav", loop=True, play=True), air,
        {"type": "winder", "emitting": 3, "stopped": 3, "coef": 25, "sphere": None},
        {"type": "wind", "sphr": None, "x": 0, "y": 0, "z": 12}],
        "children": [rotor, mesh("Housing", "cylinder", "warning_black", (0, 0, -0.35), (2.9, 0.3, 2.9), (90, 0, 0)),
                     stripes("Stand", 1.6, (0, -1.2, -0.35), axis="y")]}


def wind_volume():
    return {"name": "WindVolume", "components": [
        {"type": "BoxCollider", "isTrigger": True},
        {"type": "wind", "sphr": None, "x": 10, "y": 0, "z": 0},
        sound("wind.wav", loop=True, play=True)],
        "scale": [3, 2, 6]}


# ---------------------------------------------------------------- carriers, portal, pads, lifts

def swinging_platform():
    return {"name": "SwingingPlatform", "components": [
        {"type": "BoxCollider", "size": [4, 0.5, 4], "friction": 0.8},
        sound("platform.wav", loop=True, play=True),
        {"type": "moving", "amplitude": 4, "speed": 0.2, "direction": [0, 0, 1], "coef": 20, "sphere": None}],
        "children": [mesh("Deck", "box", "platform", scale=(4, 0.5, 4)),
                     mesh("Edge", "box", "warning_yellow", (0, 0.26, 0), (4.02, 0.04, 0.3))]}


def moving_platform():
    return {"name": "MovingPlatform", "components": [
        {"type": "BoxCollider", "size": [4, 0.5, 4], "friction": 0.8},
        {"type": "ClipAnimation", "length": 8, "loop": True, "playAutomatically": True, "move": [8, 0, 0]},
        {"type": "Parenter", "sphere": None}],
        "children": [mesh("Deck", "box", "platform", scale=(4, 0.5, 4))]}


def portal():
    return {"name": "Portal", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2, 2.6, 0.6]},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "portal", "sphere": None, "sphere_position": [0, 0, 0], "chpok": "sounds/sfx/portal.wav"}],
        "children": [mesh("Gate", "cylinder", "portal", (0, 0, 0), (2.2, 0.1, 2.8), (90, 0, 0)),
                     mesh("Left", "box", "portal_ring", (-1.25, -0.1, 0), (0.3, 3, 0.3)),
                     mesh("Right", "box", "portal_ring", (1.25, -0.1, 0), (0.3, 3, 0.3)),
                     mesh("Top", "box", "portal_ring", (0, 1.5, 0), (2.8, 0.3, 0.3))]}


def bounce_pad():
    return {"name": "BouncePad", "components": [
        {"type": "BoxCollider"},
        {"type": "ClipAnimation", "length": 0.5, "loop": True, "squash": [0.15, 1.2, 0.15]},
        {"type": "bounciness", "sphr": None, "x": 0, "y": 450, "z": 0},
        {"type": "MeshRenderer", "mesh": "cylinder", "material": mat("bounce")}],
        "scale": [2.4, 0.3, 2.4]}


def mushroom():
    spores = {"name": "Spores", "position": [0, 0.4, 0], "components": [
        emitter("spores", False, emitRate=40, burst=20, lifetimeMin=0.6, lifetimeMax=1.2, speedMin=1.5,
                speedMax=3, spread=50, sizeMin=0.1, sizeMax=0.2, gravity=[0, -2, 0])]}
    return {"name": "Mushroom", "components": [
        {"type": "BoxCollider", "size": [2.6, 0.6, 2.6], "center": [0, 0.1, 0]},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ClipAnimation", "length": 0.5, "loop": True, "squash": [0.2, -0.35, 0.2]},
        {"type": "MushRoom", "sphr": None, "x": 0, "y": 500, "z": 0, "party": "Spores",
         "puff": "sounds/sfx/bounce_pad.wav"}],
        "children": [mesh("Cap", "sphere", "mushroom", (0, 0.05, 0), (2.8, 0.9, 2.8)),
                     mesh("Stem", "cylinder", "gallery_floor", (0, -0.5, 0), (0.9, 0.6, 0.9)), spores]}


def lift_zone():
    bubbles = emitter("lift", True, emitRate=12, lifetimeMin=1.5, lifetimeMax=2, speedMin=2.5, speedMax=3.5,
                      shapeRadius=[1.2, 0, 1.2], sizeMin=0.12, sizeMax=0.25)
    top = {"name": "Top", "position": [0, 7.5, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 8], "center": [0, 0, 2.5]},
        {"type": "Bubbles", "sphr": None, "y": 0}]}
    return {"name": "LiftZone", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 6.5, 3], "center": [0, 3.25, 0]},
        {"type": "Bubbles", "sphr": None, "y": 14}, sound("lift.wav", loop=True, play=True), bubbles],
        "children": [mesh("Column", "cylinder", "lift", (0, 3.25, 0), (3, 3.25, 3)), top]}


# ---------------------------------------------------------------- breaking floors, rocks, buttons

def glass_floor():
    pieces = []
    for i in range(3):
        for j in range(3):
            pieces.append(mesh(f"Pane{i}{j}", "box", "glass", ((i - 1) * 1.34, 0, (j - 1) * 1.34), (1.32, 0.16, 1.32),
                               extra=[{"type": "Rigidbody", "isKinematic": True, "mass": 0.5},
                                      {"type": "BoxCollider"}]))
    panes = {"name": "Panes", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [4, 1, 4], "center": [0, 0.6, 0]},
        {"type": "Rigidi", "sec": 0.6, "sqd1": mat("glass_cracked"), "Glass": "hazards/GlassBurst",
         "Crack": "hazards/GlassCrack", "collidi": "Support", "ps": "Shards", "emity": True}],
        "children": pieces}
    return {"name": "GlassFloor", "children": [
        panes, {"name": "Support", "components": [{"type": "BoxCollider", "size": [4, 0.16, 4]}]},
        {"name": "Shards", "components": [emitter("shards", False, emitRate=30, lifetimeMin=0.3, lifetimeMax=0.6,
                                                  speedMin=0.5, speedMax=1.5, spread=70, shapeRadius=[1.8, 0, 1.8],
                                                  sizeMin=0.05, sizeMax=0.1)]},
        stripes("Sill", 4.4, (0, -0.25, -2.2)), stripes("SillFar", 4.4, (0, -0.25, 2.2))]}


def glass_crack():
    return {"name": "GlassCrack", "components": [sound("glass_crack.wav", play=True)]}


def glass_burst():
    return {"name": "GlassBurst", "components": [
        sound("glass_burst.wav", play=True),
        emitter("shards", True, burst=40, emitRate=0, lifetimeMin=0.6, lifetimeMax=1.2, speedMin=2, speedMax=5,
                spread=180, sizeMin=0.06, sizeMax=0.14, gravity=[0, -9.8, 0])]}


def falling_rock():
    rock = mesh("Rock", "sphere", "rock", (0, 7, 0), (1.8, 1.8, 1.8),
                extra=[{"type": "Rigidbody", "isKinematic": True, "mass": 4},
                       {"type": "SphereCollider", "radius": 0.5},
                       # Rumbles as it tumbles once let go: louder the faster it spins.
                       sound("body_roll.wav"), {"type": "Kachel"}])
    return {"name": "FallingRock", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [4, 3, 3], "center": [0, 1.5, 0]},
        {"type": "Cave", "sec": 0.35, "Glass": "hazards/RockDust", "rigidChild": "Rock", "right": True}],
        "children": [rock, stripes("Ledge", 2.6, (0, 5.9, 1.4))]}


def rock_dust():
    return {"name": "RockDust", "components": [
        sound("rock_fall.wav", play=True),
        emitter("shards", True, burst=25, emitRate=0, lifetimeMin=0.8, lifetimeMax=1.4, speedMin=0.5, speedMax=2,
                spread=180, sizeMin=0.15, sizeMax=0.3, gravity=[0, -3, 0])]}


def plate(name, behaviour, material="button"):
    return {"name": name, "components": [
        {"type": "BoxCollider"}, sound("floor_button.wav"),
        {"type": "MeshRenderer", "mesh": "cylinder", "material": mat(material)}, behaviour],
        "scale": [1.4, 0.3, 1.4]}


def wall_button():
    return plate("WallButton", {"type": "button", "wall": None, "x": 0, "y": 0, "z": 0})


def counted_button():
    return plate("CountedButton", {"type": "ButtonCount", "Glass": "", "yPos": 0}, "warning_yellow")


def blast_button():
    return plate("BlastButton", {"type": "ButtonDestroy", "Glass": "", "complete": None, "first": [], "yPos": 0},
                 "danger_red")


def button_wall():
    return mesh("ButtonWall", "box", "wall", scale=(6, 3, 0.6), extra=[{"type": "BoxCollider"}],
                children=[mesh("Mark", "box", "button", (0, 0.2, 0), (0.2, 0.2, 1.05))])


def crate_stack(prefix, material, count, mass):
    crates = []
    for i in range(count):
        x, y = (i % 3 - 1) * 1.05, (i // 3) * 1.05 + 0.5
        crates.append(mesh(f"{prefix}{i}", "box", material, (x, y, 0), (1, 1, 1),
                           extra=[{"type": "Rigidbody", "isKinematic": True, "mass": mass},
                                  {"type": "BoxCollider"},
                                  # Scrapes and knocks as it flies, louder the faster it goes.
                                  sound("crate_slide.wav"), {"type": "Chest"}]))
    return crates


def reward():
    crates = crate_stack("Crate", "reward", 6, 2)
    return {"name": "Reward", "components": [
        sound("reward.wav"),
        {"type": "ButtonObject", "complete": "Centre", "first": [c["name"] for c in crates], "won": ""}],
        "children": [{"name": "Centre", "position": [0, 1, 0]}] + crates}


def blast_wall():
    bricks = crate_stack("Brick", "danger_red", 6, 1)
    return {"name": "BlastWall", "children": [{"name": "Centre", "position": [0, 1, 0]}] + bricks}


TEMPLATES = {
    "Saw": saw, "SawSpawner": saw_spawner, "JoltSaw": jolt_saw, "Shaker": shaker, "Pendulum": pendulum,
    "Rotator": rotator, "Orbiter": orbiter, "Wisp": wisp, "Gear": gear, "Guillotine": guillotine,
    "FlameJet": flame_jet, "Fan": fan, "WindVolume": wind_volume,
    "SwingingPlatform": swinging_platform, "MovingPlatform": moving_platform, "Portal": portal,
    "BouncePad": bounce_pad, "Mushroom": mushroom, "LiftZone": lift_zone,
    "GlassFloor": glass_floor, "GlassCrack": glass_crack, "GlassBurst": glass_burst,
    "FallingRock": falling_rock, "RockDust": rock_dust,
    "WallButton": wall_button, "CountedButton": counted_button, "BlastButton": blast_button,
    "ButtonWall": button_wall, "Reward": reward, "BlastWall": blast_wall,
}


# ---------------------------------------------------------------- the gallery

def at(template, position, rotation=(0, 0, 0), set_=None, name=None):
    obj = {"template": "hazards/" + template, "position": list(position), "rotation": list(rotation)}
    if name:
        obj["name"] = name
    if set_:
        obj["set"] = set_
    return obj


def ball_field(cls, field="sphere"):
    return {cls: {field: "Sphere"}}


def kit(start):
    arrows = [f"TouchController/Arrow{d}" for d in ("Up", "Down", "Left", "Right")]
    return [
        {"template": "kit/ball", "position": [start[0], start[1] + 0.5, start[2]]},
        {"template": "kit/camera", "position": [start[0], start[1] + 0.5, start[2]], "rotation": [0, 0, 0],
         "set": {":PositionFollower": {"target": "Sphere"}}},
        {"template": "kit/TouchController", "set": {":TouchController": {"sphere": "Sphere"}}},
        {"template": "kit/AccelerometerController", "set": {":AccelerometerController": {"sphere": "Sphere"}}},
        {"template": "kit/gui", "set": {":GUIS": {"cam": "CameraPivot", "Controlds": arrows}}},
    ]


def gallery():
    o = [{"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "color": [1, 0.97, 0.92]}]}]
    o += kit((0, 0, 0))
    # One floor with a 4 x 4 hole where the glass floor lies.
    for name, centre, size in [("FloorSouth", (0, -0.5, 29), (60, 1, 78)), ("FloorNorth", (0, -0.5, 81), (60, 1, 18)),
                               ("FloorWest", (-16, -0.5, 70), (28, 1, 4)), ("FloorEast", (16, -0.5, 70), (28, 1, 4))]:
        o.append(mesh(name, "box", "gallery_floor", centre, size, extra=[{"type": "BoxCollider", "friction": 0.8}]))
    # Left row (x = -14): moving hazards, nearest first.
    o += [
        at("SawSpawner", (-22, 0.9, 10), (0, 0, 0)),
        at("JoltSaw", (-14, 0.8, 16)),
        at("Shaker", (-14, 0.6, 22)),
        at("Pendulum", (-14, 5.2, 28)),
        at("Rotator", (-14, 0.5, 36)),
        at("Orbiter", (-14, 0.6, 44)),
        at("Gear", (-14, 1.6, 52)),
        at("Guillotine", (-14, 3, 60)),
    ]
    # Centre (x = 0): cycling hazards and the wisp beside the start.
    o += [
        at("Wisp", (2.5, 0.5, 3), set_={":Wisp": {"sphere": "Sphere"}}),
        at("FlameJet", (0, 0, 14), set_={":Test": {"sphere": "Sphere"}}),
        at("Fan", (-4, 1.6, 22), (0, 90, 0), set_={":winder": {"sphere": "Sphere"}, ":wind": {"sphr": "Sphere", "x": 12, "z": 0}}),
        at("WindVolume", (0, 1, 30), set_={":wind": {"sphr": "Sphere", "x": -10}}),
    ]
    # Right row (x = 14): carriers, portal, pads and the lift.
    o += [
        at("SwingingPlatform", (14, -0.2, 10), set_=ball_field(":moving")),
        at("MovingPlatform", (8, -0.2, 20), set_=ball_field(":Parenter")),
        at("Portal", (14, 1.3, 28), set_={":portal": {"sphere": "Sphere", "sphere_position": [0, 1, -2]}}),
        at("BouncePad", (14, 0.15, 34), set_=ball_field(":bounciness", "sphr")),
        at("Mushroom", (20, 0.3, 34), set_=ball_field(":MushRoom", "sphr")),
        at("LiftZone", (14, 0, 42), set_={":Bubbles": {"sphr": "Sphere"}, "Top:Bubbles": {"sphr": "Sphere"}}),
        mesh("LiftLedge", "box", "pedestal", (14, 3.5, 46), (4, 7, 3), extra=[{"type": "BoxCollider"}]),
    ]
    # Far end (z = 70 ...): the floor that breaks, the rock and the buttons.
    o += [
        at("GlassFloor", (0, -0.08, 70)),
        at("FallingRock", (-12, 0, 72)),
        at("WallButton", (10, 0.15, 66), set_={":button": {"wall": "ButtonWall", "x": 10, "y": -1.4, "z": 72}}),
        at("ButtonWall", (10, 1.5, 72)),
        at("BlastButton", (20, 0.15, 66), set_={":ButtonDestroy": {"complete": "BlastWall/Centre", "yPos": 0.02,
                                                                   "first": [f"BlastWall/Brick{i}" for i in range(6)]}}),
        at("BlastWall", (20, 0, 72)),
    ]
    for i in range(6):
        o.append(at("CountedButton", (-20 + i * 3, 0.15, 82), name=f"Counted{i}",
                    set_={":ButtonCount": {"yPos": 0.02}}))
    o.append(at("Reward", (-12.5, 0, 88)))
    o.append({"template": "deaths/DeathVolume", "name": "FallOff", "position": [0, -12, 40],
              "set": {":BoxCollider": {"size": [400, 2, 400]}}})
    return {"name": "Hazard gallery", "settings": {"ambient": [0.45, 0.47, 0.52]}, "objects": o}


def write(rel, obj):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    for name, make in TEMPLATES.items():
        write(f"templates/hazards/{name}.json", make())
    write("scenes/101.json", gallery())
    print(f"wrote {len(TEMPLATES)} templates and scenes/101.json")


if __name__ == "__main__":
    main()
