#!/usr/bin/env python3
"""Writes the village's usable world objects and story rooms: their art, the
templates loaded by address (the coracle, the mended bridge, the quest log
and its items, the world map window), Savi and her conversation in the
dialogue database (replaced or inserted by id), the place names, and the
scene objects that tools/make_scenes.py puts into Scenes/World,
Scenes/DreamRoom and Scenes/QuendorRoom.

Run from anywhere: python3 tools/make_worldobj.py (then make_scenes.py).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]
PICKABLE, TRIGGER = 9, 14
CLEAR = (0, 0, 0, 0)
SHEET = "Sprites/WorldObjects.png"
SAVI_ID, SAVI_CONVERSATION = 40, 120


def depth_order(z):
    return -2 * round(z)


def write_json(relative, data, indent=None):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False, separators=None if indent else (",", ":"))
        f.write("\n")
    print("wrote", os.path.normpath(path))


# --- Art ----------------------------------------------------------------------

def dock():
    c = Canvas(32, 12)
    for x in range(0, 32, 4):
        c.rect(x, 2, 3, 8, rgba("#9a6a3c"))
    c.rect(0, 4, 32, 1, rgba("#6e4628"))
    c.rect(2, 9, 2, 3, rgba("#5a3a22"))
    c.rect(28, 9, 2, 3, rgba("#5a3a22"))
    c.outline(OUTLINE)
    return c


def gate_art(open_):
    c = Canvas(24, 20)
    post = rgba("#6e4628")
    c.rect(0, 2, 3, 18, post)
    c.rect(21, 2, 3, 18, post)
    if open_:
        for y in (5, 13):
            c.rect(3, y, 4, 2, rgba("#b08a5a"))
        c.rect(5, 4, 2, 13, rgba("#b08a5a"))
    else:
        for y in (5, 13):
            c.rect(3, y, 18, 2, rgba("#b08a5a"))
        for x in range(5, 21, 4):
            c.rect(x, 4, 2, 13, rgba("#c8a070"))
    c.outline(OUTLINE)
    return c


def ladder_art(broken):
    c = Canvas(12, 40)
    wood = rgba("#a07040")
    c.rect(1, 0, 2, 40, wood)
    c.rect(9, 0 if not broken else 14, 2, 40 if not broken else 26, wood)
    for y in range(3, 40, 6):
        if broken and 12 <= y <= 24:
            c.rect(3, y + 1, 3, 1, wood)
            continue
        c.rect(3, y, 6, 2, rgba("#c89a60"))
    c.outline(OUTLINE)
    return c


def toolbox():
    c = Canvas(14, 10)
    c.rect(0, 3, 14, 7, rgba("#c0392b"))
    c.rect(4, 0, 6, 2, rgba("#7a7068"))
    c.rect(4, 0, 1, 3, rgba("#7a7068"))
    c.rect(9, 0, 1, 3, rgba("#7a7068"))
    c.rect(0, 5, 14, 1, rgba("#8e2a20"))
    c.outline(OUTLINE)
    return c


def stall():
    c = Canvas(32, 30)
    for x in range(0, 32, 8):
        c.rect(x, 0, 4, 8, rgba("#d94f3d"))
        c.rect(x + 4, 0, 4, 8, rgba("#f4ecd8"))
    c.rect(2, 8, 2, 22, rgba("#6e4628"))
    c.rect(28, 8, 2, 22, rgba("#6e4628"))
    c.rect(0, 20, 32, 10, rgba("#9a6a3c"))
    for x, colour in ((5, "#e24a3a"), (11, "#f2c14e"), (17, "#6cbf4a"), (23, "#e24a3a")):
        c.ellipse(x + 2, 19, 2.5, 2, rgba(colour))
    c.outline(OUTLINE)
    return c


def wheel():
    c = Canvas(22, 16)
    c.rect(1, 8, 20, 8, rgba("#7a5a3a"))
    c.ellipse(11, 7, 8, 3, rgba("#b8673e"))
    c.ellipse(11, 5, 3, 3.2, rgba("#d08050"))
    c.rect(10, 1, 2, 3, rgba("#e0a070"))
    c.outline(OUTLINE)
    return c


def bridge_art(mended):
    c = Canvas(48, 14)
    rail = rgba("#6e4628")
    for x in range(0, 48, 4):
        if not mended and 18 <= x <= 28:
            continue
        c.rect(x, 5, 3, 7, rgba("#b08a5a"))
    c.rect(0, 2, 48 if mended else 18, 1, rail)
    if not mended:
        c.rect(31, 2, 17, 1, rail)
    for x in (0, 46) if mended else (0, 16, 31, 46):
        c.rect(x, 0, 2, 12, rail)
    c.outline(OUTLINE)
    return c


def goat(step):
    c = Canvas(16, 12)
    c.ellipse(7, 6, 6, 3.5, rgba("#f0ece0"))
    c.ellipse(13, 4, 2.5, 2, rgba("#f0ece0"))
    c.rect(13, 1, 1, 2, rgba("#8a7a6a"))
    for x in ((3, 9) if step == 0 else (4, 10)):
        c.rect(x, 9, 1, 3, rgba("#8a7a6a"))
    c.put(14, 4, OUTLINE)
    c.outline(OUTLINE)
    return c


def savi(frame):
    """Savi, the keeper of the Quendor room, 16 x 24, in a long blue robe."""
    c = Canvas(16, 24)
    robe, skin, hair = rgba("#4a5ab0"), rgba("#c68a5e"), rgba("#e8e4dc")
    c.rect(4, 10, 8, 13, robe)
    c.rect(3, 19, 10, 4, robe)
    c.rect(4, 12, 8, 1, rgba("#f2d38a"))
    up = frame == 1
    c.rect(2, 6 if up else 11, 2, 5, robe)
    c.rect(12, 11, 2, 5, robe)
    c.ellipse(8, 6, 4, 4.2, skin)
    c.rect(4, 1, 8, 3, hair)
    c.rect(3, 3, 2, 6, hair)
    c.rect(11, 3, 2, 6, hair)
    if frame == 2:
        c.rect(6, 7, 1, 1, OUTLINE)
        c.rect(9, 7, 1, 1, OUTLINE)
    else:
        c.put(6, 6, OUTLINE)
        c.put(9, 6, OUTLINE)
    c.rect(7, 8, 2, 1, rgba("#b55a4a"))
    c.outline(OUTLINE)
    return c


def pieces():
    return [("dock", dock()), ("gate_closed", gate_art(False)), ("gate_open", gate_art(True)),
            ("ladder_broken", ladder_art(True)), ("ladder_fixed", ladder_art(False)), ("toolbox", toolbox()),
            ("stall", stall()), ("wheel", wheel()), ("bridge_broken", bridge_art(False)),
            ("bridge_mended", bridge_art(True)), ("goat_0", goat(0)), ("goat_1", goat(1)),
            ("savi_0", savi(0)), ("savi_1", savi(1)), ("savi_2", savi(2))]


def sheet():
    items = pieces()
    width = sum(c.width + 1 for _, c in items)
    height = max(c.height for _, c in items)
    out = Canvas(width, height)
    sprites, x = [], 0
    for name, c in items:
        out.paste(c, x, 0)
        sprites.append({"name": name, "rect": [x, 0, c.width, c.height]})
        x += c.width + 1
    path = os.path.join(CONTENT, SHEET)
    out.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})


def sprite(name):
    return "%s[%s]" % (SHEET, name)


def water_tile():
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, rgba("#3f7fb8"))
    for x, y in [(2, 3), (9, 6), (5, 11), (12, 13), (13, 2)]:
        c.rect(x, y, 3, 1, rgba("#6aa6d8"))
    c.save(os.path.join(CONTENT, "Sprites", "Tiles", "Water.png"))


def well_closeup():
    """The well seen from its rim: stones round dark water and the moon in it."""
    c = Canvas(192, 108)
    c.rect(0, 0, 192, 108, rgba("#5a5a54"))
    for y in range(0, 108, 12):
        for x in range((y // 12) % 2 * 12, 192, 24):
            c.rect(x, y, 22, 10, rgba("#8a8a84"))
    c.ellipse(96, 54, 70, 40, rgba("#1a2440"))
    c.ellipse(96, 54, 60, 33, rgba("#22325a"))
    c.ellipse(118, 42, 9, 9, rgba("#f4ecd8"))
    c.ellipse(121, 40, 8, 8, rgba("#22325a"))
    c.save(os.path.join(CONTENT, "Sprites", "WellCloseup.png"))


# The village map: the ground of make_scenes.village_tile at 8 pixels a metre,
# north at the top, with the pond, the house and the places of the quests.
MAP_SCALE = 8
PLACES = {"Market": (2.5, 1.5), "Farm": (13, 2.5), "Well": (-5, 3), "Dock": (-11, -8.5), "Hall": (8, 8)}
POND = (-15, -12.5, -7, -9)  # x0, z0, x1, z1


def village_map():
    import make_scenes
    w, h = 40 * MAP_SCALE, 30 * MAP_SCALE
    c = Canvas(w, h)
    for z in range(30):
        for x in range(40):
            colour = rgba("#c8a878") if make_scenes.village_tile(x, z) else rgba("#8cc06c")
            c.rect(x * MAP_SCALE, (29 - z) * MAP_SCALE, MAP_SCALE, MAP_SCALE, colour)
    x0, z0, x1, z1 = POND
    c.rect(int((x0 + 20) * MAP_SCALE), int((16 - z1) * MAP_SCALE), int((x1 - x0) * MAP_SCALE),
           int((z1 - z0) * MAP_SCALE), rgba("#5a9ad0"))
    for (px, pz), colour in ((PLACES["Hall"], "#b4473a"), (PLACES["Market"], "#d94f3d"), (PLACES["Farm"], "#6cbf4a")):
        c.rect(int((px + 20) * MAP_SCALE) - 8, int((16 - pz) * MAP_SCALE) - 10, 16, 12, rgba(colour))
    c.ellipse((PLACES["Well"][0] + 20) * MAP_SCALE, (16 - PLACES["Well"][1]) * MAP_SCALE, 6, 6, rgba("#9a9a94"))
    for x in range(0, w, 2):
        c.put(x, 0, OUTLINE)
        c.put(x, h - 1, OUTLINE)
    c.save(os.path.join(CONTENT, "Sprites", "UI", "VillageMap.png"))


def clouds():
    """Clouds over the map's edges; the middle third is clear, so that grown to
    three times their size they have drifted off the map."""
    w, h = 320, 240
    c = Canvas(w, h)
    import random
    rng = random.Random(5)
    for _ in range(260):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if w / 3 - 10 < x < 2 * w / 3 + 10 and h / 3 - 10 < y < 2 * h / 3 + 10:
            continue
        c.ellipse(x, y, rng.uniform(14, 30), rng.uniform(10, 20), rgba("#f4f4f8", 235))
    c.save(os.path.join(CONTENT, "Sprites", "UI", "MapClouds.png"))


def dot():
    c = Canvas(16, 16)
    c.ellipse(8, 8, 7, 7, rgba("#ffffff"))
    c.outline(OUTLINE)
    c.save(os.path.join(CONTENT, "Sprites", "UI", "MapDot.png"))


def star():
    c = Canvas(16, 16)
    for r in range(8):
        c.rect(8 - r // 3, r, 2 * (r // 3) + 1, 1, rgba("#f2c14e"))
    c.rect(0, 6, 16, 3, rgba("#f2c14e"))
    c.outline(OUTLINE)
    c.save(os.path.join(CONTENT, "Sprites", "UI", "Star.png"))


# --- UI templates ---------------------------------------------------------------

CREAM, INK, GOLD, CLAY = "#f4ecd8", "#2a1e2e", "#f2d38a", "#b8673e"


def ui(object_id, name, components, children=None, active=True):
    node = {"id": object_id, "name": name, "layer": "UI", "components": components}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def label(text, size, colour, alignment=1):
    return {"type": "UIText", "fields": {"text": text, "fontSize": size, "color": colour, "alignment": alignment,
                                         "verticalAlignment": 1}}


def image(colour, sprite_=None):
    fields = {"color": colour}
    if sprite_:
        fields["sprite"] = sprite_
    return {"type": "UIImage", "fields": fields}


def root_canvas(object_id, name, component, children, order):
    return ui(object_id, name, [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}},
        component], children)


def button(object_id, name, anchor, position, size, text, colour):
    return ui(object_id, name, [rect(anchor, anchor, position, size), image(colour),
                                {"type": "SelectableButton", "fields": {"colors": {"selectedColor": "#d9a62f"}}}], [
        ui(object_id + "Label", "Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), label(text, 18, CREAM),
                                          {"type": "UILocalizer"}])])


MAP_FACTOR = 1.0 / MAP_SCALE - 1  # a metre is MAP_SCALE map units
MAP_OFFSET = [0, 1.0 * MAP_SCALE]  # the village's middle, (0, 1), is the map's middle


def quest_window():
    fields = {"Map": {"ref": "map"}, "ItemsContainer": {"ref": "items"}, "Clouds": {"ref": "clouds"},
              "MapData": "UI/QuestMapTargets.asset", "MapOffset": MAP_OFFSET, "MapFactor": MAP_FACTOR}
    window = ui("window", "Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 600)), image(CREAM)], [
        ui("heading", "Heading", [rect((0, 1), (0, 1), (200, -36), (360, 40)), label("QuestLog", 28, INK, 0),
                                  {"type": "UILocalizer"}]),
        ui("scroll", "Scroll", [rect((0, 0), (0, 1), (230, -10), (420, -140)), image("#ebe0c6"), {"type": "RectMask"},
                                {"type": "ScrollRect", "fields": {"content": {"ref": "items"}, "horizontal": False,
                                                                  "vertical": True}}], [
            ui("items", "Items", [rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)),
                                  {"type": "VerticalLayoutGroup", "fields": {
                                      "spacing": 6, "padding": [6, 6, 6, 6], "childControlWidth": True,
                                      "childControlHeight": True, "childForceExpandWidth": True,
                                      "childForceExpandHeight": False}},
                                  {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}]),
        ]),
        ui("mapFrame", "MapFrame", [rect((1, 0.5), (1, 0.5), (-270, 10), (340, 260)), image(INK), {"type": "RectMask"}], [
            ui("map", "Map", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (320, 240)),
                              image("#ffffff", "Sprites/UI/VillageMap.png")], [
                ui("star", "Star", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (18, 18)),
                                    image("#ffffff", "Sprites/UI/Star.png")], active=False),
                ui("player", "Player", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (20, 20)),
                                        image("#ffffff", "PackedTextures/Indicators.png[npc_map_icons-rez]")]),
                ui("clouds", "Clouds", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (320, 240)),
                                        image("#ffffff", "Sprites/UI/MapClouds.png")], active=False),
            ]),
        ]),
        button("escape", "Escape", (1, 0), (-80, 40), (130, 44), "Close", "#6b5a4e"),
        button("action", "Action", (1, 0), (-230, 40), (150, 44), "Diary", CLAY),
    ])
    return root_canvas("root", "QuestUI", {"type": "QuestUI", "fields": fields}, [window], 520)


def quest_item():
    return ui("root", "QuestUIItemTitle", [rect((0, 1), (1, 1), (0, 0), (0, 60), (0.5, 1)),
                                           {"type": "VerticalLayoutGroup", "fields": {
                                               "spacing": 2, "padding": [0, 0, 0, 0], "childControlWidth": True,
                                               "childControlHeight": True, "childForceExpandWidth": True,
                                               "childForceExpandHeight": False}},
                                           {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], [
        ui("bar", "TitleBar", [rect((0, 1), (1, 1), (0, 0), (0, 30)),
                               {"type": "LayoutElement", "fields": {"preferredHeight": 30, "minHeight": 30}},
                               image("#2a1e2ee0")], [
            ui("owner", "Owner", [rect((0, 0.5), (0, 0.5), (16, 0), (24, 24)),
                                  {"type": "UIImage", "fields": {"preserveAspect": True}}]),
            ui("title", "Title", [rect((0, 0), (1, 1), (12, 0), (-40, 0)), label("", 17, GOLD, 0)]),
        ]),
        ui("objectives", "Objectives", [rect((0, 1), (1, 1), (0, 0), (0, 24)),
                                        {"type": "VerticalLayoutGroup", "fields": {
                                            "spacing": 1, "padding": [8, 4, 0, 2], "childControlWidth": True,
                                            "childControlHeight": True, "childForceExpandWidth": True,
                                            "childForceExpandHeight": False}},
                                        {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], [
            ui("objective", "Objective", [rect((0, 1), (1, 1), (0, 0), (0, 24)),
                                          {"type": "LayoutElement", "fields": {"preferredHeight": 24, "minHeight": 24}},
                                          image("#2a1e2e99"),
                                          {"type": "SelectableButton", "fields": {"colors": {
                                              "normalColor": "#ffffff", "selectedColor": "#d9a62f"}}}], [
                ui("active", "Active", [rect((0, 0.5), (0, 0.5), (10, 0), (10, 10)), image(GOLD)]),
                ui("normal", "Normal", [rect((0, 0.5), (0, 0.5), (10, 0), (6, 6)), image("#9a8f80")], active=False),
                ui("line", "Text", [rect((0, 0), (1, 1), (14, 0), (-34, 0)), label("", 15, CREAM, 0)]),
            ]),
        ]),
    ])


MAP_UNIT = 0.7  # world metres per map unit of the world map window
MAP_WINDOW_SCALE = 6


def map_place(name, point, colour, size=5):
    x, z = point
    ring = ui("ring" + name, "Outline", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (size + 2, size + 2)),
                                         {"type": "UIImage", "fields": {"sprite": "Sprites/UI/MapDot.png",
                                                                         "raycastTarget": False}},
                                         {"type": "UISpriteShaderProperties", "fields": {"OutlineColour1": "#fff4d0"}}])
    return ui("place" + name, name, [rect((0.5, 0.5), (0.5, 0.5), (x / MAP_UNIT, z / MAP_UNIT), (size, size)),
                                     image(colour, "Sprites/UI/Star.png" if name == "QuestMarker" else "Sprites/UI/MapDot.png"),
                                     {"type": "SelectableButton", "fields": {"transition": 0}}], [ring])


def map_window():
    content_size = (40 / MAP_UNIT, 30 / MAP_UNIT)
    places = [map_place(name, point, "#d94f3d") for name, point in PLACES.items()]
    places.append(map_place("RezLocation", (0, 0), "#3a6fb0", 4))
    # The markers' pattern waits in a corner: hidden, it still answers the pointer.
    places.append(map_place("QuestMarker", (-18, -13), "#ffffff", 4))
    content = ui("content", "Content", [rect((0.5, 0.5), (0.5, 0.5), (0, -1 / MAP_UNIT), content_size),
                                        image("#ffffff", "Sprites/UI/VillageMap.png")], places)
    content["scale"] = [MAP_WINDOW_SCALE, MAP_WINDOW_SCALE, 1]
    fields = {"MapContainer": {"ref": "view"}, "LabelPopup": {"ref": "popup"},
              "DefaultLocations": ["Well", "Hall", "RezLocation"], "RezLocationOffset": [0, 1 / MAP_UNIT]}
    view = ui("view", "MapView", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360 * 2, 270 * 2)), image(INK),
                                  {"type": "RectMask"},
                                  {"type": "ScrollRect", "fields": {"content": {"ref": "content"}, "horizontal": True,
                                                                    "vertical": True, "movementType": 2}}],
              [content])
    popup = ui("popup", "LabelPopup", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (200, 40)), image("#2a1e2ee6")], [
        ui("popupText", "Text", [rect((0, 0), (1, 1), (0, 0), (0, 0)), label("", 18, GOLD)])], active=False)
    title = ui("mapTitle", "Title", [rect((0.5, 1), (0.5, 1), (0, -40), (400, 44)), label("Map", 30, CREAM),
                                     {"type": "UILocalizer"}])
    back = ui("mapBack", "Back", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#1a141ccc")])
    return root_canvas("root", "MapUI", {"type": "MapUI", "fields": fields},
                       [back, title, view, popup, button("escape", "Escape", (1, 0), (-90, 44), (140, 44), "Close",
                                                        "#6b5a4e")], 530)


def quest_targets():
    write_json("UI/QuestMapTargets.asset", {"type": "MapTargets", "Locations": [
        {"Name": name, "Point": [x, 0, z]} for name, (x, z) in PLACES.items()]}, indent=2)


# --- World templates -------------------------------------------------------------

def coracle():
    write_json("World/coracle boat.template", {
        "name": "coracle boat", "tag": "World/Coracle",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Boat.png[boat]", "sortingOrder": 20,
                                                             "material": "Materials/SpriteEffects.asset"}},
                       {"type": "SpriteShaderProperties"}]}, indent=2)


def mended_bridge():
    write_json("World/MendedBridge.template", {
        "name": "MendedBridge",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("bridge_mended"), "sortingOrder": 10}}]},
        indent=2)


# --- Scene objects ------------------------------------------------------------------

def prop(object_id, name, sprite_, position, order=None):
    return {"id": object_id, "name": name, "position": list(position),
            "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": sprite_, "sortingOrder": depth_order(position[2]) if order is None else order,
                "material": "Materials/SpriteEffects.asset"}},
                {"type": "SpriteShaderProperties"}]}


def usable(object_id, name, sprite_, position, component, radius=0.8):
    node = prop(object_id, name, sprite_, position)
    node["layer"] = PICKABLE
    node["components"] += [{"type": "SphereCollider", "fields": {"radius": radius, "center": [0, 0.5, 0]}}, component]
    return node


def call(target, message, arg=None):
    result = {"target": {"ref": target}, "message": message}
    if arg is not None:
        result["arg"] = arg
    return result


def pond():
    """The pond by Muthu's place: water the boat crosses, cut off from the land
    by its shore, with Muthu's dock on the north and a second on the east."""
    x0, z0, x1, z1 = POND
    width, depth = int(x1 - x0), int(z1 - z0) + 1
    water = {"id": "pond", "name": "Pond", "position": [x0, 0.02, z0],
             "components": [{"type": "Terrain", "fields": {
                 "columns": width + 1, "rows": depth + 1, "cellSize": [1, 1], "heights": [0.0] * ((width + 1) * (depth + 1)),
                 "texture": "Sprites/Tiles/Water.png", "textures": ["Sprites/Tiles/Water.png"],
                 "tiles": [0] * (width * depth)}}]}
    cx, cz = (x0 + x1) / 2, (z0 + z1 + 1) / 2
    shore = []
    for i, (position, size) in enumerate([((cx, 0.5, z1 + 1.3), (x1 - x0 + 3, 1, 0.6)),
                                          ((cx, 0.5, z0 - 0.3), (x1 - x0 + 3, 1, 0.6)),
                                          ((x0 - 0.3, 0.5, cz), (0.6, 1, z1 - z0 + 3)),
                                          ((x1 + 0.3, 0.5, cz), (0.6, 1, z1 - z0 + 3))]):
        shore.append({"id": "shore%d" % i, "name": "Shore", "position": list(position),
                      "components": [{"type": "NavMeshObstacle", "fields": {"size": list(size)}}]})

    def boating_dock(object_id, name, position, land, water_, spawn, tag=None):
        node = usable(object_id, name, sprite("dock"), position, {"type": "BoatingDock", "fields": {
            "OnLandPosition": land, "InWaterPosition": water_, "BoatSpawnPoint": spawn}}, radius=1.6)
        if tag:
            node["tag"] = tag
        return node

    docks = [boating_dock("muthuDock", "MuthuDock", (-11, 0, z1 + 1.6), [0, 0, 0.9], [0, 0, -2.2], [1.4, 0.05, -1.2],
                          "World/MuthuDock"),
             boating_dock("farDock", "FarDock", (x1 + 0.6, 0, -10.7), [1.0, 0, 0], [-2.2, 0, 0], [-1.4, 0.05, 0.8])]
    return [water] + shore + docks


