#!/usr/bin/env python3
"""Draws the indicator icons of the screens into Content/PackedTextures/
Indicators.png (one atlas): for now the tea-time icon of the notice card.
Uses the canvas of make_art.py. Run from anywhere: python3 tools/make_ui_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402

PACKED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content", "PackedTextures")


def tea_time_icon():
    # A steaming cup on a saucer, 32 × 32; rows run top to bottom.
    c = Canvas(32, 32)
    c.ellipse(16, 27, 13, 3.5, rgba("#c9b48f"))
    c.rect(7, 15, 17, 10, rgba("#f2e6c9"))
    c.ellipse(15.5, 25, 8.5, 2.5, rgba("#f2e6c9"))
    c.ellipse(15.5, 15, 8.5, 2.5, rgba("#9c5a2e"))
    c.ellipse(26, 19, 3.5, 3.5, rgba("#f2e6c9"))
    c.ellipse(26, 19, 1.6, 1.6, (0, 0, 0, 0))
    for x, top in ((11, 4), (16, 2), (21, 4)):
        for y in range(top, top + 8):
            c.put(x + (1 if (y // 2) % 2 else 0), y, rgba("#ffffff", 200))
    c.outline(OUTLINE)
    return c


if __name__ == "__main__":
    path = os.path.join(PACKED, "Indicators.png")
    tea_time_icon().save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.5],
                       "sprites": [{"name": "tea_time_icon", "rect": [0, 0, 32, 32]}]})
    print("wrote", os.path.normpath(path))
