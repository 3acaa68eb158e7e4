#!/usr/bin/env python3
"""Writes the teashop: its art (Content/Teashop/Teashop.png), the furniture
templates (Content/Teashop/Furniture/), the guests, the floor area and the
oven templates, the ghost material, the evening scene
(Content/Scenes/World_EveningTeashop.scene), the guests' actors and
conversations, the teashop quest and the texts (replaced or inserted by id or
key, so a re-run after a merge is safe). The daytime teashop joins
Scenes/World through tools/make_scenes.py. Run from anywhere:
python3 tools/make_teashop.py.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]
SHEET = "Teashop/Teashop.png"
PICKABLE = 9
FARM_AREA = 10
QUEST = "openTeashop"
# The teashop stands north of the village lane, east of the village; the
# evening scene puts its floor on the same spot, so placed pieces stand
# where they were put in both.
FLOOR_MIN = (24, 3)
FLOOR_SIZE = (10, 8)
AREA_AT = (29, 0, 2.6)
OVEN_AT = (31.5, 0, 11.4)
EVENING_ARRIVAL = [27, 0, 4]


def write_json(relative, data, indent=None):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if indent is None:
            json.dump(data, f, separators=(",", ":"), ensure_ascii=False)
        else:
            json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def depth_order(z):
    return -2 * round(z)


# Art ----------------------------------------------------------------------

def table():
    c = Canvas(32, 20)
    top, leg = rgba("#9a6434"), rgba("#6b4221")
    c.rect(2, 6, 28, 5, top)
    c.rect(2, 6, 28, 1, rgba("#b97e48"))
    c.rect(4, 11, 3, 8, leg)
    c.rect(25, 11, 3, 8, leg)
    c.rect(13, 3, 6, 3, rgba("#e9e2d0"))  # a teapot on the cloth
    c.rect(19, 4, 2, 1, rgba("#e9e2d0"))
    c.outline(OUTLINE)
    return c


def chair():
    c = Canvas(16, 20)
    wood, dark = rgba("#a86e3c"), rgba("#6b4221")
    c.rect(3, 1, 10, 9, wood)
    c.rect(4, 3, 8, 1, dark)
    c.rect(4, 6, 8, 1, dark)
    c.rect(2, 10, 12, 3, wood)
    c.rect(3, 13, 2, 6, dark)
    c.rect(11, 13, 2, 6, dark)
    c.outline(OUTLINE)
    return c


def planter():
    c = Canvas(16, 20)
    c.rect(3, 11, 10, 8, rgba("#b0573b"))
    c.rect(2, 10, 12, 2, rgba("#c96c4c"))
    for x, h in ((4, 7), (7, 9), (10, 6)):
        c.rect(x, 10 - h, 2, h, rgba("#4f8f3a"))
        c.ellipse(x + 1, 10 - h, 2, 1.5, rgba("#6fbf4a"))
    c.outline(OUTLINE)
    return c


def oven():
    c = Canvas(28, 28)
    c.rect(2, 8, 24, 19, rgba("#8c7f74"))
    c.rect(2, 8, 24, 2, rgba("#a89a8d"))
    c.ellipse(14, 19, 6, 5, rgba("#2b2118"))
    c.ellipse(14, 20, 4, 3, rgba("#e0702a"))
    c.rect(18, 0, 4, 8, rgba("#6b625a"))
    c.outline(OUTLINE)
    return c


def cook_pot():
    c = Canvas(14, 10)
    c.ellipse(7, 6, 6, 3.5, rgba("#3b3b44"))
    c.rect(1, 3, 12, 2, rgba("#55555f"))
    c.outline(OUTLINE)
    return c


def mat():
    c = Canvas(24, 8)
    c.rect(0, 1, 24, 6, rgba("#c9a15a"))
    for x in range(2, 24, 4):
        c.rect(x, 1, 1, 6, rgba("#a9813a"))
    c.outline(OUTLINE)
    return c


GUESTS = [
    {"id": 20, "name": "Meera", "names": ["Meera", "मीरा", "মীরা", "Meera", "Meera", "Meera", "Meera", "米拉"],
     "skin": "#c98e62", "hair": "#2b1a12", "top": "#3f7fbf"},
    {"id": 21, "name": "Tarun", "names": ["Tarun", "तरुण", "তরুণ", "Tarun", "Tarun", "Tarun", "Tarun", "塔伦"],
     "skin": "#a8704a", "hair": "#1a1410", "top": "#bf7f3f"},
    {"id": 22, "name": "Selin", "names": ["Selin", "सेलिन", "সেলিন", "Selin", "Selin", "Selin", "Selin", "塞琳"],
     "skin": "#e2b38c", "hair": "#6b3a1e", "top": "#7f3fbf"},
]


def guest(look, frame):
    """A seated guest, 16 x 20; frame 1 raises a hand."""
    c = Canvas(16, 20)
    skin, hair, top = rgba(look["skin"]), rgba(look["hair"]), rgba(look["top"])
    c.rect(4, 9, 8, 8, top)
    c.rect(3, 15, 10, 3, rgba("#2a2030"))
    c.rect(2, 10 - 5 * frame, 2, 5, top)
    c.rect(12, 10, 2, 5, top)
    c.rect(2, 4 if frame else 15, 2, 1, skin)
    c.ellipse(8, 5, 4, 4.2, skin)
    c.rect(4, 0, 8, 3, hair)
    c.rect(4, 2, 1, 3, hair)
    c.rect(11, 2, 1, 3, hair)
    c.put(6, 5, OUTLINE)
    c.put(9, 5, OUTLINE)
    c.rect(7, 7, 2, 1, rgba("#b55a4a"))
    c.outline(OUTLINE)
    return c


def art():
    pieces = [("woodenTable", table()), ("woodenChair", chair()), ("herbPlanter", planter()), ("oven", oven()),
              ("cookPot", cook_pot()), ("mat", mat())]
    for g in GUESTS:
        for frame in range(2):
            pieces.append(("%s_%d" % (g["name"].lower(), frame), guest(g, frame)))
    width = sum(p.width for _, p in pieces)
    height = max(p.height for _, p in pieces)
    sheet = Canvas(width, height)
    sprites, x = [], 0
    for name, picture in pieces:
        sheet.paste(picture, x, 0)
        sprites.append({"name": name, "rect": [x, 0, picture.width, picture.height]})
        x += picture.width
    path = os.path.join(ROOT, SHEET)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})
    print("wrote", os.path.normpath(path))


def sprite(name):
    return "%s[%s]" % (SHEET, name)


# Templates ----------------------------------------------------------------

def guest_node(g, prefix, order):
    name = g["name"]
    return {"id": prefix + "_" + name.lower(), "name": name, "active": False, "position": [0, 0.2, 0],
            "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": sprite(name.lower() + "_0"), "sortingOrder": order}},
                {"type": "SphereCollider", "fields": {"radius": 0.6, "center": [0, 0.5, 0]}},
                {"type": "ConversationActor", "fields": {"Actor": name}},
                {"type": "Animator", "fields": {"controller": "Teashop/Guests/%s.controller.asset" % name}},
                {"type": "SpriteShaderProperties"},
                {"type": "CustomerBehaviour", "fields": {
                    "PoseAnimator": {"ref": prefix + "_" + name.lower()}, "DefaultTagsPosition": [0, 1.5, 0],
                    "StartingPose": "Default", "HighlightPose": "Wave"}},
            ],
            "children": [{"id": prefix + "_" + name.lower() + "_line", "name": "DialogueLine", "position": [0, 1.3, 0],
                          "components": [{"type": "BezierSpline", "fields": {
                              "points": [[0, 0, 0], [0.2, 0.4, 0], [0.4, 0.7, 0], [0.5, 1.0, 0]]}},
                              {"type": "BezierLineRenderer"}]}]}


def seat(prefix, position, guests):
    children = [guest_node(g, prefix, 1) for g in guests]
    children.append({"id": prefix + "_food", "name": "Food", "active": False, "position": [0, 1.05, -0.3],
                     "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 3}}]})
    return {"id": prefix, "name": "Seat", "position": list(position), "children": children}


def guest_controllers():
    for g in GUESTS:
        lower = g["name"].lower()
        states = [{"name": state, "clip": {"name": g["name"] + state, "frameRate": 2, "loop": True,
                                           "frames": [sprite("%s_%d" % (lower, f)) for f in frames]}}
                  for state, frames in (("Default", [0]), ("Wave", [1, 0]), ("Happy", [1]))]
        write_json("Teashop/Guests/%s.controller.asset" % g["name"], {
            "type": "AnimatorController", "name": g["name"],
            "layers": [{"name": "Base Layer", "defaultState": "Default", "states": states}]}, indent=2)


def furniture(key, file_name, picture, radius, seats):
    children = [seat("seat%d" % i, position, guests) for i, (position, guests) in enumerate(seats)]
    write_json("Teashop/Furniture/%s.template" % file_name, {
        "id": "root", "name": key, "layer": PICKABLE,
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": sprite(picture), "sortingOrder": 0}},
            {"type": "SphereCollider", "fields": {"radius": radius, "center": [0, 0.5, 0]}},
            {"type": "SpriteShaderProperties"},
            {"type": "DynamicObject", "fields": {"OnPlayerInteracted": [
                {"target": {"ref": "root"}, "message": "RemoveItem"}]}},
            {"type": "TeashopFurniture", "fields": {
                "Seats": [{"ref": "seat%d" % i} for i in range(len(seats))],
                "GhostMaterial": "Teashop/Ghost.asset", "InventoryKey": key}},
        ],
        "children": children})


def templates():
    write_json("Teashop/Ghost.asset", {"type": "Material", "name": "TeashopGhost",
                                       "properties": {"_Color": [1, 1, 1, 0.6]}}, indent=2)
    guest_controllers()
    furniture("woodenTable", "WoodenTable", "woodenTable", 1.1,
              [((-1.4, 0, 0.05), GUESTS), ((1.4, 0, 0.05), GUESTS[1:] + GUESTS[:1])])
    furniture("woodenChair", "WoodenChair", "woodenChair", 0.6, [((0, 0, -0.05), GUESTS)])
    furniture("herbPlanter", "HerbPlanter", "herbPlanter", 0.6, [])
    write_json("Teashop/TeashopArea.template", area())
    write_json("Teashop/Oven.template", oven_node(None))


def boundary_points():
    (x0, z0), (w, d) = FLOOR_MIN, FLOOR_SIZE
    y = 0.02
    return [[x0 - AREA_AT[0], y, z0 - AREA_AT[2]], [x0 + w - AREA_AT[0], y, z0 - AREA_AT[2]],
            [x0 + w - AREA_AT[0], y, z0 + d - AREA_AT[2]], [x0 - AREA_AT[0], y, z0 + d - AREA_AT[2]],
            [x0 - AREA_AT[0], y, z0 - AREA_AT[2]]]


def area():
    return {
        "id": "area", "name": "TeashopArea", "layer": PICKABLE, "position": list(AREA_AT),
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": sprite("mat"), "sortingOrder": depth_order(AREA_AT[2])}},
            {"type": "SphereCollider", "fields": {"radius": 1.0, "center": [0, 0.3, 0]}},
            {"type": "SpriteShaderProperties"},
            {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.7}},
            {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/PickupCollect1.wav"], "ID": "placed"}},
            {"type": "TeashopSetup", "fields": {
                "AttachedBoundary": {"ref": "boundary"},
                "CameraPosition": [29, 14, -4], "ValidColor": [0.6, 1, 0.6, 0.75],
                "InvalidColor": [1, 0.45, 0.45, 0.75]}},
        ],
        "children": [
            {"id": "items", "name": "Items", "position": [0, 0, 0]},
            {"id": "placedEffect", "name": "PlacedEffect", "components": [{"type": "ParticleSystem", "fields": {
                "playOnAwake": False, "loop": False, "duration": 0.4, "startLifetime": 0.6, "startSpeed": 2,
                "startSize": 0.15, "maxParticles": 30, "burst": 20}}]},
            {"id": "boundary", "name": "Boundary", "components": [{"type": "LineRenderer", "fields": {
                "positions": boundary_points(), "useWorldSpace": False, "widthMultiplier": 0,
                "startWidth": 0.12, "endWidth": 0.12, "startColor": [1, 0.95, 0.7, 0.9],
                "endColor": [1, 0.95, 0.7, 0.9]}}]},
        ]}


def oven_node(limits):
    fields = {"TeashopQuestName": QUEST, "CookPot": {"ref": "cookPot"}}
    if limits:
        fields["CameraMin"], fields["CameraMax"] = list(limits[0]), list(limits[1])
    return {
        "id": "oven", "name": "Oven", "tag": "World/TeashopKitchen", "layer": PICKABLE, "position": list(OVEN_AT),
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": sprite("oven"), "sortingOrder": depth_order(OVEN_AT[2])}},
            {"type": "SphereCollider", "fields": {"radius": 1.0, "center": [0, 0.5, 0]}},
            {"type": "SpriteShaderProperties"},
            {"type": "TriggerSceneLoader", "fields": {
                "ScenePath": "Scenes/World_EveningTeashop", "UnloadScenePath": "Scenes/World",
                "PlayerPosition": EVENING_ARRIVAL, "PlayerState": "Walking", "DisableAutoTrigger": True,
                "Id": "EveningTeashop"}},
            {"type": "TeashopOvenItem", "fields": fields},
        ],
        "children": [{"id": "cookPot", "name": "CookPot", "position": [-1.4, 0, -0.2], "active": False,
                      "components": [{"type": "SpriteRenderer", "fields": {
                          "sprite": sprite("cookPot"), "sortingOrder": depth_order(OVEN_AT[2]) + 1}}]}]}


def floor_nodes(prefix):
    """The teashop's floor: seen as planks, found by the install probes on "FarmArea"."""
    (x0, z0), (w, d) = FLOOR_MIN, FLOOR_SIZE
    columns, rows = w + 1, d + 1
    return [
        {"id": prefix + "Planks", "name": "TeashopFloor", "position": [x0, 0.01, z0], "components": [
            {"type": "Terrain", "fields": {"columns": columns, "rows": rows, "cellSize": [1, 1],
                                           "heights": [0.0] * (columns * rows), "texture": "Sprites/Tiles/Wood.png",
                                           "textures": ["Sprites/Tiles/Wood.png"], "tiles": [0] * (w * d)}}]},
        {"id": prefix + "Probe", "name": "TeashopFloorArea", "layer": FARM_AREA,
         "position": [x0 + w / 2, -0.5, z0 + d / 2],
         "components": [{"type": "BoxCollider", "fields": {"size": [w, 1, d]}}]},
    ]


