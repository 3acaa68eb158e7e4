#!/usr/bin/env python3
"""Writes the content scenes that are swapped on top of the base scene:
Scenes/Opening, Scenes/World and Scenes/VirsHouse.

Each is a small place: a walkable terrain (the navigation mesh is built from
it), camera limits, a few usable objects and the trigger volumes that join the
scenes. The village lies around the origin, the house's room at x = 100, so
that a player who has just been placed never stands in the other scene's
trigger volumes. Run from anywhere: python3 tools/make_scenes.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_farm import WORLD_TEMPLATES as FARM  # noqa: E402

import make_paintings
from make_teashop import EVENING_ARRIVAL
import make_worldobj

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
SCENES = os.path.join(CONTENT, "Scenes")

PICKABLE = 9
TRIGGER = 14


def depth_order(z):
    """Sorting order of a sprite standing at depth z (two steps per unit, halves to even)."""
    return -2 * round(z)


def terrain(object_id, origin, width, depth, textures, tile_at):
    columns, rows = width + 1, depth + 1
    heights = [0.0] * (columns * rows)
    tiles = [tile_at(x, z) for z in range(depth) for x in range(width)]
    return {
        "id": object_id, "name": "Terrain", "layer": 12, "position": list(origin),
        "components": [
            {"type": "Terrain", "fields": {"columns": columns, "rows": rows, "cellSize": [1, 1], "heights": heights,
                                           "texture": textures[0], "textures": textures, "tiles": tiles}},
            {"type": "TerrainCollider", "fields": {"columns": columns, "rows": rows, "cellSize": [1, 1],
                                                   "heights": heights, "walkable": True}},
        ],
    }


def outside(object_id, origin, width, depth, texture):
    """Ground that is only seen, never walked: what lies around a room."""
    columns, rows = width + 1, depth + 1
    return {"id": object_id, "name": "Outside", "position": list(origin),
            "components": [{"type": "Terrain", "fields": {
                "columns": columns, "rows": rows, "cellSize": [1, 1], "heights": [0.0] * (columns * rows),
                "texture": texture, "textures": [texture], "tiles": [0] * (width * depth)}}]}


def prop(object_id, name, sprite, position, colour=None):
    fields = {"sprite": sprite, "sortingOrder": depth_order(position[2])}
    if colour:
        fields["color"] = colour
    return {"id": object_id, "name": name, "position": list(position),
            "components": [{"type": "SpriteRenderer", "fields": fields}]}


def with_effects(node, **fields):
    """The sprite effects: the hover outline, the shadow, wind when asked."""
    node["components"][0]["fields"]["material"] = "Materials/SpriteEffects.asset"
    node["components"].append({"type": "SpriteShaderProperties", "fields": fields})
    return node


def swaying(node, intensity=0.06, rigidity=0.3):
    return with_effects(node, WindEnabled=True, WindIntensity=intensity, WindSpeed=1.6, WindTurbulence=0.3,
                        WindTurbulenceSpeed=3.1, WindSpriteRigidity=rigidity)


def effects_showcase():
    """Tufts of grass in the wind, a flag by the well and a trail of steps
    from the path to the boat."""
    tufts = [(-3.5, 1.2), (-2.2, 4.6), (1.8, 3.9), (4.6, -1.4), (-7.4, -2.6), (-10.5, -5.2), (6.2, 2.4),
             (-1.2, -5.5)]
    objects = [swaying(prop("tuft%d" % i, "GrassTuft", "Sprites/GrassTuft.png[tuft]", (x, 0, z)), 0.12, 0.15)
               for i, (x, z) in enumerate(tufts)]
    flag = with_effects(prop("flag", "Flag", "Sprites/Flag.png[flag_0]", (-3.2, 0, 4.2)))
    flag["components"].append({"type": "SpriteWiggle", "fields": {
        "Frequency": 3, "PlayOnAwake": True, "Sprites": ["Sprites/Flag.png[flag_1]", "Sprites/Flag.png[flag_2]"]}})
    objects.append(flag)
    # Smoke from the house's chimney, in the sprites' depth order.
    objects.append({"id": "chimneySmoke", "name": "ChimneySmoke", "position": [8.45, 2.85, 8],
                    "components": [
                        {"type": "ParticleSystem", "fields": {
                            "emissionRate": 3, "loop": True, "playOnAwake": True, "startLifetime": 2.5,
                            "startSpeed": 0.5, "startSize": 0.35, "startColor": "#f0f0f0c0", "direction": [0.2, 1, 0],
                            "spreadAngle": 12, "maxParticles": 12,
                            "colorOverLifetime": [[0, "#f0f0f0c0"], [1, "#f0f0f000"]]}},
                        {"type": "ParticleSystemRenderer", "fields": {"sprite": "Sprites/Puff.png[puff]"}},
                        {"type": "ParticleEffectSort"}]})
    objects.append({"id": "boatTrail", "name": "BoatTrail", "position": [-1, 0.02, -5], "rotation": [90, 0, 0],
                    "components": [
                        {"type": "BezierSpline", "fields": {"points": [[0, 0, 0], [-3, 0.5, 0], [-7, -0.5, 0],
                                                                       [-11, -1.6, 0]]}},
                        {"type": "MeshFilter"},
                        {"type": "MeshRenderer", "fields": {"material": "Materials/Trail.asset",
                                                            "sortingOrder": -900}},
                        {"type": "BezierStroke", "fields": {"PointDensity": 14, "Thickness": 0.16}}]})
    return objects


def usable(object_id, name, sprite, position, label, radius=0.7):
    node = with_effects(prop(object_id, name, sprite, position))
    node["layer"] = PICKABLE
    node["components"] += [
        {"type": "SphereCollider", "fields": {"radius": radius, "center": [0, 0.5, 0]}},
        {"type": "UsableObjectLogger", "fields": {"Label": label}},
    ]
    return node


def scene_trigger(object_id, name, position, size, loader):
    return {"id": object_id, "name": name, "layer": TRIGGER, "position": list(position),
            "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
                {"type": "TriggerSceneLoader", "fields": loader},
            ]}


def camera_limits(minimum, maximum):
    return {"id": "cameraLimits", "name": "CameraLimits",
            "components": [{"type": "CameraLimitChange",
                            "fields": {"CamMinBoundary": list(minimum), "CamMaxBoundary": list(maximum)}}]}


def rect(anchor, position, size, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(position),
              "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def text(object_id, name, content, anchor, position, size, font_size, colour, active=True):
    node = {"id": object_id, "name": name, "layer": 5,
            "components": [rect(anchor, position, size),
                           {"type": "UIText", "fields": {"text": content, "fontSize": font_size, "alignment": 1,
                                                         "verticalAlignment": 1, "color": colour}},
                           {"type": "UILocalizer"}]}
    if not active:
        node["active"] = False
    return node


def opening():
    night = "#7d8fb8"
    objects = [
        terrain("ground", (-30, 0, -10), 60, 24, ["Sprites/Tiles/NightGrass.png"], lambda x, z: 0),
        camera_limits((-1, 0, -10), (1, 0, -8)),
        prop("sleep", "Asleep", "Sprites/Sleep.png[sleep]", (0.8, 1.7, -0.2)),
        prop("sky", "NightSky", "Sprites/NightSky.png[nightsky]", (0, 0, 14)),
        prop("tree1", "Tree", "Sprites/Tree.png[tree]", (-5, 0, 4), night),
        prop("tree2", "Tree", "Sprites/Tree.png[tree]", (6, 0, 5), night),
        prop("tree3", "Tree", "Sprites/Tree.png[tree]", (-9, 0, 9), night),
        prop("tree4", "Tree", "Sprites/Tree.png[tree]", (10, 0, 11), night),
        {
            "id": "opening", "name": "Opening",
            "components": [
                {"type": "OpeningAnyButton", "fields": {"PressAnyText": {"ref": "pressAny"}}},
                {"type": "TriggerSceneLoader", "fields": {
                    "ScenePath": "Scenes/World", "UnloadScenePath": "Scenes/Opening",
                    "PlayerPosition": [0, 0, -2], "OverrideDuration": 2, "DisableAutoTrigger": True,
                    "Id": "Opening"}},
            ],
        },
        {
            "id": "openingCanvas", "name": "OpeningCanvas", "layer": 5,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 0.5}}],
            "children": [
                {"id": "moon", "name": "Moon", "layer": 5,
                 "components": [rect((1, 1), (-120, -110), (96, 96)),
                                {"type": "UIImage", "fields": {"sprite": "Sprites/Moon.png[moon]", "raycastTarget": False}}]},
                text("caption", "Caption", "The village sleeps.", (0.5, 1), (0, -90), (900, 80), 40, "#f4ecc8"),
                text("pressAny", "PressAnyText", "Press any button", (0.5, 0), (0, 110), (900, 70), 34, "#ffffff",
                     active=False),
            ],
        },
        {"template": "Audio/Players/TitleMusic.template"},
    ]
    return {"objects": objects}


def village_tile(x, z):
    # Grass, with a dirt path up from the south edge to the house door and a
    # small square around the well.
    world_x, world_z = x - 20, z - 14
    path = abs(world_x - 0) <= 1 and world_z <= 2
    lane = -1 <= world_z <= 1 and -6 <= world_x <= 8
    door = abs(world_x - 8) <= 1 and 0 <= world_z <= 7
    well = abs(world_x + 5) <= 2 and abs(world_z - 3) <= 2
    return 1 if path or lane or door or well else 0


PICKUP_CLIPS = ["Audio/Sfx/PickupThrow1.wav", "Audio/Sfx/PickupThrow2.wav", "Audio/Sfx/PickupThrow3.wav",
                "Audio/Sfx/PickupThrow4.wav", "Audio/Sfx/PickupCollect1.wav", "Audio/Sfx/PickupCollect2.wav",
                "Audio/Sfx/coin.wav"]


def pickup(object_id, key, position, money=0):
    """Something lying on the ground that the player takes by walking into it."""
    fields = {"IsCurrency": True, "CurrencyAmount": money} if money else {"ItemKey": key}
    return {"id": object_id, "name": "Pickup", "position": list(position), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "PackedTextures/Items.png[%s]" % key,
                                              "sortingOrder": depth_order(position[2])}},
        {"type": "AudioSource", "fields": {"output": "Audio/Mixer.json[Effects]", "volume": 0.6}},
        {"type": "AudioPlay", "fields": {"Clips": PICKUP_CLIPS}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.6, "center": [0, 0.4, 0]}},
        {"type": "CollectibleItem", "fields": fields},
    ]}


def village_pickups():
    # Three tomatoes by the lane and a watering can by the well: what the
    # quest "gatherTomatoes" asks for; a few coins by the signpost.
    return [pickup("tomato1", "tomato", (-2, 0, -2)), pickup("tomato2", "tomato", (-3, 0, -1.5)),
            pickup("tomato3", "tomato", (-2.5, 0, -3)), pickup("can", "wateringCan", (-6.5, 0, 1.5)),
            pickup("coins", "svaran", (4, 0, -4), money=15)]
# The streamed ground around the village: 40 m chunks over 200 m, the village's
# own square left out (two strips close the gaps north and south of it).
CHUNK = 40
STREAMED = (-100, 100)
VILLAGE = ((-20, -14), (20, 16))


def chunk_rectangles():
    rectangles = []
    for z in range(STREAMED[0], STREAMED[1], CHUNK):
        for x in range(STREAMED[0], STREAMED[1], CHUNK):
            if (x, z) == (-20, -20):
                rectangles.append((x, z, CHUNK, VILLAGE[0][1] - z))
                rectangles.append((x, VILLAGE[1][1], CHUNK, z + CHUNK - VILLAGE[1][1]))
            else:
                rectangles.append((x, z, CHUNK, CHUNK))
    return rectangles


def chunk_tile(origin_x, origin_z):
    # Grass with the village lane running on east and west as a dirt road.
    return lambda x, z: 1 if abs(origin_z + z + 0.5) <= 1.5 else 0


def chunk_template(x, z, width, depth):
    node = terrain("ground", (x, 0, z), width, depth, ["Sprites/Tiles/Grass.png", "Sprites/Tiles/Ground.png"],
                   chunk_tile(x, z))
    node.pop("id")
    node["name"] = "Chunk_%d_%d" % (x, z)
    trees = []
    for i in range(max(1, width * depth // 400)):
        # Scattered by a fixed hash of the chunk and the tree, clear of the road.
        h = (x * 73856093 ^ z * 19349663 ^ (i + 1) * 83492791) & 0xffffffff
        tx, tz = 2 + h % max(1, width - 4), 1 + (h >> 12) % max(1, depth - 2)
        if abs(z + tz) <= 3:
            tz = (tz + 6) % max(1, depth - 2) + 1
        trees.append({"name": "Tree", "position": [tx, 0, tz], "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": "Sprites/Tree.png[tree]", "sortingOrder": depth_order(z + tz)}}]})
    node["children"] = trees
    return node


def streamed_ground():
    """Writes the chunk templates and returns the loader that streams them."""
    folder = os.path.join(CONTENT, "Terrain")
    os.makedirs(folder, exist_ok=True)
    assets, positions, sizes = [], [], []
    for x, z, width, depth in chunk_rectangles():
        name = "Terrain/Chunk_%d_%d.template" % (x, z)
        with open(os.path.join(CONTENT, name), "w") as f:
            json.dump(chunk_template(x, z, width, depth), f, separators=(",", ":"))
            f.write("\n")
        assets.append(name)
        positions.append([x, 0, z])
        sizes.append([width, depth])
    return {"id": "streamedGround", "name": "StreamedGround",
            "components": [{"type": "TerrainLoader", "fields": {
                "TerrainAssets": assets, "VisibleRectAroundPlayer": [0, 0, 100, 100],
                "_terrainPositions": positions, "_terrainDimensions": sizes}}]}


def world():
    objects = [
        terrain("ground", (-20, 0, -14), 40, 30,
                ["Sprites/Tiles/Grass.png", "Sprites/Tiles/Ground.png"], village_tile),
        camera_limits((-90, 0, -116), (90, 0, 80)),
        {"id": "morning", "name": "Morning", "components": [{"type": "PlayerStateOnStart", "fields": {"State": "Walking"}}]},
        prop("house", "House", "Sprites/House.png[house]", (8, 0, 8)),
        scene_trigger("toHouse", "ToVirsHouse", (8, 1, 7.2), (1.6, 2, 1.2), {
            "ScenePath": "Scenes/VirsHouse", "UnloadScenePath": "Scenes/World",
            "PlayerPosition": [103.5, 0, 3.2], "PlayerState": "Wave", "Id": "VirsHouse"}),
        swaying(prop("tree1", "Tree", "Sprites/Tree.png[tree]", (-14, 0, 10))),
        swaying(prop("tree2", "Tree", "Sprites/Tree.png[tree]", (-8, 0, 12))),
        swaying(prop("tree3", "Tree", "Sprites/Tree.png[tree]", (14, 0, 11))),
        swaying(prop("tree4", "Tree", "Sprites/Tree.png[tree]", (16, 0, -4))),
        swaying(prop("tree5", "Tree", "Sprites/Tree.png[tree]", (-16, 0, -1))),
        swaying(prop("tree6", "Tree", "Sprites/Tree.png[tree]", (12, 0, -10))),
        # The village music and the notice board, whose popup offers the tea-time prompt.
        {"template": "Props/VillageSquare.template"},
        {"template": "Villagers/VillageEntrance.template"},
        {"template": "Props/Workshops.template"},
        streamed_ground(),
        *to_ending(),
    ]
    objects += village_pickups()
    objects += effects_showcase()
    objects += make_paintings.world_objects()
    objects += teashop()
    objects += [{"template": address} for address in FARM]
    objects += make_worldobj.world_objects()
    return {"objects": objects}


def teashop():
    """The daytime teashop: its floor, the area that furnishes it and the oven (tools/make_teashop.py)."""
    from make_teashop import floor_nodes
    return floor_nodes("day") + [{"template": "Teashop/TeashopArea.template"}, {"template": "Teashop/Oven.template"}]


def virs_house():
    objects = [
        terrain("floor", (94, 0, -4), 12, 10, ["Sprites/Tiles/Wood.png"], lambda x, z: 0),
        outside("outside", (80, -0.05, -16), 40, 22, "Sprites/Tiles/Shadow.png"),
        camera_limits((98.5, 0, -9), (101.5, 0, -6)),
        prop("backWall", "BackWall", "Sprites/BackWall.png[backwall]", (100, 0, 6)),
        prop("door", "Door", "Sprites/Door.png[door]", (103.5, 0, 5.9)),
        scene_trigger("toVillage", "ToWorld", (103.5, 1, 5.4), (1.6, 2, 1.0), {
            "ScenePath": "Scenes/World", "UnloadScenePath": "Scenes/VirsHouse",
            "PlayerPosition": [8, 0, 5.6], "PlayerState": "Movement", "Id": "World"}),
        *bed(),
        usable("teapot", "Teapot", "Sprites/Teapot.png[teapot]", (100, 0, 3), "teapot", radius=0.6),
        {"template": "Audio/Players/EveningMusic.template"},
    ] + make_paintings.hall_objects()
    return {"objects": objects}


def bed():
    """The bed of the house, where the day ends, and the room's light it tints.
    Its "teashop" trigger takes a player who napped until tea time to the
    evening teashop."""
    position = (96.5, 0, 4)
    node = prop("bed", "Bed", "Sprites/BedLooks.png[made]", position)
    node["layer"] = PICKABLE
    node["components"] += [
        {"type": "SphereCollider", "fields": {"radius": 1.0, "center": [0, 0.5, 0]}},
        {"type": "NavMeshObstacle", "fields": {"shape": "Box", "center": [0, 0.5, 0], "size": [2, 1, 1.2]}},
        {"type": "SpriteShaderProperties"},
        {"type": "TriggerSceneLoader", "fields": {
            "Id": "teashop", "ScenePath": "Scenes/World_EveningTeashop", "UnloadScenePath": "Scenes/VirsHouse",
            "PlayerPosition": list(EVENING_ARRIVAL), "PlayerState": "Walking", "DisableAutoTrigger": True}},
        {"type": "VirsBedItem", "fields": {
            "BedsidePosition": [98.5, 0, 3.2], "SleepingPosition": [96.2, 0, 4.05],
            "SleepingCamPosition": [97, 0, -7], "BedMade": "Sprites/BedLooks.png[made]",
            "BedUnmade": "Sprites/BedLooks.png[unmade]", "DirectionalLight": {"ref": "roomLight"},
            "LightColour": [[0, "#FFF4E0FF"], [0.7, "#FFD8A0FF"], [1, "#8090C8FF"]],
            "NavObstacle": {"ref": "bed"}}},
    ]
    light = {"id": "roomLight", "name": "RoomLight", "position": [100, 3, 1],
             "components": [{"type": "Light", "fields": {"type": 1, "color": "#FFF4E0", "intensity": 0.5,
                                                          "range": 9}}]}
    return [node, light]


def to_ending():
    """The way to the end of the demo: the jetty at the village's west edge."""
    return [scene_trigger("toEnding", "ToEnding", (-18.5, 1, -7), (1.2, 2, 3), {
        "ScenePath": "Scenes/Ending", "UnloadScenePath": "Scenes/World", "PlayerPosition": [-16, 0, -7],
        "OverrideDuration": 1.0, "Id": "Ending"})]


def ending():
    """The end of the story and the title's credits: one screen, no world."""
    return {"objects": [{"template": "UI/Ending.template"}]}


def write(name, scene):
    path = os.path.join(SCENES, name + ".scene")
    with open(path, "w") as f:
        json.dump(scene, f, separators=(",", ":"))
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    write("Opening", opening())
    write("World", world())
    write("VirsHouse", virs_house())
    write("Ending", ending())
    write("DreamRoom", make_worldobj.dream_room())
    write("QuendorRoom", make_worldobj.quendor_room())
