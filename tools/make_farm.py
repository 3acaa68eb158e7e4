#!/usr/bin/env python3
"""Draws and writes the farm: the soil, the tomato plant's stages, the icons,
the tool shed, the hand pump and its can, the forage spots; the templates
"FarmPatch.template", "Farm/Plants/TomatoPlant.template", "HandPumpRez.template"
and "Farm/Farm.template" (the whole farm, placed in Scenes/World by
make_scenes.py). The shed's popup "UI/ToolShedChoice.template" belongs to
tools/make_kitchen.py, which writes every choice popup alike.
Run from anywhere: python3 tools/make_farm.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OUTLINE, ROOT as SPRITES, Canvas, rgba, write_atlas  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
FARM_PATCH_LAYER, PICKABLE, FARM_AREA = 8, 9, 10
SHEET = "Sprites/Farm.png"
CLEAR = (0, 0, 0, 0)

# Where the farm lies: south-east of the village on the streamed ground, south of
# the road and clear of the teashop's day floor (x 24-34, z 3-11).
FARM_ORIGIN = (30, 0, -16)
FARM_SIZE = (14, 10)
PUMP_POSITION = (24, 0, -5)
# What Scenes/World places, in this order.
WORLD_TEMPLATES = ["Farm/Farm.template", "Farm/HandPump.template"]


def s(name):
    return "%s[%s]" % (SHEET, name)


def soil():
    c = Canvas(48, 32)
    c.ellipse(24, 16, 23.5, 15.5, rgba("#6b4a2e"))
    for y in (8, 14, 20, 26):
        c.rect(6, y, 36, 2, rgba("#553820"))
    c.outline(OUTLINE)
    return c


def tomato(stage, variant):
    c = Canvas(16, 24)
    leaf = rgba("#3f9e4a" if not variant else "#4aa85a")
    stem = rgba("#2e7a38")
    height = [6, 11, 16, 20][stage]
    c.rect(7, 24 - height, 2, height, stem)
    for i in range(stage + 1):
        y = 24 - 4 - i * 4
        c.ellipse(5 if (i + variant) % 2 else 11, y, 3, 2, leaf)
    if stage >= 2:
        c.ellipse(10, 24 - height + 4, 2, 2, rgba("#e8d24a" if stage == 2 else "#d8402e"))
    if stage == 3:
        c.ellipse(5, 24 - height + 8, 2.2, 2.2, rgba("#d8402e"))
        c.ellipse(11, 24 - height + 11, 2.2, 2.2, rgba("#e0503a"))
    c.outline(OUTLINE)
    return c


def stake():
    c = Canvas(4, 24)
    c.rect(1, 2, 2, 22, rgba("#a57a4a"))
    return c


def drop():
    c = Canvas(12, 12)
    c.ellipse(6, 7.5, 4, 4, rgba("#4aa0e8"))
    c.rect(5, 1, 2, 3, rgba("#4aa0e8"))
    c.outline(OUTLINE)
    return c


def ripe():
    c = Canvas(12, 12)
    c.ellipse(6, 7, 5, 4.5, rgba("#d8402e"))
    c.rect(5, 1, 2, 2, rgba("#3f9e4a"))
    c.outline(OUTLINE)
    return c


def shed():
    c = Canvas(48, 44)
    c.rect(4, 16, 40, 28, rgba("#8a6a44"))
    for x in range(6, 44, 5):
        c.rect(x, 16, 1, 28, rgba("#6e5434"))
    for y in range(16):
        c.rect(24 - (y * 24) // 16, y, 2 * ((y * 24) // 16) + 1, 1, rgba("#9e3a2e"))
    c.rect(18, 26, 12, 18, rgba("#4a3420"))
    c.outline(OUTLINE)
    return c


def board():
    c = Canvas(20, 24)
    c.rect(9, 12, 2, 12, rgba("#6e5434"))
    c.rect(1, 2, 18, 11, rgba("#c9a66b"))
    for y in (5, 8):
        c.rect(4, y, 12, 1, rgba("#6b4a2e"))
    c.outline(OUTLINE)
    return c


def pump(handle_down):
    c = Canvas(24, 32)
    c.rect(8, 8, 6, 24, rgba("#5a6a78"))
    c.rect(3, 10, 6, 3, rgba("#5a6a78"))
    c.rect(2, 12, 3, 3, rgba("#4a5866"))
    if handle_down:
        c.rect(14, 12, 9, 2, rgba("#3a4856"))
    else:
        for i in range(9):
            c.rect(14 + i, 10 - i // 2, 1, 2, rgba("#3a4856"))
    c.outline(OUTLINE)
    return c


def gauge():
    """Drawn 4.4 units tall (the level's travel) and shown at 0.4 scale."""
    c = Canvas(10, 72)
    c.rect(0, 0, 10, 72, rgba("#2a3440"))
    c.rect(2, 2, 6, 68, rgba("#9ab4c4"))
    c.rect(0, 34, 10, 2, rgba("#e8d24a"))
    return c


def gauge_level():
    c = Canvas(10, 6)
    c.rect(0, 0, 10, 6, rgba("#2e86d8"))
    return c


def stream(frame):
    c = Canvas(4, 12)
    for y in range(12):
        if (y + frame) % 4 != 0:
            c.rect(1, y, 2, 1, rgba("#6ab8f0"))
    return c


def can(big):
    w = 16 if big else 12
    c = Canvas(w + 6, 14)
    body = rgba("#3a8a6a" if big else "#c9a23a")
    c.rect(3, 3, w, 11, body)
    c.rect(w + 2, 5, 4, 2, body)
    c.rect(5, 0, w - 4, 3, CLEAR)
    c.rect(6, 0, w - 6, 1, body)
    c.outline(OUTLINE)
    return c


def wood_pile(full):
    c = Canvas(28, 16)
    logs = [(4, 12), (12, 12), (20, 12), (8, 7), (16, 7), (12, 2)] if full else [(6, 12), (20, 12)]
    for x, y in logs:
        c.ellipse(x + 3, y + 2, 4, 2.5, rgba("#8a5a32"))
        c.ellipse(x + 6, y + 2, 1.6, 1.6, rgba("#d8b078"))
    c.outline(OUTLINE)
    return c


def clay_bank(frame, dug):
    c = Canvas(28, 14)
    c.ellipse(14, 9, 13, 5, rgba("#b0663e"))
    if not dug:
        shine = 6 + 4 * frame
        c.rect(shine, 6, 3, 1, rgba("#e0a07a"))
    else:
        c.ellipse(14, 9, 6, 2.5, rgba("#7a4028"))
    c.outline(OUTLINE)
    return c


def clay_closeup():
    c = Canvas(64, 40)
    c.rect(0, 0, 64, 40, rgba("#6a8a5a"))
    c.ellipse(32, 26, 30, 12, rgba("#b0663e"))
    c.ellipse(24, 24, 8, 3, rgba("#e0a07a"))
    c.ellipse(42, 28, 6, 2, rgba("#9a5030"))
    return c


def sparkle():
    c = Canvas(4, 4)
    c.rect(1, 0, 2, 4, rgba("#fff6c8"))
    c.rect(0, 1, 4, 2, rgba("#fff6c8"))
    return c


def dust():
    c = Canvas(4, 4)
    c.ellipse(2, 2, 2, 2, rgba("#c8a87a", 200))
    return c


def make_sheet():
    parts = [("soil", soil(), (0.5, 0.5)), ("stake", stake(), (0.5, 0.0)), ("waterIcon", drop(), (0.5, 0.0)),
             ("harvestIcon", ripe(), (0.5, 0.0)), ("shed", shed(), (0.5, 0.0)), ("board", board(), (0.5, 0.0)),
             ("pumpUp", pump(False), (0.5, 0.0)), ("pumpDown", pump(True), (0.5, 0.0)),
             ("gauge", gauge(), (0.5, 0.5)), ("gaugeLevel", gauge_level(), (0.5, 0.5)),
             ("stream0", stream(0), (0.5, 1.0)), ("stream1", stream(1), (0.5, 1.0)),
             ("stream2", stream(2), (0.5, 1.0)), ("streamOff", Canvas(4, 12), (0.5, 1.0)), ("wateringCan", can(False), (0.5, 0.0)),
             ("bigWateringCan", can(True), (0.5, 0.0)),
             ("woodPile", wood_pile(True), (0.5, 0.0)), ("woodPileUsed", wood_pile(False), (0.5, 0.0)),
             ("clayBank0", clay_bank(0, False), (0.5, 0.0)), ("clayBank1", clay_bank(1, False), (0.5, 0.0)),
             ("clayBank2", clay_bank(2, False), (0.5, 0.0)), ("clayBankUsed", clay_bank(0, True), (0.5, 0.0)),
             ("sparkle", sparkle(), (0.5, 0.5)), ("dust", dust(), (0.5, 0.5))]
    for stage in range(4):
        parts.append(("tomato%d" % (stage + 1), tomato(stage, 0), (0.5, 0.0)))
        parts.append(("tomato%dv" % (stage + 1), tomato(stage, 1), (0.5, 0.0)))
    width = sum(p[1].width + 1 for p in parts)
    height = max(p[1].height for p in parts)
    sheet = Canvas(width, height)
    sprites, x = [], 0
    for name, canvas, pivot in parts:
        sheet.paste(canvas, x, 0)
        sprites.append({"name": name, "rect": [x, 0, canvas.width, canvas.height],
                        "pivot": list(pivot)})
        x += canvas.width + 1
    path = os.path.join(SPRITES, "Farm.png")
    sheet.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": sprites})
    closeup = clay_closeup()
    path = os.path.join(SPRITES, "ClayCloseup.png")
    closeup.save(path)
    write_atlas(path, {"pixelsPerUnit": 16, "pivot": [0.5, 0.5],
                       "sprites": [{"name": "claycloseup", "rect": [0, 0, 64, 40]}]})


def write_json(address, data, compact=False):
    path = os.path.join(CONTENT, address)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def sprite_node(name, sprite, position=(0, 0, 0), order=0, upright=True, active=True, node_id=None, colour=None):
    fields = {"sprite": sprite, "sortingOrder": order}
    if not upright:
        fields["upright"] = False
    if colour:
        fields["color"] = colour
    node = {"name": name, "position": list(position), "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if node_id:
        node["id"] = node_id
    if not active:
        node["active"] = False
    return node


def particles(name, sprite, burst, colour, speed=1.5, lifetime=0.6, position=(0, 0.3, 0)):
    return {"name": name, "position": list(position), "components": [
        {"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False, "burst": burst, "emissionRate": 0,
                                              "duration": 0.3, "startLifetime": lifetime, "startSpeed": speed,
                                              "startSize": 0.25, "startColor": colour, "spreadAngle": 70,
                                              "gravityModifier": 0.3}},
        {"type": "ParticleSystemRenderer", "fields": {"sprite": sprite}}]}


def tomato_plant():
    return {"name": "TomatoPlant", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": None}},
        {"type": "FarmPlant", "fields": {
            "Stages": [s("tomato%d" % i) for i in range(1, 5)],
            "StagesVariants": [s("tomato%dv" % i) for i in range(1, 5)],
            "InventoryKey": "tomatoSeed"}}],
        "children": [sprite_node("Stake", s("stake"), (0.3, 0, -0.05)),
                     particles("Sparkle", s("sparkle"), 6, "#fff6c8")]}


