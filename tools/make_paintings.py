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
    draw = [{"type": "Animator", "fields": {"controller": "Paintings/Part.controller.asset"}}]
    children = [part("sketch", "sketch", "sketch", scale=FRAME_SCALE * 0.9, order=500, extra=draw),
                part("background", "background", "background", scale=FRAME_SCALE, order=501, extra=draw)]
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
    return {"id": "root", "name": "FramedPainting", "layer": "FramedPainting", "scale": [1.6, 1.6, 1],
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("frame"), "upright": False}},
                           {"type": "FramedPainting", "fields": {}},
                           {"type": "SphereCollider", "fields": {"radius": 0.6}}],
            "children": [{"id": "canvas", "name": "Canvas", "position": [0, 0, -0.05], "scale": [0.8, 0.8, 1],
                          "components": [
                              {"type": "MeshFilter", "fields": {"mesh": {
                                  "name": "PictureQuad",
                                  "vertices": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [-0.5, 0.5, 0], [0.5, 0.5, 0]],
                                  "uv": [[0, 0], [1, 0], [0, 1], [1, 1]], "triangles": [0, 2, 1, 2, 3, 1]}}},
                              {"type": "MeshRenderer", "fields": {"sortingOrder": 1}}]}]}


def overlay():
    return {"id": "root", "name": "PaintingScreenshot",
            "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 100}},
                           {"type": "SpriteMultiply", "fields": {}},
                           {"type": "Animator", "fields": {"controller": "Paintings/Screenshot.controller.asset"}}]}


LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]

# The painting texts: title, description ("_desc") and each reference's description.
PAINTING_TEXTS = {
    "quendorKingPainting": ["The old king", "बूढ़ा राजा", "বৃদ্ধ রাজা", "Raja tua", "Yaşlı kral", "Der alte König",
                            "Den gamle kungen", "老国王"],
    "quendorKingPainting_desc": ["A portrait of the king who built the bridge.", "पुल बनाने वाले राजा का चित्र।",
                                 "সেতু বানানো রাজার প্রতিকৃতি।", "Potret raja yang membangun jembatan.",
                                 "Köprüyü yaptıran kralın portresi.", "Ein Bildnis des Königs, der die Brücke baute.",
                                 "Ett porträtt av kungen som byggde bron.", "建桥国王的肖像。"],
    "quendorKingReference": ["His face, as the old ones remember it.", "उसका चेहरा, जैसा बुज़ुर्गों को याद है।",
                             "তাঁর মুখ, যেমন বয়স্কদের মনে আছে।", "Wajahnya, seperti yang diingat para tetua.",
                             "Yaşlıların hatırladığı haliyle yüzü.", "Sein Gesicht, wie die Alten es erinnern.",
                             "Hans ansikte, som de gamla minns det.", "老人们记忆中他的面容。"],
    "quendorCrownReference": ["The crown, drawn from a coin.", "सिक्के से बनाया गया मुकुट।", "মুদ্রা দেখে আঁকা মুকুট।",
                              "Mahkota, digambar dari sebuah koin.", "Bir paradan çizilmiş taç.",
                              "Die Krone, von einer Münze abgezeichnet.", "Kronan, tecknad efter ett mynt.", "照着硬币画的王冠。"],
    "lakeSunsetPainting": ["Sunset over the lake", "झील पर सूर्यास्त", "হ্রদের উপর সূর্যাস্ত", "Senja di atas danau",
                           "Göl üzerinde gün batımı", "Sonnenuntergang am See", "Solnedgång över sjön", "湖上日落"],
    "lakeSunsetPainting_desc": ["The lake at dusk, the sun going down behind the reeds.",
                                "शाम को झील, सरकंडों के पीछे डूबता सूरज।", "সন্ধ্যার হ্রদ, নলখাগড়ার আড়ালে ডুবছে সূর্য।",
                                "Danau saat senja, matahari terbenam di balik alang-alang.",
                                "Akşam vakti göl, sazların ardında batan güneş.",
                                "Der See in der Dämmerung, die Sonne sinkt hinter dem Schilf.",
                                "Sjön i skymningen, solen går ner bakom vassen.", "黄昏的湖，太阳落在芦苇后面。"],
    "lakeWaterReference": ["Ripples on the still water.", "शांत पानी पर लहरें।", "স্থির জলে ঢেউ।",
                           "Riak di air yang tenang.", "Durgun sudaki dalgacıklar.", "Wellen auf dem stillen Wasser.",
                           "Krusningar på det stilla vattnet.", "平静水面上的涟漪。"],
    "lakeReedsReference": ["Reeds bending at the shore.", "किनारे पर झुके सरकंडे।", "তীরে নুয়ে পড়া নলখাগড়া।",
                           "Alang-alang yang merunduk di tepi.", "Kıyıda eğilen sazlar.", "Schilf, das sich am Ufer neigt.",
                           "Vass som böjer sig vid stranden.", "岸边弯腰的芦苇。"],
    "lakeSunReference": ["The sun, low and orange.", "नीचा और नारंगी सूरज।", "নিচু আর কমলা সূর্য।",
                         "Matahari, rendah dan jingga.", "Alçak ve turuncu güneş.", "Die Sonne, tief und orange.",
                         "Solen, låg och orange.", "低垂的橙色太阳。"],
    "lakeBoatReference": ["A small boat far out.", "दूर एक छोटी नाव।", "দূরে একটি ছোট নৌকা।", "Perahu kecil di kejauhan.",
                          "Uzakta küçük bir kayık.", "Ein kleines Boot weit draußen.", "En liten båt långt ute.",
                          "远处的一条小船。"],
}

