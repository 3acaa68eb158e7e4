#!/usr/bin/env python3
"""Writes the villagers: their templates and state assets (Content/Villagers/),
the bubble, tag, fade and close-up templates they load by address, the
village-entrance volume that starts Baldev's greeting, the villager manager
in the base scene, and their actors and conversations in the dialogue
database (replaced or inserted by id, so a re-run after a merge is safe):
Baldev's trades, Muthu's gift and Ammu's request and quest among them.
Run from anywhere: python3 tools/make_villagers.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, Canvas, rgba, write_atlas  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]
UI_LAYER = "UI"
TRIGGER = 14
MET = 'Variable["Baldev/Met"]'
TEA_TIME = 'Variable["TimeOfDay"] >= 0.7'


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


def rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def image(colour, sprite=None):
    fields = {"color": colour, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
        fields["preserveAspect"] = True
    return {"type": "UIImage", "fields": fields}


def label(size, colour, alignment=1, content=""):
    return {"type": "UIText", "fields": {"text": content, "fontSize": size, "color": colour, "alignment": alignment,
                                         "verticalAlignment": 1, "wordWrap": True}}


def node(object_id, name, components, children=None, active=True):
    result = {"id": object_id, "name": name, "layer": UI_LAYER, "components": components}
    if children:
        result["children"] = children
    if not active:
        result["active"] = False
    return result


def canvas(mode, order):
    return [rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"type": "Canvas", "fields": {"renderMode": mode, "sortingOrder": order}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [800, 600],
                                                "matchWidthOrHeight": 0.5}}]


# --- Bubbles, tags, fade and close-ups -------------------------------------

def bubble_box(prefix, anchor, size, pivot, position=(0, 12)):
    """The bubble's first child: the box that the villager pins to its line."""
    return node(prefix + "_box", "Bubble",
                [rect(anchor, anchor, position, size, pivot), image("#FFF8E8")],
                [node(prefix + "_name", "Name", [rect((0, 1), (1, 1), (12, -6), (-24, 24), (0, 1)),
                                                 label(16, "#8A5A2B", alignment=0)]),
                 node(prefix + "_line", "Line", [rect((0, 0), (1, 1), (0, -16), (-24, -44)),
                                                 label(18, "#2B2118", alignment=0),
                                                 {"type": "TextEffect"}])],
                active=False)


def speech_bubble(prefix, order, box, extra=None):
    """A plain drawn subtitle panel: box first, then the continue handler."""
    children = [box, node(prefix + "_continue", "Continue", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                             {"type": "ClickContinue"}])]
    children += extra or []
    return node(prefix + "_root", "SpeechBubble",
                canvas(0, order) + [{"type": "UiSubtitlePanel", "fields": {
                    "panel": {"ref": prefix + "_box"}, "portraitName": {"ref": prefix + "_name"},
                    "subtitleText": {"ref": prefix + "_line"}}}],
                children)


def portrait(prefix, sprite, colour, anchor, position, flip=False):
    fields = image(colour, sprite)
    return node(prefix + "_character", "Character", [rect(anchor, anchor, position, (220, 330), (0.5, 0)), fields])


def world_label(prefix, name, text_colour, background, size, content=""):
    """A small label in the world, drawn on a canvas of its own above the villager."""
    return {"id": prefix + "_root", "name": name, "layer": UI_LAYER, "scale": [0.01, 0.01, 0.01],
            "components": [{"type": "RectTransform", "fields": {"sizeDelta": list(size), "pivot": [0.5, 0]}},
                           {"type": "Canvas", "fields": {"renderMode": 2, "sortingOrder": 12}}],
            "children": [node(prefix + "_back", "Back", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(background)]),
                         node(prefix + "_text", "Text", [rect((0, 0), (1, 1), (0, 0), (-8, 0)),
                                                          label(20, text_colour, content=content)])]}


def ui_templates(response_menu):
    write_json("UI/SpeechBubble.template",
               speech_bubble("sb", 15, bubble_box("sb", (0.5, 0.5), (280, 112), (0.5, 0))))
    write_json("UI/Nametag.template", world_label("nt", "Nametag", "#FFF8E8", "#2B2118B0", (150, 30)))
    write_json("UI/ResponseTag.template", world_label("rt", "ResponseTag", "#2B2118", "#F2C879", (30, 30), "!"))
    write_json("UI/CloseupFade.template",
               node("fade_root", "CloseupFade", canvas(0, 14),
                    [node("fade_image", "Fade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#10080400")])]))
    menu = json.loads(json.dumps(response_menu).replace('"menu_', '"rezmenu_'))
    menu["name"] = "ResponseMenu"
    write_json("RezCloseup.template",
               node("rez_root", "RezCloseup", canvas(0, 16),
                    [portrait("rez", "Sprites/Rez.png[walk_0]", "#FFFFFF", (0, 0), (130, 0)), menu]))
    write_json("Villagers/AmmuCloseup.template",
               speech_bubble("ac", 17, bubble_box("ac", (1, 0), (340, 110), (1, 0), (-250, 300)),
                             [portrait("ac", sprite(AMMU), "#FFFFFF", (1, 0), (-130, 0))]))