def gate():
    """The gate to the farm track: it opens once Baldev has been met."""
    obstacle = {"id": "gateObstacle", "name": "GateObstacle", "position": [16, 0.5, -3],
                "components": [{"type": "NavMeshObstacle", "fields": {"size": [1.6, 1, 0.4]}}]}
    node = usable("gate", "Gate", sprite("gate_closed"), (16, 0, -3.2), {"type": "GateItem", "fields": {
        "Conditions": 'Variable["Baldev/Met"] == true', "Obstacle": {"ref": "gateObstacle"}, "Type": 2,
        "ReplacementSprite": sprite("gate_open"), "ReplacementSpriteOrder": depth_order(-3.2)}})
    return [obstacle, node]


def ladder():
    """The broken ladder up the bank west of the well, and the toolbox that mends it."""
    node = usable("ladder", "Ladder", sprite("ladder_broken"), (-12, 0, 8), {"type": "LadderItem", "fields": {
        "Conditions": 'Variable["Ladder/Fixed"] == true', "BottomPosition": [0, 0, -1.2],
        "TopPosition": [0, 0, 3.4], "FixedSprite": sprite("ladder_fixed"), "AnimationTime": 2,
        "AnimationState": "Repair"}})
    node["components"] += [{"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.5}},
                           {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/Click.wav"]}}]
    node["children"] = [
        {"id": "ladderObstacle", "name": "Obstacle", "position": [0, 0.5, 1.2],
         "components": [{"type": "NavMeshObstacle", "fields": {"size": [1.2, 1, 1.6]}}]},
        {"id": "ladderDust", "name": "Dust", "position": [0, 0.3, 0],
         "components": [{"type": "ParticleSystem", "fields": {
             "emissionRate": 10, "loop": False, "playOnAwake": False, "duration": 0.6, "startLifetime": 0.8,
             "startSpeed": 0.8, "startSize": 0.25, "startColor": "#e8dcc0c0", "direction": [0, 1, 0],
             "spreadAngle": 60, "maxParticles": 12}},
                        {"type": "ParticleSystemRenderer", "fields": {"sprite": "Sprites/Puff.png[puff]"}}]}]
    toolbox = usable("toolbox", "Toolbox", sprite("toolbox"), (-10.4, 0, 6.4), {"type": "DynamicObject", "fields": {
        "Conditions": 'Variable["Ladder/Fixed"] ~= true',
        "OnPlayerInteracted": [call("toolbox", "RunScript", 'Variable["Ladder/Fixed"] = true'),
                               call("ladder", "DoAction")]}}, radius=0.6)
    return [node, toolbox]


def usable_objects():
    """The well's close-up, the general store's stall and the potter's wheel."""
    well = usable("well", "Well", "Sprites/Well.png[well]", (-5, 0, 3), {"type": "DynamicObject", "fields": {
        "OnPlayerInteracted": [call("well", "ShowDetail", "Sprites/WellCloseup.png")]}}, radius=0.9)
    stall = usable("stall", "Stall", sprite("stall"), (4.5, 0, 3.2), {"type": "DynamicObject", "fields": {
        "OnPlayerInteracted": [call("stall", "OpenShop", "GeneralStore")]}}, radius=1.0)
    wheel = usable("wheel", "PotteryWheel", sprite("wheel"), (-1.5, 0, 7.5), {"type": "DynamicObject", "fields": {
        "Conditions": 'Variable["Baldev/Met"] == true', "FalseAlertMessage": "WheelNotYetAlert",
        "OnPlayerInteracted": [call("wheel", "OpenPotteryShop")]}}, radius=0.8)
    sign = usable("sign", "Signpost", "Sprites/Sign.png[sign]", (3, 0, -3), {"type": "MapSignpost"}, radius=0.6)
    return [well, stall, wheel, sign]


def bridge():
    """The footbridge over the ditch east of the lane, broken until the first night has passed."""
    return [{"id": "bridge", "name": "Bridge", "position": [9.5, 0.01, -6],
             "components": [{"type": "ConditionalLoader", "fields": {
                 "TemplateAddress": "World/MendedBridge.template", "UnloadObjName": "BrokenBridge",
                 "Id": "mend", "Condition": 'Variable["DayNumber"] >= 1'}}],
             "children": [{"id": "brokenBridge", "name": "BrokenBridge", "components": [
                 {"type": "SpriteRenderer", "fields": {"sprite": sprite("bridge_broken"), "sortingOrder": 10}}]}]}]


def walker():
    """A goat that walks to and fro along the path south of the square."""
    return [{"id": "goatPath", "name": "GoatPath", "position": [-4, 0.01, -10], "rotation": [90, 0, 0],
             "components": [{"type": "BezierSpline", "fields": {"points": [[0, 0, 0], [2, -1, 0], [5, 1, 0],
                                                                          [8, 0, 0]]}}],
             "children": [{"id": "goat", "name": "Goat", "rotation": [-90, 0, 0], "components": [
                 {"type": "SpriteRenderer", "fields": {"sprite": sprite("goat_0"), "sortingOrder": 22}},
                 {"type": "Animator", "fields": {"controller": "World/Goat.controller.asset"}},
                 {"type": "FollowPath", "fields": {"Speed": 1.2, "IdleTime": 1.5, "IdleAnimationState": "Graze",
                                                   "PathAnimationState": "Walk"}}]}]}]


def goat_controller():
    write_json("World/Goat.controller.asset", {
        "type": "AnimatorController", "name": "Goat",
        "layers": [{"name": "Base Layer", "defaultState": "Graze", "states": [
            {"name": "Graze", "clip": {"name": "GoatGraze", "frameRate": 1, "frames": [sprite("goat_0")]}},
            {"name": "Walk", "clip": {"name": "GoatWalk", "frameRate": 4, "loop": True,
                                      "frames": [sprite("goat_0"), sprite("goat_1")]}}]}]}, indent=2)


def room_triggers():
    """The way into the dream room (the old shed's door) and the Quendor room (the hall's back door)."""
    def trigger(object_id, name, position, loader):
        return {"id": object_id, "name": name, "layer": TRIGGER, "position": list(position),
                "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.4, 2, 1.0]}},
                               {"type": "TriggerSceneLoader", "fields": loader}]}
    return [prop("shedDoor", "DreamDoor", "Sprites/Door.png[door]", (-16, 0, 12.4)),
            trigger("toDream", "ToDreamRoom", (-16, 1, 12), {
                "ScenePath": "Scenes/DreamRoom", "UnloadScenePath": "Scenes/World",
                "PlayerPosition": [200, 0, 1], "OverrideDuration": 0.8, "Id": "DreamRoom"}),
            prop("quendorDoor", "QuendorDoor", "Sprites/Door.png[door]", (18, 0, 12.4)),
            trigger("toQuendor", "ToQuendorRoom", (18, 1, 12), {
                "ScenePath": "Scenes/QuendorRoom", "UnloadScenePath": "Scenes/World",
                "PlayerPosition": [300, 0, 1], "OverrideDuration": 0.8, "Id": "QuendorRoom"})]


def world_objects():
    """Everything this module adds to Scenes/World."""
    return pond() + gate() + ladder() + usable_objects() + bridge() + walker() + room_triggers()


def room(origin, floor_texture, camera, back, extra, name):
    ox = origin
    return [
        {"id": "floor", "name": "Terrain", "layer": 12, "position": [ox - 6, 0, -4],
         "components": [
             {"type": "Terrain", "fields": {"columns": 13, "rows": 11, "cellSize": [1, 1], "heights": [0.0] * 143,
                                            "texture": floor_texture, "textures": [floor_texture],
                                            "tiles": [0] * 120}},
             {"type": "TerrainCollider", "fields": {"columns": 13, "rows": 11, "cellSize": [1, 1],
                                                    "heights": [0.0] * 143, "walkable": True}}]},
        {"id": "outside", "name": "Outside", "position": [ox - 20, -0.05, -16], "components": [{"type": "Terrain", "fields": {
            "columns": 41, "rows": 23, "cellSize": [1, 1], "heights": [0.0] * (41 * 23),
            "texture": "Sprites/Tiles/Shadow.png", "textures": ["Sprites/Tiles/Shadow.png"], "tiles": [0] * 880}}]},
        {"id": "backWall", "name": "BackWall", "position": [ox, 0, 6],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": back, "sortingOrder": -12}}]},
        {"id": "door", "name": "Door", "position": [ox + 3.5, 0, 5.9],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Door.png[door]", "sortingOrder": -11}}]},
        {"id": "exit", "name": "ToWorld", "layer": TRIGGER, "position": [ox + 3.5, 1, 5.4],
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 2, 1.0]}},
                        {"type": "TriggerSceneLoader", "fields": {
                            "ScenePath": "Scenes/World", "UnloadScenePath": "Scenes/" + name,
                            "PlayerPosition": camera["exitTo"], "PlayerState": "Movement", "Id": "World"}}]},
    ] + extra


