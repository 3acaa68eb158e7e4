#!/usr/bin/env python3
"""Writes the content of the kitchen, the pottery workshop, the crafting
station, the shop window and the choice popups:

- the ingredients, the second utensil and the queued-portion record kind in
  Content/Inventory/Catalog.json (added when missing, never reordered);
- Kitchen/Recipes/MasalaChai.asset and TomatoSoup.asset;
- the windows UI/KitchenMenuUI, UI/PotteryWorkshopUI, UI/CraftingUI,
  UI/ShopUI, their rows UI/TeashopMenuItem, UI/TeashopMenuEmpty,
  UI/KitchenIngredient, the popups UI/ToolShedChoice and
  UI/TransactionChoice, the utensils Cooking/<key>.template and the
  animator controllers that run "Processing" and rest in "Default";
- the texts of those screens and items in the eight languages.

Run after make_items.py (it draws the item pictures): python3 tools/make_kitchen.py.
"""
import json
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402
from make_items import (ATLAS, CLAY, CREAM, GOLD, INK, fits, height, image, indent_of, label,  # noqa: E402
                        localised, rect, ui, vertical, write_template)

ROOT = Path(__file__).resolve().parent.parent / "Content"
LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]

NEW_ITEMS = [
    {"key": "cookingItem", "tags": ["Internal"],
     "mutable": {"Seen": False, "Station": "", "UsingItems": "", "Output": "", "Quantity": 0, "ProcessTime": 0.0,
                 "Remaining": 0.0, "Total": 0.0}},
    {"key": "teaLeaves", "tags": ["CategoryProduce", "GeneralStore"], "stackable": True,
     "static": {"SpriteAddress": ATLAS + "[teaLeaves]", "BuyCost": 3, "SellCost": 1}, "mutable": {"Seen": False}},
    {"key": "milk", "tags": ["CategoryProduce", "GeneralStore"], "stackable": True,
     "static": {"SpriteAddress": ATLAS + "[milk]", "BuyCost": 5, "SellCost": 2}, "mutable": {"Seen": False}},
    {"key": "ladle", "tags": ["Internal", "GeneralStore"],
     "static": {"SpriteAddress": ATLAS + "[ladle]", "BuyCost": 30}, "mutable": {"Seen": False}},
]

RECIPES = {
    "Kitchen/Recipes/MasalaChai.asset": {
        "type": "RecipeObject", "UtensilsRequired": ["cookPot"],
        "KeyIngredients": [{"Key": "teaLeaves", "Quantity": 1}, {"Key": "milk", "Quantity": 1}],
        "OutputKey": "masalaChai", "OutputQuantity": 2, "ProcessingTime": 5},
    "Kitchen/Recipes/TomatoSoup.asset": {
        "type": "RecipeObject", "UtensilsRequired": ["cookPot", "ladle"],
        "KeyIngredients": [{"Key": "tomato", "Quantity": 2}, {"Key": "fireWood", "Quantity": 1}],
        "OutputKey": "tomatoSoup", "OutputQuantity": 1, "ProcessingTime": 8},
}

ITEM_TEXTS = {
    "cookingItem": ["Cooking", "पक रहा है", "রান্না হচ্ছে", "Dimasak", "Pişiyor", "Wird gekocht", "Tillagas", "烹饪中"],
    "cookingItem_desc": ["Something on the fire.", "आँच पर कुछ पक रहा है।", "আগুনে কিছু রান্না হচ্ছে।",
                         "Sesuatu di atas api.", "Ateşte bir şey var.", "Etwas auf dem Feuer.", "Något på elden.",
                         "火上正煮着东西。"],
    "teaLeaves": ["Tea leaves", "चाय की पत्ती", "চা পাতা", "Daun teh", "Çay yaprağı", "Teeblätter", "Teblad", "茶叶"],
    "teaLeaves_desc": ["Dried leaves for a strong brew.", "कड़क चाय के लिए सूखी पत्तियाँ।", "কড়া চায়ের জন্য শুকনো পাতা।",
                       "Daun kering untuk seduhan kental.", "Demli bir çay için kuru yapraklar.",
                       "Getrocknete Blätter für einen kräftigen Aufguss.", "Torkade blad för ett starkt te.",
                       "泡浓茶用的干叶子。"],
    "milk": ["Milk", "दूध", "দুধ", "Susu", "Süt", "Milch", "Mjölk", "牛奶"],
    "milk_desc": ["Fresh from the village.", "गाँव का ताज़ा दूध।", "গ্রামের টাটকা দুধ।", "Segar dari desa.",
                  "Köyden taze.", "Frisch aus dem Dorf.", "Färsk från byn.", "村里新鲜的。"],
    "ladle": ["Ladle", "करछी", "হাতা", "Sendok sayur", "Kepçe", "Schöpfkelle", "Slev", "汤勺"],
    "ladle_desc": ["For stirring and serving soup.", "सूप चलाने और परोसने के लिए।", "স্যুপ নাড়তে আর পরিবেশন করতে।",
                   "Untuk mengaduk dan menyajikan sup.", "Çorba karıştırmak ve servis için.",
                   "Zum Rühren und Ausschöpfen von Suppe.", "För att röra och servera soppa.", "搅汤盛汤用。"],
}