# --- Villagers ---------------------------------------------------------------

SHEET = "Villagers/Villagers.png"
# Frames: 0 standing, 1 an arm raised (waving), 2 both arms out (blocking), 3 head bowed (resting).
POSES = {"Default": [0], "Wave": [1, 0], "Block": [2], "Rest": [3, 0]}


def villager_frame(look, frame):
    """A villager, 16 x 24, facing the viewer, in the style of the player's sprite."""
    c = Canvas(16, 24)
    skin, hair, top, legs = (rgba(look[k]) for k in ("skin", "hair", "top", "legs"))
    bow = 1 if frame == 3 else 0
    c.rect(5, 17, 2, 5, legs)
    c.rect(9, 17, 2, 5, legs)
    c.rect(4, 21, 3, 2, rgba("#2a2030"))
    c.rect(9, 21, 3, 2, rgba("#2a2030"))
    if look.get("long"):
        c.rect(4, 14, 8, 6, top)  # a sari falls to the shins
    c.rect(4, 10, 8, 8, top)
    c.rect(4, 12, 8, 1, rgba(look["trim"]))
    left_up = frame == 1
    arms_out = frame == 2
    c.rect(2 - arms_out, 11 - 5 * left_up, 2, 5, top)
    c.rect(12 + arms_out, 11, 2, 5, top)
    c.rect(2 - arms_out, 5 if left_up else 16, 2, 1, skin)
    c.rect(12 + arms_out, 16, 2, 1, skin)
    c.ellipse(8, 6 + bow, 4, 4.2, skin)
    c.rect(4, 1 + bow, 8, 3, hair)
    c.rect(4, 3 + bow, 1, 3, hair)
    c.rect(11, 3 + bow, 1, 3, hair)
    if look.get("long"):
        c.rect(11, 4 + bow, 2, 8, hair)  # a braid over the shoulder
    if look.get("cap"):
        c.rect(3, 0 + bow, 10, 2, rgba(look["cap"]))
    if frame == 3:
        c.rect(6, 7, 1, 1, OUTLINE)
        c.rect(9, 7, 1, 1, OUTLINE)
    else:
        c.put(6, 6, OUTLINE)
        c.put(9, 6, OUTLINE)
    if look.get("moustache"):
        c.rect(6, 8 + bow, 4, 1, hair)
    else:
        c.rect(7, 8 + bow, 2, 1, rgba("#b55a4a"))
    c.outline(OUTLINE)
    return c


def villager_art():
    sheet = Canvas(16 * 4, 24 * len(VILLAGERS))
    sprites = []
    for row, v in enumerate(VILLAGERS):
        for frame in range(4):
            sheet.paste(villager_frame(v["look"], frame), 16 * frame, 24 * row)
            sprites.append({"name": "%s_%d" % (v["name"].lower(), frame), "rect": [16 * frame, 24 * row, 16, 24]})
    path = os.path.join(ROOT, SHEET)
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})
    print("wrote", os.path.normpath(path))


def sprite(v, frame=0):
    return "%s[%s_%d]" % (SHEET, v["name"].lower(), frame)


def controller(v):
    states = [{"name": name, "clip": {"name": v["name"] + name, "frameRate": 2, "loop": True,
                                      "frames": [sprite(v, f) for f in frames]}}
              for name, frames in POSES.items()]
    write_json("Villagers/%s.controller.asset" % v["name"], {
        "type": "AnimatorController", "name": v["name"],
        "layers": [{"name": "Base Layer", "defaultState": "Default", "states": states}]}, indent=2)


def villager_template(v):
    name = v["name"]
    npc = {"PoseAnimator": {"ref": "root"}, "PlayerPositionLocal": v["talk"], "DefaultTagsPosition": [0, 1.75, 0],
           "StartingPose": "Default", "HighlightPose": "Wave", "StatesObject": "Villagers/%s.asset" % name}
    npc.update(v.get("npc", {}))
    children = [{"id": "line", "name": "DialogueLine", "position": [0, 1.5, 0],
                 "components": [{"type": "BezierSpline", "fields": {"points": [[0, 0, 0], [0.2, 0.4, 0],
                                                                              [0.4, 0.7, 0], [0.5, 1.0, 0]]}},
                                {"type": "BezierLineRenderer"}]}]
    if "obstacle" in v:
        children.append({"id": "obstacle", "name": "Obstacle", "position": v["obstacle"], "active": False,
                         "components": [{"type": "NavMeshObstacle", "fields": {"size": [1.2, 2, 2.4]}}]})
        npc["BlockingObstacle"] = {"ref": "obstacle"}
    write_json("Villagers/%s.template" % name, {
        "id": "root", "name": name,
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": sprite(v)}},
            {"type": "SphereCollider", "fields": {"radius": 0.8, "center": [0, 0.5, 0]}},
            {"type": "ConversationActor", "fields": {"Actor": name}},
            {"type": "Animator", "fields": {"controller": "Villagers/%s.controller.asset" % name}},
            {"type": "SpriteShaderProperties"},
            {"type": "DialogueEffect"},
            {"type": "NpcBehaviour", "fields": npc},
        ],
        "children": children})
    write_json("Villagers/%s.asset" % name, {"type": "CharacterStatesObject", "Name": name,
                                             "TemplateAddress": "Villagers/%s.template" % name,
                                             "States": v["states"]}, indent=2)


