#!/usr/bin/env python3
"""Writes the save-slot window template and its slot buttons' animator into Content/UI/.

Run from the repository root: python3 tools/make_save_slots.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_settings_ui import (ACTIONS, FIELD, INK, PAPER, click_sound, image, node, rect, root, scroll_view,
                              stretch, text, write)

SLOT_COUNT = 3
CONTROLLER = "UI/SaveSlotButton.controller.asset"


def slot_controller():
    return {"type": "AnimatorController", "name": "SaveSlotButton",
            "parameters": [{"name": "Normal", "type": "trigger"}, {"name": "Highlighted", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Normal", "states": [
                {"name": "Normal", "transitions": [
                    {"to": "Highlighted", "conditions": [{"parameter": "Highlighted", "mode": "if"}]}]},
                {"name": "Highlighted", "transitions": [
                    {"to": "Normal", "conditions": [{"parameter": "Normal", "mode": "if"}]}]}]}]}


def selectable(oid, name, label, anchor_pos, size, color, extra=None, label_size=24, localized=True):
    fields = {"colors": {"highlightedColor": "#FFE8C8", "selectedColor": "#F0C890", "pressedColor": "#B0B0B0"}}
    components = [rect((0.5, 0.5), (0.5, 0.5), anchor_pos, size), image(color),
                  {"type": "SelectableButton", "fields": fields}] + (extra or []) + click_sound()
    return node(oid, name, components,
                [node(oid + "_label", "Label", [stretch()] + text(label, label_size, "#FFFFFF", 1,
                                                                  localized=localized))])


def slot_holder(index):
    button = selectable("slot%d" % index, "Slot%d" % (index + 1), "Slot %d" % (index + 1), (0, 0), (220, 64),
                        "#6E9A5A", extra=[{"type": "Animator", "fields": {"controller": CONTROLLER}}])
    # The holder's place among its siblings is the slot's number.
    return node("slotHolder%d" % index, "SlotHolder%d" % (index + 1),
                [rect((0.5, 1), (0.5, 1), (0, -50 - index * 84), (220, 64))], [button])


def row_template():
    fields = {"colors": {"highlightedColor": "#FFE8C8", "selectedColor": "#F0D8A8", "pressedColor": "#B0B0B0"}}
    return node("saveRow", "Save", [rect((0, 1), (1, 1), (0, 0), (0, 52), pivot=(0.5, 1)),
                                    {"type": "LayoutElement", "fields": {"preferredHeight": 52, "minHeight": 52}},
                                    image(FIELD), {"type": "SelectableButton", "fields": fields}] + click_sound(),
                [node("saveRow_label", "Label", [stretch((24, 0))] + text("", 24, INK, 1, language="auto",
                                                                           localized=False))], active=False)


def confirmation():
    return node("confirmation", "ConfirmationDialog", [rect(size=(620, 260)), image(PAPER)], [
        node("confirmText", "Question", [rect((0, 1), (1, 1), (0, -70), (-60, 110))] +
             text("Start a new game in this slot? Its saves will be deleted.", 26, align=1)),
        selectable("confirmYes", "Confirm", "Start new game", (-145, -70), (280, 56), "#B0705A", label_size=22),
        selectable("confirmEscape", "Escape", "Back", (145, -70), (280, 56), "#6E9A5A", label_size=22),
    ], active=False)


def naming():
    return node("naming", "NamingContainer", [rect(size=(640, 200))], [
        node("namingTitle", "Title", [rect((0, 1), (1, 1), (0, -30), (0, 48))] + text("Name your game", 28, align=1)),
        node("input", "Input", [rect(size=(480, 56)), image(FIELD),
                                {"type": "InputField", "fields": {"textComponent": {"ref": "input_text"}}}],
             [node("input_text", "Text", [stretch((20, 0))] + text("", 24, localized=False))]),
    ], active=False)


def window():
    slots = node("slots", "SlotsContainer", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        node("slotButtons", "SlotButtons", [rect((0, 0), (0, 1), (150, -40), (260, -120), pivot=(0.5, 0.5))],
             [slot_holder(i) for i in range(SLOT_COUNT)]),
        scroll_view("savesScroll", (140, -10), (460, 380), "saves", [row_template()], spacing=6),
    ])
    component = {"type": "SaveSlotUI", "fields": {
        "ConfirmationDialog": {"ref": "confirmation"}, "ActionMap": ACTIONS, "SwitchActionMap": ACTIONS,
        "Slots": [{"ref": "slot%d" % i} for i in range(SLOT_COUNT)], "NamingContainer": {"ref": "naming"},
        "SlotsContainer": {"ref": "slots"}, "SavesContainer": {"ref": "saves"}}}
    frame = node("window", "Window", [rect(size=(820, 560)), image(PAPER)], [
        node("title", "Title", [rect((0, 1), (1, 1), (0, -36), (-40, 52))] + text("Choose a save", 34, align=1)),
        slots, naming(),
        selectable("escape", "Escape", "Back", (-290, -240), (180, 52), "#B0705A"),
    ])
    fade = node("fade", "Fade", [stretch(), image("#00000099")], active=False)
    return root("SaveSlotUI", 850, component, [frame, fade, confirmation()])


if __name__ == "__main__":
    write("SaveSlotUI.template", window())
    with open(os.path.join("Content", CONTROLLER), "w", encoding="utf-8") as out:
        json.dump(slot_controller(), out, indent=2)
        out.write("\n")


TEXTS = {
    "Choose a save": ["Choose a save", "सेव चुनें", "একটি সেভ বেছে নিন", "Pilih simpanan", "Bir kayıt seçin",
                      "Spielstand wählen", "Välj ett sparat spel", "选择存档"],
    "Slot 1": ["Slot 1", "स्लॉट 1", "স্লট ১", "Slot 1", "Yuva 1", "Platz 1", "Plats 1", "存档位 1"],
    "Slot 2": ["Slot 2", "स्लॉट 2", "স্লট ২", "Slot 2", "Yuva 2", "Platz 2", "Plats 2", "存档位 2"],
    "Slot 3": ["Slot 3", "स्लॉट 3", "স্লট ৩", "Slot 3", "Yuva 3", "Platz 3", "Plats 3", "存档位 3"],
    "Back": ["Back", "वापस", "ফিরে যান", "Kembali", "Geri", "Zurück", "Tillbaka", "返回"],
    "Start new game": ["Start new game", "नया खेल शुरू करें", "নতুন খেলা শুরু করুন", "Mulai permainan baru",
                       "Yeni oyun başlat", "Neues Spiel starten", "Starta nytt spel", "开始新游戏"],
    "Start a new game in this slot? Its saves will be deleted.": [
        "Start a new game in this slot? Its saves will be deleted.",
        "इस स्लॉट में नया खेल शुरू करें? इसके सेव मिटा दिए जाएँगे।",
        "এই স্লটে নতুন খেলা শুরু করবেন? এর সেভগুলো মুছে যাবে।",
        "Mulai permainan baru di slot ini? Simpanannya akan dihapus.",
        "Bu yuvada yeni bir oyun başlatılsın mı? Kayıtları silinecek.",
        "Neues Spiel auf diesem Platz beginnen? Seine Spielstände werden gelöscht.",
        "Starta ett nytt spel på den här platsen? Dess sparade spel raderas.",
        "在此存档位开始新游戏？其存档将被删除。"],
    "Name your game": ["Name your game", "अपने खेल का नाम दें", "আপনার খেলার নাম দিন", "Beri nama permainanmu",
                       "Oyununa bir ad ver", "Benenne dein Spiel", "Namnge ditt spel", "为你的游戏命名"],
    "Could not save game to Cloud Saves": [
        "Could not save game to Cloud Saves", "खेल क्लाउड सेव में सहेजा नहीं जा सका",
        "খেলা ক্লাউড সেভে সংরক্ষণ করা যায়নি", "Tidak dapat menyimpan permainan ke Simpanan Awan",
        "Oyun Bulut Kayıtlarına kaydedilemedi", "Spiel konnte nicht in den Cloud-Spielständen gespeichert werden",
        "Spelet kunde inte sparas i molnsparningar", "无法将游戏保存到云存档"],
    "Could not load saved game from Cloud Saves": [
        "Could not load saved game from Cloud Saves", "क्लाउड सेव से सहेजा गया खेल लोड नहीं हो सका",
        "ক্লাউড সেভ থেকে সংরক্ষিত খেলা লোড করা যায়নি", "Tidak dapat memuat permainan dari Simpanan Awan",
        "Kayıtlı oyun Bulut Kayıtlarından yüklenemedi",
        "Gespeichertes Spiel konnte nicht aus den Cloud-Spielständen geladen werden",
        "Det sparade spelet kunde inte läsas in från molnsparningar", "无法从云存档加载已保存的游戏"],
}


def add_texts(path=os.path.join("Content", "UI", "UITexts.asset")):
    """Adds the window's texts to the UI texts, replacing only our own keys and keeping the order."""
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    languages = data["languages"]
    for key, values in TEXTS.items():
        data["fields"][key] = dict(zip(languages, values))
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=2)
        out.write("\n")


if __name__ == "__main__":
    add_texts()