def dream_room():
    """A dream: Rez sits in an empty room of soft light, gets up, and walks out."""
    extra = [{"id": "dreamStart", "name": "DreamStart", "components": [
                 {"type": "DreamStateBehaviour", "fields": {"CamMinBoundary": [198.5, 0, -9],
                                                            "CamMaxBoundary": [201.5, 0, -6]}},
                 {"type": "DreamRoomBehaviour"}]},
             {"id": "dreamLight", "name": "DreamLight", "position": [200, 3, 1],
              "components": [{"type": "Light", "fields": {"type": 1, "color": "#C8B0FF", "intensity": 0.7,
                                                           "range": 10}}]}]
    return {"objects": room(200, "Sprites/Tiles/NightGrass.png", {"exitTo": [-16, 0, 10.8]},
                            "Sprites/BackWall.png[backwall]", extra, "DreamRoom")}


def quendor_room():
    """The Quendor room, where Savi keeps the old king's things."""
    extra = [{"id": "quendorStart", "name": "QuendorStart", "components": [{"type": "QuendorRoomBehaviour"}]},
             {"id": "quendorLimits", "name": "CameraLimits", "components": [{"type": "CameraLimitChange", "fields": {
                 "CamMinBoundary": [298.5, 0, -9], "CamMaxBoundary": [301.5, 0, -6]}}]},
             {"id": "throne", "name": "Throne", "position": [298, 0, 4.5],
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("stall"), "sortingOrder": -9,
                                                                   "color": "#b0a0e0"}}]}]
    return {"objects": room(300, "Sprites/Tiles/Wood.png", {"exitTo": [18, 0, 10.8]},
                            "Sprites/BackWall.png[backwall]", extra, "QuendorRoom")}