def evening_scene():
    # Wide enough that the camera never sees past it.
    ground_columns, ground_rows = 61, 51
    heights = [0.0] * (ground_columns * ground_rows)
    objects = [
        {"id": "ground", "name": "Terrain", "layer": 12, "position": [0, 0, -25], "components": [
            {"type": "Terrain", "fields": {"columns": ground_columns, "rows": ground_rows, "cellSize": [1, 1],
                                           "heights": heights, "texture": "Sprites/Tiles/NightGrass.png",
                                           "textures": ["Sprites/Tiles/NightGrass.png"],
                                           "tiles": [0] * ((ground_columns - 1) * (ground_rows - 1))}},
            {"type": "TerrainCollider", "fields": {"columns": ground_columns, "rows": ground_rows,
                                                   "cellSize": [1, 1], "heights": heights, "walkable": True}}]},
        {"id": "limits", "name": "CameraLimits", "components": [{"type": "CameraLimitChange", "fields": {
            "CamMinBoundary": [26, 0, -8], "CamMaxBoundary": [32, 0, -4]}}]},
        {"template": "Teashop/TeashopArea.template"},
        {"template": "Audio/Players/EveningMusic.template"},
    ]
    objects[2:2] = floor_nodes("evening")
    objects.insert(3, oven_node(((26, 0, -8), (32, 0, -4))))
    write_json("Scenes/World_EveningTeashop.scene", {"objects": objects})


