#!/usr/bin/env python3
"""Writes the content of the bed, the pause menu and the ending: the pause
menu and ending templates (Content/UI/), their texts in the eight languages
(Content/UI/UITexts.asset), and the bed's conversation, actor and alerts in
Content/Dialogue/Database.json.

Every addition replaces or inserts by id or key, so the script can be run
again after a merge. Run from anywhere: python3 tools/make_bedpause.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_settings_ui import ACTIONS, INK, PAPER, click_sound, image, node, rect, stretch, text  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
LANGS = ["en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"]
BED_ACTOR = 90
BED_CONVERSATION = 90
BUTTON = "#8A5A32"
LINK_BUTTON = "#5A7A8A"


def load(path):
    with open(os.path.join(CONTENT, path), encoding="utf-8") as f:
        return json.load(f)


def save(path, data):
    with open(os.path.join(CONTENT, path), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(os.path.join(CONTENT, path)))


def langs(*texts):
    assert len(texts) == len(LANGS)
    return dict(zip(LANGS, texts))


# ---- texts ----

def ui_texts(mail):
    return {
        "Paused": langs("Paused", "रुका हुआ", "বিরতি", "Dijeda", "Duraklatıldı", "Pausiert", "Pausat", "已暂停"),
        "Resume": langs("Resume", "जारी रखें", "আবার শুরু", "Lanjutkan", "Devam et", "Weiter", "Fortsätt", "继续"),
        "Controls": langs("Controls", "नियंत्रण", "নিয়ন্ত্রণ", "Kontrol", "Kontroller", "Steuerung", "Kontroller", "操作"),
        "Save": langs("Save", "सहेजें", "সংরক্ষণ", "Simpan", "Kaydet", "Speichern", "Spara", "保存"),
        "Report a problem": langs("Report a problem", "समस्या बताएँ", "সমস্যা জানান", "Laporkan masalah",
                                  "Sorun bildir", "Problem melden", "Rapportera ett problem", "报告问题"),
        "Back to title": langs("Back to title", "शीर्षक पर लौटें", "শিরোনামে ফিরুন", "Kembali ke judul",
                               "Başlığa dön", "Zum Titel", "Till titeln", "返回标题"),
        "Quit Game": langs("Quit Game", "खेल छोड़ें", "খেলা ছাড়ুন", "Keluar dari permainan", "Oyundan çık",
                           "Spiel beenden", "Avsluta spelet", "退出游戏"),
        "Wishlist": langs("Wishlist", "इच्छा सूची", "ইচ্ছা তালিকা", "Daftar keinginan", "İstek listesi",
                          "Wunschliste", "Önskelista", "加入愿望单"),
        "Feedback": langs("Feedback", "प्रतिक्रिया", "মতামত", "Masukan", "Geri bildirim", "Rückmeldung",
                          "Återkoppling", "反馈"),
        "Saved Successfully": langs("Saved Successfully", "सफलतापूर्वक सहेजा गया", "সফলভাবে সংরক্ষিত",
                                    "Berhasil disimpan", "Başarıyla kaydedildi", "Erfolgreich gespeichert",
                                    "Sparat", "保存成功"),
        "Saving is not possible here": langs("Saving is not possible here", "यहाँ सहेजना संभव नहीं है",
                                             "এখানে সংরক্ষণ করা যায় না", "Tidak bisa menyimpan di sini",
                                             "Burada kaydedilemez", "Hier kann nicht gespeichert werden",
                                             "Det går inte att spara här", "此处无法保存"),
        "Do you want to send an email to %s?" % mail: langs(
            "Do you want to send an email to %s?" % mail, "क्या आप %s को ईमेल भेजना चाहते हैं?" % mail,
            "আপনি কি %s-এ ইমেল পাঠাতে চান?" % mail, "Apakah Anda ingin mengirim email ke %s?" % mail,
            "%s adresine e-posta göndermek ister misiniz?" % mail, "Möchtest du eine E-Mail an %s senden?" % mail,
            "Vill du skicka ett mejl till %s?" % mail, "要发送电子邮件到 %s 吗？" % mail),
        "Please send an email to %s" % mail: langs(
            "Please send an email to %s" % mail, "कृपया %s पर ईमेल भेजें" % mail,
            "অনুগ্রহ করে %s-এ ইমেল পাঠান" % mail, "Silakan kirim email ke %s" % mail,
            "Lütfen %s adresine e-posta gönderin" % mail, "Bitte schreib eine E-Mail an %s" % mail,
            "Skicka gärna ett mejl till %s" % mail, "请发送电子邮件至 %s" % mail),
        "Thank you for playing": langs("Thank you for playing", "खेलने के लिए धन्यवाद", "খেলার জন্য ধন্যবাদ",
                                       "Terima kasih telah bermain", "Oynadığınız için teşekkürler",
                                       "Danke fürs Spielen", "Tack för att du spelade", "感谢游玩"),
        "Leave a review": langs("Leave a review", "समीक्षा लिखें", "রিভিউ লিখুন", "Tulis ulasan", "Yorum bırak",
                                "Bewertung schreiben", "Skriv en recension", "撰写评价"),
        "Story and design": langs("Story and design", "कहानी और डिज़ाइन", "গল্প ও নকশা", "Cerita dan desain",
                                  "Hikâye ve tasarım", "Geschichte und Gestaltung", "Berättelse och design",
                                  "故事与设计"),
        "Art": langs("Art", "कला", "শিল্প", "Seni", "Sanat", "Grafik", "Grafik", "美术"),
        "Music and sound": langs("Music and sound", "संगीत और ध्वनि", "সংগীত ও শব্দ", "Musik dan suara",
                                 "Müzik ve ses", "Musik und Ton", "Musik och ljud", "音乐与音效"),
        "Programming": langs("Programming", "प्रोग्रामिंग", "প্রোগ্রামিং", "Pemrograman", "Programlama",
                             "Programmierung", "Programmering", "程序"),
        "Special thanks": langs("Special thanks", "विशेष धन्यवाद", "বিশেষ ধন্যবাদ", "Terima kasih khusus",
                                "Özel teşekkürler", "Besonderer Dank", "Särskilt tack", "特别感谢"),
        "Everyone who shared a cup of tea with us.": langs(
            "Everyone who shared a cup of tea with us.", "हर उस व्यक्ति को जिसने हमारे साथ चाय पी।",
            "যাঁরা আমাদের সঙ্গে এক কাপ চা ভাগ করেছেন, সবাইকে।", "Semua yang berbagi secangkir teh dengan kami.",
            "Bizimle bir fincan çay paylaşan herkese.", "Allen, die mit uns eine Tasse Tee geteilt haben.",
            "Alla som delade en kopp te med oss.", "每一位与我们共饮一杯茶的人。"),
        "The lamp of the teashop stays lit.": langs(
            "The lamp of the teashop stays lit.", "चाय की दुकान का दीया जलता रहता है।",
            "চায়ের দোকানের প্রদীপ জ্বলতেই থাকে।", "Lampu kedai teh tetap menyala.",
            "Çay dükkânının lambası yanık kalır.", "Die Lampe der Teestube bleibt an.",
            "Tehusets lampa lyser vidare.", "茶馆的灯一直亮着。"),
    }


def alerts():
    return {
        "CantSleepAlert": langs("It's too early to sleep.", "सोने के लिए अभी बहुत जल्दी है।",
                                "ঘুমানোর জন্য এখনও খুব তাড়াতাড়ি।", "Masih terlalu pagi untuk tidur.",
                                "Uyumak için henüz çok erken.", "Es ist noch zu früh zum Schlafen.",
                                "Det är för tidigt att sova.", "现在睡觉还太早。"),
        "Controls Alert": langs("Walk with the arrow keys or WASD; press E to use things.",
                                "तीर कुंजियों या WASD से चलें; चीज़ें इस्तेमाल करने के लिए E दबाएँ।",
                                "তীর চিহ্ন বা WASD দিয়ে হাঁটুন; জিনিস ব্যবহার করতে E চাপুন।",
                                "Berjalan dengan tombol panah atau WASD; tekan E untuk memakai benda.",
                                "Ok tuşları ya da WASD ile yürü; bir şeyi kullanmak için E'ye bas.",
                                "Geh mit den Pfeiltasten oder WASD; mit E benutzt du Dinge.",
                                "Gå med piltangenterna eller WASD; tryck E för att använda saker.",
                                "用方向键或 WASD 行走；按 E 使用物品。"),
        "JoystickControls": langs("Touch and drag anywhere to walk; tap things to use them.",
                                  "चलने के लिए कहीं भी छूकर खींचें; इस्तेमाल के लिए चीज़ों पर टैप करें।",
                                  "হাঁটতে যেকোনো জায়গায় ছুঁয়ে টানুন; ব্যবহার করতে জিনিসে ট্যাপ করুন।",
                                  "Sentuh dan geser di mana saja untuk berjalan; ketuk benda untuk memakainya.",
                                  "Yürümek için herhangi bir yere dokunup sürükle; kullanmak için nesnelere dokun.",
                                  "Berühre und zieh irgendwo, um zu gehen; tippe Dinge an, um sie zu benutzen.",
                                  "Tryck och dra var som helst för att gå; tryck på saker för att använda dem.",
                                  "在任意处按住拖动即可行走；点击物品即可使用。"),
    }


def localized(field, texts):
    out = {field: texts["en"]}
    for code in LANGS[1:]:
        out[field + " " + code] = texts[code]
    return out


def bed_conversation():
    question = langs("The bed looks inviting. What now?", "बिस्तर बुला रहा है। अब क्या करें?",
                     "বিছানাটা ডাকছে। এখন কী করি?", "Tempat tidurnya mengundang. Sekarang apa?",
                     "Yatak davetkâr görünüyor. Şimdi ne yapsam?", "Das Bett sieht einladend aus. Was nun?",
                     "Sängen ser inbjudande ut. Vad nu?", "床看起来很舒服。现在做什么？")
    choices = [
        langs("Nap till Teatime", "चाय के समय तक झपकी", "চায়ের সময় পর্যন্ত ঘুম", "Tidur siang sampai waktu teh",
              "Çay saatine kadar kestir", "Nickerchen bis zur Teestunde", "Vila till tedags", "小睡到下午茶时间"),
        langs("Sleep through the night", "रात भर सोएँ", "সারা রাত ঘুমান", "Tidur sepanjang malam",
              "Sabaha kadar uyu", "Die Nacht durchschlafen", "Sov hela natten", "一觉睡到天亮"),
        langs("Not yet", "अभी नहीं", "এখন না", "Belum", "Henüz değil", "Noch nicht", "Inte än", "还不要"),
    ]
    entries = [
        {"id": 0, "speaker": BED_ACTOR, "listener": 1, "fields": {"Title": "START"}, "links": [1], "root": True},
        {"id": 1, "speaker": BED_ACTOR, "listener": 1, "fields": localized("Dialogue Text", question),
         "links": [2, 3, 4]},
    ]
    # The chosen answer is said (so the bed hears it as a line) and passed
    # over at once: the player does not confirm their own choice.
    for i, choice in enumerate(choices):
        fields = localized("Menu Text", choice)
        fields.update(localized("Dialogue Text", choice))
        fields["Sequence"] = "Continue()"
        entries.append({"id": 2 + i, "speaker": 1, "listener": BED_ACTOR, "fields": fields, "links": []})
    return {"id": BED_CONVERSATION, "title": "Rez/BedChoices", "actor": 1, "conversant": BED_ACTOR, "fields": {},
            "entries": entries}


def bed_actor():
    return {"id": BED_ACTOR, "name": "Bed",
            "localizedNames": langs("Bed", "बिस्तर", "বিছানা", "Tempat tidur", "Yatak", "Bett", "Säng", "床"),
            "fields": {}}


def replace_or_insert(items, item, key):
    for i, old in enumerate(items):
        if old.get(key) == item[key]:
            items[i] = item
            return
    items.append(item)


def update_database():
    db = load("Dialogue/Database.json")
    actor = bed_actor()
    del actor["localizedNames"]["en"]
    replace_or_insert(db["actors"], actor, "id")
    replace_or_insert(db["conversations"], bed_conversation(), "id")
    db["textTable"]["fields"].update(alerts())
    save("Dialogue/Database.json", db)


def update_ui_texts(mail):
    table = load("UI/UITexts.asset")
    table["fields"].update(ui_texts(mail))
    save("UI/UITexts.asset", table)


# ---- the pause menu ----

# The menu lives in the HUD, whose units are screen pixels: it is sized to
# fit a 640 x 360 screen.
def entry(oid, name, label, color=BUTTON, height=30):
    return node(oid, name, [rect(size=(260, height)), image(color),
                            {"type": "LayoutElement", "fields": {"preferredHeight": height, "minHeight": height}},
                            {"type": "SelectableButton", "fields": {"colors": {"highlightedColor": "#FFE8C8",
                                                                               "selectedColor": "#F0C890",
                                                                               "pressedColor": "#B0B0B0"}}}] +
                click_sound(),
                [node(oid + "_label", "Label", [stretch()] + text(label, 17, "#FFFFFF", 1))])


def pause_menu():
    links = node("steamButtons", "SteamButtons",
                 [rect(size=(260, 30)),
                  {"type": "LayoutElement", "fields": {"preferredHeight": 30, "minHeight": 30}},
                  {"type": "HorizontalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": True,
                                                               "childForceExpandWidth": True,
                                                               "childControlHeight": True}}],
                 [entry("wishlist", "Wishlist", "Wishlist", LINK_BUTTON),
                  entry("feedback", "Feedback", "Feedback", LINK_BUTTON)])
    layout = node("buttonLayout", "ButtonLayout",
                  [rect((0.5, 0.5), (0.5, 0.5), (0, -14), (260, 274), pivot=(0.5, 0.5)),
                   {"type": "VerticalLayoutGroup", "fields": {"spacing": 5, "childControlHeight": True,
                                                              "childControlWidth": True,
                                                              "childForceExpandHeight": False}}],
                  [entry("resume", "Resume", "Resume"), entry("settings", "Settings", "Settings"),
                   entry("controls", "Controls", "Controls"), entry("save", "Save", "Save"),
                   entry("report", "Report", "Report a problem"), entry("quit", "Quit", "Back to title"),
                   entry("quitGame", "Quit Game", "Quit Game"), links])
    window = node("window", "Window", [rect(size=(300, 340)), image(PAPER)], [
        node("title", "Title", [rect((0, 1), (1, 1), (0, -20), (-20, 30))] + text("Paused", 22, INK, 1)),
        layout,
    ])
    return {"id": "root", "name": "PauseMenu", "layer": "UI", "tag": "UI/PauseMenu",
            "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                           {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 700}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "PauseMenuUI"}],
            "children": [node("shade", "Shade", [stretch(), image("#00000080")]), window]}


# ---- the ending and credits ----

CREDITS = [
    ("Thank you for playing", 40, True),
    ("", 24, False),
    ("Story and design", 28, True), ("Mira Okonjo", 24, False),
    ("Art", 28, True), ("Tomas Lindqvist", 24, False),
    ("Music and sound", 28, True), ("Aditi Rao", 24, False),
    ("Programming", 28, True), ("Kerem Aydın", 24, False), ("Lena Hofmann", 24, False),
    ("Special thanks", 28, True), ("Everyone who shared a cup of tea with us.", 24, True),
    ("", 24, False),
    ("The lamp of the teashop stays lit.", 28, True),
]


def credit_line(i, label, size, localised):
    height = size + 22
    return node("credit%d" % i, "Line",
                [rect((0, 1), (1, 1), (0, 0), (0, height), pivot=(0.5, 1)),
                 {"type": "LayoutElement", "fields": {"preferredHeight": height, "minHeight": height}}] +
                text(label, size, "#F4ECD8", 1, language=None if localised else "auto", localized=localised))


def end_button(oid, name, label, x):
    return node(oid, name, [rect((0.5, 0.5), (0.5, 0.5), (x, 0), (260, 56)), image(BUTTON),
                            {"type": "SelectableButton", "fields": {"colors": {"highlightedColor": "#FFE8C8",
                                                                               "selectedColor": "#F0C890",
                                                                               "pressedColor": "#B0B0B0"}}}] +
                click_sound(),
                [node(oid + "_label", "Label", [stretch()] + text(label, 24, "#FFFFFF", 1))])


def ending():
    lines = [credit_line(i, *line) for i, line in enumerate(CREDITS)]
    # Tall blank space above and below, so the credits roll in from the
    # bottom and out at the top.
    pad = [node("padTop", "Pad", [rect((0, 1), (1, 1), (0, 0), (0, 460), pivot=(0.5, 1)),
                                  {"type": "LayoutElement", "fields": {"preferredHeight": 460}}])]
    pad_end = [node("padEnd", "Pad", [rect((0, 1), (1, 1), (0, 0), (0, 300), pivot=(0.5, 1)),
                                      {"type": "LayoutElement", "fields": {"preferredHeight": 300}}])]
    credits = node("credits", "Credits",
                   [rect((0.5, 0.5), (0.5, 0.5), (0, 50), (900, 520)),
                    {"type": "ScrollRect", "fields": {"content": {"ref": "creditsContent"},
                                                      "viewport": {"ref": "creditsViewport"},
                                                      "horizontal": False}}],
                   [node("creditsViewport", "Viewport", [stretch(), {"type": "RectMask"}],
                         [node("creditsContent", "Content",
                               [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                                {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childControlHeight": True,
                                                                            "childForceExpandHeight": False}},
                                {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
                               pad + lines + pad_end)])])
    # "Buttons" is the group of the end buttons; its first child is selected.
    buttons = node("buttons", "Buttons", [rect((0.5, 0), (0.5, 0), (0, 70), (900, 80))], [
        end_button("review", "Review", "Leave a review", -150),
        end_button("quitButton", "Quit", "Back to title", 150),
    ])
    close = end_button("closeButton", "CloseButton", "Close", 0)
    close["active"] = False
    close["components"][2]["fields"]["onClick"] = [
        # The close button leaves as "Quit" does: at the end of the story to
        # the title; at the title it ends the credits with the title anew.
        {"target": {"ref": "root"}, "message": "ButtonClick", "arg": {"ref": "quitButton"}}]
    close["components"][0] = rect((0.5, 0), (0.5, 0), (0, 70), (260, 56))
    return {"id": "root", "name": "Ending", "layer": "UI",
            "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                           {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 650}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "DemoEndingUI", "fields": {"Credits": {"ref": "credits"},
                                                               "EndingButtons": {"ref": "buttons"},
                                                               "CloseButton": {"ref": "closeButton"}}}],
            "children": [node("backdrop", "Backdrop", [stretch(), image("#1E1A2A")]), credits, buttons, close]}


def write_template(name, data):
    path = os.path.join(CONTENT, "UI", name)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=2)
        out.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    mail = load("ProjectSettings.json")["links"]["SupportMailAddress"]
    write_template("PauseMenu.template", pause_menu())
    write_template("Ending.template", ending())
    update_ui_texts(mail)
    update_database()