def farm_patch():
    return {"name": "FarmPatch", "layer": PICKABLE, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": s("soil"), "upright": False, "sortingOrder": -200}},
        {"type": "SphereCollider", "fields": {"radius": 1.4, "center": [0, 0, 0]}},
        {"type": "SpriteShaderProperties"},
        {"type": "FarmPatch", "fields": {
            "PlantPoints": [[-0.9, 0, 0.3], [0, 0, -0.4], [0.9, 0, 0.3]],
            "WaterIcon": {"ref": "waterIcon"}, "HarvestIcon": {"ref": "harvestIcon"},
            "GhostMaterial": "Farm/Ghost.material.asset"}}],
        "children": [
            sprite_node("WaterIcon", s("waterIcon"), (0, 0, 1.6), order=400, node_id="waterIcon"),
            sprite_node("HarvestIcon", s("harvestIcon"), (0, 0, 1.6), order=400, node_id="harvestIcon"),
            {"name": "ManageHit", "layer": FARM_PATCH_LAYER, "components": [
                {"type": "BoxCollider", "fields": {"size": [3, 1, 2], "center": [0, 0, 0]}}]}]}


def hand_pump_rez():
    """The character working the pump, in place of the player's own sprite."""
    return {"name": "HandPumpRez", "position": [1.1, 0, 0.05], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Rez.png[walk_1]", "sortingOrder": 5}},
        {"type": "Animator", "fields": {"controller": "Farm/HandPumpRez.controller.asset"}}]}