# The conversation system's texts the painting feature names.
STORY_TEXTS = {
    "ReferencesFound": ["References found", "संदर्भ मिले", "খুঁজে পাওয়া সূত্র", "Referensi ditemukan",
                        "Bulunan kaynaklar", "Gefundene Vorlagen", "Hittade förlagor", "已找到的参考"],
    "PutUpPainting": ["Put up the painting in the hall", "चित्र को हॉल में टाँगें", "ছবিটি হলঘরে টাঙাও",
                      "Pasang lukisan di aula", "Resmi salona as", "Das Bild in der Halle aufhängen",
                      "Häng upp målningen i hallen", "把画挂在大厅里"],
    "CollectReferenceAlert": ["Find all the references first.", "पहले सभी संदर्भ खोजें।", "আগে সব সূত্র খুঁজে নাও।",
                              "Temukan semua referensi dulu.", "Önce tüm kaynakları bul.",
                              "Finde zuerst alle Vorlagen.", "Hitta alla förlagor först.", "先找齐所有参考。"],
    "action_add": ["Hang", "टाँगें", "টাঙাও", "Pasang", "As", "Aufhängen", "Häng upp", "挂上"],
    "EaselNeedsPaintingAlert": ["Find an idea for a painting first.", "पहले किसी चित्र का विचार खोजें।",
                                "আগে একটা ছবির ভাবনা খুঁজে নাও।", "Temukan dulu ide untuk sebuah lukisan.",
                                "Önce bir resim fikri bul.", "Finde zuerst eine Idee für ein Bild.",
                                "Hitta först en idé till en målning.", "先找到一幅画的灵感。"],
    # The title of the wall's inventory window, named by its category.
    "FinishedPainting": ["Finished paintings", "पूरी हुई चित्रकारियाँ", "শেষ হওয়া ছবি", "Lukisan jadi",
                         "Bitmiş resimler", "Fertige Bilder", "Färdiga målningar", "完成的画"],
}


def texts_of(table):
    return {"languages": LANGS, "fields": {k: dict(zip(LANGS, v)) for k, v in table.items()}}


def controller(name, states):
    """An animator controller whose first state does nothing; the others run once."""
    layer_states = [{"name": "Idle", "clip": {"name": name + "Idle", "frameRate": 1, "loop": False, "frames": []}}]
    for state, curves, length in states:
        layer_states.append({"name": state, "clip": {"name": name + state, "frameRate": 30, "loop": False,
                                                     "length": length, "frames": [], "curves": curves}})
    return {"type": "AnimatorController", "name": name, "parameters": [],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": layer_states}]}


def ui_rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                  "pivot": [0.5, 0.5], "anchoredPosition": list(position),
                                                  "sizeDelta": list(size)}}