def state(name, position, conversation, **extra):
    result = {"Name": name, "Scene": extra.pop("Scene", "World"), "WorldPosition": position,
              "LocalTagsPosition": [0, 1.75, 0], "Conversation": conversation, "BackgroundMusicVolume": 0.3}
    result.update(extra)
    return result


BALDEV = {"name": "Baldev", "look": {"skin": "#c68a5e", "hair": "#d8d2c8", "top": "#b5652b", "trim": "#f2d38a",
                                     "legs": "#f0e6d2", "moustache": True}, "talk": [1.2, 0, -0.4], "states": [
    state("Market", [2.5, 0, 1.5], "Baldev"),
    state("Square", [-3, 0, 5.5], "Baldev/Square", Conditions='Variable["DayNumber"] >= 1', Pose="Rest"),
]}
AMMU = {"name": "Ammu", "look": {"skin": "#d9a173", "hair": "#1f1a24", "top": "#3f9e4a", "trim": "#e0b13a",
                                 "legs": "#3f9e4a", "long": True}, "talk": [-1.2, 0, -0.4],
        "npc": {"CloseupSpeechBubble": "Villagers/AmmuCloseup.template"}, "states": [
    state("Farm", [13, 0, 2.5], "Ammu/Farm", PlayerFlip=True, BackgroundMusicVolume=0.15),
    state("Porch", [6, 0, 6.2], "Ammu/Porch", Conditions=TEA_TIME, PlayerFlip=True),
    state("Visit", [98.5, 0, 1.5], "Ammu/House", Scene="VirsHouse", FreePlayerPosition=True, Pose="Wave"),
]}
MUTHU = {"name": "Muthu", "look": {"skin": "#a8734e", "hair": "#2a2226", "top": "#3a6fb0", "trim": "#e8e8f0",
                                   "legs": "#e8e2d0", "cap": "#d94f3d"}, "talk": [1.2, 0, -0.2], "obstacle": [-1.5, 0, 0],
         "npc": {"BlockingWayCondition": MET + " == true", "BlockingWayPose": "Block"}, "states": [
    state("Dock", [-10.5, 0, -6.5], "Muthu"),
    state("NightWatch", [-10.5, 0, -6.5], "Muthu", Conditions='Variable["TimeOfDay"] >= 1', Pose="Rest",
          VisibleAtNight=True, NonInteractive=True),
]}
VILLAGERS = [BALDEV, AMMU, MUTHU]


def entrance():
    write_json("Villagers/VillageEntrance.template", {
        "id": "entrance", "name": "VillageEntrance", "layer": TRIGGER, "position": [0, 1, -0.8],
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3, 2, 0.6]}},
                       {"type": "TriggerConversation", "fields": {"WithNpc": "Baldev",
                                                                  "CollisionConditions": MET + " == false"}}]})


# --- The base scene ----------------------------------------------------------

def replace_object(text, object_id, block, before_id):
    """Replaces the object of that id in the pretty-printed scene, or inserts it before another."""
    start = text.find('{\n   "id": "%s"' % object_id)
    if start < 0:
        anchor = text.index('{\n   "id": "%s"' % before_id)
        return text[:anchor] + block + ",\n  " + text[anchor:]
    depth = 0
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            break
    return text[:start] + block + text[end + 1:]


def base_scene():
    path = os.path.join(ROOT, "Scenes", "WorldBase.scene")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    manager = {"id": "npcManager", "name": "NpcManager", "tag": "NpcManager",
               "components": [{"type": "NpcManager", "fields": {
                   "Npcs": ["Villagers/%s.asset" % v["name"] for v in VILLAGERS]}}]}
    block = json.dumps(manager, indent=1, ensure_ascii=False).replace("\n", "\n  ")
    text = replace_object(text, "npcManager", block, "sceneController")
    # The player is the actor Rez, whose close-up carries its own response menu.
    actor = '{"type": "ConversationActor", "fields": {"Actor": "Rez"}}'
    if '"Actor": "Rez"' not in text:
        marker = text.index('"type": "PlayerController"')
        brace = text.rindex("{", 0, marker)
        indent = brace - text.rindex("\n", 0, brace) - 1
        text = text[:brace] + actor + ",\n" + " " * indent + text[brace:]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.normpath(path))


# --- The dialogue database --------------------------------------------------

def texts(field, values):
    result = {field: values[0]}
    for code, value in zip(LANGS[1:], values[1:]):
        result["%s %s" % (field, code)] = value
    return result


def line(entry_id, speaker, listener, words, links=(), **extra):
    fields = texts("Dialogue Text", words) if words else {"Dialogue Text": ""}
    for key in ("Sequence", "Important"):
        if key in extra:
            fields[key] = extra.pop(key)
    result = {"id": entry_id, "speaker": speaker, "listener": listener, "fields": fields, "links": list(links)}
    result.update(extra)
    return result