def controllers():
    write_json("Farm/HandPumpRez.controller.asset", {
        "type": "AnimatorController", "name": "HandPumpRez", "layers": [{"name": "Base Layer", "defaultState": "Pump",
            "states": [{"name": "Pump", "clip": {"name": "RezPump", "frameRate": 4, "loop": True, "frames": [
                "Sprites/Rez.png[walk_1]", "Sprites/Rez.png[walk_3]"]}}]}]})
    write_json("Farm/Handpump.controller.asset", {
        "type": "AnimatorController", "name": "Handpump", "layers": [{"name": "Base Layer", "defaultState": "Default",
            "states": [
                {"name": "Default", "clip": {"name": "HandleUp", "frameRate": 1, "frames": [s("pumpUp")]}},
                {"name": "HandpumpAnim", "clip": {"name": "HandleDown", "frameRate": 1, "frames": [s("pumpDown")]}}]}]})
    write_json("Farm/WaterStream.controller.asset", {
        "type": "AnimatorController", "name": "WaterStream", "layers": [{"name": "Base Layer",
            "defaultState": "Stopped", "states": [
                {"name": "Stopped", "clip": {"name": "StreamOff", "frameRate": 1, "frames": [s("streamOff")]}},
                {"name": "Running", "clip": {"name": "StreamOn", "frameRate": 10, "loop": True,
                                             "frames": [s("stream0"), s("stream1"), s("stream2")]}}]}]})
    write_json("Farm/WateringCan.controller.asset", {
        "type": "AnimatorController", "name": "WateringCan", "parameters": [{"name": "Overflow", "type": "bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Filling", "states": [
            {"name": "Filling", "clip": {"name": "CanFill", "frameRate": 1, "frames": [s("wateringCan")]}},
            {"name": "WateringCanOverflowEnd", "clip": {"name": "CanFull", "frameRate": 1,
                                                        "frames": [s("bigWateringCan")]}}]}]})
    write_json("Farm/ClayBank.controller.asset", {
        "type": "AnimatorController", "name": "ClayBank", "layers": [{"name": "Base Layer",
            "defaultState": "ClayAvailable", "states": [
                {"name": "ClayAvailable", "clip": {"name": "ClayShine", "frameRate": 3, "loop": True,
                                                   "frames": [s("clayBank0"), s("clayBank1"), s("clayBank2")]}},
                {"name": "ClayUsed", "clip": {"name": "ClayDug", "frameRate": 1, "frames": [s("clayBankUsed")]}}]}]})
    write_json("Farm/Ghost.material.asset", {"type": "Material", "name": "FarmGhost",
                                              "properties": {"_Color": "#ffffff99"}})


