#!/usr/bin/env python3
"""Writes the finish templates: finish.json (the volume, its sound and the result screen's
elements) and nl1.json ... nl40.json (a copy of it with that level's controller wired to the
elements), into data/templates/finish/. Run: tools/finish/make_templates.py."""
import json
import os

ASSETS = "templates/finish/assets/"
LAST_MAIN = 32     # the last main level's controller has no Next field


def texture(name, image, depth):
    return {"name": name, "components": [
        {"type": "ScreenTexture", "texture": ASSETS + image, "depth": depth}]}


def text(name, alignment, words="", font="DejaVuSans-Bold.ttf"):
    return {"name": name, "components": [
        {"type": "ScreenText", "text": words, "font": font, "depth": -1, "alignment": alignment}]}


# The panel draws behind the strips and boxes, which draw behind icons, texts and buttons. The
# whole screen draws in front of what the level shows (its arrow pads at depth 2, the in-level
# screen at 3 to 6), and the star effect (-2) in front of the screen.
ELEMENTS = [
    texture("Back", "panel.png", 1),
    texture("back1", "strip.png", 0), texture("back2", "strip.png", 0),
    texture("back3", "label_box.png", 0), texture("back4", "label_box.png", 0),
    texture("elapsed", "clock.png", -1), texture("best_time", "trophy.png", -1),
    text("Finished", "middle center", "FINISHED!"),
    # The times centre on the right part of their strips, clear of the icons.
    text("YourTime", "middle center"), text("BestTime", "middle center"),
    # The labels fill their boxes: the plain face keeps "New Record" inside.
    text("achieve", "middle center", "New Record", "DejaVuSans.ttf"),
    text("par", "middle center", "Star Time", "DejaVuSans.ttf"),
    texture("Retry", "retry.png", -1), texture("Quit", "quit.png", -1),
    texture("shop", "shop.png", -1),
]
# Added by every level but the last main one, whose result screen has no Next button at all.
NEXT = texture("NextLevel", "next.png", -1)

BASE = {
    "name": "Finish",
    "components": [
        {"type": "BoxCollider", "size": [3, 2, 3], "isTrigger": True},
        {"type": "AudioSource", "playOnAwake": False},
    ],
    "children": ELEMENTS,
}


def controller(level):
    c = {"type": "nl%d" % level}
    for e in ELEMENTS:
        c[e["name"]] = e["name"]
    if level != LAST_MAIN:
        c["NextLevel"] = NEXT["name"]
    c.update({
        "color": [1, 1, 1, 1],
        "reached": [1.0, 0.82, 0.2, 1],
        "notReached": [0.45, 0.48, 0.58, 1],
        "chpok": ASSETS + "chime.wav",
        "loady": "finish/loading",
        "unlock": "finish/unlock",
    })
    return c


OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                                    "templates", "finish"))


def main():
    with open(os.path.join(OUT, "finish.json"), "w") as f:
        json.dump(BASE, f, indent=1)
        f.write("\n")
    for level in range(1, 41):
        with open(os.path.join(OUT, "nl%d.json" % level), "w") as f:
            copy = {"template": "finish/finish", "components": [controller(level)]}
            if level != LAST_MAIN:
                copy["children"] = [NEXT]
            json.dump(copy, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
