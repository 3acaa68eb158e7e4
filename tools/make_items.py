#!/usr/bin/env python3
"""Writes the content of the item screens and pickups:

- Content/PackedTextures/Items.png (one atlas): a 16 x 16 picture for every
  "SpriteAddress" of Content/Inventory/Catalog.json ("PackedTextures/Items.png[<key>]");
- Content/Audio/Sfx/PickupThrow*.wav, PickupCollect*.wav and coin.wav: the
  pickup's six indexed clips and the one named "coin";
- the templates: BaseCollectibleItem.template (the pickup),
  BaseInventoryItem.template (the item widget), UI/InventoryUI.template (the
  inventory window), UI/InventoryNotificationItem.template (a notice over
  the player's head) and UI/QuestItem.template (a quest on the HUD).

Run from anywhere: python3 tools/make_items.py.
"""
import json
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402
from make_sounds import RATE, write_wav  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent / "Content"
ATLAS = "PackedTextures/Items.png"
SIZE = 16

# Per key: a shape and its colours. Shapes: round (fruit, coins, pots), seed,
# bar (wood, tools), block (furniture), card (paintings, maps).
LOOKS = {
    "svaran": ("coin", "#f2c14e", "#b8862b"),
    "map": ("card", "#e8d7a9", "#7a9e5a"),
    "cookPot": ("pot", "#6b5a4e", "#3a302a"),
    "coracleBoat": ("bowl", "#a0703c", "#6b4a28"),
    "wateringCan": ("can", "#5a8fb0", "#2f5a78"),
    "tomatoSeed": ("seed", "#c9a66b", "#7a5a32"),
    "tomato": ("fruit", "#d9432f", "#3f8f3a"),
    "fireWood": ("bar", "#8a5a32", "#5a3a20"),
    "clay": ("lump", "#b8673e", "#86462a"),
    "masalaChai": ("cup", "#f2e6c9", "#9c5a2e"),
    "tomatoSoup": ("bowl", "#f2e6c9", "#c9432f"),
    "clayCup": ("cup", "#b8673e", "#86462a"),
    "clayPot": ("pot", "#b8673e", "#86462a"),
    "woodenSpoon": ("spoon", "#c98a4e", "#8a5a32"),
    "woodenTable": ("table", "#a0703c", "#6b4a28"),
    "woodenChair": ("chair", "#a0703c", "#6b4a28"),
    "herbPlanter": ("planter", "#86462a", "#3f8f3a"),
    "quendorKingPainting": ("card", "#f2e6c9", "#5a4a8f"),
    "quendorKingReference": ("card", "#e8d7a9", "#8f4a5a"),
    "quendorCrownReference": ("card", "#e8d7a9", "#d9a62f"),
    "finishedPainting": ("card", "#f2e6c9", "#c9432f"),
}