def forage_spot(name, position, fields, look, animator=None, closeup_children=None):
    components = [{"type": "SpriteRenderer", "fields": {"sprite": look, "sortingOrder": -2 * round(position[2])}},
                  {"type": "SphereCollider", "fields": {"radius": 0.9, "center": [0, 0.4, 0]}},
                  {"type": "SpriteShaderProperties"},
                  {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.7}},
                  {"type": "AudioPlay", "fields": {"Clips": [fields.pop("sound")], "Loop": True}}]
    if animator:
        components.append({"type": "Animator", "fields": {"controller": animator}})
    components.append({"type": "ForageItem", "fields": fields})
    return {"name": name, "layer": PICKABLE, "position": list(position), "components": components,
            "children": [particles("Bits", s("dust"), 8, "#c8a87a")] + (closeup_children or [])}


def farm():
    ox, oy, oz = FARM_ORIGIN
    w, d = FARM_SIZE
    shed_pos = (ox - 3, 0, oz + d / 2 + 1.5)
    objects = [
        # The farm ground: the planting probes hit it, nothing else does.
        {"name": "FarmGround", "layer": FARM_AREA, "position": [ox + w / 2, 0, oz + d / 2], "components": [
            {"type": "BoxCollider", "fields": {"size": [w, 0.2, d], "center": [0, -0.1, 0], "isTrigger": True}}]},
        {"name": "FarmShed", "id": "farmShed", "layer": PICKABLE, "position": list(shed_pos), "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": s("shed"), "sortingOrder": -2 * round(shed_pos[2])}},
            {"type": "SphereCollider", "fields": {"radius": 1.6, "center": [0, 0.5, 0]}},
            {"type": "SpriteShaderProperties"},
            {"type": "ToolShed", "fields": {
                "AttachedFarm": {"ref": "farmOutline"}, "CameraPosition": [ox + w / 2, 7, oz + d / 2 - 11],
                "ValidColor": "#8af08acc", "InvalidColor": "#f06a5acc"}}],
            "children": [particles("DustEffect", s("dust"), 14, "#c8a87a", speed=2.0, lifetime=0.9)]},
        # The tilled ground itself, only seen.
        {"name": "FarmSoil", "position": [ox, 0.01, oz], "components": [{"type": "Terrain", "fields": {
            "columns": w + 1, "rows": d + 1, "cellSize": [1, 1], "heights": [0.0] * ((w + 1) * (d + 1)),
            "texture": "Sprites/Tiles/Ground.png", "textures": ["Sprites/Tiles/Ground.png"], "tiles": [0] * (w * d)}}]},
        {"name": "FarmOutline", "id": "farmOutline", "position": [0, 0.05, 0], "components": [
            {"type": "LineRenderer", "fields": {
                "positions": [[ox, 0.05, oz], [ox + w, 0.05, oz], [ox + w, 0.05, oz + d], [ox, 0.05, oz + d],
                              [ox, 0.05, oz]],
                "startWidth": 0.12, "endWidth": 0.12, "widthMultiplier": 0, "useWorldSpace": True,
                "startColor": "#fff6c8", "endColor": "#fff6c8"}}]},
        {"name": "ShedBoard", "layer": PICKABLE, "position": [shed_pos[0] + 3, 0, shed_pos[2] - 0.5], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": s("board"), "sortingOrder": -2 * round(shed_pos[2] - 0.5)}},
            {"type": "SphereCollider", "fields": {"radius": 0.7, "center": [0, 0.5, 0]}},
            {"type": "DynamicObject", "fields": {"OnPlayerInteracted": [
                {"target": {"ref": "farmShed"}, "message": "OpenTransactionChoice"}]}}]},
        forage_spot("FirewoodPile", (ox + w + 3, 0, oz + 2), {
            "ItemKey": "fireWood", "OutputCount": 3, "TimeToReady": 90, "Available": s("woodPile"),
            "Used": s("woodPileUsed"), "PlayerPosition": [-1.5, 0, -0.5], "PlayerAnimation": "Watering",
            "PlayerAnimationDuration": 1.5, "InteractableWhenUsed": True, "SecPlayerPosition": [1.5, 0, -0.5],
            "SecPlayerAnimation": "Wave", "SecPlayerAnimationDuration": 1.0, "sound": "Audio/Sfx/Chopping.wav"},
            s("woodPile")),
        forage_spot("ClayBank", (ox + w + 3, 0, oz + d - 2), {
            "ItemKey": "clay", "OutputCount": 2, "TimeToReady": 120, "Available": "ClayAvailable",
            "Used": "ClayUsed", "Animated": True, "PlayerPosition": [-1.5, 0, -0.5], "PlayerAnimation": "Watering",
            "PlayerAnimationDuration": 2.0, "CloseupView": "Sprites/ClayCloseup.png[claycloseup]",
            "sound": "Audio/Sfx/Digging.wav"}, s("clayBank0"), animator="Farm/ClayBank.controller.asset"),
    ]
    return {"name": "Farm", "children": objects}