UI_TEXTS = {
    "UtensilNotFound": ["You need a {0} to cook this.", "इसे पकाने के लिए {0} चाहिए।", "এটা রাঁধতে {0} লাগবে।",
                        "Kamu perlu {0} untuk memasak ini.", "Bunu pişirmek için {0} gerekli.",
                        "Dafür brauchst du: {0}.", "Du behöver {0} för att laga detta.", "做这个需要{0}。"],
    "<sprite=2> Get": ["<sprite=2> Get", "<sprite=2> लो", "<sprite=2> নাও", "<sprite=2> Ambil", "<sprite=2> Al",
                       "<sprite=2> Nehmen", "<sprite=2> Ta", "<sprite=2> 获取"],
    "<sprite=2> Prepare": ["<sprite=2> Prepare", "<sprite=2> बनाओ", "<sprite=2> বানাও", "<sprite=2> Buat",
                           "<sprite=2> Hazırla", "<sprite=2> Zubereiten", "<sprite=2> Tillaga", "<sprite=2> 制作"],
    "Close": ["Close", "बंद करो", "বন্ধ করো", "Tutup", "Kapat", "Schließen", "Stäng", "关闭"],
    "Plant": ["Plant", "बोओ", "বোনো", "Tanam", "Ek", "Pflanzen", "Plantera", "种植"],
    "Manage": ["Tend", "देखभाल", "যত্ন", "Rawat", "Bakım", "Pflegen", "Sköt", "照料"],
    "Buy": ["Buy", "खरीदो", "কেনো", "Beli", "Satın al", "Kaufen", "Köp", "购买"],
    "Sell": ["Sell", "बेचो", "বিক্রি করো", "Jual", "Sat", "Verkaufen", "Sälj", "出售"],
    "Kitchen": ["Kitchen", "रसोई", "রান্নাঘর", "Dapur", "Mutfak", "Küche", "Kök", "厨房"],
    "Pottery": ["Pottery", "मिट्टी के बर्तन", "মৃৎশিল্প", "Tembikar", "Çömlekçilik", "Töpferei", "Krukmakeri", "陶艺"],
    "Crafting": ["Crafting", "कारीगरी", "কারুকাজ", "Kerajinan", "El işi", "Werkbank", "Hantverk", "手工"],
    "Cooking": ["Cooking", "पक रहा है", "রান্না হচ্ছে", "Dimasak", "Pişiyor", "Wird gekocht", "Tillagas", "烹饪中"],
}


def add_catalog_items():
    path = ROOT / "Inventory" / "Catalog.json"
    text = path.read_text()
    keys = set(item["key"] for item in json.loads(text)["items"])
    missing = [item for item in NEW_ITEMS if item["key"] not in keys]
    if not missing:
        return
    # The catalog keeps one item a line; new ones go after the last.
    end = text.rindex("]")
    body = text[:end].rstrip()
    lines = ",\n".join("    " + json.dumps(item, ensure_ascii=False) for item in missing)
    path.write_text(body + ",\n" + lines + "\n  " + text[end:])
    json.loads(path.read_text())
    print("added", [item["key"] for item in missing], "to the catalog")


def add_fields(address, table_texts):
    path = ROOT / address
    text = path.read_text()
    data = json.loads(text)
    table = data["textTable"] if "textTable" in data else data
    added = [k for k in table_texts if k not in table["fields"]]
    for field in added:
        table["fields"][field] = dict(zip(LANGS, table_texts[field]))
    if added:
        path.write_text(json.dumps(data, indent=indent_of(text), ensure_ascii=False) + "\n")
        print("added", added, "to", address)


