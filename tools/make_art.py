#!/usr/bin/env python3
"""Draws the game's programmer art: small RGBA PNGs and their atlas files.

Run from anywhere: python3 tools/make_art.py. Everything is drawn here from
rectangles and ellipses, written with zlib and struct only.
"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content", "Sprites")


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for yy in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for xx in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (xx + 0.5 - cx) / rx
                dy = (yy + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(xx, yy, colour)

    def outline(self, colour):
        """Darkens the transparent pixels that touch ink, for a crisp edge."""
        ink = [[p[3] > 0 for p in row] for row in self.pixels]
        for y in range(self.height):
            for x in range(self.width):
                if ink[y][x]:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height and ink[ny][nx]:
                        self.pixels[y][x] = colour
                        break

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x][3] > 0:
                    self.put(ox + x, oy + y, other.pixels[y][x])

    def save(self, path):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def write_atlas(path, data):
    with open(path + ".atlas.json", "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


OUTLINE = rgba("#2a1e2e")


def rez_frame(step):
    """Rez, 16 x 24, facing the viewer; `step` 0..3 swings legs and arms."""
    c = Canvas(16, 24)
    skin, hair, tunic, belt = rgba("#e8b48a"), rgba("#3b2a4a"), rgba("#2f9e8f"), rgba("#c98a2e")
    trousers, shoes = rgba("#4a3b6b"), rgba("#2a2030")
    swing = [0, 1, 0, -1][step]
    bob = 1 if step in (1, 3) else 0
    # legs
    c.rect(5, 17 - bob, 2, 5 + bob + swing, trousers)
    c.rect(9, 17 - bob, 2, 5 + bob - swing, trousers)
    c.rect(4, 21 + swing, 3, 2, shoes)
    c.rect(9, 21 - swing, 3, 2, shoes)
    # body and arms
    c.rect(4, 10 - bob, 8, 8, tunic)
    c.rect(4, 15 - bob, 8, 1, belt)
    c.rect(2, 11 - bob - swing, 2, 5, tunic)
    c.rect(12, 11 - bob + swing, 2, 5, tunic)
    c.rect(2, 16 - bob - swing, 2, 1, skin)
    c.rect(12, 16 - bob + swing, 2, 1, skin)
    # head
    c.ellipse(8, 6 - bob, 4, 4.2, skin)
    c.rect(4, 1 - bob, 8, 3, hair)
    c.rect(4, 3 - bob, 1, 3, hair)
    c.rect(11, 3 - bob, 1, 3, hair)
    c.put(6, 6 - bob, OUTLINE)
    c.put(9, 6 - bob, OUTLINE)
    c.rect(7, 8 - bob, 2, 1, rgba("#b55a4a"))
    c.outline(OUTLINE)
    return c


def make_rez():
    sheet = Canvas(16 * 4, 24)
    sprites = []
    for i in range(4):
        sheet.paste(rez_frame(i), 16 * i, 0)
        sprites.append({"name": "walk_%d" % i, "rect": [16 * i, 0, 16, 24]})
    path = os.path.join(ROOT, "Rez.png")
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})


def make_boat():
    c = Canvas(24, 12)
    c.ellipse(12, 4, 11.5, 7.5, rgba("#8a5a32"))
    c.rect(0, 0, 24, 4, (0, 0, 0, 0))
    c.ellipse(12, 4, 9.5, 2.2, rgba("#5a3a22"))
    for x in range(3, 22, 3):
        c.rect(x, 6, 1, 4, rgba("#6e4628"))
    c.outline(OUTLINE)
    path = os.path.join(ROOT, "Boat.png")
    c.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [{"name": "boat", "rect": [0, 0, 24, 12]}]})


def make_tiles():
    ground = Canvas(16, 16)
    ground.rect(0, 0, 16, 16, rgba("#9a7448"))
    for i, (x, y) in enumerate([(2, 3), (9, 1), (12, 9), (5, 11), (1, 14), (13, 14), (7, 6)]):
        ground.rect(x, y, 2, 1, rgba("#7d5b38" if i % 2 else "#b08a5a"))
    ground.save(os.path.join(ROOT, "Tiles", "Ground.png"))

    grass = Canvas(16, 16)
    grass.rect(0, 0, 16, 16, rgba("#5fa044"))
    for i, (x, y) in enumerate([(1, 2), (6, 4), (11, 1), (3, 9), (9, 8), (13, 12), (5, 13), (14, 5)]):
        grass.rect(x, y, 1, 2, rgba("#4a8a36" if i % 2 else "#79bb55"))
    grass.save(os.path.join(ROOT, "Tiles", "Grass.png"))


def make_tree():
    c = Canvas(32, 48)
    c.rect(13, 28, 6, 20, rgba("#6b4428"))
    c.rect(14, 28, 2, 20, rgba("#7e5432"))
    c.ellipse(16, 16, 14, 13, rgba("#2f7a3a"))
    c.ellipse(11, 12, 7, 6, rgba("#3f9448"))
    c.ellipse(21, 20, 7, 6, rgba("#276a32"))
    c.ellipse(18, 9, 5, 4, rgba("#52a85a"))
    c.outline(OUTLINE)
    path = os.path.join(ROOT, "Tree.png")
    c.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [{"name": "tree", "rect": [0, 0, 32, 48]}]})


def make_teapot():
    c = Canvas(16, 12)
    body = rgba("#c8563e")
    c.ellipse(8, 7, 5, 4.5, body)
    c.rect(6, 1, 4, 2, body)
    c.rect(7, 0, 2, 1, rgba("#e8c060"))
    c.rect(13, 5, 2, 1, body)
    c.rect(14, 3, 1, 2, body)
    c.rect(1, 5, 2, 4, body)
    c.rect(2, 5, 1, 1, (0, 0, 0, 0))
    c.rect(5, 6, 6, 1, rgba("#e8c060"))
    c.outline(OUTLINE)
    path = os.path.join(ROOT, "Teapot.png")
    c.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [{"name": "teapot", "rect": [0, 0, 16, 12]}]})


def make_bed():
    c = Canvas(32, 20)
    wood, sheet, pillow = rgba("#7a4e2c"), rgba("#6a8ad0"), rgba("#f0ece0")
    c.rect(0, 4, 3, 16, wood)
    c.rect(29, 8, 3, 12, wood)
    c.rect(2, 10, 28, 6, sheet)
    c.rect(2, 14, 28, 2, rgba("#4a6ab0"))
    c.rect(3, 7, 8, 4, pillow)
    c.rect(2, 16, 28, 2, wood)
    c.outline(OUTLINE)
    path = os.path.join(ROOT, "Bed.png")
    c.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [{"name": "bed", "rect": [0, 0, 32, 20]}]})


if __name__ == "__main__":
    make_rez()
    make_boat()
    make_tiles()
    make_tree()
    make_teapot()
    make_bed()
    print("art written under", os.path.normpath(ROOT))