# --- Savi and the texts -------------------------------------------------------------

def texts(field, values):
    result = {field: values[0]}
    for code, value in zip(LANGS[1:], values[1:]):
        result["%s %s" % (field, code)] = value
    return result


T = {
    "greet": ["You bring the king's likeness. Few remember his face.",
              "तुम राजा की छवि लाए हो। बहुत कम लोगों को उसका चेहरा याद है।",
              "তুমি রাজার প্রতিকৃতি এনেছ। খুব কম লোকই তাঁর মুখ মনে রাখে।",
              "Kau membawa rupa sang raja. Sedikit yang ingat wajahnya.",
              "Kralın suretini getirdin. Yüzünü hatırlayan az kişi kaldı.",
              "Du bringst das Bild des Königs. Wenige erinnern sich an sein Gesicht.",
              "Du har med dig kungens porträtt. Få minns hans ansikte.",
              "你带来了国王的画像。记得他样貌的人已经不多了。"],
    "ask": ["Will you tell me about him?", "क्या तुम मुझे उनके बारे में बताओगी?", "তুমি কি আমাকে তাঁর কথা বলবে?",
            "Maukah kau bercerita tentang dia?", "Bana ondan bahseder misin?", "Erzählst du mir von ihm?",
            "Berättar du om honom?", "你能跟我讲讲他吗？"],
    "leave": ["I should go.", "मुझे जाना चाहिए।", "আমার যাওয়া উচিত।", "Aku harus pergi.", "Gitmeliyim.",
              "Ich sollte gehen.", "Jag borde gå.", "我该走了。"],
    "tell": ["He painted every evening by the pond. Paint him as he was.",
             "वे हर शाम तालाब के पास चित्र बनाते थे। उन्हें वैसा ही बनाना जैसे वे थे।",
             "তিনি প্রতি সন্ধ্যায় পুকুরের ধারে ছবি আঁকতেন। তাঁকে যেমন ছিলেন তেমন আঁকো।",
             "Ia melukis setiap sore di tepi kolam. Lukislah dia apa adanya.",
             "Her akşam göletin kıyısında resim yapardı. Onu olduğu gibi çiz.",
             "Er malte jeden Abend am Teich. Mal ihn, wie er war.",
             "Han målade varje kväll vid dammen. Måla honom som han var.",
             "他每个傍晚都在池塘边作画。照他本来的样子画他吧。"],
    "bye": ["Come back when the light is low.", "जब रोशनी धीमी हो तब लौट आना।", "আলো কমে এলে ফিরে এসো।",
            "Kembalilah saat cahaya meredup.", "Işık azaldığında geri gel.", "Komm wieder, wenn das Licht tief steht.",
            "Kom tillbaka när ljuset är lågt.", "等光线暗下来时再来吧。"],
}