def controller(name, processing_curves):
    return {"type": "AnimatorController", "name": name, "parameters": [], "layers": [{
        "name": "Base Layer", "defaultState": "Default", "states": [
            {"name": "Default", "clip": {"name": name + "Rest", "loop": True, "length": 1, "curves": []}},
            {"name": "Processing", "clip": {"name": name + "Work", "loop": True, "length": 0.8,
                                            "curves": processing_curves}}]}]}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "curve": {"keys": [{"time": t, "value": v} for t, v in keys]}}


def text_node(object_id, name, position, size, text, size_pt, colour, anchor=(0.5, 0.5), alignment=1, local=False):
    parts = localised(text, size_pt, colour, alignment) if local else [label(text, size_pt, colour, alignment)]
    return ui(object_id, name, [rect(anchor, anchor, position, size)] + parts)


def push_button(object_id, name, position, size, text_id, text, colour, local=True, anchor=(0.5, 0)):
    caption = localised(text, 18, CREAM) if local else [label(text, 18, CREAM)]
    return ui(object_id, name, [rect(anchor, anchor, position, size), image(colour),
                                {"type": "SelectableButton", "fields": {"colors": {"selectedColor": "#d9a62f"}}}], [
        ui(text_id, "Label", [rect((0, 0), (1, 1), (0, 0), (0, 0))] + caption)])


def canvas_root(name, component, children, order=510):
    return ui("root", name, [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}},
        component,
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.4}},
        {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/Click.wav"]}}], children)


def menu_row(empty=False):
    """A dish or product of a menu: picture, name and description; a locked one shows only a question."""
    widget = {"type": "InventoryUIItem", "fields": {
        "Title": {"ref": "title"}, "Description": {"ref": "desc"}, "MainImage": {"ref": "picture"},
        "colors": {"normalColor": "#ffffff", "highlightedColor": "#fff4d6", "selectedColor": "#f2c14e"}}}
    if empty:
        widget["fields"]["InventoryKey"] = "unknown"
    return ui("root", "TeashopMenuEmpty" if empty else "TeashopMenuItem", [
        rect((0, 1), (1, 1), (0, 0), (0, 74), (0.5, 1)), height(74), image("#d8ccb0" if empty else "#e8dcc0"),
        widget], [
        ui("picture", "Image", [rect((0, 0.5), (0, 0.5), (40, 0), (54, 54)),
                                image("#00000000") if not empty else image("#b0a48c"),
                                ] if empty else [rect((0, 0.5), (0, 0.5), (40, 0), (54, 54)),
                                                 {"type": "UIImage", "fields": {"preserveAspect": True}}]),
        ui("title", "Title", [rect((0, 1), (1, 1), (40, -20), (-100, 26)),
                              dict(label("?" if empty else "", 19, INK, 0),
                                   fields={**label("?" if empty else "", 19, INK, 0)["fields"], "language": "auto"})]),
        ui("desc", "Description", [rect((0, 0), (1, 0), (40, 22), (-100, 30)),
                                   dict(label("", 13, "#5a4a4e", 0),
                                        fields={**label("", 13, "#5a4a4e", 0)["fields"], "language": "auto"})]),
    ])


def ingredient_row():
    """One consumed item: picture, name, held/needed (red when short)."""
    return ui("root", "KitchenIngredient", [rect((0, 1), (1, 1), (0, 0), (0, 44), (0.5, 1)), height(44)], [
        ui("item", "Item", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#efe5cc"),
                            {"type": "InventoryUIItem", "fields": {
                                "Name": {"ref": "name"}, "Number": {"ref": "number"}, "MainImage": {"ref": "picture"},
                                "NumberImage": {"ref": "frame"}}}], [
            ui("picture", "Image", [rect((0, 0.5), (0, 0.5), (26, 0), (34, 34)),
                                    {"type": "UIImage", "fields": {"preserveAspect": True}}]),
            ui("name", "Name", [rect((0, 0), (1, 1), (30, 0), (-120, 0)),
                                dict(label("", 16, INK, 0), fields={**label("", 16, INK, 0)["fields"],
                                                                     "language": "auto"})]),
            ui("frame", "NumberFrame", [rect((1, 0.5), (1, 0.5), (-40, 0), (64, 28)), image(INK)], [
                ui("number", "Number", [rect((0, 0), (1, 1), (0, 0), (0, 0)), label("0/0", 15, INK)])]),
        ]),
    ])