def root(speaker, links):
    return {"id": 0, "speaker": speaker, "listener": 1, "fields": {"Title": "START"}, "links": list(links),
            "root": True}


def conversation(conv_id, title, conversant, entries):
    return {"id": conv_id, "title": title, "actor": 1, "conversant": conversant, "fields": {}, "entries": entries}


REZ, BALDEV_ID, AMMU_ID, MUTHU_ID = 1, 2, 3, 4

T = {
    "who": ["Who ran it before?", "पहले इसे कौन चलाता था?", "আগে এটা কে চালাত?", "Siapa yang dulu mengelolanya?",
            "Daha önce kim işletiyordu?", "Wer hat sie früher geführt?", "Vem drev den förut?", "以前是谁在经营？"],
    "open": ["I'd like to open it again.", "मैं इसे फिर से खोलना चाहूँगा।", "আমি এটা আবার খুলতে চাই।",
             "Aku ingin membukanya lagi.", "Onu yeniden açmak istiyorum.", "Ich möchte sie wieder eröffnen.",
             "Jag vill öppna den igen.", "我想让它重新开张。"],
    "grandma": ["Your grandmother. The whole village came for her tea.", "तुम्हारी दादी। पूरा गाँव उनकी चाय के लिए आता था।",
                "তোমার দাদি। পুরো গ্রাম তাঁর চায়ের জন্য আসত।", "Nenekmu. Seluruh desa datang untuk tehnya.",
                "Büyükannen. Bütün köy onun çayı için gelirdi.", "Deine Großmutter. Das ganze Dorf kam wegen ihres Tees.",
                "Din mormor. Hela byn kom för hennes te.", "你的奶奶。全村人都来喝她的茶。"],
    "square": ["The market is quiet; I rest by the well now.", "बाज़ार शांत है; अब मैं कुएँ के पास आराम करता हूँ।",
               "বাজার শান্ত; এখন আমি কুয়োর পাশে বিশ্রাম নিই।", "Pasar sepi; sekarang aku beristirahat di dekat sumur.",
               "Pazar sakin; artık kuyunun yanında dinleniyorum.", "Der Markt ist ruhig; jetzt ruhe ich am Brunnen.",
               "Marknaden är lugn; nu vilar jag vid brunnen.", "集市很安静，我现在在井边歇着。"],
    "good": ["Good idea.", "अच्छा विचार है।", "ভালো ভাবনা।", "Ide bagus.", "İyi fikir.", "Gute Idee.", "Bra idé.",
             "好主意。"],
    "later": ["See you later.", "फिर मिलेंगे।", "পরে দেখা হবে।", "Sampai nanti.", "Sonra görüşürüz.", "Bis später.",
              "Vi ses senare.", "回头见。"],
    "rice": ["The rice needs hands before the rain comes.", "बारिश से पहले धान को हाथों की ज़रूरत है।",
             "বৃষ্টির আগে ধানে হাত লাগাতে হবে।", "Padi butuh tangan sebelum hujan datang.",
             "Yağmur gelmeden pirincin ele ihtiyacı var.", "Der Reis braucht Hände, bevor der Regen kommt.",
             "Riset behöver händer innan regnet kommer.", "下雨之前，稻田需要人手。"],
    "help": ["I can help tomorrow.", "मैं कल मदद कर सकता हूँ।", "আমি কাল সাহায্য করতে পারি।", "Aku bisa membantu besok.",
             "Yarın yardım edebilirim.", "Ich kann morgen helfen.", "Jag kan hjälpa till i morgon.", "我明天可以帮忙。"],
    "notnow": ["Not now, Ammu.", "अभी नहीं, अम्मू।", "এখন না, আম্মু।", "Jangan sekarang, Ammu.", "Şimdi olmaz, Ammu.",
               "Jetzt nicht, Ammu.", "Inte nu, Ammu.", "现在不行，阿穆。"],
    "whenever": ["Come by whenever you like.", "जब चाहो आ जाना।", "যখন খুশি চলে এসো।", "Datanglah kapan saja.",
                 "İstediğin zaman uğra.", "Komm vorbei, wann immer du magst.", "Kom förbi när du vill.",
                 "随时欢迎你来。"],
    "teatime": ["Tea time already? Save me a cup.", "चाय का समय हो गया? मेरे लिए एक कप रखना।",
                "চায়ের সময় হয়ে গেল? আমার জন্য এক কাপ রেখো।", "Sudah waktunya minum teh? Sisakan secangkir untukku.",
                "Çay saati mi geldi? Bana bir fincan ayır.", "Schon Teezeit? Heb mir eine Tasse auf.",
                "Redan tedags? Spara en kopp åt mig.", "已经到喝茶时间了？给我留一杯。"],
    "ofcourse": ["Of course.", "ज़रूर।", "অবশ্যই।", "Tentu.", "Tabii ki.", "Natürlich.", "Självklart.", "当然。"],
    "tomorrow": ["Maybe tomorrow.", "शायद कल।", "হয়তো কাল।", "Mungkin besok.", "Belki yarın.", "Vielleicht morgen.",
                 "Kanske i morgon.", "也许明天吧。"],
    "leaves": ["I brought you some leaves from the farm.", "मैं तुम्हारे लिए खेत से कुछ पत्तियाँ लाई हूँ।",
               "আমি তোমার জন্য খেত থেকে কিছু পাতা এনেছি।", "Aku membawakanmu daun dari kebun.",
               "Sana tarladan biraz yaprak getirdim.", "Ich habe dir ein paar Blätter vom Hof mitgebracht.",
               "Jag har tagit med några blad från gården.", "我从农场给你带了些茶叶。"],
    "thanks": ["Thank you!", "धन्यवाद!", "ধন্যবাদ!", "Terima kasih!", "Teşekkürler!", "Danke!", "Tack!", "谢谢！"],
    "shouldnt": ["You shouldn't have.", "इसकी ज़रूरत नहीं थी।", "এর দরকার ছিল না।", "Kamu tidak perlu repot.",
                 "Zahmet etmeseydin.", "Das wäre nicht nötig gewesen.", "Det behövde du inte.", "你太客气了。"],
    "closed": ["The jetty is closed. Baldev decides who may pass.", "घाट बंद है। कौन जा सकता है, यह बलदेव तय करता है।",
               "জেটি বন্ধ। কে যেতে পারবে, বলদেব ঠিক করে।", "Dermaga ditutup. Baldev yang menentukan siapa boleh lewat.",
               "İskele kapalı. Kimin geçeceğine Baldev karar verir.", "Der Steg ist gesperrt. Baldev entscheidet, wer durchdarf.",
               "Bryggan är stängd. Baldev bestämmer vem som får gå.", "码头关闭了。谁能通过由巴尔德夫决定。"],
    "calm": ["The water is calm today. Take the boat if you like.", "आज पानी शांत है। चाहो तो नाव ले लो।",
             "আজ জল শান্ত। চাইলে নৌকাটা নাও।", "Airnya tenang hari ini. Pakailah perahunya kalau mau.",
             "Bugün su sakin. İstersen kayığı al.", "Das Wasser ist heute ruhig. Nimm das Boot, wenn du magst.",
             "Vattnet är lugnt i dag. Ta båten om du vill.", "今天水面很平静。想用船就用吧。"],
    "thanksmuthu": ["Thanks, Muthu.", "शुक्रिया, मुथु।", "ধন্যবাদ, মুথু।", "Terima kasih, Muthu.", "Sağ ol, Muthu.",
                    "Danke, Muthu.", "Tack, Muthu.", "谢谢你，穆图。"],
    "maybelater": ["Maybe later.", "शायद बाद में।", "হয়তো পরে।", "Mungkin nanti.", "Belki sonra.", "Vielleicht später.",
                   "Kanske senare.", "也许晚点吧。"],
    "alert": ["Tap once to show the whole line, again to go on.", "पूरी पंक्ति देखने के लिए एक बार टैप करें, आगे बढ़ने के लिए फिर से।",
              "পুরো লাইন দেখতে একবার ট্যাপ করুন, এগোতে আবার।", "Ketuk sekali untuk menampilkan seluruh baris, sekali lagi untuk lanjut.",
              "Tüm satırı görmek için bir kez, devam etmek için tekrar dokun.",
              "Einmal tippen zeigt die ganze Zeile, noch einmal geht weiter.",
              "Tryck en gång för hela raden, igen för att gå vidare.", "点一下显示整句，再点一下继续。"],
}