def picture(shape, main, dark):
    c = Canvas(SIZE, SIZE)
    m, d = rgba(main), rgba(dark)
    if shape == "coin":
        c.ellipse(8, 8, 6.5, 6.5, d)
        c.ellipse(8, 8, 5.2, 5.2, m)
        c.rect(7, 5, 2, 6, d)
    elif shape == "fruit":
        c.ellipse(8, 9.5, 6, 5.5, m)
        c.ellipse(6, 7.5, 1.5, 1.2, rgba("#f28c7a"))
        c.rect(6, 3, 4, 2, d)
        c.rect(7, 2, 2, 2, d)
    elif shape == "seed":
        for cx, cy in ((5, 6), (10, 5), (7, 10), (11, 11)):
            c.ellipse(cx, cy, 2, 1.4, m)
            c.put(int(cx), int(cy), d)
    elif shape == "bar":
        for y in (4, 8):
            c.rect(2, y, 12, 3, m)
            c.ellipse(13.5, y + 1.5, 1.5, 1.5, d)
    elif shape == "lump":
        c.ellipse(8, 10, 6, 4.5, m)
        c.ellipse(6, 8, 2, 1.5, d)
    elif shape == "cup":
        c.rect(4, 6, 7, 7, m)
        c.ellipse(7.5, 6, 3.5, 1.2, d)
        c.ellipse(12, 9, 1.8, 1.8, m)
    elif shape == "bowl":
        c.ellipse(8, 9, 6.5, 4.5, m)
        c.ellipse(8, 7, 5.5, 1.5, d)
    elif shape == "pot":
        c.ellipse(8, 9.5, 5.5, 5, m)
        c.rect(5, 3, 6, 2, d)
        c.ellipse(8, 5, 3, 1, d)
    elif shape == "can":
        c.rect(4, 6, 7, 8, m)
        c.rect(11, 7, 4, 2, d)
        c.rect(5, 4, 5, 2, d)
    elif shape == "spoon":
        c.ellipse(5, 5, 3, 3.5, m)
        for i in range(8):
            c.rect(6 + i, 7 + i, 2, 2, d)
    elif shape == "table":
        c.rect(1, 5, 14, 3, m)
        c.rect(2, 8, 2, 6, d)
        c.rect(12, 8, 2, 6, d)
    elif shape == "chair":
        c.rect(4, 1, 2, 13, d)
        c.rect(4, 8, 9, 2, m)
        c.rect(11, 10, 2, 4, d)
    elif shape == "planter":
        c.rect(3, 9, 10, 5, m)
        for x in (5, 8, 11):
            c.ellipse(x, 6, 1.8, 3, d)
    elif shape == "card":
        c.rect(2, 2, 12, 12, d)
        c.rect(3, 3, 10, 10, m)
        c.ellipse(8, 8, 3, 3, d)
    c.outline(OUTLINE)
    return c


def item_keys():
    catalog = json.loads((ROOT / "Inventory" / "Catalog.json").read_text())
    keys = []
    for entry in [catalog["currency"]] + catalog["items"]:
        address = entry.get("static", {}).get("SpriteAddress", "")
        if address.startswith(ATLAS + "["):
            keys.append(address[len(ATLAS) + 1:-1])
    return keys


def make_atlas():
    keys = item_keys()
    columns = 8
    rows = (len(keys) + columns - 1) // columns
    sheet = Canvas(columns * SIZE, rows * SIZE)
    sprites = []
    for index, key in enumerate(keys):
        shape, main, dark = LOOKS.get(key, ("lump", "#9a9a9a", "#5a5a5a"))
        x, y = (index % columns) * SIZE, (index // columns) * SIZE
        sheet.paste(picture(shape, main, dark), x, y)
        sprites.append({"name": key, "rect": [x, y, SIZE, SIZE]})
    path = str(ROOT / ATLAS)
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.5], "sprites": sprites})
    print("wrote", os.path.normpath(path), len(sprites), "pictures")


def chirp(start, end, seconds, volume):
    count = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        out.append(volume * math.sin(phase) * (1 - t) * min(1.0, i / 40))
    return out


def make_sounds():
    sfx = ROOT / "Audio" / "Sfx"
    for n, (start, end) in enumerate(((300, 520), (330, 560), (280, 480), (360, 600)), 1):
        write_wav(sfx / f"PickupThrow{n}.wav", chirp(start, end, 0.16, 0.35))
    write_wav(sfx / "PickupCollect1.wav", chirp(660, 990, 0.12, 0.4))
    write_wav(sfx / "PickupCollect2.wav", chirp(740, 1110, 0.12, 0.4))
    coin = chirp(1320, 1320, 0.08, 0.35) + chirp(1760, 1760, 0.22, 0.35)
    write_wav(sfx / "coin.wav", coin)


PICKUP_CLIPS = ["Audio/Sfx/PickupThrow1.wav", "Audio/Sfx/PickupThrow2.wav", "Audio/Sfx/PickupThrow3.wav",
                "Audio/Sfx/PickupThrow4.wav", "Audio/Sfx/PickupCollect1.wav", "Audio/Sfx/PickupCollect2.wav",
                "Audio/Sfx/coin.wav"]