PLACE_NAMES = {
    "Market": ["Market", "बाज़ार", "বাজার", "Pasar", "Pazar", "Markt", "Marknad", "集市"],
    "Farm": ["Farm", "खेत", "খামার", "Ladang", "Çiftlik", "Hof", "Gård", "农场"],
    "Well": ["Well", "कुआँ", "কুয়ো", "Sumur", "Kuyu", "Brunnen", "Brunn", "水井"],
    "Dock": ["Dock", "घाट", "ঘাট", "Dermaga", "İskele", "Steg", "Brygga", "码头"],
    "Hall": ["Hall", "हॉल", "হলঘর", "Balai", "Salon", "Halle", "Sal", "大厅"],
    "RezLocation": ["You are here", "तुम यहाँ हो", "তুমি এখানে", "Kau di sini", "Buradasın", "Du bist hier",
                    "Du är här", "你在这里"],
    "QuestMarker": ["Task", "काम", "কাজ", "Tugas", "Görev", "Aufgabe", "Uppgift", "任务"],
    "Map": ["Map", "नक्शा", "মানচিত্র", "Peta", "Harita", "Karte", "Karta", "地图"],
    "QuestLog": ["Quests", "काम", "কাজগুলো", "Tugas", "Görevler", "Aufgaben", "Uppdrag", "任务"],
    "Diary": ["Diary", "डायरी", "ডায়েরি", "Buku harian", "Günlük", "Tagebuch", "Dagbok", "日记"],
    "WheelNotYetAlert": ["The potter's wheel is covered for now.", "कुम्हार का चाक अभी ढका हुआ है।",
                         "কুমোরের চাকা এখন ঢাকা আছে।", "Roda tembikar masih ditutup.", "Çömlekçi çarkı şimdilik örtülü.",
                         "Die Töpferscheibe ist noch abgedeckt.", "Drejskivan är övertäckt än så länge.",
                         "陶轮暂时还盖着。"],
    "GateisClosedAlert": ["The gate is shut. Perhaps Baldev has the key.", "फाटक बंद है। शायद चाबी बलदेव के पास है।",
                          "ফটক বন্ধ। চাবি হয়তো বলদেবের কাছে।", "Gerbangnya tertutup. Mungkin Baldev punya kuncinya.",
                          "Kapı kapalı. Anahtar belki Baldev'dedir.", "Das Tor ist zu. Vielleicht hat Baldev den Schlüssel.",
                          "Grinden är stängd. Baldev kanske har nyckeln.", "大门关着。也许钥匙在巴尔德夫那里。"],
    "ladder_broken": ["The ladder is broken. There must be tools somewhere.", "सीढ़ी टूटी है। कहीं औज़ार होंगे।",
                      "মই ভাঙা। কোথাও যন্ত্রপাতি থাকবে।", "Tangganya rusak. Pasti ada perkakas di suatu tempat.",
                      "Merdiven kırık. Bir yerlerde alet olmalı.", "Die Leiter ist kaputt. Irgendwo muss Werkzeug sein.",
                      "Stegen är trasig. Det måste finnas verktyg någonstans.", "梯子坏了。附近一定有工具。"],
}