T.update({
    "seeds": ["I'd like a packet of tomato seeds.", "मुझे टमाटर के बीज का एक पैकेट चाहिए।", "আমাকে এক প্যাকেট টমেটোর বীজ দাও।",
              "Aku mau sebungkus benih tomat.", "Bir paket domates tohumu istiyorum.",
              "Ich hätte gern ein Päckchen Tomatensamen.", "Jag vill ha ett paket tomatfrön.", "我想要一包番茄种子。"],
    "seedsyes": ["Four svaran a packet. Here you are.", "चार स्वरन का एक पैकेट। ये लो।", "চার স্বরন এক প্যাকেট। এই নাও।",
                 "Empat svaran sebungkus. Ini dia.", "Paketi dört svaran. Buyur.", "Vier Svaran das Päckchen. Bitte sehr.",
                 "Fyra svaran paketet. Varsågod.", "一包四个斯瓦兰。给你。"],
    "seedsno": ["A packet is four svaran. Come back when you have them.", "एक पैकेट चार स्वरन का है। पैसे हों तब आना।",
                "এক প্যাকেট চার স্বরন। টাকা হলে এসো।", "Sebungkus empat svaran. Kembalilah kalau uangmu cukup.",
                "Bir paket dört svaran. Paran olunca gel.", "Ein Päckchen kostet vier Svaran. Komm wieder, wenn du sie hast.",
                "Ett paket kostar fyra svaran. Kom tillbaka när du har dem.", "一包要四个斯瓦兰。钱够了再来吧。"],
    "produce": ["Would you buy my produce?", "क्या तुम मेरी उपज खरीदोगे?", "তুমি কি আমার ফসল কিনবে?", "Maukah kamu membeli hasil panenku?",
                "Ürünlerimi alır mısın?", "Kaufst du meine Ernte?", "Vill du köpa min skörd?", "你愿意买我的农产品吗？"],
    "showme": ["Let me see what you have grown.", "दिखाओ, तुमने क्या उगाया है।", "দেখাও, তুমি কী ফলিয়েছ।",
               "Coba kulihat apa yang kamu tanam.", "Bakalım neler yetiştirmişsin.", "Zeig mal, was du angebaut hast.",
               "Låt mig se vad du har odlat.", "让我看看你种了些什么。"],
    "fair": ["Fair prices for fair work. Come again.", "अच्छे काम का अच्छा दाम। फिर आना।", "ভালো কাজের ভালো দাম। আবার এসো।",
             "Harga pantas untuk kerja yang baik. Datang lagi, ya.", "İyi işe iyi fiyat. Yine gel.",
             "Guter Preis für gute Arbeit. Komm wieder.", "Bra pris för bra arbete. Kom igen.", "好活儿就值好价钱。欢迎再来。"],
    "nothing": ["Nothing today.", "आज कुछ नहीं।", "আজ কিছু না।", "Tidak ada hari ini.", "Bugün bir şey yok.", "Heute nichts.",
                "Inget i dag.", "今天不用了。"],
    "gift": ["Before you go: a few things from the dock for the new teashop.", "जाने से पहले: नए चायघर के लिए घाट से कुछ चीज़ें।",
             "যাওয়ার আগে: নতুন চায়ের দোকানের জন্য ঘাট থেকে কিছু জিনিস।",
             "Sebelum kamu pergi: beberapa barang dari dermaga untuk kedai teh yang baru.",
             "Gitmeden önce: yeni çay evi için iskeleden birkaç şey.",
             "Bevor du gehst: ein paar Sachen vom Steg für die neue Teestube.",
             "Innan du går: några saker från bryggan till det nya tehuset.", "走之前，从码头给新茶馆带几样东西。"],
    "chai": ["And if you have a cup of masala chai, I'd gladly take it.", "और अगर तुम्हारे पास मसाला चाय हो, तो मैं खुशी से लूँगी।",
             "আর যদি তোমার কাছে মশলা চা থাকে, আমি খুশি হয়ে নেব।",
             "Dan kalau kamu punya secangkir teh masala, aku akan senang menerimanya.",
             "Bir de masala çayın varsa seve seve alırım.", "Und wenn du einen Masala Chai hast, nehme ich ihn gern.",
             "Och har du en kopp masala chai tar jag gärna emot den.", "要是你有一杯马萨拉茶，我很乐意收下。"],
    "lovely": ["Lovely, just how I like it!", "वाह, बिल्कुल जैसी मुझे पसंद है!", "বাহ, ঠিক যেমন আমার পছন্দ!",
               "Enak, persis seperti yang kusuka!", "Harika, tam sevdiğim gibi!", "Herrlich, genau wie ich ihn mag!",
               "Underbart, precis som jag vill ha det!", "太好了，正合我的口味！"],
    "another": ["Another time, then.", "तो फिर कभी।", "তাহলে অন্য কোনো দিন।", "Lain kali saja, kalau begitu.", "O zaman başka sefere.",
                "Dann ein andermal.", "En annan gång, då.", "那就下次吧。"],
    "wares": ["Show me your wares.", "मुझे अपना सामान दिखाओ।", "আমাকে তোমার জিনিসপত্র দেখাও।", "Tunjukkan barang daganganmu.",
              "Bana mallarını göster.", "Zeig mir deine Waren.", "Visa mig dina varor.", "给我看看你的货吧。"],
    # "(circ)" and "(shake)" at the start of a line are the bubble's text effects, taken off before it shows.
    "havealook": ["(circ)Have a look, all fresh from the cart!", "(circ)देख लो, सब ठेले से ताज़ा है!",
                  "(circ)দেখে নাও, সব গাড়ি থেকে টাটকা!", "(circ)Silakan lihat, semua segar dari gerobak!",
                  "(circ)Bir bak, hepsi arabadan taze!", "(circ)Schau dich um, alles frisch vom Karren!",
                  "(circ)Titta gärna, allt är färskt från kärran!", "(circ)看看吧，都是刚从车上卸下的新货！"],
    "craft": ["Could you show me how to make things?", "क्या तुम मुझे चीज़ें बनाना सिखाओगी?", "তুমি কি আমাকে জিনিস বানাতে শেখাবে?",
              "Bisakah kamu mengajariku membuat barang?", "Bana bir şeyler yapmayı gösterir misin?",
              "Zeigst du mir, wie man Dinge baut?", "Kan du visa mig hur man tillverkar saker?", "你能教我做东西吗？"],
    "bench": ["(shake)Mind the old bench, it wobbles! Make whatever you need.",
              "(shake)पुरानी बेंच का ध्यान रखना, हिलती है! जो चाहिए बना लो।",
              "(shake)পুরোনো বেঞ্চটা সাবধানে, নড়বড়ে! যা লাগে বানিয়ে নাও।",
              "(shake)Hati-hati dengan bangku tua itu, goyah! Buat apa saja yang kamu perlukan.",
              "(shake)Eski tezgâha dikkat, sallanıyor! Ne lazımsa yap.",
              "(shake)Vorsicht, die alte Werkbank wackelt! Bau dir, was du brauchst.",
              "(shake)Akta den gamla bänken, den vinglar! Gör vad du behöver.",
              "(shake)小心那张旧工作台，它晃得厉害！需要什么就做什么吧。"],
    "gather": ["Gather three tomatoes for Ammu", "अम्मू के लिए तीन टमाटर इकट्ठा करो", "আম্মুর জন্য তিনটে টমেটো জোগাড় করো",
               "Kumpulkan tiga tomat untuk Ammu", "Ammu için üç domates topla", "Sammle drei Tomaten für Ammu",
               "Samla tre tomater åt Ammu", "为阿穆收集三个番茄"],
})