def hand_pump(position):
    x, y, z = position
    order = -2 * round(z)
    return {"name": "HandPump", "layer": PICKABLE, "position": [x, y, z], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": s("pumpUp"), "sortingOrder": order}},
        {"type": "SphereCollider", "fields": {"radius": 0.9, "center": [0, 0.5, 0]}},
        {"type": "SpriteShaderProperties"},
        {"type": "Animator", "fields": {"controller": "Farm/Handpump.controller.asset"}},
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.8}},
        {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/PumpRelease.wav", "Audio/Sfx/PumpStroke.wav"]}},
        {"type": "HandPump", "fields": {
            "WaterAnimator": {"ref": "pumpStream"}, "PlayerPosition": [x + 1.6, 0, z - 0.6],
            "WaterLevelIndicator": {"ref": "pumpGauge"}, "WateringCanContainer": {"ref": "pumpCan"},
            "WateringCan": {"ref": "pumpCanSprite"}}}],
        "children": [
            {"name": "Stream", "id": "pumpStream", "position": [-0.55, 0.75, -0.05], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": None, "sortingOrder": order + 2}},
                {"type": "Animator", "fields": {"controller": "Farm/WaterStream.controller.asset"}}]},
            {"name": "Gauge", "id": "pumpGauge", "position": [-1.6, 1.0, 0], "scale": [0.4, 0.4, 0.4], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": s("gauge"), "sortingOrder": order + 3}}],
                "children": [sprite_node("Level", s("gaugeLevel"), (0, -2.2, -0.01), order=order + 4)]},
            {"name": "CanContainer", "id": "pumpCan", "position": [-0.6, 0, -0.1], "components": [
                {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.6}},
                {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/WaterRunning.wav"], "Loop": True}}],
                "children": [{"name": "Can", "id": "pumpCanSprite", "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": s("wateringCan"), "sortingOrder": order + 1,
                                                          "color": "#ffffff00"}},
                    {"type": "Animator", "fields": {"controller": "Farm/WateringCan.controller.asset"}}]}]}]}