def line(entry_id, speaker, listener, words, links=(), menu=None, **extra):
    fields = texts("Dialogue Text", words) if words else {"Dialogue Text": ""}
    if menu:
        fields.update(texts("Menu Text", menu))
    result = {"id": entry_id, "speaker": speaker, "listener": listener, "fields": fields, "links": list(links)}
    result.update(extra)
    return result


def savi_conversation():
    return {"id": SAVI_CONVERSATION, "title": "Savi", "actor": 1, "conversant": SAVI_ID, "fields": {}, "entries": [
        {"id": 0, "speaker": SAVI_ID, "listener": 1, "fields": {"Title": "START"}, "links": [1], "root": True},
        line(1, SAVI_ID, 1, T["greet"], [2, 3]),
        line(2, 1, SAVI_ID, None, [4], menu=T["ask"]),
        line(3, 1, SAVI_ID, None, [5], menu=T["leave"]),
        line(4, SAVI_ID, 1, T["tell"], []),
        line(5, SAVI_ID, 1, T["bye"], []),
    ]}


def savi_art():
    out = Canvas(16 * 3, 24)
    for i in range(3):
        out.paste(savi(i), 16 * i, 0)
    path = os.path.join(CONTENT, "Villagers", "Savi.png")
    out.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0],
                       "sprites": [{"name": "savi_%d" % i, "rect": [16 * i, 0, 16, 24]} for i in range(3)]})