def pickup():
    return {"name": "CollectibleItem", "components": [
        {"type": "SpriteRenderer", "fields": {"sortingOrder": 50}},
        {"type": "SpriteShaderProperties"},
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.6}},
        {"type": "AudioPlay", "fields": {"Clips": PICKUP_CLIPS}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.8, "center": [0, 0.4, 0]}},
        {"type": "CollectibleItem"},
    ]}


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


def label(text, size, colour, alignment=1, vertical=1):
    return {"type": "UIText", "fields": {"text": text, "fontSize": size, "color": colour, "alignment": alignment,
                                         "verticalAlignment": vertical}}


def image(colour, sprite=None):
    fields = {"color": colour}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "UIImage", "fields": fields}


def notice():
    """A gain over the player's head: picture, sign and count, name below."""
    return ui("root", "InventoryNotificationItem", [rect((0.5, 0.5), (0.5, 0.5), (0, 6), (150, 52), (0.5, 0))], [
        ui("back", "Back", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#2a1e2ecc")]),
        ui("image", "Image", [rect((0, 0.5), (0, 0.5), (26, 6), (32, 32)), {"type": "UIImage",
                                                                          "fields": {"preserveAspect": True}}],
           active=False),
        ui("number", "Number", [rect((0, 0.5), (1, 0.5), (22, 6), (-44, 30)), label("+1", 22, "#f2d38a")]),
        ui("title", "Title", [rect((0, 0), (1, 0), (0, 9), (-8, 18)), label("", 13, "#f4ecd8")]),
    ])


def vertical(spacing=2, padding=(0, 0, 0, 0)):
    return {"type": "VerticalLayoutGroup", "fields": {"spacing": spacing, "padding": list(padding),
                                                     "childControlWidth": True, "childControlHeight": True,
                                                     "childForceExpandWidth": True, "childForceExpandHeight": False}}


def fits():
    return {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}


def height(h):
    return {"type": "LayoutElement", "fields": {"preferredHeight": h, "minHeight": h}}


def quest_item():
    """A quest on the HUD: its title bar with the owner's icon, then one line per entry."""
    text = "#f4ecd8"
    return ui("root", "QuestItem", [rect((0, 1), (1, 1), (0, 0), (0, 60), (0.5, 1)), vertical(2), fits()], [
        ui("bar", "TitleBar", [rect((0, 1), (1, 1), (0, 0), (0, 26)), height(26), image("#2a1e2ed9"),
                               {"type": "Button", "fields": {"transition": 0}}], [
            ui("owner", "Owner", [rect((0, 0.5), (0, 0.5), (14, 0), (22, 22)),
                                  {"type": "UIImage", "fields": {"preserveAspect": True}}]),
            ui("title", "Title", [rect((0, 0), (1, 1), (8, 0), (-52, 0)), label("", 15, "#f2d38a", alignment=0)]),
            ui("foldout", "Foldout", [rect((1, 0.5), (1, 0.5), (-12, 0), (10, 10)), image("#f2d38a")]),
        ]),
        ui("objectives", "Objectives", [rect((0, 1), (1, 1), (0, 0), (0, 20)), vertical(1, (6, 4, 0, 2)), fits()], [
            ui("objective", "Objective", [rect((0, 1), (1, 1), (0, 0), (0, 20)), height(20), image("#2a1e2e99")], [
                ui("active", "Active", [rect((0, 0.5), (0, 0.5), (8, 0), (8, 8)), image("#f2d38a")]),
                ui("normal", "Normal", [rect((0, 0.5), (0, 0.5), (8, 0), (6, 6)), image("#9a8f80")], active=False),
                ui("line", "Text", [rect((0, 0), (1, 1), (10, 0), (-24, 0)), label("", 13, text, alignment=0)]),
            ]),
        ]),
    ])


CREAM, INK, GOLD, CLAY = "#f4ecd8", "#2a1e2e", "#f2d38a", "#b8673e"
TABS = ["All", "CategoryFood", "CategoryProduce", "CategorySeed", "CategoryMaterial", "Furniture"]


def localised(text, size, colour, alignment=1):
    return [label(text, size, colour, alignment), {"type": "UILocalizer"}]


def widget():
    """One item of a grid: picture, count in a round frame, name; the tint shows the selection."""
    return ui("root", "InventoryItem", [
        rect((0, 1), (0, 1), (0, 0), (104, 104)), image("#e8dcc0"),
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.4}},
        {"type": "InventoryUIItem", "fields": {
            "Number": {"ref": "number"}, "Name": {"ref": "name"}, "SeenIndicator": {"ref": "seen"},
            "MainImage": {"ref": "picture"}, "NumberImage": {"ref": "frame"},
            "colors": {"normalColor": "#ffffff", "highlightedColor": "#fff4d6", "selectedColor": "#f2c14e"}}}], [
        ui("picture", "Image", [rect((0.5, 1), (0.5, 1), (0, -40), (56, 56)),
                                {"type": "UIImage", "fields": {"preserveAspect": True}}]),
        ui("frame", "NumberFrame", [rect((1, 1), (1, 1), (-18, -18), (30, 22)), image(INK)], [
            ui("number", "Number", [rect((0, 0), (1, 1), (0, 0), (0, 0)), label("1", 14, GOLD)])]),
        ui("seen", "Seen", [rect((0, 1), (0, 1), (10, -10), (10, 10)), image("#d9432f")], active=False),
        ui("name", "Name", [rect((0, 0), (1, 0), (0, 14), (-6, 24)),
                            dict(label("", 13, INK), fields={**label("", 13, INK)["fields"], "language": "auto"})]),
    ])