def ui_node(object_id, name, components, children=(), active=True):
    node = {"id": object_id, "name": name, "layer": "UI", "components": components, "children": list(children)}
    if not active:
        node["active"] = False
    return node


def ui_text(text, size, colour="#4A3424"):
    return {"type": "UIText", "fields": {"text": text, "fontSize": size, "color": colour, "alignment": 1,
                                         "verticalAlignment": 1, "wordWrap": True}}


def reveal_cover(object_id):
    return ui_node(object_id, "Transition", [ui_rect((0, 0), (1, 1)), {"type": "UIImage", "fields": {"color": "#C8B89A"}},
                                            {"type": "Animator", "fields": {"controller": "UI/Painting/Reveal.controller.asset"}}],
                   active=False)


def diary():
    slots, images, texts = [], [], []
    for i in range(4):
        x = -420 + i * 280
        slots.append(ui_node("slot%d" % i, "Slot%d" % (i + 1), [ui_rect((0.5, 0.5), (0.5, 0.5), (x, -150), (220, 220))], [
            ui_node("slotImage%d" % i, "Image", [ui_rect((0, 0.3), (1, 1)), {"type": "UIImage", "fields": {"preserveAspect": True}}],
                    active=False),
            ui_node("slotUnknown%d" % i, "Unknown", [ui_rect((0, 0.3), (1, 1)), ui_text("?", 96, "#8A7456")], active=False),
            reveal_cover("slotCover%d" % i),
            ui_node("slotText%d" % i, "Text", [ui_rect((0, 0), (1, 0.3)), ui_text("", 16, "#6B4E36")]),
        ]))
        images.append({"ref": "slotImage%d" % i})
        texts.append({"ref": "slotText%d" % i})

    def button(object_id, name, label, position):
        return ui_node(object_id, name, [ui_rect((0.5, 0), (0.5, 0), position, (180, 50)),
                                         {"type": "UIImage", "fields": {"color": "#B0705A"}},
                                         {"type": "SelectableButton"}],
                       [ui_node(object_id + "Label", "Label", [ui_rect((0, 0), (1, 1)), ui_text(label, 22, "#FFFFFF")])])

    return ui_node("root", "Diary", [
        ui_rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 720}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "DiaryUI", "fields": {"DiaryAnimator": {"ref": "book"}, "TitleImage": {"ref": "titleImage"},
                                       "Title": {"ref": "title"}, "Desc": {"ref": "desc"}, "Images": images,
                                       "Texts": texts, "ActionButton": {"ref": "action"}}}], [
        ui_node("shade", "Shade", [ui_rect((0, 0), (1, 1)), {"type": "UIImage", "fields": {"color": "#00000080"}}]),
        ui_node("book", "Book", [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1200, 680)),
                                 {"type": "UIImage", "fields": {"color": "#F4ECD8"}},
                                 {"type": "Animator", "fields": {"controller": "UI/Painting/Diary.controller.asset"}}], [
            ui_node("title", "Title", [ui_rect((0.5, 1), (0.5, 1), (0, -50), (1000, 60)), ui_text("", 34)]),
            ui_node("titleFrame", "TitleFrame", [ui_rect((0.5, 0.5), (0.5, 0.5), (-300, 120), (240, 240))], [
                ui_node("titleImage", "TitleImage", [ui_rect((0, 0), (1, 1)), {"type": "UIImage", "fields": {"preserveAspect": True}}],
                        active=False),
                reveal_cover("titleCover")]),
            ui_node("desc", "Desc", [ui_rect((0.5, 0.5), (0.5, 0.5), (180, 120), (600, 200)), ui_text("", 22, "#6B4E36")]),
        ] + slots + [button("action", "Action", "Paint", (-110, 40)), button("escape", "Escape", "Close", (110, 40))]),
    ])