def output_rows():
    """What is being made: a hidden pattern first, then one picture and count per key."""
    return ui("outputs", "OutputItems", [rect((0, 1), (1, 1), (0, -380), (-20, 56), (0.5, 1)),
                                        {"type": "HorizontalLayoutGroup", "fields": {
                                            "spacing": 6, "childControlWidth": False, "childControlHeight": False,
                                            "childForceExpandWidth": False, "childForceExpandHeight": False}}], [
        ui("outputPattern", "Output", [rect((0, 1), (0, 1), (0, 0), (56, 56)), image("#efe5cc"),
                                       {"type": "InventoryUIItem", "fields": {"MainImage": {"ref": "outputPicture"}}}], [
            ui("outputPicture", "Image", [rect((0.5, 0.5), (0.5, 0.5), (0, 4), (40, 40)),
                                          {"type": "UIImage", "fields": {"preserveAspect": True}}]),
            ui("outputNumber", "Number", [rect((1, 0), (1, 0), (-10, 10), (30, 20)), label("0", 15, INK)]),
        ], active=False),
    ])


def progress():
    return ui("progress", "Progress", [rect((0, 1), (1, 1), (0, -450), (-40, 16), (0.5, 1)), image("#5a4a4e")], [
        ui("bar", "Bar", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                          {"type": "UIImage", "fields": {"color": CLAY, "type": 2, "fillMethod": 0, "fillAmount": 0}}]),
    ])


def menu_list(list_id):
    return ui("menuScroll", "Menu", [rect((0, 0.5), (0, 0.5), (250, -24), (480, 540)), image("#ebe0c6"),
                                     {"type": "RectMask"},
                                     {"type": "ScrollRect", "fields": {"content": {"ref": list_id}, "horizontal": False,
                                                                       "vertical": True}}], [
        ui(list_id, "List", [rect((0, 1), (1, 1), (0, 0), (0, 560), (0.5, 1)), vertical(6, (8, 8, 8, 8)), fits()]),
    ])


def detail_panel(extra, button_label):
    """Slides out from behind the menu when something is chosen."""
    return ui("panel", "Detail", [rect((0, 0.5), (0, 0.5), (10, -24), (470, 540), (0, 0.5)), image("#f8f0dc")], [
        ui("rows", "Items", [rect((0, 1), (1, 1), (0, -200), (-20, 170), (0.5, 1)), vertical(4)]),
        output_rows(),
        progress(),
        push_button("prepare", "Button", (0, 40), (260, 48), "prepareLabel", button_label, CLAY, local=False),
    ] + extra)


def stand(index):
    wobble = [curve("", "localEulerAngles.z", [(0, -4), (0.4, 4), (0.8, -4)])]
    return ui("stand" + str(index), "Tandoor" + str(index), [
        rect((0.5, 0.5), (0.5, 0.5), (-90 + 180 * (index - 1), -14), (120, 84)), image("#86462a"),
        {"type": "Animator", "fields": {"controller": "Cooking/Tandoor.controller.asset"}}], [
        ui("fire" + str(index), "Fire", [rect((0.5, 0), (0.5, 0), (0, 16), (70, 14)), image("#e8842f")]),
    ]) if wobble else None