def button(object_id, name, position, size, text_id, text, colour, localise=True):
    caption = localised(text, 18, CREAM) if localise else [label(text, 18, CREAM)]
    return ui(object_id, name, [rect((1, 0), (1, 0), position, size), image(colour),
                                {"type": "SelectableButton", "fields": {"colors": {"selectedColor": "#d9a62f"}}}], [
        ui(text_id, "Label", [rect((0, 0), (1, 1), (0, 0), (0, 0))] + caption)])


def tab(index, key):
    return ui("tab" + str(index), key, [rect((0, 0.5), (0, 0.5), (66 + 122 * index, 0), (116, 34)), image("#e0d2b0"),
                                        {"type": "Button", "fields": {"transition": 0, "onClick": [
                                            {"target": {"ref": "root"}, "message": "OnTabClick",
                                             "arg": {"ref": "tab" + str(index)}}]}}], [
        ui("tabLabel" + str(index), "Label", [rect((0, 0), (1, 1), (0, 0), (0, 0))] + localised(key, 15, INK))])


def inventory_window():
    fields = {"CategoryName": {"ref": "category"}, "SvarnaNumber": {"ref": "svarna"}, "ActionName": {"ref": "actionLabel"},
              "ItemsContainer": {"ref": "grid"}, "CategoryContainer": {"ref": "tabs"},
              "CategoryHighlight": {"ref": "tabHighlight"}, "ActionButton": {"ref": "action"},
              "SellWindow": {"ref": "sell"}}
    sell = ui("sell", "SellWindow", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 250)), image(INK)], [
        ui("sellTitle", "Title", [rect((0, 1), (1, 1), (0, -30), (-20, 34)),
                                  dict(label("", 22, GOLD), fields={**label("", 22, GOLD)["fields"], "language": "auto"})]),
        ui("slider", "Slider", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (300, 22)), image("#5a4a4e"),
                                {"type": "Slider", "fields": {"minValue": 1, "maxValue": 1, "value": 1,
                                                             "wholeNumbers": True, "fillRect": {"ref": "fill"},
                                                             "handleRect": {"ref": "handle"}}}], [
            ui("fillArea", "Fill Area", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
                ui("fill", "Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0)), image(CLAY)])]),
            ui("handleArea", "Handle Slide Area", [rect((0, 0), (1, 1), (0, 0), (-16, 0))], [
                ui("handle", "Handle", [rect((0, 0), (0, 1), (0, 0), (16, 8)), image(GOLD)])]),
        ]),
        ui("available", "AvailableCount", [rect((1, 0.5), (1, 0.5), (-28, 10), (40, 24)), label("1", 16, CREAM)]),
        ui("use", "UseCount", [rect((0.5, 0), (0.5, 0), (-80, 50), (80, 30)), label("1", 22, CREAM)]),
        ui("earnings", "Earnings", [rect((0.5, 0), (0.5, 0), (80, 50), (160, 30)), label("", 22, GOLD)]),
    ], active=False)
    window = ui("window", "Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (940, 600)), image(CREAM)], [
        ui("category", "CategoryName", [rect((0, 1), (0, 1), (200, -34), (360, 40)),
                                        dict(label("", 28, INK, 0), fields={**label("", 28, INK, 0)["fields"],
                                                                              "language": "auto"})]),
        ui("coin", "Coin", [rect((1, 1), (1, 1), (-170, -34), (24, 24)),
                            {"type": "UIImage", "fields": {"sprite": ATLAS + "[svaran]", "preserveAspect": True}}]),
        ui("svarna", "SvarnaNumber", [rect((1, 1), (1, 1), (-90, -34), (120, 36)), label("0", 24, INK, 0)]),
        ui("tabStrip", "TabStrip", [rect((0, 1), (1, 1), (0, -82), (-20, 40))], [
            ui("tabHighlight", "TabHighlight", [rect((0, 0.5), (0, 0.5), (66, -20), (116, 4)), image(CLAY)]),
            ui("tabs", "Tabs", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "CanvasGroup"}],
               [tab(i, key) for i, key in enumerate(TABS)]),
        ]),
        ui("scroll", "Scroll", [rect((0, 0), (1, 1), (0, -40), (-40, -200)), image("#ebe0c6"), {"type": "RectMask"},
                                {"type": "ScrollRect", "fields": {"content": {"ref": "grid"}, "horizontal": False,
                                                                  "vertical": True}}], [
            ui("grid", "Items", [rect((0, 1), (1, 1), (0, 0), (0, 240), (0.5, 1)),
                                 {"type": "GridLayoutGroup", "fields": {"cellSize": [104, 104], "spacing": [10, 10],
                                                                        "padding": [12, 12, 12, 12]}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}]),
        ]),
        button("escape", "Escape", (-80, 40), (130, 44), "escapeLabel", "Close", "#6b5a4e"),
        button("action", "Action", (-230, 40), (150, 44), "actionLabel", "", CLAY, localise=False),
        sell,
    ])
    return ui("root", "InventoryUI", [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 500}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "InventoryUI", "fields": fields},
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.4}},
        {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/Click.wav"]}}], [
        ui("backdrop", "Backdrop", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#2a1e2ea6")]),
        window,
    ])