def project_settings():
    path = os.path.join(ROOT, "ProjectSettings.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    if "World/TeashopKitchen" not in data["tags"]:
        old = json.dumps(data["tags"])
        data["tags"].append("World/TeashopKitchen")
        text = text.replace(old, json.dumps(data["tags"]), 1)
    if "Scenes/World_EveningTeashop" not in data["scenes"]:
        old = json.dumps(data["scenes"])
        data["scenes"].append("Scenes/World_EveningTeashop")
        text = text.replace(old, json.dumps(data["scenes"]), 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.normpath(path))


# Conversations -------------------------------------------------------------

REZ = 1
T = {
    "hungry": ["Good evening! I'm hungry. What do you have for me?", "शुभ संध्या! मुझे भूख लगी है। मेरे लिए क्या है?",
               "শুভ সন্ধ্যা! আমার খিদে পেয়েছে। আমার জন্য কী আছে?", "Selamat malam! Aku lapar. Ada apa untukku?",
               "İyi akşamlar! Acıktım. Bana ne var?", "Guten Abend! Ich habe Hunger. Was hast du für mich?",
               "God kväll! Jag är hungrig. Vad har du åt mig?", "晚上好！我饿了。有什么给我吃的？"],
    "chai": ["A masala chai, please.", "एक मसाला चाय, कृपया।", "একটা মশলা চা, দয়া করে।", "Satu masala chai, ya.",
             "Bir masala çay lütfen.", "Einen Masala-Chai, bitte.", "En masala chai, tack.", "请来一杯玛萨拉茶。"],
    "soup": ["A tomato soup, please.", "एक टमाटर सूप, कृपया।", "একটা টমেটো স্যুপ, দয়া করে।", "Satu sup tomat, ya.",
             "Bir domates çorbası lütfen.", "Eine Tomatensuppe, bitte.", "En tomatsoppa, tack.", "请来一碗番茄汤。"],
    "what": ["What would you like?", "आप क्या लेंगे?", "আপনি কী নেবেন?", "Mau pesan apa?", "Ne istersiniz?",
             "Was möchtest du?", "Vad vill du ha?", "你想要点什么？"],
    "any": ["Surprise me!", "मुझे हैरान कर दो!", "আমাকে চমকে দাও!", "Kejutkan aku!", "Beni şaşırt!", "Überrasch mich!",
            "Överraska mig!", "给我个惊喜吧！"],
    "look": ["Let me see what I have.", "देखता हूँ मेरे पास क्या है।", "দেখি আমার কাছে কী আছে।", "Coba kulihat apa yang kupunya.",
             "Bakalım neyim var.", "Mal sehen, was ich habe.", "Jag ska se vad jag har.", "我看看我有什么。"],
    "pays": ["Just what I wanted! Here is your money.", "बिल्कुल यही चाहिए था! ये रहे तुम्हारे पैसे।",
             "ঠিক এটাই চেয়েছিলাম! এই নাও তোমার টাকা।", "Persis yang kuinginkan! Ini uangmu.",
             "Tam istediğim gibi! İşte paran.", "Genau das wollte ich! Hier ist dein Geld.",
             "Precis vad jag ville ha! Här är dina pengar.", "正是我想要的！这是你的钱。"],
    "wrong": ["That isn't what I asked for, but thank you.", "मैंने यह नहीं माँगा था, पर धन्यवाद।",
              "আমি এটা চাইনি, তবু ধন্যবাদ।", "Bukan itu yang kuminta, tapi terima kasih.",
              "İstediğim bu değildi ama teşekkürler.", "Das habe ich nicht bestellt, aber danke.",
              "Det var inte det jag bad om, men tack.", "这不是我点的，不过谢谢。"],
    "later": ["Never mind, maybe later.", "कोई बात नहीं, शायद बाद में।", "ঠিক আছে, হয়তো পরে।", "Tidak apa-apa, mungkin nanti.",
              "Önemli değil, belki sonra.", "Macht nichts, vielleicht später.", "Det gör inget, kanske senare.",
              "没关系，也许晚点吧。"],
    "eating": ["Mmm, still eating. Delicious!", "म्म्म, अभी खा रहा हूँ। स्वादिष्ट!", "উমম, এখনও খাচ্ছি। দারুণ!",
               "Mmm, masih makan. Enak sekali!", "Mmm, hâlâ yiyorum. Çok lezzetli!", "Mmm, ich esse noch. Köstlich!",
               "Mmm, äter fortfarande. Jättegott!", "嗯，还在吃。真好吃！"],
    "full": ["I'm full, thank you! What a lovely teashop.", "मेरा पेट भर गया, धन्यवाद! कितना प्यारा चायघर है।",
             "পেট ভরে গেছে, ধন্যবাদ! কী সুন্দর চায়ের দোকান।", "Aku kenyang, terima kasih! Kedai teh yang indah.",
             "Doydum, teşekkürler! Ne güzel bir çay evi.", "Ich bin satt, danke! Was für eine schöne Teestube.",
             "Jag är mätt, tack! Vilket fint tehus.", "我吃饱了，谢谢！多好的茶馆啊。"],
}
TEXTS = {
    "KitchenNotEnabledAlert": ["The kitchen is not ready yet.", "रसोई अभी तैयार नहीं है।", "রান্নাঘর এখনও তৈরি নয়।",
                               "Dapurnya belum siap.", "Mutfak henüz hazır değil.", "Die Küche ist noch nicht bereit.",
                               "Köket är inte klart än.", "厨房还没准备好。"],
}
UI_TEXTS = {
    "action_install": ["Install", "लगाओ", "বসাও", "Pasang", "Yerleştir", "Aufstellen", "Ställ ut", "摆放"],
}
QUEST_NAMES = ["Open the teashop", "चायघर खोलो", "চায়ের দোকান খোলো", "Buka kedai teh", "Çay evini aç",
               "Eröffne die Teestube", "Öppna tehuset", "开茶馆"]
QUEST_ENTRY = ["Tell Baldev you will open the teashop again", "बलदेव को बताओ कि तुम चायघर फिर से खोलोगे",
               "বলদেবকে বলো তুমি চায়ের দোকান আবার খুলবে", "Beri tahu Baldev kamu akan membuka kedai teh lagi",
               "Baldev'e çay evini yeniden açacağını söyle", "Sag Baldev, dass du die Teestube wieder eröffnest",
               "Berätta för Baldev att du öppnar tehuset igen", "告诉巴尔德夫你要重新开茶馆"]


def texts(field, values):
    result = {field: values[0]}
    for code, value in zip(LANGS[1:], values[1:]):
        result["%s %s" % (field, code)] = value
    return result


def line(entry_id, speaker, listener, words, links=(), **extra):
    fields = texts("Dialogue Text", words) if words else {"Dialogue Text": ""}
    if "Sequence" in extra:
        fields["Sequence"] = extra.pop("Sequence")
    result = {"id": entry_id, "speaker": speaker, "listener": listener, "fields": fields, "links": list(links)}
    result.update(extra)
    return result


MATCH = 'Variable["NPCTransactionItem"] == GetSpeakerFoodRequest()'
NONE = 'Variable["NPCTransactionItem"] == "none"'
OFFER = "SendMessage(OfferFood, CategoryFood, listener); WaitForMessage(InventoryClosed)"


def guest_conversation(g, conv_id):
    me = g["id"]
    return {"id": conv_id, "title": g["name"], "actor": REZ, "conversant": me, "fields": {}, "entries": [
        {"id": 0, "speaker": me, "listener": REZ, "fields": {"Title": "START"}, "links": [1, 7, 8], "root": True},
        line(1, me, REZ, T["hungry"], [11], condition="CanServeFood() and not IsSpeakerTimerRunning()",
             Sequence="SendMessage(CreateFoodRequest); SendMessage(ChangePose, Wave)"),
        # The guest's wish is chosen after her first line has asked for a new request.
        line(11, REZ, me, T["what"], [2, 9, 10]),
        line(2, me, REZ, T["chai"], [3], condition='GetSpeakerFoodRequest() == "masalaChai"'),
        line(9, me, REZ, T["soup"], [3], condition='GetSpeakerFoodRequest() == "tomatoSoup"'),
        line(10, me, REZ, T["any"], [3],
             condition='GetSpeakerFoodRequest() ~= "masalaChai" and GetSpeakerFoodRequest() ~= "tomatoSoup"'),
        line(3, REZ, me, T["look"], [12], Sequence=OFFER),
        # What was offered is known only once the window has closed.
        line(12, me, REZ, None, [4, 5, 6], Sequence="None()"),
        line(4, me, REZ, T["pays"], [], condition=MATCH,
             Sequence="SendMessage(FoodServed); SendMessage(GiveMoney, 8); SendMessage(ChangePose, Happy)"),
        line(5, me, REZ, T["wrong"], [], condition="not (%s) and not (%s)" % (MATCH, NONE),
             Sequence="SendMessage(FoodServed)"),
        line(6, me, REZ, T["later"], [], condition=NONE),
        line(7, me, REZ, T["eating"], [], condition="IsSpeakerTimerRunning()"),
        line(8, me, REZ, T["full"], [], condition="not CanServeFood()"),
    ]}


def upsert(items, item, key="id"):
    for i, existing in enumerate(items):
        if existing[key] == item[key]:
            items[i] = item
            return
    items.append(item)


def database():
    path = os.path.join(ROOT, "Dialogue", "Database.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for conv_id, g in zip(range(90, 93), GUESTS):
        upsert(data["actors"], {"id": g["id"], "name": g["name"],
                                "localizedNames": dict(zip(LANGS[1:], g["names"][1:])), "fields": {}})
        upsert(data["conversations"], guest_conversation(g, conv_id))
    fields = texts("Display Name", QUEST_NAMES)
    fields = {("Display Name en" if k == "Display Name" else k): v for k, v in fields.items()}
    fields.update({"Owner": 2, "Location 1": "Market", "Map Location": "Market"})
    upsert(data["quests"], {"name": QUEST, "group": "Tasks", "state": "active", "description": "", "fields": fields,
                            "entries": [{"text": QUEST_ENTRY[0], "texts": dict(zip(LANGS[1:], QUEST_ENTRY[1:])),
                                         "state": "active"}]}, key="name")
    # Baldev's greeting: telling him the teashop opens again completes the quest.
    baldev = next(c for c in data["conversations"] if c["id"] == 1)
    for entry in baldev["entries"]:
        if entry["id"] == 4:
            entry["script"] = 'SetQuestState("%s", "success")' % QUEST
    for key, values in TEXTS.items():
        data["textTable"]["fields"][key] = dict(zip(LANGS, values))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def ui_texts():
    path = os.path.join(ROOT, "UI", "UITexts.asset")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    table = data["texts"] if "texts" in data else data["fields"]
    for key, values in UI_TEXTS.items():
        table[key] = dict(zip(LANGS, values))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    art()
    templates()
    evening_scene()
    project_settings()
    database()
    ui_texts()