def reference_pickup():
    return {"id": "root", "name": "ReferenceItem", "tag": "PaintingReference", "layer": 9,
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("yellow"), "sortingOrder": 40}},
                           {"type": "SphereCollider", "fields": {"radius": 0.6, "center": [0, 0.5, 0]}},
                           {"type": "PaintingReference", "fields": {}}],
            "children": [{"id": "particles", "name": "Particle System", "position": [0, 0.6, 0], "scale": [0.3, 0.3, 1],
                          "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("mask"),
                                                                                 "sortingOrder": 41}}]}]}


def pickup(object_id, painting, reference, position):
    node = reference_pickup()
    node["id"] = object_id
    node["name"] = "Idea" if not reference else "Reference"
    node["position"] = list(position)
    node["components"][2]["fields"] = {"PaintingKey": painting, "ReferenceKey": reference}
    node["children"][0]["id"] = object_id + "Particles"
    return node


def world_objects():
    """What the village holds of the painting: the lake painting's idea and its
    references, and the easel the conversations draw on."""
    objects = [pickup("lakeIdea", "lakeSunsetPainting", "", (-12, 0, 3)),
               pickup("lakeWater", "lakeSunsetPainting", "lakeWaterReference", (5, 0, -8)),
               pickup("lakeReeds", "lakeSunsetPainting", "lakeReedsReference", (-9, 0, -3)),
               pickup("lakeSun", "lakeSunsetPainting", "lakeSunReference", (10, 0, 2)),
               pickup("lakeBoat", "lakeSunsetPainting", "lakeBoatReference", (-3, 0, 8))]
    parts = [part("easelBackground", "background", "background", (0, 0, 0.02), 3, 20),
             part("easelTree", "sketch-tree", "sketch", (-0.6, 0.3, 0.01), 0.8, 21, active=False),
             part("easelSun", "sketch-sun", "sketch", (0.7, 0.8, 0.01), 0.6, 22, active=False),
             part("easelTreeColour", "colour-tree", "green", (-0.6, 0.3, 0.01), 0.8, 21, active=False),
             part("easelSunColour", "colour-sun-alt", "yellow", (0.7, 0.8, 0.01), 0.6, 22, active=False)]
    for node in parts:
        node["components"][0]["fields"]["maskInteraction"] = 0
    # Using the easel starts its conversation, held with the easel itself. The easels stand apart from the
    # workshops: the player's probe keeps only three hits, so a crowd there hides the nearest pickup.
    talk = {"target": {"ref": "easelFrame"}, "message": "StartConversation", "arg": "Easel"}
    objects.append({"id": "easelFrame", "name": "EaselFrame", "layer": 9, "position": [-13, 0, -2], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
        {"type": "DynamicObject", "fields": {"OnPlayerInteracted": [talk]}}], "children": [
        {"id": "easelMask", "name": "Mask", "position": [0, 0, 0], "scale": [3, 3, 1],
         "components": [{"type": "SpriteMask", "fields": {"sprite": sprite("mask")}}]},
        {"id": "easel", "name": "Easel", "tag": "CurrentPainting",
         "components": [{"type": "PaintingManager", "fields": {"ScreenshotTemplate": "Paintings/Screenshot.template"}}],
         "children": parts}]})
    objects.append(grid_easel("lakeSunsetPainting", (-15.5, 0, -1.5)))
    return objects


def grid_easel(painting, position):
    """A second easel whose use opens the painting's grid window, once the painting's idea is found."""
    grid = {"target": {"ref": "gridEasel"}, "message": "OpenPainting", "arg": painting}
    return {"id": "gridEasel", "name": "GridEasel", "layer": 9, "position": list(position), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": sprite("frame"), "sortingOrder": -2 * round(position[2])}},
        {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
        {"type": "DynamicObject", "fields": {"Conditions": 'InInventory("%s")' % painting,
                                             "FalseAlertMessage": "EaselNeedsPaintingAlert",
                                             "OnPlayerInteracted": [grid]}}]}