TEXTS = {
    # The item text table: money's notices are titled by this field.
    ("Inventory/InventoryItemsText.asset", "Wallet"): {
        "en": "Svaran", "hi": "स्वर्ण", "bn": "স্বর্ণ", "id": "Svaran", "tr": "Svaran", "de": "Svaran",
        "sv": "Svaran", "zh-Hans": "金币"},
    # A finished painting not yet hung; the wall's picker shows it under its painting's name.
    ("Inventory/InventoryItemsText.asset", "finishedPainting"): {
        "en": "Finished painting", "hi": "पूरी हुई चित्रकारी", "bn": "শেষ হওয়া ছবি", "id": "Lukisan jadi",
        "tr": "Bitmiş resim", "de": "Fertiges Bild", "sv": "Färdig målning", "zh-Hans": "完成的画"},
}


TEXTS.update({
    ("UI/UITexts.asset", "action_sell"): {
        "en": "Sell", "hi": "बेचो", "bn": "বিক্রি করো", "id": "Jual", "tr": "Sat", "de": "Verkaufen",
        "sv": "Sälj", "zh-Hans": "出售"},
    ("UI/UITexts.asset", "action_offer"): {
        "en": "Offer", "hi": "पेश करो", "bn": "দাও", "id": "Tawarkan", "tr": "Sun", "de": "Anbieten",
        "sv": "Erbjud", "zh-Hans": "献上"},
    ("Dialogue/Database.json", "CantUseItemAlert"): {
        "en": "That can't be used here.", "hi": "इसका यहाँ इस्तेमाल नहीं हो सकता।", "bn": "এটা এখানে ব্যবহার করা যায় না।",
        "id": "Itu tidak bisa dipakai di sini.", "tr": "Bu burada kullanılamaz.", "de": "Das geht hier nicht.",
        "sv": "Det kan inte användas här.", "zh-Hans": "这里用不了。"},
})


