#!/usr/bin/env python3
"""Writes the painting content: the parts' art in flat, known colours, the
painting templates, the reveal window, the image viewer, the framed painting
and the redraw overlay. Run from anywhere: python3 tools/make_paintings.py.

Every part is one flat colour, so that pictures taken of a painting can be
checked pixel by pixel against the table below.
"""
import json
import os
import struct
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
ATLAS = "Sprites/Paintings/Parts.png"
CELL = 16  # pixels of one part's square; 16 pixels a world unit

# Part sprite name -> flat colour (r, g, b).
COLOURS = {
    "mask": (255, 255, 255),
    "backdrop": (30, 26, 40),
    "sketch": (120, 120, 120),
    "background": (236, 222, 190),
    "red": (220, 40, 40),
    "green": (40, 170, 60),
    "blue": (40, 80, 220),
    "yellow": (240, 200, 30),
    "purple": (140, 50, 170),
    "frame": (110, 70, 30),
    "canvas": (250, 250, 250),
}
NAMES = list(COLOURS)

# The paintings: key -> elements in the order they appear (sprite, local x, y, scale).
PAINTINGS = {
    "quendorKingPainting": [("red", -1.2, 0.6, 0.8), ("yellow", 1.2, 0.6, 0.8)],
    "lakeSunsetPainting": [("blue", -1.2, -0.8, 0.8), ("green", 1.2, -0.8, 0.8),
                           ("yellow", -1.2, 0.8, 0.8), ("purple", 1.2, 0.8, 0.8), ("red", 0, 0, 0.6)],
}
FRAME_SCALE = 4.0  # the mask's local scale: the framed square is 4 world units wide


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_atlas():
    width, height = CELL * len(NAMES), CELL
    rows = []
    for _ in range(height):
        row = []
        for name in NAMES:
            row += [c for _ in range(CELL) for c in (*COLOURS[name], 255)]
        rows.append(row)
    path = os.path.join(CONTENT, ATLAS)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(width, height, rows))
    atlas = {"pixelsPerUnit": CELL, "pivot": [0.5, 0.5],
             "sprites": [{"name": n, "rect": [i * CELL, 0, CELL, CELL]} for i, n in enumerate(NAMES)]}
    write_json(ATLAS + ".atlas.json", atlas)


def sprite(name):
    return ATLAS + "[" + name + "]"


def part(object_id, name, sprite_name, position=(0, 0, 0), scale=1.0, order=0, active=True, extra=()):
    node = {"id": object_id, "name": name, "position": list(position), "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": sprite(sprite_name), "sortingOrder": order, "maskInteraction": 1}}] + list(extra)}
    if not active:
        node["active"] = False
    return node


def painting_template(key, elements):
    children = [part("sketch", "sketch", "sketch", scale=FRAME_SCALE * 0.9, order=500),
                part("background", "background", "background", scale=FRAME_SCALE, order=501)]
    for i, (name, x, y, scale) in enumerate(elements):
        children.append(part("e%d" % i, "element-%s" % name, name, (x, y, -0.01 * (i + 1)), scale, 510 + i,
                             active=False))
    return {"id": "root", "name": key, "components": [], "children": children}


def reveal_window():
    return {"id": "root", "name": "PaintingUI",
            "components": [
                {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/CardChime.wav"]}},
                {"type": "PaintingReveal", "fields": {"PaintingContainer": {"ref": "container"}}}],
            "children": [{"id": "frame", "name": "Frame", "children": [
                {"id": "backdrop", "name": "Backdrop", "position": [0, 0, 0.05], "scale": [40, 40, 1],
                 "components": [{"type": "SpriteRenderer", "fields": {
                     "sprite": sprite("backdrop"), "sortingOrder": 490}}]},
                {"id": "mask", "name": "Mask", "scale": [FRAME_SCALE, FRAME_SCALE, 1],
                 "components": [{"type": "SpriteMask", "fields": {"sprite": sprite("mask")}}]},
                {"id": "container", "name": "PaintingContainer",
                 "components": [{"type": "AudioPlay", "fields": {"ID": "pluck", "Clips": ["Audio/Sfx/Click.wav"]}}]},
            ]}]}


def image_viewer():
    def rect(anchor_min, anchor_max, size=(0, 0)):
        return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                                      "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                      "sizeDelta": list(size)}}
    return {"id": "root", "name": "ImageViewer", "layer": "UI",
            "components": [rect([0, 0], [1, 1]), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 750}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "ImageViewerUI", "fields": {"Image": {"ref": "image"}}}],
            "children": [
                {"id": "shade", "name": "Shade", "layer": "UI",
                 "components": [rect([0, 0], [1, 1]), {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.85]}}]},
                {"id": "image", "name": "Image", "layer": "UI", "active": False,
                 "components": [rect([0.1, 0.1], [0.9, 0.9]), {"type": "UIImage", "fields": {"preserveAspect": True}}]},
            ]}


def framed_painting():
    return {"id": "root", "name": "FramedPainting", "layer": "FramedPainting",
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("frame")}},
                           {"type": "FramedPainting", "fields": {}},
                           {"type": "SphereCollider", "fields": {"radius": 0.6}}],
            "children": [{"id": "canvas", "name": "Canvas", "position": [0, 0.5, -0.01], "scale": [0.8, 0.8, 1],
                          "components": [{"type": "MeshRenderer", "fields": {}}]}]}


def overlay():
    return {"id": "root", "name": "PaintingScreenshot",
            "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 100}},
                           {"type": "SpriteMultiply", "fields": {}}]}


def write_json(address, data):
    path = os.path.join(CONTENT, address)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    write_atlas()
    for key, elements in PAINTINGS.items():
        write_json("Paintings/%s.template" % key, painting_template(key, elements))
    write_json("UI/PaintingUI.template", reveal_window())
    write_json("UI/ImageViewer.template", image_viewer())
    write_json("Paintings/FramedPainting.template", framed_painting())
    write_json("Paintings/Screenshot.template", overlay())