SEED_PRICE = 4
TRANSACTION = 'Variable["NPCTransactionItem"]'
GIFT_GIVEN = 'Variable["Muthu/GiftGiven"]'
# The quest log's clouds lift once the first time it opens after this (the map's notice opens it).
CLOUDS_LIFT = 'Variable["MapCloudsVisibility"] = 1'
START_HELP = 'SetQuestState("helpAmmu", "active")'


def trade_lines(first):
    """Baldev's trades from entry `first` on: seeds for money, money for produce, and his shop."""
    buy, sell, leave, yes, no, look, window, fair, wares, browse, shop = range(first, first + 11)
    sale = "SendMessage(TakeMoney, %d); SendMessage(GiveItem, tomatoSeed)" % SEED_PRICE
    return [buy, sell, wares, leave], [
        line(buy, REZ, BALDEV_ID, T["seeds"], [yes, no]),
        line(yes, BALDEV_ID, REZ, T["seedsyes"], condition="AvailableMoney(%d)" % SEED_PRICE, Sequence=sale),
        line(no, BALDEV_ID, REZ, T["seedsno"], condition="not AvailableMoney(%d)" % SEED_PRICE),
        line(sell, REZ, BALDEV_ID, T["produce"], [look]),
        line(look, BALDEV_ID, REZ, T["showme"], [window]),
        line(window, BALDEV_ID, REZ, None, [fair], Sequence="SendMessage(SellProduce); WaitForMessage(InventoryClosed)"),
        line(fair, BALDEV_ID, REZ, T["fair"]),
        line(leave, REZ, BALDEV_ID, T["nothing"]),
        line(wares, REZ, BALDEV_ID, T["wares"], [browse]),
        line(browse, BALDEV_ID, REZ, T["havealook"], [shop]),
        # The conversation ends on this empty line; the bridge opens the shop 0.2 s later, into the world's input.
        line(shop, BALDEV_ID, REZ, None, script='OpenShop("GeneralStore")'),
    ]