def kitchen_window():
    alert = ui("alert", "Alert", [rect((0.5, 1), (0.5, 1), (0, -60), (430, 84)), image("#2a1e2ee6"),
                                  {"type": "CanvasGroup"}], [
        ui("alertImage", "Image", [rect((0, 0.5), (0, 0.5), (44, 0), (52, 52)),
                                   {"type": "UIImage", "fields": {"preserveAspect": True}}]),
        ui("alertText", "Text", [rect((0, 0), (1, 1), (40, 0), (-110, 0)),
                                 dict(label("", 17, CREAM, 0), fields={**label("", 17, CREAM, 0)["fields"],
                                                                        "language": "auto"})]),
    ], active=False)
    stove = ui("stove", "Stove", [rect((0, 1), (1, 1), (0, -100), (-20, 160), (0.5, 1)), image("#3a302a"),
                                  {"type": "CanvasGroup"}], [stand(1), stand(2)])
    panel = detail_panel([stove, alert], "<sprite=2> Prepare (0)")
    panel["children"][0]["components"][0] = rect((0, 1), (1, 1), (0, -270), (-20, 100), (0.5, 1))
    panel["children"][1]["components"][0] = rect((0, 1), (1, 1), (0, -378), (-20, 56), (0.5, 1))
    panel["children"][2]["components"][0] = rect((0, 1), (1, 1), (0, -446), (-40, 14), (0.5, 1))
    fields = {"AlertContainer": {"ref": "alert"}, "KitchenContainer": {"ref": "stove"},
              "InventoryContainer": {"ref": "panel"}, "InventoryContainerItems": {"ref": "rows"},
              "MenuContainer": {"ref": "menu"}, "DefaultRecipes": ["masalaChai"]}
    window = ui("window", "Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 620)), image(CREAM)], [
        panel, menu_list("menu"),
        text_node("title", "Title", (250, -30), (400, 36), "Kitchen", 26, INK, anchor=(0, 1), local=True),
        push_button("escape", "Escape", (-70, -30), (120, 40), "escapeLabel", "Close", "#6b5a4e", anchor=(1, 1)),
    ])
    return canvas_root("KitchenMenuUI", {"type": "KitchenMenuUI", "fields": fields}, [
        ui("backdrop", "Backdrop", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#2a1e2ea6")]), window])


def station_window(name, title, defaults, tool_colour):
    tool = ui("tool", "Tool", [rect((0.5, 1), (0.5, 1), (0, -70), (110, 110)), image(tool_colour),
                               {"type": "Animator", "fields": {"controller": "Cooking/Tool.controller.asset"}}], [
        ui("toolMark", "Mark", [rect((0.5, 1), (0.5, 1), (0, -14), (16, 28)), image(INK)])])
    tools = ui("tools", "Tools", [rect((0, 1), (1, 1), (0, -20), (-20, 140), (0.5, 1))], [tool])
    panel = detail_panel([tools], "<sprite=2> Prepare (0)")
    fields = {"AlertContainer": None, "ToolsContainer": {"ref": "tools"}, "InventoryContainer": {"ref": "panel"},
              "InventoryContainerItems": {"ref": "rows"}, "MenuContainer": {"ref": "menu"},
              "Tools": [{"ref": "tool"}], "DefaultRecipes": defaults}
    del fields["AlertContainer"]
    window = ui("window", "Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 620)), image(CREAM)], [
        panel, menu_list("menu"),
        text_node("title", "Title", (250, -30), (400, 36), title, 26, INK, anchor=(0, 1), local=True),
        push_button("escape", "Escape", (-70, -30), (120, 40), "escapeLabel", "Close", "#6b5a4e", anchor=(1, 1)),
    ])
    return canvas_root(name, {"type": "PotteryUI", "fields": fields}, [
        ui("backdrop", "Backdrop", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#2a1e2ea6")]), window])


def shop_window():
    good = ui("good", "Item", [rect((0, 1), (1, 1), (0, 0), (0, 64), (0.5, 1)), height(64), image("#e8dcc0"),
                               {"type": "InventoryUIItem", "fields": {
                                   "Title": {"ref": "goodTitle"}, "MainImage": {"ref": "goodPicture"},
                                   "colors": {"normalColor": "#ffffff", "selectedColor": "#f2c14e"}}}], [
        ui("goodPicture", "Image", [rect((0, 0.5), (0, 0.5), (36, 0), (46, 46)),
                                    {"type": "UIImage", "fields": {"preserveAspect": True}}]),
        ui("goodTitle", "Title", [rect((0, 0), (1, 1), (40, 0), (-100, 0)),
                                  dict(label("", 18, INK, 0), fields={**label("", 18, INK, 0)["fields"],
                                                                       "language": "auto"})]),
    ], active=False)
    goods = ui("goodsScroll", "Goods", [rect((0, 0.5), (0, 0.5), (210, -20), (400, 540)), image("#ebe0c6"),
                                        {"type": "RectMask"},
                                        {"type": "ScrollRect", "fields": {"content": {"ref": "goods"},
                                                                          "horizontal": False, "vertical": True}}], [
        ui("goods", "List", [rect((0, 1), (1, 1), (0, 0), (0, 540), (0.5, 1)), vertical(6, (8, 8, 8, 8)), fits()],
           [good])])
    money = {"type": "UIText", "fields": {**label("", 20, INK, 0)["fields"]}}
    panel = ui("panel", "Detail", [rect((0, 0.5), (0, 0.5), (8, -20), (470, 540), (0, 0.5)), image("#f8f0dc")], [
        ui("cost", "Cost", [rect((0, 1), (1, 1), (0, -40), (-20, 50), (0.5, 1))], [
            ui("costName", "Name", [rect((0, 0), (0.6, 1), (10, 0), (0, 0)),
                                    dict(label("", 22, INK, 0), fields={**label("", 22, INK, 0)["fields"],
                                                                         "language": "auto"})]),
            ui("costAmount", "Amount", [rect((0.6, 0), (1, 1), (0, 0), (0, 0)), money]),
        ]),
        ui("wallet", "Wallet", [rect((0, 1), (1, 1), (0, -90), (-20, 36), (0.5, 1))], [
            ui("walletLabel", "Label", [rect((0, 0), (0.6, 1), (10, 0), (0, 0))] + localised("Wallet", 16, "#5a4a4e", 0)),
            ui("walletAmount", "Amount", [rect((0.6, 0), (1, 1), (0, 0), (0, 0)), money]),
        ]),
        ui("rows", "Items", [rect((0, 1), (1, 1), (0, -140), (-20, 170), (0.5, 1)), vertical(4)]),
        output_rows(),
        push_button("get", "Button", (0, 40), (260, 48), "getLabel", "<sprite=2> Get (0)", CLAY, local=False),
    ])
    panel["children"][3]["components"][0] = rect((0, 1), (1, 1), (0, -330), (-20, 56), (0.5, 1))
    fields = {"ItemsContainer": {"ref": "goods"}, "InventoryContainer": {"ref": "panel"}, "Title": {"ref": "title"}}
    window = ui("window", "Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (920, 620)), image(CREAM)], [
        panel, goods,
        ui("title", "Title", [rect((0, 1), (0, 1), (210, -30), (400, 36)),
                              dict(label("", 26, INK, 0), fields={**label("", 26, INK, 0)["fields"], "language": "auto"})]),
        push_button("escape", "Escape", (-70, -30), (120, 40), "escapeLabel", "Close", "#6b5a4e", anchor=(1, 1)),
    ])
    return canvas_root("ShopUI", {"type": "ShopUI", "fields": fields}, [
        ui("backdrop", "Backdrop", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#2a1e2ea6")]), window])


def choice_popup(name, buttons):
    box = ui("box", "Box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (200, 24 + 54 * len(buttons))), image(INK)], [
        ui("b" + key, key, [rect((0.5, 1), (0.5, 1), (0, -38 - 54 * i), (170, 44)), image(CLAY),
                            {"type": "SelectableButton", "fields": {"colors": {"selectedColor": "#d9a62f"}}}], [
            ui("l" + key, "Label", [rect((0, 0), (1, 1), (0, 0), (0, 0))] + localised(key, 18, CREAM))])
        for i, key in enumerate(buttons)])
    return ui("root", name, [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 520}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "TransactionChoiceUI"}], [box])


def utensil(key, colour, dark):
    return ui("root", key, [rect((0.5, 0.5), (0.5, 0.5), (0, 26), (70, 70)),
                            {"type": "UIImage", "fields": {"sprite": ATLAS + "[" + key + "]", "preserveAspect": True,
                                                           "color": "#ffffff"}},
                            {"type": "Animator", "fields": {"controller": "Cooking/Utensil.controller.asset"}}], [
        ui("steam", "Steam", [rect((0.5, 1), (0.5, 1), (0, 8), (10, 16)), image(dark)], active=True)])


WORKSHOP_ART = "Sprites/Workshops.png"


def workshop_art():
    """A potter's wheel, a crafting bench and a shop counter, 24 x 20 each."""
    sheet = Canvas(72, 20)
    wheel = Canvas(24, 20)
    wheel.rect(4, 12, 16, 6, rgba("#6b4a28"))
    wheel.ellipse(12, 11, 8, 2.5, rgba("#8a5a32"))
    wheel.ellipse(12, 8, 3.5, 3.5, rgba("#b8673e"))
    wheel.rect(10, 3, 4, 3, rgba("#b8673e"))
    bench = Canvas(24, 20)
    bench.rect(1, 8, 22, 4, rgba("#a0703c"))
    bench.rect(2, 12, 3, 7, rgba("#6b4a28"))
    bench.rect(19, 12, 3, 7, rgba("#6b4a28"))
    bench.rect(6, 5, 8, 3, rgba("#c98a4e"))
    bench.rect(16, 4, 2, 4, rgba("#5a5a5a"))
    counter = Canvas(24, 20)
    counter.rect(1, 8, 22, 11, rgba("#8a5a32"))
    counter.rect(0, 6, 24, 3, rgba("#c98a4e"))
    counter.ellipse(6, 4, 3, 2, rgba("#3f8f3a"))
    counter.ellipse(17, 4, 3, 2, rgba("#d9432f"))
    counter.rect(10, 11, 4, 5, rgba("#f2c14e"))
    for index, picture in enumerate((wheel, bench, counter)):
        picture.outline(OUTLINE)
        sheet.paste(picture, index * 24, 0)
    path = str(ROOT / WORKSHOP_ART)
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [
        {"name": name, "rect": [index * 24, 0, 24, 20]} for index, name in enumerate(("wheel", "bench", "counter"))]})
    print("wrote", os.path.normpath(path))


def workshop(object_id, name, sprite, position, action, arg=None):
    """A usable object whose use calls one of its own actions."""
    call = {"target": {"ref": object_id}, "message": action}
    if arg is not None:
        call["arg"] = arg
    return {"id": object_id, "name": name, "layer": 9, "position": list(position), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": WORKSHOP_ART + "[" + sprite + "]",
                                              "sortingOrder": -2 * round(position[2])}},
        {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
        {"type": "DynamicObject", "fields": {"OnPlayerInteracted": [call]}}]}