if __name__ == "__main__":
    make_sheet()
    controllers()
    write_json("Farm/Plants/TomatoPlant.template", tomato_plant())
    write_json("FarmPatch.template", farm_patch())
    write_json("HandPumpRez.template", hand_pump_rez())
    write_json("Farm/Farm.template", farm())
    write_json("Farm/HandPump.template", hand_pump(PUMP_POSITION))
    print("wrote the farm's art and templates")


# Player-facing texts, replaced or inserted by key so the script can run again
# after a merge; existing entries keep their order and form.
ALERTS = {
    "No Water Alert": {
        "en": "You need a watering can with water left. Fill one at the hand pump.",
        "hi": "पानी वाला झारा चाहिए। हैंडपंप पर एक भर लो।",
        "bn": "জল-ভরা ঝারি লাগবে। হ্যান্ডপাম্পে একটা ভরে নাও।",
        "id": "Kamu perlu gembor berisi air. Isi satu di pompa tangan.",
        "tr": "İçinde su kalmış bir kova gerek. El pompasında birini doldur.",
        "de": "Du brauchst eine Gießkanne mit Wasser. Füll eine an der Handpumpe.",
        "sv": "Du behöver en vattenkanna med vatten kvar. Fyll en vid handpumpen.",
        "zh-Hans": "需要一个还有水的水壶。去手压泵打一壶吧。"},
    "ManagingPlantsAlert": {
        "en": "Point at a patch to water or harvest it. Escape to go back.",
        "hi": "सींचने या फ़सल काटने के लिए क्यारी पर इशारा करो। वापस जाने के लिए Escape।",
        "bn": "জল দিতে বা ফসল তুলতে কেয়ারির দিকে দেখাও। ফিরতে Escape।",
        "id": "Tunjuk petak untuk menyiram atau memanen. Escape untuk kembali.",
        "tr": "Sulamak ya da hasat etmek için bir tarhı göster. Geri dönmek için Escape.",
        "de": "Zeig auf ein Beet, um es zu gießen oder zu ernten. Escape geht zurück.",
        "sv": "Peka på en odlingsbädd för att vattna eller skörda. Escape går tillbaka.",
        "zh-Hans": "指向一块菜地来浇水或收获。按 Escape 返回。"},
    "HandpumpUseAlert": {
        "en": "Press again and again to pump. Fill the can to the brim. Escape to stop.",
        "hi": "पंप करने के लिए बार-बार दबाओ। झारा ऊपर तक भरो। रुकने के लिए Escape।",
        "bn": "পাম্প করতে বারবার চাপো। ঝারি কানায় কানায় ভরো। থামতে Escape।",
        "id": "Tekan berulang kali untuk memompa. Isi gembor sampai penuh. Escape untuk berhenti.",
        "tr": "Pompalamak için tekrar tekrar bas. Kovayı ağzına kadar doldur. Durmak için Escape.",
        "de": "Immer wieder drücken zum Pumpen. Füll die Kanne bis zum Rand. Escape hört auf.",
        "sv": "Tryck om och om igen för att pumpa. Fyll kannan till brädden. Escape slutar.",
        "zh-Hans": "连续按键来压水。把水壶装满。按 Escape 停止。"},
}

