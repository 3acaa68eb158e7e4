#!/usr/bin/env python3
"""The sprite, line and text effects' content: programmer art (a flag's three
frames, a grass tuft), the typing sound, the effect materials, the player's
speech line and the HUD's input hint in the base scene, and the typewriter
on the speech bubble's text. Every edit replaces what it wrote before, so the
script can be run again after a merge."""

import json
import math
import os
import random
import re
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(__file__))
from make_art import Canvas, rgba  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")


def path(*parts):
    return os.path.join(CONTENT, *parts)


def write_json(target, data, collapse=True):
    """Indented by one; with `collapse`, lists of plain values and one-key
    references stay on one line, as in the hand-written templates."""
    text = json.dumps(data, indent=1, ensure_ascii=False)
    if not collapse:
        with open(target, "w") as f:
            f.write(text + "\n")
        return
    scalar = r'(?:-?[0-9.eE+-]+|true|false|null|"[^"\n]*")'
    text = re.sub(r'\[\n\s*(' + scalar + r'(?:,\n\s*' + scalar + r')*)\n\s*\]',
                  lambda m: "[" + re.sub(r',\n\s*', ", ", m.group(1)) + "]", text)
    text = re.sub(r'\{\n\s*("ref": "[^"]*")\n\s*\}', r'{\1}', text)
    with open(target, "w") as f:
        f.write(text + "\n")