def savi_villager():
    frame = lambda i: "Villagers/Savi.png[savi_%d]" % i  # noqa: E731
    write_json("Villagers/Savi.controller.asset", {
        "type": "AnimatorController", "name": "Savi",
        "parameters": [{"name": "idle2", "type": "bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Default", "states": [
            {"name": "Default", "clip": {"name": "SaviIdle", "frameRate": 1, "loop": False, "frames": [frame(0), frame(0)]},
             "behaviours": ["IdleChange"],
             "transitions": [{"to": "Idle2", "hasExitTime": True, "exitTime": 1,
                              "conditions": [{"parameter": "idle2", "mode": "if"}]},
                             {"to": "Default", "hasExitTime": True, "exitTime": 1,
                              "conditions": [{"parameter": "idle2", "mode": "ifNot"}]}]},
            {"name": "Idle2", "clip": {"name": "SaviIdle2", "frameRate": 2, "loop": False,
                                       "frames": [frame(2), frame(0), frame(2)]},
             "transitions": [{"to": "Default", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Wave", "clip": {"name": "SaviWave", "frameRate": 2, "loop": True, "frames": [frame(1), frame(0)]}},
            {"name": "Rest", "clip": {"name": "SaviRest", "frameRate": 1, "loop": True, "frames": [frame(2)]}}]}]},
        indent=2)
    npc = {"PoseAnimator": {"ref": "root"}, "PlayerPositionLocal": [1.2, 0, -0.4], "DefaultTagsPosition": [0, 1.75, 0],
           "StartingPose": "Default", "HighlightPose": "Wave", "StatesObject": "Villagers/Savi.asset"}
    write_json("Villagers/Savi.template", {
        "id": "root", "name": "Savi",
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": frame(0)}},
            {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
            {"type": "ConversationActor", "fields": {"Actor": "Savi"}},
            {"type": "Animator", "fields": {"controller": "Villagers/Savi.controller.asset"}},
            {"type": "SpriteShaderProperties"},
            {"type": "DialogueEffect"},
            {"type": "NpcBehaviour", "fields": npc}],
        "children": [{"id": "line", "name": "DialogueLine", "position": [0, 1.5, 0],
                      "components": [{"type": "BezierSpline", "fields": {"points": [[0, 0, 0], [0.2, 0.4, 0],
                                                                                   [0.4, 0.7, 0], [0.5, 1.0, 0]]}},
                                     {"type": "BezierLineRenderer"}]}]})
    write_json("Villagers/Savi.asset", {"type": "CharacterStatesObject", "Name": "Savi",
                                        "TemplateAddress": "Villagers/Savi.template", "States": [
        {"Name": "Quendor", "Scene": "QuendorRoom", "WorldPosition": [301.5, 0, 3], "LocalTagsPosition": [0, 1.75, 0],
         "Conversation": "Savi", "BackgroundMusicVolume": 0.3, "FreePlayerPosition": True}]}, indent=2)


def upsert(items, item, key="id"):
    for i, existing in enumerate(items):
        if existing[key] == item[key]:
            items[i] = item
            return
    items.append(item)


def database():
    path = os.path.join(CONTENT, "Dialogue", "Database.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    upsert(data["actors"], {"id": SAVI_ID, "name": "Savi", "localizedNames": {
        "hi": "सवि", "bn": "সবি", "id": "Savi", "tr": "Savi", "de": "Savi", "sv": "Savi", "zh-Hans": "萨维"},
        "fields": {"State": "", "StateDayNumber": 0, "StateTimeOfDay": 0.0}})
    upsert(data["conversations"], savi_conversation())
    data["variables"].setdefault("Ladder/Fixed", False)
    for key, values in PLACE_NAMES.items():
        data["textTable"]["fields"][key] = dict(zip(LANGS, values))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def ui_texts():
    """The windows' own words, in the UI text table (keys added, never reordered)."""
    path = os.path.join(CONTENT, "UI", "UITexts.asset")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for key in ("QuestLog", "Map", "Diary"):
        data["fields"][key] = dict(zip(LANGS, PLACE_NAMES[key]))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def npc_list():
    """Savi joins the villager manager's list in the base scene."""
    path = os.path.join(CONTENT, "Scenes", "WorldBase.scene")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if '"Villagers/Savi.asset"' not in text:
        marker = text.index('"Villagers/Muthu.asset"')
        text = text[:marker + len('"Villagers/Muthu.asset"')] + ', "Villagers/Savi.asset"' + text[marker + len('"Villagers/Muthu.asset"'):]
        json.loads(text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.normpath(path))


def scene_list():
    path = os.path.join(CONTENT, "ProjectSettings.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for scene in ("Scenes/QuendorRoom", "Scenes/DreamRoom"):
        if '"%s"' % scene in text:
            continue
        marker = text.index('"Scenes/Ending"')
        text = text[:marker + len('"Scenes/Ending"')] + ',\n    "%s"' % scene + text[marker + len('"Scenes/Ending"'):]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    sheet()
    water_tile()
    well_closeup()
    village_map()
    clouds()
    star()
    dot()
    write_json("UI/QuestUI.template", quest_window())
    write_json("UI/QuestUIItemTitle.template", quest_item())
    write_json("UI/MapUI.template", map_window())
    quest_targets()
    coracle()
    mended_bridge()
    goat_controller()
    savi_art()
    savi_villager()
    database()
    ui_texts()
    npc_list()
    scene_list()
