#!/usr/bin/env python3
"""Writes the settings window and language picker templates into Content/UI/.

Run from the repository root: python3 tools/make_settings_ui.py
"""
import json
import os

ACTIONS = {"asset": "Input/PlayerControls.inputactions.json", "map": "UI"}
INK = "#4A3424"
PAPER = "#F4ECD8"
FIELD = "#FFF8E8"
CONTROL = "#E6D6B4"
ROW_HEIGHT = 64


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos, (-inset[0], -inset[1]))


def node(oid, name, components, children=None, active=None):
    out = {"id": oid, "name": name, "layer": "UI", "components": components}
    if children:
        out["children"] = children
    if active is not None:
        out["active"] = active
    return out


def image(color):
    return {"type": "UIImage", "fields": {"color": color}}


def text(content, size, color=INK, align=0, language=None, localized=True):
    fields = {"text": content, "fontSize": size, "color": color, "alignment": align, "verticalAlignment": 1,
              "wordWrap": True, "overflow": 2}
    if language:
        fields["language"] = language
    out = [{"type": "UIText", "fields": fields}]
    if localized:
        out.append({"type": "UILocalizer"})
    return out


def wired(message):
    return [{"target": {"ref": "root"}, "message": message}]


def click_sound():
    return [{"type": "AudioSource", "fields": {"clip": "Audio/Sfx/Click.wav", "output": "Audio/Mixer.json[Effects]",
                                               "volume": 0.6}},
            {"type": "AudioPlay", "fields": {"Clips": ["Audio/Sfx/Click.wav"]}}]