def hall_objects():
    """The hall's wall: the area paintings may hang over, its boundary line and the usable wall."""
    return [{"id": "hallWallArea", "name": "HallWallArea", "layer": "WallArea", "position": [100, 0, 3],
             "components": [{"type": "BoxCollider", "fields": {"size": [10, 0.2, 5]}},
                            {"type": "LineRenderer", "fields": {
                                "positions": [[95, 0.05, 0.5], [105, 0.05, 0.5], [105, 0.05, 5.5], [95, 0.05, 5.5]],
                                "loop": True, "widthMultiplier": 0, "startWidth": 0.08, "endWidth": 0.08,
                                "startColor": "#F4ECD8", "endColor": "#F4ECD8", "useWorldSpace": True}}],
             "children": [{"id": "hallWall", "name": "PaintingWall", "layer": 9, "position": [-3, 0, 2.5],
                           "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite("frame"), "sortingOrder": -10}},
                                          {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
                                          {"type": "AudioPlay", "fields": {"ID": "install", "Clips": ["Audio/Sfx/Click.wav"]}},
                                          {"type": "PaintingWall", "fields": {}}]}]}]


# The grid windows: painting -> (background sprite, pieces: reference key, sprite,
# correct cells, invalid cells). Cells are "row,column" on the 8 x 6 grid.
GRID_WINDOWS = {
    "lakeSunsetPainting": ("LakeSunsetWindow", "background", [
        ("lakeWaterReference", "blue", ["1,3", "1,4"], ["5,0", "5,7"]),
        ("lakeReedsReference", "green", ["2,1"], ["5,3", "5,4"]),
        ("lakeSunReference", "yellow", ["4,5"], ["0,0", "0,7"]),
        ("lakeBoatReference", "purple", ["1,6"], ["5,1"]),
    ]),
    "quendorKingPainting": ("QuendorKingWindow", "background", [
        ("quendorKingReference", "red", ["3,3", "3,4"], ["0,0"]),
        ("quendorCrownReference", "yellow", ["4,3", "4,4"], ["0,7"]),
    ]),
}