def workshops():
    return {"name": "Workshops", "children": [
        workshop("wheel", "PottersWheel", "wheel", (-8, 0, -3), "OpenPotteryShop"),
        workshop("bench", "CraftingBench", "bench", (-9, 0, 1), "OpenCraftingShop"),
        workshop("counter", "ShopCounter", "counter", (5, 0, 0), "OpenShop", "GeneralStore"),
    ]}


def write_json(address, data):
    path = ROOT / address
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n")
    print("wrote", os.path.normpath(str(path)))


if __name__ == "__main__":
    add_catalog_items()
    for address, recipe in RECIPES.items():
        write_json(address, recipe)
    write_json("Cooking/Utensil.controller.asset", controller("Utensil", [
        curve("", "localEulerAngles.z", [(0, -6), (0.4, 6), (0.8, -6)]),
        curve("Steam", "localPosition.y", [(0, 40), (0.8, 60)])]))
    write_json("Cooking/Tandoor.controller.asset", controller("Tandoor", [
        curve("Fire", "localScale.y", [(0, 1), (0.4, 1.8), (0.8, 1)])]))
    write_json("Cooking/Tool.controller.asset", controller("Tool", [
        curve("", "localEulerAngles.z", [(0, 0), (0.8, -360)])]))
    write_template("Cooking/cookPot.template", utensil("cookPot", "#6b5a4e", "#e8e0d0"))
    write_template("Cooking/ladle.template", utensil("ladle", "#a0a0a0", "#e8e0d0"))
    write_template("UI/TeashopMenuItem.template", menu_row())
    write_template("UI/TeashopMenuEmpty.template", menu_row(empty=True))
    write_template("UI/KitchenIngredient.template", ingredient_row())
    write_template("UI/KitchenMenuUI.template", kitchen_window())
    write_template("UI/PotteryWorkshopUI.template", station_window("PotteryUI", "Pottery", ["clayCup"], "#b8673e"))
    write_template("UI/CraftingUI.template", station_window("CraftingUI", "Crafting", ["woodenSpoon"], "#8a5a32"))
    write_template("UI/ShopUI.template", shop_window())
    write_template("UI/ToolShedChoice.template", choice_popup("ToolShedChoice", ["Plant", "Manage", "Close"]))
    write_template("UI/TransactionChoice.template", choice_popup("TransactionChoice", ["Buy", "Sell", "Close"]))
    workshop_art()
    write_template("Props/Workshops.template", workshops())
    add_fields("Inventory/InventoryItemsText.asset", ITEM_TEXTS)
    add_fields("Dialogue/Database.json", UI_TEXTS)
