#!/usr/bin/env python3
"""Draws the bed's two looks and Rez asleep and waking, with the canvas of
make_art.py.

Run from anywhere: python3 tools/make_bed_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, ROOT, Canvas, rgba, write_atlas  # noqa: E402

WOOD, SHEET, SHEET_DARK, PILLOW = rgba("#7a4e2c"), rgba("#6a8ad0"), rgba("#4a6ab0"), rgba("#f0ece0")
SKIN, HAIR, TUNIC = rgba("#e8b48a"), rgba("#3b2a4a"), rgba("#2f9e8f")


def bed(made):
    c = Canvas(32, 20)
    c.rect(0, 4, 3, 16, WOOD)
    c.rect(29, 8, 3, 12, WOOD)
    c.rect(2, 14, 28, 2, WOOD)
    c.rect(2, 16, 28, 2, WOOD)
    c.rect(3, 7, 8, 4, PILLOW)
    if made:
        c.rect(2, 10, 28, 6, SHEET)
        c.rect(2, 14, 28, 2, SHEET_DARK)
    else:
        # the cover thrown back to the foot of the bed, the mattress showing
        c.rect(2, 11, 16, 4, rgba("#e8e0c8"))
        c.rect(18, 10, 12, 6, SHEET)
        c.rect(18, 10, 2, 6, SHEET_DARK)
        c.rect(5, 9, 4, 1, rgba("#d8d0c0"))
    c.outline(OUTLINE)
    return c


def lying(breath):
    """Rez asleep under the cover, head on the left (24 x 12)."""
    c = Canvas(24, 12)
    c.ellipse(5, 6, 3.6, 3.6, SKIN)
    c.rect(1, 2, 3, 7, HAIR)
    c.put(6, 6, OUTLINE)
    c.rect(8, 4 - breath, 15, 7 + breath, SHEET)
    c.rect(8, 9, 15, 2, SHEET_DARK)
    c.outline(OUTLINE)
    return c


def sitting(step):
    """Rez sitting up and stretching (16 x 24), the cover at the waist."""
    c = Canvas(16, 24)
    lift = [0, 3][step]
    c.rect(4, 10, 8, 8, TUNIC)
    c.rect(2, 11 - lift * 2, 2, 5, TUNIC)
    c.rect(12, 11 - lift * 2, 2, 5, TUNIC)
    c.ellipse(8, 6, 4, 4.2, SKIN)
    c.rect(4, 1, 8, 3, HAIR)
    c.rect(6, 6, 1, 1, OUTLINE)
    c.rect(9, 6, 1, 1, OUTLINE)
    c.rect(1, 17, 14, 7, SHEET)
    c.rect(1, 21, 14, 3, SHEET_DARK)
    c.outline(OUTLINE)
    return c


def sheet(name, frames):
    width = sum(f.width for _, f in frames)
    height = max(f.height for _, f in frames)
    out = Canvas(width, height)
    sprites, x = [], 0
    for label, frame in frames:
        out.paste(frame, x, height - frame.height)
        # every frame the sheet's full height, standing on its bottom row
        sprites.append({"name": label, "rect": [x, 0, frame.width, height]})
        x += frame.width
    path = os.path.join(ROOT, name + ".png")
    out.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})


if __name__ == "__main__":
    sheet("BedLooks", [("made", bed(True)), ("unmade", bed(False))])
    sheet("RezSleep", [("asleep_0", lying(0)), ("asleep_1", lying(1)), ("wakeup_0", sitting(0)),
                       ("wakeup_1", sitting(1))])
    print("bed art written under", os.path.normpath(ROOT))