def with_trades(conversation_, from_entry, first):
    links, entries = trade_lines(first)
    for entry in conversation_["entries"]:
        if entry["id"] == from_entry:
            entry["links"] = links
    conversation_["entries"] += entries
    return conversation_


def muthus_gift(catalog_keys):
    sequence = ["SendMessage(GiveItem, fireWood)", "SendMessage(GiveMoney, 10)"]
    script = GIFT_GIVEN + " = true"
    if "map" in catalog_keys:
        sequence.append("SendMessage(GiveItem, map)")
        script += "; " + CLOUDS_LIFT
    return line(5, MUTHU_ID, REZ, T["gift"], [3], condition=MET + " == true and " + GIFT_GIVEN + " == false",
                script=script, Sequence="; ".join(sequence))


def help_ammu(quest):
    """Ammu's quest: help offered, a tomato seed planted, three tomatoes held."""
    quest["fields"]["Success 2"] = 'PlantExistsCount("tomatoSeed", 1)'
    quest["fields"]["Success 3"] = 'InInventoryCount("tomato", 3)'
    quest["fields"]["Location 3"] = "Farm"
    entry = {"text": T["gather"][0], "texts": dict(zip(LANGS[1:], T["gather"][1:])), "state": "unassigned"}
    quest["entries"] = quest["entries"][:2] + [entry]
    return quest


CLOSEUP_IN = "SendMessage(ShiftToCloseup); WaitForMessage(CloseupReady)"
CLOSEUP_OUT = "SendMessage(EndCloseup); WaitForMessage(CloseupEnded)"