GATHER = {
    "name": "gatherTomatoes", "group": "Tasks", "state": "active", "description": "",
    "fields": {
        "Display Name en": "Gather tomatoes", "Display Name hi": "टमाटर इकट्ठा करो",
        "Display Name bn": "টমেটো জড়ো করো", "Display Name id": "Kumpulkan tomat",
        "Display Name tr": "Domates topla", "Display Name de": "Sammle Tomaten",
        "Display Name sv": "Samla tomater", "Display Name zh-Hans": "收集番茄",
        "Owner": 3, "AutoSuccess": True,
        "Success 1": "InInventoryCount(\"tomato\", 3)", "Location 1": "Farm",
        "Success 2": "InInventory(\"wateringCan\")", "Location 2": "Farm", "Map Location": "Farm"},
    "entries": [
        {"text": "Pick up three tomatoes", "texts": {
            "hi": "तीन टमाटर उठाओ", "bn": "তিনটে টমেটো তোলো", "id": "Ambil tiga tomat", "tr": "Üç domates topla",
            "de": "Heb drei Tomaten auf", "sv": "Plocka upp tre tomater", "zh-Hans": "捡起三个番茄"},
         "state": "active"},
        {"text": "Find a watering can", "texts": {
            "hi": "एक पानी का डिब्बा ढूँढो", "bn": "একটা জল দেওয়ার ঝারি খোঁজো", "id": "Temukan gembor",
            "tr": "Bir sulama kabı bul", "de": "Finde eine Gießkanne", "sv": "Hitta en vattenkanna",
            "zh-Hans": "找到一个洒水壶"},
         "state": "active"},
    ],
}


def add_quest(quest):
    """Puts the quest in the database, in place of an older one of its name."""
    path = ROOT / "Dialogue" / "Database.json"
    text = path.read_text()
    data = json.loads(text)
    quests = data["quests"]
    names = [q["name"] for q in quests]
    if quest["name"] in names:
        quests[names.index(quest["name"])] = quest
    else:
        quests.append(quest)
    path.write_text(json.dumps(data, indent=indent_of(text), ensure_ascii=False) + "\n")
    print("wrote quest", quest["name"])


def indent_of(text):
    second = text.splitlines()[1]
    return len(second) - len(second.lstrip(" "))


def add_texts():
    """Adds the fields above where they are missing; existing ones stay as they are."""
    for (address, field), texts in TEXTS.items():
        path = ROOT / address
        text = path.read_text()
        data = json.loads(text)
        table = data["textTable"] if "textTable" in data else data
        if field in table["fields"]:
            continue
        table["fields"][field] = texts
        path.write_text(json.dumps(data, indent=indent_of(text), ensure_ascii=False) + "\n")
        print("added", field, "to", address)


def write_template(address, data):
    path = ROOT / address
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n")
    print("wrote", os.path.normpath(str(path)))


if __name__ == "__main__":
    make_atlas()
    make_sounds()
    write_template("BaseCollectibleItem.template", pickup())
    write_template("UI/InventoryNotificationItem.template", notice())
    write_template("UI/QuestItem.template", quest_item())
    write_template("BaseInventoryItem.template", widget())
    write_template("UI/InventoryUI.template", inventory_window())
    add_texts()
    add_quest(GATHER)