def flag_art():
    # Three frames of a pennant on a pole, its cloth rippling.
    width, height = 16, 24
    sheet = Canvas(width * 3, height)
    for frame in range(3):
        ox = frame * width
        sheet.rect(ox + 2, 2, 1, 22, rgba("#6b4a2b"))
        for x in range(3, 15):
            wave_y = round(1.5 * math.sin((x - 3) / 3.0 + frame * 2.1))
            for y in range(3, 10):
                colour = "#c8423a" if y < 7 else "#e8d8a0"
                sheet.put(ox + x, y + wave_y + (x - 3) // 5, rgba(colour))
    sheet.save(path("Sprites", "Flag.png"))
    write_json(path("Sprites", "Flag.png.atlas.json"), {
        "pixelsPerUnit": 16, "pivot": [0.15, 0.0],
        "sprites": [{"name": "flag_%d" % i, "rect": [i * width, 0, width, height]} for i in range(3)]})


def grass_art():
    tuft = Canvas(16, 16)
    for blade, (x, lean, tall) in enumerate([(4, -2, 11), (7, 1, 14), (10, 3, 12), (12, -1, 9), (6, -3, 8)]):
        for step in range(tall):
            px = x + round(lean * step / tall)
            tuft.put(px, 15 - step, rgba("#4f8a3a" if blade % 2 else "#67a94a"))
    tuft.save(path("Sprites", "GrassTuft.png"))
    write_json(path("Sprites", "GrassTuft.png.atlas.json"), {
        "pixelsPerUnit": 16, "pivot": [0.5, 0.0], "sprites": [{"name": "tuft", "rect": [0, 0, 16, 16]}]})


def puff_art():
    puff = Canvas(8, 8)
    puff.ellipse(4, 4, 3, 3, rgba("#e8e8e8", 200))
    puff.save(path("Sprites", "Puff.png"))
    write_json(path("Sprites", "Puff.png.atlas.json"), {
        "pixelsPerUnit": 16, "pivot": [0.5, 0.5], "sprites": [{"name": "puff", "rect": [0, 0, 8, 8]}]})


def typing_sound():
    # Soft key taps, about twelve a second, in a one-second loop.
    rate = 22050
    rng = random.Random(7)
    samples = [0.0] * rate
    at = 0
    while at < rate - 800:
        pitch = 2400 + rng.randint(-300, 300)
        for i in range(600):
            samples[at + i] += 0.35 * math.exp(-i / 90.0) * math.sin(2 * math.pi * pitch * i / rate)
        at += rng.randint(1500, 2100)
    target = path("Audio", "Sfx", "Typing.wav")
    with wave.open(target, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def materials():
    os.makedirs(path("Materials"), exist_ok=True)
    write_json(path("Materials", "SpriteEffects.asset"), {
        "type": "Material", "name": "SpriteEffects", "effects": ["outline", "shadow"],
        "properties": {"_Color": "#ffffff", "_ShadowColor": "#00000050", "_Light": [-2, 0.45, 0, 0],
                       "_OutlineColor": [0.86, 0.78, 0.69, 0], "_OutlineWidth": 1}})
    write_json(path("Materials", "Trail.asset"), {
        "type": "Material", "name": "Trail", "effects": ["unlit"], "properties": {"_Color": "#8a6a48c0"}})


def dialogue_line(position):
    """The speech line of a speaker: a spline from above the head up to where
    the bubble opens, its line renderer in a child."""
    return {"id": "dialogueLine", "name": "DialogueLine", "position": list(position),
            "components": [
                {"type": "BezierSpline", "fields": {"points": [[0, 0, 0], [0.15, 0.35, 0], [0.45, 0.55, 0],
                                                               [0.7, 0.8, 0]]}},
                {"type": "BezierLineRenderer", "fields": {"PointDensity": 12}}],
            "children": [{"id": "dialogueLineStroke", "name": "Line", "components": [
                {"type": "LineRenderer", "fields": {"startWidth": 0.05, "endWidth": 0.02,
                                                    "startColor": "#3b2f2a", "endColor": "#3b2f2a"}}]}]}


def input_hint():
    """Icons of the controls at hand for walking and using, bottom left."""
    return {"id": "inputHint", "name": "InputHint", "layer": 5,
            "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                     "anchoredPosition": [16, 12], "sizeDelta": [260, 40]}},
                {"type": "UIText", "fields": {"text": "<sprite=1> <sprite=2> <sprite=3>", "fontSize": 28,
                                              "color": "#ffffff", "wordWrap": False}},
                {"type": "TextSpriteChanger"}]}


def base_scene():
    scene_path = path("Scenes", "WorldBase.scene")
    with open(scene_path) as f:
        scene = json.load(f)
    for obj in scene["objects"]:
        if obj.get("name") == "Player":
            obj["children"] = [c for c in obj["children"] if c.get("name") != "DialogueLine"]
            obj["children"].append(dialogue_line((0.2, 1.6, 0)))
        if obj.get("name") == "HUD":
            obj["children"] = [c for c in obj["children"] if c.get("name") != "InputHint"]
            obj["children"].append(input_hint())
    write_json(scene_path, scene, collapse=False)


def bubble():
    template_path = path("Dialogue", "Panels", "SpeechBubble.template")
    with open(template_path) as f:
        template = json.load(f)

    def visit(node):
        if node.get("id") == "bubble_name":
            # The speaker's name in the handwritten face of the language.
            node["components"] = [c for c in node["components"] if c["type"] != "TextFontChanger"]
            node["components"].append({"type": "TextFontChanger", "fields": {"fontVariant": 1}})
        if node.get("id") == "bubble_line":
            node["components"] = [c for c in node["components"]
                                  if c["type"] not in ("TextEffect", "AudioSource", "AudioPlay", "TextFontChanger")]
            node["components"] += [
                {"type": "AudioSource", "fields": {"clip": "Audio/Sfx/Typing.wav",
                                                   "output": "Audio/Mixer.json[Effects]", "volume": 0.35,
                                                   "loop": True}},
                {"type": "AudioPlay", "fields": {"ID": "typing", "Clips": ["Audio/Sfx/Typing.wav"], "Loop": True}},
                {"type": "TextEffect", "fields": {"PlayAuto": True}},
                {"type": "TextFontChanger", "fields": {"fontVariant": 0}}]
        for child in node.get("children", []):
            visit(child)

    visit(template)
    write_json(template_path, template)


if __name__ == "__main__":
    flag_art()
    grass_art()
    puff_art()
    typing_sound()
    materials()
    base_scene()
    bubble()