def conversations(baldev, catalog_keys):
    # Baldev's greeting keeps its lines and gains a choice after the welcome.
    entries = {e["id"]: e for e in baldev["entries"]}
    entries[1]["links"] = [3, 4]
    entries[3] = line(3, REZ, BALDEV_ID, T["who"], [5])
    entries[4] = line(4, REZ, BALDEV_ID, T["open"], [5])
    entries[5] = line(5, BALDEV_ID, REZ, T["grandma"])
    baldev["entries"] = [entries[k] for k in sorted(entries)]
    with_trades(baldev, 2, 6)
    return [
        baldev,
        conversation(10, "Ammu/Farm", AMMU_ID, [
            root(AMMU_ID, [1]),
            line(1, AMMU_ID, REZ, None, [2], Sequence=CLOSEUP_IN),
            line(2, AMMU_ID, REZ, T["rice"], [3, 4, 7]),
            line(3, REZ, AMMU_ID, T["help"], [5], script='Variable["Ammu/FarmChoice"] = "help"; ' + START_HELP),
            line(4, REZ, AMMU_ID, T["notnow"], [5], script='Variable["Ammu/FarmChoice"] = "later"'),
            line(5, AMMU_ID, REZ, None, [6], Sequence=CLOSEUP_OUT),
            line(6, AMMU_ID, REZ, T["whenever"]),
            line(7, REZ, AMMU_ID, T["craft"], [8]),
            line(8, AMMU_ID, REZ, T["bench"], [9]),
            line(9, AMMU_ID, REZ, None, [10], Sequence=CLOSEUP_OUT),
            # Ends the conversation; the bridge opens the crafting bench 0.2 s later.
            line(10, AMMU_ID, REZ, None, script="OpenCrafting()"),
        ]),
        conversation(11, "Ammu/Porch", AMMU_ID, [
            root(AMMU_ID, [1]),
            line(1, AMMU_ID, REZ, T["teatime"], [4]),
            line(2, REZ, AMMU_ID, T["ofcourse"], [5]),
            line(3, REZ, AMMU_ID, T["tomorrow"]),
            line(4, AMMU_ID, REZ, T["chai"], [2, 3], Sequence="SendMessage(SetFoodRequest, masalaChai)"),
            line(5, AMMU_ID, REZ, None, [8], Sequence="SendMessage(OfferFood); WaitForMessage(InventoryClosed)"),
            # The answers are weighed on entering a line: this empty one weighs them after the offer.
            line(8, AMMU_ID, REZ, None, [6, 7]),
            line(6, AMMU_ID, REZ, T["lovely"], condition=TRANSACTION + ' ~= "none"'),
            line(7, AMMU_ID, REZ, T["another"], condition=TRANSACTION + ' == "none"'),
        ]),
        conversation(12, "Ammu/House", AMMU_ID, [
            root(AMMU_ID, [1]),
            line(1, AMMU_ID, REZ, T["leaves"], [2, 3]),
            line(2, REZ, AMMU_ID, T["thanks"]),
            line(3, REZ, AMMU_ID, T["shouldnt"]),
        ]),
        conversation(13, "Muthu", MUTHU_ID, [
            root(MUTHU_ID, [1, 5, 2]),
            line(1, MUTHU_ID, REZ, T["closed"], [3, 4], condition=MET + " == false"),
            line(2, MUTHU_ID, REZ, T["calm"], [3, 4], condition=MET + " == true"),
            line(3, REZ, MUTHU_ID, T["thanksmuthu"]),
            line(4, REZ, MUTHU_ID, T["maybelater"]),
            muthus_gift(catalog_keys),
        ]),
        with_trades(conversation(14, "Baldev/Square", BALDEV_ID, [
            root(BALDEV_ID, [1]),
            line(1, BALDEV_ID, REZ, T["square"], [2, 3]),
            line(2, REZ, BALDEV_ID, T["good"]),
            line(3, REZ, BALDEV_ID, T["later"]),
        ]), 1, 4),
    ]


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
    upsert(data["actors"], {"id": MUTHU_ID, "name": "Muthu", "localizedNames": {
        "hi": "मुथु", "bn": "মুথু", "id": "Muthu", "tr": "Muthu", "de": "Muthu", "sv": "Muthu", "zh-Hans": "穆图"},
        "fields": {"State": "", "StateDayNumber": 0, "StateTimeOfDay": 0.0}})
    baldev = next(c for c in data["conversations"] if c["id"] == 1)
    # Baldev's greeting as the database first had it: the lines this script adds are dropped before
    # they are added again, so a second run changes nothing.
    baldev["entries"] = [e for e in baldev["entries"] if e["id"] in (0, 1, 2)]
    for entry in baldev["entries"]:
        if entry["id"] == 2:
            entry["links"] = []
    with open(os.path.join(ROOT, "Inventory", "Catalog.json"), encoding="utf-8") as f:
        catalog_keys = {item["key"] for item in json.load(f)["items"]}
    for item in conversations(json.loads(json.dumps(baldev)), catalog_keys):
        upsert(data["conversations"], item)
    data["variables"]["Muthu/GiftGiven"] = data["variables"].get("Muthu/GiftGiven", False)
    quest = next(q for q in data["quests"] if q["name"] == "helpAmmu")
    help_ammu(quest)
    data["textTable"]["fields"]["TextEffectAlert"] = dict(zip(LANGS, T["alert"]))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    with open(os.path.join(ROOT, "Dialogue", "Panels", "ResponseMenu.template"), encoding="utf-8") as f:
        response_menu = json.load(f)
    ui_templates(response_menu)
    villager_art()
    for villager in VILLAGERS:
        controller(villager)
        villager_template(villager)
    entrance()
    base_scene()
    database()