LABELS = {
    "plant": {"en": "Plant", "hi": "बोओ", "bn": "বোনো", "id": "Tanam", "tr": "Ek", "de": "Pflanzen",
              "sv": "Plantera", "zh-Hans": "种下"},
}

ITEM_TEXTS = {
    "bigWateringCan": {"en": "Big watering can", "hi": "बड़ा झारा", "bn": "বড় ঝারি", "id": "Gembor besar",
                       "tr": "Büyük sulama kovası", "de": "Große Gießkanne", "sv": "Stor vattenkanna",
                       "zh-Hans": "大水壶"},
    "bigWateringCan_desc": {
        "en": "Holds water for ten waterings.", "hi": "दस बार सींचने भर का पानी।",
        "bn": "দশবার জল দেওয়ার মতো জল ধরে।", "id": "Cukup untuk sepuluh kali menyiram.",
        "tr": "On sulamalık su alır.", "de": "Reicht für zehnmal Gießen.", "sv": "Räcker till tio vattningar.",
        "zh-Hans": "能装够浇十次的水。"},
}

BIG_CAN = ('    {"key": "bigWateringCan", "tags": ["WateringCan"], "static": {"SpriteAddress": '
           '"Sprites/Farm.png[bigWateringCan]", "SellCost": 18, "TotalUses": 10}, '
           '"mutable": {"Seen": false, "TimesUsed": 0}},')


def update_table(address, entries, key_path):
    path = os.path.join(CONTENT, address)
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    fields = data
    for key in key_path:
        fields = fields[key]
    fields.update(entries)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def add_big_can():
    path = os.path.join(CONTENT, "Inventory", "Catalog.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines = [line for line in lines if '"key": "bigWateringCan"' not in line]
    at = next(i for i, line in enumerate(lines) if '"key": "wateringCan"' in line)
    lines.insert(at + 1, BIG_CAN)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def texts():
    update_table("Dialogue/Database.json", ALERTS, ["textTable", "fields"])
    update_table("UI/UITexts.asset", LABELS, ["fields"])
    update_table("Inventory/InventoryItemsText.asset", ITEM_TEXTS, ["fields"])
    add_big_can()


if __name__ == "__main__":
    texts()
