#!/usr/bin/env python3
"""Draws the pieces of the content scenes (the village house, the well, the
signpost, the house's back wall and door, the moon and night sky, floor,
night and shadow tiles)
with the same canvas as make_art.py.

Run from anywhere: python3 tools/make_scene_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, ROOT, Canvas, rgba, write_atlas  # noqa: E402

CLEAR = (0, 0, 0, 0)


def sprite(canvas, name, pivot=(0.5, 0.0)):
    path = os.path.join(ROOT, name + ".png")
    canvas.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": list(pivot),
                       "sprites": [{"name": name.lower(), "rect": [0, 0, canvas.width, canvas.height]}]})


def make_house():
    c = Canvas(64, 56)
    wall, beam, roof, roof_dark = rgba("#e8d3a8"), rgba("#8a5a32"), rgba("#b4473a"), rgba("#8e3429")
    c.rect(6, 24, 52, 32, wall)
    for x in (6, 30, 56):
        c.rect(x, 24, 2, 32, beam)
    c.rect(6, 38, 52, 2, beam)
    for row in range(24):
        inset = 24 - row
        c.rect(inset, row, 64 - 2 * inset, 1, roof if row % 4 else roof_dark)
    c.rect(44, 4, 6, 12, rgba("#7a7068"))
    c.rect(25, 36, 14, 20, rgba("#6e4628"))
    c.rect(27, 38, 10, 18, rgba("#8a5a32"))
    c.rect(35, 46, 2, 2, rgba("#e8c060"))
    for x in (12, 44):
        c.rect(x, 30, 9, 7, rgba("#f6e9a8"))
        c.rect(x + 4, 30, 1, 7, beam)
    c.outline(OUTLINE)
    sprite(c, "House")


def make_well():
    c = Canvas(24, 28)
    stone, stone_dark = rgba("#9a9a94"), rgba("#72726c")
    c.rect(2, 16, 20, 12, stone)
    for y in (19, 23):
        c.rect(2, y, 20, 1, stone_dark)
    c.rect(4, 15, 16, 2, rgba("#2a3a58"))
    c.rect(3, 4, 2, 12, rgba("#6e4628"))
    c.rect(19, 4, 2, 12, rgba("#6e4628"))
    for row in range(5):
        c.rect(1 + row, row, 22 - 2 * row, 1, rgba("#b4473a"))
    c.rect(11, 5, 1, 8, rgba("#d8d0b8"))
    c.rect(9, 12, 5, 3, rgba("#8a5a32"))
    c.outline(OUTLINE)
    sprite(c, "Well")


def make_sign():
    c = Canvas(20, 24)
    c.rect(9, 8, 2, 16, rgba("#6e4628"))
    c.rect(1, 2, 18, 8, rgba("#c89a5a"))
    for x in range(4, 16, 3):
        c.rect(x, 5, 2, 1, rgba("#6e4628"))
    c.outline(OUTLINE)
    sprite(c, "Sign")


def make_back_wall():
    # Wider and taller than the room, so that the view from the room's
    # camera never reaches past it.
    width, height = 640, 112
    c = Canvas(width, height)
    c.rect(0, 0, width, height, rgba("#d9c49a"))
    for x in range(0, width, 32):
        c.rect(x, 0, 3, height, rgba("#8a5a32"))
    c.rect(0, 0, width, 6, rgba("#6e4628"))
    c.rect(0, 40, width, 3, rgba("#8a5a32"))
    c.rect(0, height - 8, width, 8, rgba("#a87a4a"))
    for x in (232, 328, 424):
        c.rect(x, 60, 16, 16, rgba("#9fd3f0"))
        c.rect(x + 7, 60, 2, 16, rgba("#8a5a32"))
        c.rect(x, 67, 16, 2, rgba("#8a5a32"))
    sprite(c, "BackWall")


def make_night_sky():
    width, height = 1280, 128
    c = Canvas(width, height)
    for y in range(height):
        shade = y / height
        c.rect(0, y, width, 1, (int(14 + 30 * shade), int(20 + 40 * shade), int(44 + 50 * shade), 255))
    seed = 7
    for _ in range(150):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        x = seed % width
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        y = seed % (height - 40)
        c.put(x, y, rgba("#f4ecc8"))
    sprite(c, "NightSky")


def make_door():
    c = Canvas(24, 34)
    c.rect(0, 0, 24, 34, rgba("#6e4628"))
    c.rect(2, 2, 20, 32, rgba("#8a5a32"))
    for x in (7, 12, 17):
        c.rect(x, 2, 1, 32, rgba("#7a4e2c"))
    c.rect(18, 18, 2, 2, rgba("#e8c060"))
    c.outline(OUTLINE)
    sprite(c, "Door")


def make_moon():
    c = Canvas(24, 24)
    c.ellipse(12, 12, 10, 10, rgba("#f4ecc8"))
    c.ellipse(16, 9, 9, 9, CLEAR)
    c.rect(0, 0, 24, 1, CLEAR)
    sprite(c, "Moon", pivot=(0.5, 0.5))


def make_sleep():
    """The little z's over a sleeper."""
    c = Canvas(20, 18)
    ink = rgba("#f4ecc8")
    for ox, oy, size in ((0, 12, 5), (7, 6, 6), (13, 0, 7)):
        c.rect(ox, oy, size, 1, ink)
        c.rect(ox, oy + size - 1, size, 1, ink)
        for i in range(size):
            c.put(ox + size - 1 - i, oy + i, ink)
    sprite(c, "Sleep")


def make_tiles():
    wood = Canvas(16, 16)
    wood.rect(0, 0, 16, 16, rgba("#b0804c"))
    for y in (0, 5, 10, 15):
        wood.rect(0, y, 16, 1, rgba("#8a5a32"))
    for x, y in ((4, 1), (11, 6), (2, 11)):
        wood.rect(x, y, 1, 4, rgba("#8a5a32"))
    wood.save(os.path.join(ROOT, "Tiles", "Wood.png"))

    night = Canvas(16, 16)
    night.rect(0, 0, 16, 16, rgba("#2c4a48"))
    for i, (x, y) in enumerate([(1, 2), (6, 4), (11, 1), (3, 9), (9, 8), (13, 12), (5, 13), (14, 5)]):
        night.rect(x, y, 1, 2, rgba("#223c3a" if i % 2 else "#3a5e58"))
    night.save(os.path.join(ROOT, "Tiles", "NightGrass.png"))

    shadow = Canvas(16, 16)
    shadow.rect(0, 0, 16, 16, rgba("#3a2a22"))
    shadow.save(os.path.join(ROOT, "Tiles", "Shadow.png"))


if __name__ == "__main__":
    make_house()
    make_well()
    make_sign()
    make_back_wall()
    make_door()
    make_moon()
    make_night_sky()
    make_sleep()
    make_tiles()
    print("scene art written under", os.path.normpath(ROOT))
