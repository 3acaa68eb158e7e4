#!/usr/bin/env python3
"""Writes the title scene, Scenes/Init: the title music, a camera, the UI event
system and the menu canvas with its buttons, quit confirmation, player box,
start-up animation and version line. Run from anywhere: python3 tools/make_title.py.
"""
import json
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content", "Scenes")
UI = 5
ACTIONS = "Input/PlayerControls.inputactions.json"


def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
        "anchoredPosition": list(position), "sizeDelta": list(size)}}


def stretch():
    return {"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
        "sizeDelta": [0, 0]}}


def label(object_id, name, content, anchor, position, size, font_size, colour="#FFFFFF", active=True):
    node = {"id": object_id, "name": name, "layer": UI, "components": [
        rect(anchor, position, size),
        {"type": "UIText", "fields": {"text": content, "fontSize": font_size, "color": colour,
                                      "alignment": 1, "verticalAlignment": 1, "wordWrap": True}},
        {"type": "UILocalizer"}]}
    if not active:
        node["active"] = False
    return node


def button(object_id, name, caption, position, size=(300, 56), colour="#6E9A5A"):
    return {"id": object_id, "name": name, "layer": UI, "components": [
        rect((0.5, 0.5), position, size),
        {"type": "UIImage", "fields": {"color": colour}},
        {"type": "SelectableButton", "fields": {"colors": {"highlightedColor": "#FFE8C8", "pressedColor": "#B0B0B0"}}},
        {"type": "AudioSource", "fields": {"clip": "Audio/Sfx/Click.wav", "output": "Audio/Mixer.json[Effects]",
                                           "volume": 0.6}},
        {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/Click.wav"]}}],
        "children": [{"id": object_id + "Label", "name": "Label", "layer": UI, "components": [
            stretch(), {"type": "UIText", "fields": {"text": caption, "fontSize": 24, "color": "#FFFFFF",
                                                     "alignment": 1, "verticalAlignment": 1}},
            {"type": "UILocalizer"}]}]}


def panel(object_id, name, position, size, children, colour=None, active=True):
    components = [rect((0.5, 0.5), position, size)]
    if colour:
        components.append({"type": "UIImage", "fields": {"color": colour}})
    node = {"id": object_id, "name": name, "layer": UI, "components": components, "children": children}
    if not active:
        node["active"] = False
    return node


def title():
    # A column: the slot chooser's place closes up when it is hidden.
    buttons = panel("buttons", "Buttons", (0, -40), (320, 360), [
        button("continue", "Continue", "New Game", (0, 140)),
        button("loadGame", "Load Game", "Load Game", (0, 70)),
        button("settings", "Settings", "Settings", (0, 0)),
        button("credits", "Credits", "Credits", (0, -70)),
        button("quit", "Quit", "Quit", (0, -140), colour="#9A6E5A"),
    ])
    buttons["components"].append({"type": "VerticalLayoutGroup", "fields": {
        "padding": [0, 0, 0, 0], "childAlignment": 1, "spacing": 14, "childControlWidth": False,
        "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}})
    social = panel("social", "SocialButtons", (0, -300), (900, 50), [
        button("discord", "Discord", "Discord", (-340, 0), (160, 44), "#5A6E9A"),
        button("reddit", "Reddit", "Reddit", (-170, 0), (160, 44), "#5A6E9A"),
        button("instagram", "Instagram", "Instagram", (0, 0), (160, 44), "#5A6E9A"),
        button("whatsapp", "Whatsapp", "Whatsapp", (170, 0), (160, 44), "#5A6E9A"),
        button("youtube", "Youtube", "Youtube", (340, 0), (160, 44), "#5A6E9A"),
    ])
    extras = button("extras", "Extras", "Extras", (480, 300), (200, 50), "#9A7A4A")
    confirm = panel("confirm", "ConfirmationDialog", (0, 0), (520, 240), [
        label("confirmText", "Question", "Quit the game?", (0.5, 0.5), (0, 50), (480, 60), 28),
        button("confirmYes", "Yes", "Quit", (-120, -50), (200, 56), "#9A6E5A"),
        button("confirmNo", "Escape", "Stay", (120, -50), (200, 56)),
    ], colour="#2A2A3AE0", active=False)
    user = panel("user", "UserInfo", (-480, 300), (280, 64), [
        label("userName", "Name", "", (0.5, 0.5), (30, 0), (200, 50), 20),
        {"id": "userImage", "name": "Image", "layer": UI, "components": [
            rect((0.5, 0.5), (-105, 0), (56, 56)), {"type": "RawImage", "fields": {}}]},
    ], colour="#00000060", active=False)
    canvas = {
        "id": "menu", "name": "Menu", "layer": UI,
        "components": [
            stretch(),
            {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "MenuScreen", "fields": {
                "ContinueBtn": {"ref": "continue"}, "SavedGamesBtn": {"ref": "loadGame"},
                "QuitButton": {"ref": "quit"}, "VersionString": {"ref": "version"},
                "ButtonsContainer": {"ref": "buttons"}, "ConfirmationDialog": {"ref": "confirm"},
                "UserInfo": {"ref": "user"}, "LoadingAnim": {"ref": "loading"},
                "SocialButtonsContainer": {"ref": "social"}, "House": {"ref": "house"},
                "ActionMap": {"asset": ACTIONS, "map": "UI"}, "SwitchActionMap": {"asset": ACTIONS, "map": "UI"},
                "DiscordLink": "https://teatime.example/community", "RedditLink": "https://teatime.example/forum",
                "InstagramLink": "https://teatime.example/pictures", "WhatsappLink": "https://teatime.example/chat",
                "YoutubeLink": "https://teatime.example/videos"}},
        ],
        "children": [
            {"id": "sky", "name": "Sky", "layer": UI, "components": [stretch(),
                                                                     {"type": "UIImage", "fields": {"color": "#F3D9A8"}}]},
            {"id": "house", "name": "House", "layer": UI, "components": [
                rect((0.5, 0.5), (380, -40), (360, 360)),
                {"type": "UIImage", "fields": {"sprite": "Sprites/House.png[house]", "preserveAspect": True}}]},
            label("gameTitle", "Title", "teatime", (0.5, 0.5), (0, 250), (700, 110), 72, "#5A3A2A"),
            buttons, social, extras, confirm, user,
            label("loading", "LoadingAnim", "...", (0.5, 0.5), (0, -40), (200, 60), 40, "#5A3A2A", active=False),
            label("version", "Version", "", (1, 0), (-130, 24), (240, 30), 16, "#5A3A2A"),
        ],
    }
    return {"objects": [
        {"template": "Audio/Players/TitleMusic.template"},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 45, "backgroundColor": "#F3D9A8"}}]},
        {"id": "eventSystem", "name": "EventSystem", "components": [
            {"type": "EventSystem"}, {"type": "UiInputModule", "fields": {"actions": ACTIONS, "mapName": "Player"}}]},
        canvas,
    ]}


def main():
    path = os.path.join(SCENES, "Init.scene")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(title(), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
