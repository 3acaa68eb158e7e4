#!/usr/bin/env python3
"""Draws the indicator icons of the screens into Content/PackedTextures/
Indicators.png (one atlas): the tea-time icon of the notice card and the
quest owners' icons of the quest tracker.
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


# The quest owners' map icons ("npc_map_icons-" and the actor's name in lower
# case): a round badge with the villager's face and hair colours.
OWNERS = {"rez": ("#e8b48a", "#3b2a4a", "#2f9e8f"), "baldev": ("#c98a5a", "#e8e2d6", "#c9432f"),
          "ammu": ("#b8764e", "#2a1e2e", "#d9a62f")}


def owner_icon(skin, hair, badge):
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, rgba(badge))
    c.ellipse(16, 17, 9, 10, rgba(skin))
    c.ellipse(16, 9.5, 9.5, 5, rgba(hair))
    c.rect(12, 16, 2, 2, OUTLINE)
    c.rect(18, 16, 2, 2, OUTLINE)
    c.outline(OUTLINE)
    return c


if __name__ == "__main__":
    path = os.path.join(PACKED, "Indicators.png")
    sheet = Canvas(32 * (1 + len(OWNERS)), 32)
    sheet.paste(tea_time_icon(), 0, 0)
    sprites = [{"name": "tea_time_icon", "rect": [0, 0, 32, 32]}]
    for index, (name, colours) in enumerate(OWNERS.items(), 1):
        sheet.paste(owner_icon(*colours), 32 * index, 0)
        sprites.append({"name": "npc_map_icons-" + name, "rect": [32 * index, 0, 32, 32]})
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.5], "sprites": sprites})
    print("wrote", os.path.normpath(path))