def grid_window(key, background, pieces):
    """The painting's grid window: the list and the paper on a canvas, the
    board (grid, mask, picture, pieces) as a world object the window stands
    before the camera. The paper's rectangle covers the board's 8 x 6 units
    as a 1280 x 720 screen shows them at 10 units under a 45-degree view."""
    unit = 720 / (2 * 10 * 0.41421356)
    board_x = 2.5

    def world(object_id, name, sprite_name, position=(0, 0, 0), scale=(1, 1), order=0, active=True, children=(),
              extra=()):
        node = {"id": object_id, "name": name, "position": list(position), "scale": [scale[0], scale[1], 1],
                "components": ([{"type": "SpriteRenderer", "fields": {"sprite": sprite(sprite_name), "sortingOrder": order}}]
                               if sprite_name else []) + list(extra),
                "children": list(children)}
        if not active:
            node["active"] = False
        return node

    piece_nodes = []
    for reference, colour, correct, invalid in pieces:
        piece_nodes.append(world(reference, reference, "sketch", (0, 0, -0.02), (1, 1), 620, active=False,
                                 extra=[{"type": "PaintingItem", "fields": {"CorrectPlacements": correct,
                                                                            "InvalidPlacements": invalid}}],
                                 children=[world(reference + "Colour", "colour", colour, active=False, order=621)]))
    painting = world("painting", key, None, children=[
        world("gridBackground", "background", "sketch", (0, 0, 0.01), (8, 6), 600,
              children=[world("gridBackgroundColour", "colour", background, active=False, order=601)])])
    board = {"id": "board", "name": "Board", "position": [board_x, 0, 0], "children": [
        world("grid", "Grid", "mask", (0, 0, -0.01), (8, 6), 610),
        {"id": "gridMask", "name": "Mask", "scale": [8, 6, 1],
         "components": [{"type": "SpriteMask", "fields": {"sprite": sprite("mask")}}]},
        world("screenshot", "Screenshot", None, (0, 0, -0.05), (1, 1), 640, active=False,
              extra=[{"type": "SpriteRenderer", "fields": {"sortingOrder": 640}},
                     {"type": "Animator", "fields": {"controller": "Paintings/Screenshot.controller.asset"}}]),
        world("cellHighlight", "CellHighlight", "mask", (0, 0, -0.03), (1, 1), 630, active=False),
        {"id": "paintingContainer", "name": "PaintingContainer",
         "children": [painting, world("paper", "Paper", "canvas", (0, 0, 0.02), (8.6, 6.6), 590)] + piece_nodes},
    ]}
    canvas = ui_node("gridCanvas", "Canvas", [
        ui_rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 710}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}], [
        ui_node("box", "Box", [ui_rect((0, 0), (0, 1), (160, 0), (300, 0)), {"type": "UIImage", "fields": {"color": "#F4ECD8"}}], [
            ui_node("gridTitle", "Title", [ui_rect((0, 1), (1, 1), (0, -40), (0, 60)), ui_text("", 26)]),
            ui_node("references", "References", [ui_rect((0, 0), (1, 1), (0, -40), (-20, -120)),
                                                 {"type": "VerticalLayoutGroup", "fields": {"spacing": 12}}]),
        ]),
        ui_node("paperRect", "PaperRect", [ui_rect((0.5, 0.5), (0.5, 0.5), (board_x * unit, 0),
                                                   (8 * unit + 50, 6 * unit + 60))]),
        ui_node("actionBar", "ActionBar", [ui_rect((0.5, 0), (0.5, 0), (0, 40), (400, 50))]),
        ui_node("fadeToBlack", "FadeToBlack", [ui_rect((0, 0), (1, 1)), {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
            ui_node("fadeEscape", "Escape", [ui_rect((0.5, 0), (0.5, 0), (0, 50), (200, 50)),
                                              {"type": "UIImage", "fields": {"color": "#B0705A"}},
                                              {"type": "SelectableButton"}],
                    [ui_node("fadeEscapeLabel", "Label", [ui_rect((0, 0), (1, 1)), ui_text("Done", 22, "#FFFFFF")])]),
        ], active=False),
    ])
    return {"id": "root", "name": "PaintingGrid",
            "components": [
                {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/CardChime.wav", "Audio/Sfx/Click.wav"]}},
                {"type": "PaintingUI", "fields": {
                    "PaintingKey": key, "Title": {"ref": "gridTitle"}, "TextTable": "Paintings/PaintingsText.asset",
                    "ActionBar": {"ref": "actionBar"}, "ReferencesContainer": {"ref": "references"},
                    "PaperContainer": {"ref": "paperRect"}, "PaintingContainer": {"ref": "paintingContainer"},
                    "Grid": {"ref": "grid"}, "CellHighlight": {"ref": "cellHighlight"},
                    "ValidCellColor": [0.3, 0.8, 0.3, 0.6], "InvalidCellColor": [0.8, 0.2, 0.2, 0.6]}}],
            "children": [canvas, {"id": "stage", "name": "Stage", "children": [
                world("backdrop", "Backdrop", "backdrop", (0, 0, 0.1), (40, 40), 580), board]}]}


def list_widget():
    return ui_node("root", "PaintingReference", [
        ui_rect((0, 1), (1, 1), (0, 0), (0, 100)), {"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "UIImage", "fields": {"color": "#E8DCC0"}}, {"type": "InventoryUIItem", "fields": {}}], [
        ui_node("widgetImage", "Image", [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)),
                                         {"type": "UIImage", "fields": {"preserveAspect": True}}])])


