#!/usr/bin/env python3
"""Programmer art for the inline input icons: three sets in Content/Resources/
(gamepad, keyboard and mouse, touch), each a 64 x 16 strip of four 16 x 16
icons at the same indices: 0 the coin, 1 move, 2 interact, 3 menu."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_art import Canvas, rgba  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "Content", "Resources")
NAMES = ["coin", "move", "interact", "menu"]


def coin(c, ox):
    c.ellipse(ox + 8, 8, 6, 6, rgba("#e0b040"))
    c.rect(ox + 7, 5, 2, 6, rgba("#a07010"))


def key(c, ox, colour, mark):
    c.rect(ox + 1, 1, 14, 14, rgba(colour))
    c.rect(ox + 3, 3, 10, 10, rgba("#ffffff"))
    mark(c, ox)


def pad_button(c, ox, colour, mark):
    c.ellipse(ox + 8, 8, 7, 7, rgba(colour))
    mark(c, ox)


def touch(c, ox, colour, mark):
    c.ellipse(ox + 8, 8, 7, 7, rgba(colour, 160))
    c.ellipse(ox + 8, 8, 4, 4, rgba("#ffffff"))
    mark(c, ox)


def arrows(c, ox):
    c.rect(ox + 7, 4, 2, 8, rgba("#202020"))
    c.rect(ox + 4, 7, 8, 2, rgba("#202020"))


def dot(c, ox):
    c.rect(ox + 6, 6, 4, 4, rgba("#202020"))


def bars(c, ox):
    for y in (5, 8, 11):
        c.rect(ox + 5, y, 6, 1, rgba("#202020"))


SETS = {
    "Xbox_icons": (pad_button, ["#5a8f3c", "#3a6fb0", "#c04040"]),
    "KBM_shortcuts": (key, ["#808080", "#606060", "#404040"]),
    "mobile_icons": (touch, ["#40a0c0", "#4080c0", "#a06040"]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (shape, colours) in SETS.items():
        c = Canvas(64, 16)
        coin(c, 0)
        shape(c, 16, colours[0], arrows)
        shape(c, 32, colours[1], dot)
        shape(c, 48, colours[2], bars)
        c.save(os.path.join(OUT, name + ".png"))
        glyphs = [{"name": n, "x": 16 * i, "y": 0, "w": 16, "h": 16} for i, n in enumerate(NAMES)]
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump({"glyphs": glyphs}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