def slider(oid, message):
    return node(oid, "Slider", [rect((1, 0.5), (1, 0.5), (-170, 0), (300, 28)), image("#D8CBB0"),
                                {"type": "Slider", "fields": {"value": 1, "fillRect": {"ref": oid + "_fill"},
                                                              "handleRect": {"ref": oid + "_handle"},
                                                              "onValueChanged": wired(message)}}],
                [node(oid + "_fill_area", "Fill Area", [stretch()],
                      [node(oid + "_fill", "Fill", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#6FA86F")])]),
                 node(oid + "_handle_area", "Handle Slide Area", [stretch((20, 0))],
                      [node(oid + "_handle", "Handle", [rect((1, 0), (1, 1), (0, 0), (20, 12)), image(INK)])])])


def dropdown(oid, message, item_height=40):
    return node(oid, "Dropdown", [rect((1, 0.5), (1, 0.5), (-170, 0), (300, 44)), image(CONTROL),
                                  {"type": "Dropdown", "fields": {"options": [], "value": 0,
                                                                  "template": {"ref": oid + "_template"},
                                                                  "captionText": {"ref": oid + "_label"},
                                                                  "onValueChanged": wired(message)}}],
                [node(oid + "_label", "Label", [rect((0, 0), (1, 1), (-8, 0), (-44, 0))] +
                      text("", 22, language="auto", localized=False)),
                 node(oid + "_arrow", "Arrow", [rect((1, 0.5), (1, 0.5), (-18, 0), (14, 14)), image(INK)]),
                 node(oid + "_template", "Template",
                      [rect((0, 0), (1, 0), (0, -2), (0, item_height * 5), pivot=(0.5, 1)), image(FIELD),
                       {"type": "ScrollRect", "fields": {"content": {"ref": oid + "_content"},
                                                         "viewport": {"ref": oid + "_viewport"},
                                                         "horizontal": False}}],
                      [node(oid + "_viewport", "Viewport", [stretch(), {"type": "RectMask"}],
                            [node(oid + "_content", "Content",
                                  [rect((0, 1), (1, 1), (0, 0), (0, item_height), pivot=(0.5, 1))],
                                  [node(oid + "_item", "Item",
                                        [rect((0, 1), (1, 1), (0, -item_height / 2), (0, item_height)),
                                         image(FIELD), {"type": "Toggle", "fields": {"graphic": {"ref": oid + "_check"}}}],
                                        [node(oid + "_check", "Check",
                                              [rect((0, 0.5), (0, 0.5), (16, 0), (12, 12)), image("#6FA86F")]),
                                         node(oid + "_item_label", "Item Label",
                                              [rect((0, 0), (1, 1), (14, 0), (-40, 0))] +
                                              text("Option", 20, language="auto", localized=False))])])])],
                      active=False)])


def toggle(oid, message):
    return node(oid, "Toggle", [rect((1, 0.5), (1, 0.5), (-290, 0), (44, 44)), image(CONTROL),
                                {"type": "Toggle", "fields": {"isOn": True, "graphic": {"ref": oid + "_check"},
                                                              "onValueChanged": wired(message)}}],
                [node(oid + "_check", "Check", [rect((0, 0), (1, 1), (0, 0), (-14, -14)), image("#6FA86F")])])


def row(oid, label, control):
    return node(oid, oid[0].upper() + oid[1:] + "Row",
                [rect((0, 1), (1, 1), (0, 0), (0, ROW_HEIGHT), pivot=(0.5, 1)),
                 {"type": "LayoutElement", "fields": {"preferredHeight": ROW_HEIGHT, "minHeight": ROW_HEIGHT}}],
                [node(oid + "_label", "Label", [rect((0, 0), (0, 1), (20, 0), (330, 0), pivot=(0, 0.5))] +
                      text(label, 24)), control])


def button(oid, name, label, pos, size, color, onclick=None, selectable=False):
    kind = "SelectableButton" if selectable else "Button"
    fields = {"colors": {"highlightedColor": "#FFE8C8", "pressedColor": "#B0B0B0"}}
    if onclick:
        fields["onClick"] = wired(onclick)
    return node(oid, name, [rect((0.5, 0), (0.5, 0), pos, size), image(color), {"type": kind, "fields": fields}] +
                click_sound(),
                [node(oid + "_label", "Label", [stretch()] + text(label, 24, "#FFFFFF", 1))])


def scroll_view(oid, pos, size, content_id, rows, padding=(16, 16, 8, 8), spacing=4):
    return node(oid, "Scroll View",
                [rect((0.5, 0.5), (0.5, 0.5), pos, size), image(FIELD),
                 {"type": "ScrollRect", "fields": {"content": {"ref": content_id},
                                                   "viewport": {"ref": oid + "_viewport"}, "horizontal": False}}],
                [node(oid + "_viewport", "Viewport", [stretch(), {"type": "RectMask"}],
                      [node(content_id, "Content",
                            [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "fields": {"padding": list(padding), "spacing": spacing,
                                                                         "childControlHeight": True,
                                                                         "childForceExpandHeight": False}},
                             {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], rows)])])


def follow_to_the_end(last_row, view_id):
    """Selecting the list's last row (by keys or pad) scrolls the view down to it;
    rows are added at the end, so that row is always the one below the fold."""
    control = last_row["children"][-1]
    control["components"].append({"type": "SelectableEventInvoker", "fields": {
        "OnSelectEvent": [{"target": {"ref": view_id}, "message": "ScrollDown"}]}})


def auto_scroll(view):
    view["components"].append({"type": "AutoScroller"})
    return view


def root(name, order, component, children):
    return {"id": "root", "name": name, "layer": "UI",
            "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                           {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
                           # Readable on dense screens, shrunk on narrow windows; a base
                           # below 1 keeps the 660-pixel window inside a 720-pixel screen
                           # even when the screen does not report its density.
                           {"type": "CustomCanvasScaler", "fields": {"m_BaseScale": 0.9}},
                           component],
            "children": [node("shade", "Shade", [stretch(), image("#00000080")])] + children}


def settings_window():
    rows = [
        row("language", "Language", dropdown("languageDropdown", "ChangeLanguage")),
        row("music", "Music", slider("musicSlider", "ChangeMusicVolume")),
        row("sfx", "Sound effects", slider("sfxSlider", "ChangeSfxVolume")),
        row("screen", "Screen", dropdown("screenDropdown", "ChangeScreenMode")),
        row("texture", "Texture quality", dropdown("textureDropdown", "ChangeTextureQuality")),
        row("vsync", "Vertical sync", dropdown("vsyncDropdown", "ChangeVsync")),
        row("joystick", "Touch joystick", toggle("joystickToggle", "ChangeTouchJoystickToggle")),
        row("zoom", "Movement zoom", toggle("zoomToggle", "ChangeMovementZoomToggle")),
        row("animation", "Text animation", toggle("animationToggle", "ChangeTextAnimationToggle")),
        row("cloud", "Cloud saving", toggle("cloudToggle", "ChangeCloudSaveToggle")),
    ]
    follow_to_the_end(rows[-1], "scroll")
    component = {"type": "SettingsWindow", "fields": {
        "SettingsContainer": {"ref": "settingsContainer"},
        "MusicSlider": {"ref": "musicSlider"}, "SfxSlider": {"ref": "sfxSlider"},
        "CloseAction": ACTIONS, "SwitchCloseAction": ACTIONS,
        "LanguageDropdown": {"ref": "languageDropdown"}, "ScreenDropdown": {"ref": "screenDropdown"},
        "TextureDropdown": {"ref": "textureDropdown"}, "VSyncDropdown": {"ref": "vsyncDropdown"},
        "TouchInputJoystick": {"ref": "joystickToggle"}, "MovementZoomToggle": {"ref": "zoomToggle"},
        "TextAnimationToggle": {"ref": "animationToggle"}, "CloudSaveToggle": {"ref": "cloudToggle"}}}
    window = node("window", "Window", [rect(size=(780, 640)), image(PAPER)], [
        node("title", "Title", [rect((0, 1), (1, 1), (0, -42), (-40, 56))] + text("Settings", 36, align=1)),
        auto_scroll(scroll_view("scroll", (0, 10), (720, 460), "settingsContainer", rows)),
        button("close", "Close", "Close", (0, 52), (240, 56), "#B0705A", onclick="OnEscape"),
    ])
    return root("SettingsWindow", 800, component, [window])


def language_picker():
    component = {"type": "LangSelectionUI", "fields": {"ActionMap": ACTIONS, "SwitchActionMap": ACTIONS,
                                                       "optionsContainer": {"ref": "options"}}}
    window = node("window", "Window", [rect(size=(560, 660)), image(PAPER)], [
        node("title", "Title", [rect((0, 1), (1, 1), (0, -42), (-40, 56))] + text("Choose your language", 32, align=1)),
        scroll_view("scroll", (0, 20), (480, 480), "options", [], padding=(12, 12, 8, 8), spacing=6),
        button("escape", "Escape", "Close", (0, 52), (220, 56), "#B0705A", selectable=True),
    ])
    return root("LangSelectionUI", 950, component, [window])


def language_row():
    return {"id": "root", "name": "LanguageSelectionItem", "layer": "UI",
            "components": [rect((0, 1), (1, 1), (0, 0), (0, 52), pivot=(0.5, 1)),
                           {"type": "LayoutElement", "fields": {"preferredHeight": 52, "minHeight": 52}},
                           image(FIELD),
                           {"type": "SelectableButton", "fields": {"colors": {"highlightedColor": "#FFE8C8",
                                                                              "selectedColor": "#F0D8A8",
                                                                              "pressedColor": "#B0B0B0"}}},
                           {"type": "LangSelectionItem", "fields": {"optionName": {"ref": "name"},
                                                                    "button": {"ref": "root"}}}] + click_sound(),
            "children": [node("name", "Name", [stretch((24, 0))] + text("", 26, align=1, language="auto",
                                                                          localized=False))]}


def write(name, data):
    path = os.path.join("Content", "UI", name)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=2)
        out.write("\n")


if __name__ == "__main__":
    write("SettingsWindow.template", settings_window())
    write("LangSelectionUI.template", language_picker())
    write("LanguageSelectionItem.template", language_row())
