#!/usr/bin/env python3
"""Writes the online services' content: the extras panel template, its texts
and the not-signed-in text in the eight languages, and the achievement
tracker in the base scene. Idempotent: run it again after a merge.
Run from anywhere: python3 tools/make_online.py.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
UI = 5
ACTIONS = "Input/PlayerControls.inputactions.json"

TEXTS = {
    "Extras": {"en": "Extras", "hi": "अतिरिक्त", "bn": "অতিরিক্ত", "id": "Ekstra", "tr": "Ekstralar",
               "de": "Extras", "sv": "Extramaterial", "zh-Hans": "额外内容"},
    "Wallpapers": {"en": "Wallpapers", "hi": "वॉलपेपर", "bn": "ওয়ালপেপার", "id": "Wallpaper", "tr": "Duvar kağıtları",
                   "de": "Hintergrundbilder", "sv": "Bakgrundsbilder", "zh-Hans": "壁纸"},
    "Soundtrack": {"en": "Soundtrack", "hi": "साउंडट्रैक", "bn": "সাউন্ডট্র্যাক", "id": "Musik latar", "tr": "Film müziği",
                   "de": "Soundtrack", "sv": "Soundtrack", "zh-Hans": "原声音乐"},
    "Stickers": {"en": "Sticker pack", "hi": "स्टिकर पैक", "bn": "স্টিকার প্যাক", "id": "Paket stiker",
                 "tr": "Çıkartma paketi", "de": "Stickerpaket", "sv": "Klistermärkespaket", "zh-Hans": "贴纸包"},
    "Close": {"en": "Close", "hi": "बंद करें", "bn": "বন্ধ করুন", "id": "Tutup", "tr": "Kapat", "de": "Schließen",
              "sv": "Stäng", "zh-Hans": "关闭"},
    "Could not open sticker pack installer.": {
        "en": "Could not open sticker pack installer.", "hi": "स्टिकर पैक इंस्टॉलर नहीं खुल सका।",
        "bn": "স্টিকার প্যাক ইনস্টলার খোলা যায়নি।", "id": "Tidak dapat membuka pemasang paket stiker.",
        "tr": "Çıkartma paketi yükleyicisi açılamadı.", "de": "Der Installer für das Stickerpaket ließ sich nicht öffnen.",
        "sv": "Det gick inte att öppna installationen av klistermärkespaketet.", "zh-Hans": "无法打开贴纸包安装程序。"},
    "Not signed in to game services": {
        "en": "Not signed in to game services", "hi": "गेम सेवाओं में साइन इन नहीं है",
        "bn": "গেম পরিষেবায় সাইন ইন করা নেই", "id": "Belum masuk ke layanan game",
        "tr": "Oyun hizmetlerinde oturum açılmadı", "de": "Nicht bei den Spieldiensten angemeldet",
        "sv": "Inte inloggad på speltjänsterna", "zh-Hans": "未登录游戏服务"},
}


def rect(anchor_min, anchor_max, position, size):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": [0.5, 0.5],
        "anchoredPosition": list(position), "sizeDelta": list(size)}}


def button(object_id, name, caption, position, colour="#6E9A5A"):
    return {"id": object_id, "name": name, "layer": UI, "components": [
        rect((0.5, 0.5), (0.5, 0.5), position, (320, 56)),
        {"type": "UIImage", "fields": {"color": colour}},
        {"type": "SelectableButton", "fields": {"colors": {"highlightedColor": "#FFE8C8", "pressedColor": "#B0B0B0"}}}],
        "children": [{"id": object_id + "Label", "name": "Label", "layer": UI, "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"type": "UIText", "fields": {"text": caption, "fontSize": 24, "color": "#FFFFFF", "alignment": 1,
                                          "verticalAlignment": 1}},
            {"type": "UILocalizer"}]}]}


def extras_panel():
    return {
        "id": "root", "name": "ExtrasPanel", "layer": "UI",
        "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 800}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "ExtrasPanel"}],
        "children": [
            {"id": "shade", "name": "Shade", "layer": UI, "components": [
                rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "UIImage", "fields": {"color": "#00000090"}}]},
            {"id": "box", "name": "Box", "layer": UI, "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 400)), {"type": "UIImage", "fields": {"color": "#2A2A3AF0"}}],
             "children": [
                 {"id": "heading", "name": "Heading", "layer": UI, "components": [
                     rect((0.5, 0.5), (0.5, 0.5), (0, 150), (380, 60)),
                     {"type": "UIText", "fields": {"text": "Extras", "fontSize": 34, "color": "#FFE8C8",
                                                   "alignment": 1, "verticalAlignment": 1}},
                     {"type": "UILocalizer"}]},
                 button("wallpapers", "Wallpapers", "Wallpapers", (0, 70)),
                 button("soundtrack", "Soundtrack", "Soundtrack", (0, 0)),
                 button("stickers", "Stickers", "Stickers", (0, -70)),
                 button("close", "Close", "Close", (0, -150), "#9A6E5A"),
             ]},
        ]}


def add_texts():
    path = os.path.join(ROOT, "UI", "UITexts.asset")
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    for key, texts in TEXTS.items():
        table["fields"][key] = texts
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(table, indent=2, ensure_ascii=False) + "\n")


def add_tracker():
    path = os.path.join(ROOT, "Scenes", "WorldBase.scene")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if '"AchievementTracker"' in text:
        return
    tracker = ('  {\n   "id": "achievementTracker",\n   "name": "AchievementTracker",\n'
               '   "components": [\n    {\n     "type": "AchievementTracker"\n    }\n   ]\n  }\n')
    end = text.rindex("\n ]\n}")
    text = text[:end] + ",\n" + tracker.rstrip("\n") + text[end:]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    with open(os.path.join(ROOT, "UI", "ExtrasPanel.template"), "w", encoding="utf-8") as f:
        f.write(json.dumps(extras_panel(), indent=1, ensure_ascii=False) + "\n")
    add_texts()
    add_tracker()


if __name__ == "__main__":
    main()