EASEL_LINES = [
    ("Draw(\"sketch-tree\")", ["A tree first, on the left.", "पहले बाईं ओर एक पेड़।", "প্রথমে বাঁ দিকে একটা গাছ।",
                                 "Pohon dulu, di sebelah kiri.", "Önce solda bir ağaç.", "Zuerst ein Baum, links.",
                                 "Först ett träd, till vänster.", "先在左边画一棵树。"]),
    ("Erase(sketch-tree); Draw(sketch-sun)", ["No, a sun up high instead.", "नहीं, उसकी जगह ऊपर सूरज।",
                                              "না, তার বদলে ওপরে সূর্য।", "Bukan, matahari di atas saja.",
                                              "Hayır, onun yerine yukarıda bir güneş.", "Nein, lieber oben eine Sonne.",
                                              "Nej, en sol högt upp i stället.", "不，换成高处的太阳。"]),
    ("Draw(sketch-tree); RedrawAll(colour, -alt)", ["Both, and now the colours.", "दोनों, और अब रंग।",
                                                     "দুটোই, আর এবার রং।", "Keduanya, dan sekarang warnanya.",
                                                     "İkisi de, şimdi de renkler.", "Beides, und jetzt die Farben.",
                                                     "Båda, och nu färgerna.", "两个都要，现在上色。"]),
]


def easel_conversation():
    entries = [{"id": 0, "speaker": 30, "listener": 1, "fields": {"Title": "START"}, "links": [1], "root": True}]
    for i, (sequence, texts) in enumerate(EASEL_LINES, start=1):
        fields = {"Dialogue Text": texts[0]}
        for language, text in zip(LANGS[1:], texts[1:]):
            fields["Dialogue Text " + language] = text
        fields["Sequence"] = sequence
        entries.append({"id": i, "speaker": 30, "listener": 1, "fields": fields,
                        "links": [i + 1] if i < len(EASEL_LINES) else []})
    return {"id": 70, "title": "Easel", "actor": 1, "conversant": 30, "fields": {}, "entries": entries}


def replace_or_insert(items, item):
    for i, existing in enumerate(items):
        if existing["id"] == item["id"]:
            items[i] = item
            return
    items.append(item)


def update_database():
    """Replaces or inserts the painting's texts, the easel and its conversation in the
    conversation database, keeping its layout."""
    path = os.path.join(CONTENT, "Dialogue", "Database.json")
    with open(path) as f:
        database = json.load(f)
    fields = database["textTable"]["fields"]
    for key, values in STORY_TEXTS.items():
        fields[key] = dict(zip(LANGS, values))
    replace_or_insert(database["actors"], {
        "id": 30, "name": "Easel", "localizedNames": dict(zip(LANGS[1:], ["चित्रफलक", "ইজেল", "Kuda-kuda", "Şövale",
                                                                          "Staffelei", "Staffli", "画架"])),
        "fields": {}})
    replace_or_insert(database["conversations"], easel_conversation())
    with open(path, "w") as f:
        f.write(json.dumps(database, indent=2, ensure_ascii=False) + "\n")
    print("wrote", os.path.normpath(path))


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
    write_json("Paintings/ReferenceItemBase.template", reference_pickup())
    write_json("UI/Diary.template", diary())
    write_json("Paintings/PaintingReference.template", list_widget())
    for key, (window, background, pieces) in GRID_WINDOWS.items():
        write_json("Paintings/%s.template" % window, grid_window(key, background, pieces))
    write_json("Paintings/PaintingsText.asset", texts_of(PAINTING_TEXTS))
    cover = [{"path": "", "property": "localScale.y", "curve": [[0, 1], [1.6, 0]]}]
    write_json("UI/Painting/Reveal.controller.asset", controller("Reveal", [("UIImageReveal", cover, 1.6)]))
    book = [{"path": "", "property": "localScale.x", "curve": [[0, 0.85], [0.3, 1]]}]
    write_json("UI/Painting/Diary.controller.asset", controller("Diary", [("Open", book, 0.3)]))
    fade = [{"path": "", "property": "color.a", "curve": [[0, 0], [0.5, 1]]}]
    write_json("Paintings/Part.controller.asset", controller("Part", [("Draw", fade, 0.5)]))
    leave = [{"path": "", "property": "color.a", "curve": [[0, 1], [0.4, 1], [1.5, 0]]},
             {"path": "", "property": "active", "curve": [[0, 1], [1.5, 1], [1.55, 0]]}]
    write_json("Paintings/Screenshot.controller.asset", controller("Screenshot", [("ColourReveal", leave, 1.55)]))
    update_database()
