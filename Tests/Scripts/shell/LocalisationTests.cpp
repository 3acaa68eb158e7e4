/*
 * Runs the language picker, the localised texts and their fonts together, and checks the text
 * tables in the content for missing translations. A choice in the picker stores the language and
 * then asks the live localisers to apply it; the tests read the result from the texts' words,
 * their font files and the stored setting. The table checks need no engine: they walk parsed JSON
 * and collect gaps, first on a small fixture and then on the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LangSelectionItem.h"
#include "Scripts/shell/LangSelectionUI.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/UILocalizer.h"
#include "Tests/Scripts/shell/SettingsFixture.h"

namespace {

using settings_tests::SettingsFixture;

// The texts and the picker run in the real UI, so a test has to let frames pass after a change
// before it reads the words or the font.
class Localisation : public SettingsFixture {
protected:
    // A text on a canvas with its localiser, as the screens author them.
    engine::UIText* LocalisedText(const std::string& authored, int fontVariant = 0) {
        engine::GameObject* object = engine::GameObject::Create("Text " + authored);
        object->GetTransform().SetParent(&Canvas()->GetTransform(), false);
        object->AddComponent<engine::RectTransform>();
        auto* text = object->AddComponent<engine::UIText>();
        text->SetText(authored);
        // The authored text serves as the lookup key. Variant 0 gives the regular face and 1 the
        // handwritten one, for instance NotoSans-Regular.ttf and NotoSerif-Italic.ttf in English.
        object->AddComponent<UILocalizer>()->fontVariant = fontVariant;
        return text;
    }
    // Created on first use and then shared, so all texts of a test hang under one canvas.
    engine::GameObject* Canvas() {
        if (!_canvas) {
            _canvas = engine::GameObject::Create("Canvas");
            _canvas->AddComponent<engine::RectTransform>();
            _canvas->AddComponent<engine::Canvas>();
        }
        return _canvas;
    }
    // Compares by file name alone, so the folder the fonts lie in does not matter. A text without
    // an override gives "(none)", which fails a comparison legibly instead of dereferencing null.
    static std::string FontFile(const engine::UIText& text) {
        return text.FontFaceOverride() ? std::filesystem::path(text.FontFaceOverride()->file).filename().string()
                                       : std::string("(none)");
    }
    // Opens the picker with callbacks that note their calls, and returns null if no window came
    // up. The list is captured by value as a shared pointer, so the callbacks stay valid after the
    // caller's variable is gone.
    LangSelectionUI* OpenPicker(std::shared_ptr<std::vector<std::string>> calls) {
        LangSelectionUI::Open(
            [calls](const SettingsWindow::Language& language) {
                calls->push_back("action " + language.Code);
                // Store first, then apply: the localisers are to pick up the language just chosen.
                SettingsWindow::SetLanguage(language.Code);
                UILocalizer::ApplyLanguageToAll();
            },
            [calls] { calls->push_back("close"); });
        Frames(3);
        engine::GameObject* object = engine::GameObject::Find("LangSelectionUI");
        return object ? object->GetComponent<LangSelectionUI>() : nullptr;
    }

    engine::GameObject* _canvas = nullptr;
};

// Choosing a language in the picker re-words every text on screen in that
// language and gives each the language's font, the handwritten ones their
// handwritten face; a second application keeps the first key.
TEST_F(Localisation, ThePickerChangesEveryLiveTextAndItsFont) {
    engine::UIText* title = LocalisedText("Settings");
    engine::UIText* caption = LocalisedText("The village sleeps.", 1);
    engine::UIText* unknown = LocalisedText("No such key");
    Frames(2);
    EXPECT_EQ(title->Text(), "Settings");
    EXPECT_EQ(FontFile(*title), "NotoSans-Regular.ttf");

    struct Case {
        int row;
        const char* code;
        const char* title;
        const char* caption;
        const char* regularFont;
        const char* handwrittenFont;
    };
    // Rows follow the picker's order, so 5 is German and 7 Chinese. Each case starts from the
    // words the one before left on screen: a localiser that took the shown text for its key would
    // look up "Einstellungen" in the Hindi case and fail.
    const std::vector<Case> cases = {
        {5, "de", "Einstellungen", "Das Dorf schläft.", "NotoSans-Regular.ttf", "NotoSerif-Italic.ttf"},
        {1, "hi", "सेटिंग्स", "गाँव सो रहा है।", "NotoSansDevanagari-Regular.ttf", "NotoSerifDevanagari-Regular.ttf"},
        {2, "bn", "সেটিংস", "গ্রাম ঘুমিয়ে আছে।", "NotoSansBengali-Regular.ttf", "NotoSerifBengali-Regular.ttf"},
        {7, "zh-Hans", "设置", "村庄已经入睡。", "NotoSansCJK-Regular.ttc", "NotoSerifCJK-Regular.ttc"},
        {0, "en", "Settings", "The village sleeps.", "NotoSans-Regular.ttf", "NotoSerif-Italic.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto calls = std::make_shared<std::vector<std::string>>();
        LangSelectionUI* picker = OpenPicker(calls);
        ASSERT_TRUE(picker);
        Seconds(0.2);
        picker->ButtonClick(&picker->optionsContainer->GetTransform().GetChild(c.row)->GetGameObject());
        Frames(3);
        // The choice is reported before the close, and one click gives one of each.
        EXPECT_EQ(*calls, (std::vector<std::string>{std::string("action ") + c.code, "close"}));
        EXPECT_EQ(SavedSettings::GetString("SetLanguage"), c.code);
        EXPECT_EQ(title->Text(), c.title);
        EXPECT_EQ(caption->Text(), c.caption);
        EXPECT_EQ(unknown->Text(), "No such key") << "a key without text shows itself";
        EXPECT_EQ(title->Language(), c.code);
        EXPECT_EQ(FontFile(*title), c.regularFont);
        EXPECT_EQ(FontFile(*caption), c.handwrittenFont);
    }
    // Applying the same language a second time must leave the key alone.
    UILocalizer::ApplyLanguageToAll();
    Frames(2);
    EXPECT_EQ(title->GetComponent<UILocalizer>()->Key(), "Settings") << "the key, not its translation";

    // A screen that rewrote its text makes it the key again.
    SettingsWindow::SetLanguage("sv");
    // SetText alone changes the words shown; the ResetLanguage message makes the localiser take
    // them as its new key, so "Music" then comes out as the Swedish "Musik".
    title->SetText("Music");
    title->GetGameObject().SendMessage("ResetLanguage");
    Frames(2);
    EXPECT_EQ(title->GetComponent<UILocalizer>()->Key(), "Music");
    EXPECT_EQ(title->Text(), "Musik");
}

// Changing the language again and again keeps one font per face in use: each
// text lets go of its old font before it takes the new one.
TEST_F(Localisation, LanguageChangesDoNotPileUpFonts) {
    // All three use the regular variant, so they share one face and the expected count is 1, not
    // 3.
    std::vector<engine::UIText*> texts = {LocalisedText("Music"), LocalisedText("Language"), LocalisedText("Close")};
    Frames(2);
    for (const char* code : {"de", "hi", "zh-Hans", "sv", "bn", "en"}) {
        SettingsWindow::SetLanguage(code);
        UILocalizer::ApplyLanguageToAll();
        Frames(2);
        // Checked after each change, so a font left behind by one language shows up at once as a
        // count of 2.
        EXPECT_EQ(LanguageFont::LiveCount(), 1) << code;
    }
    // The last text to go releases the shared font, which brings the count to 0.
    for (engine::UIText* text : texts) engine::GameObject::Destroy(&text->GetGameObject());
    Frames(1);
    EXPECT_EQ(LanguageFont::LiveCount(), 0);
}

// A settings file from elsewhere may name a language the game lacks: the
// game, its texts and fonts are then English, and the conversation system
// speaks English too.
TEST_F(Localisation, AnUnknownStoredLanguageGivesEnglish) {
    engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
    auto* manager = managerObject->AddComponent<engine::DialogueManager>();
    ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
    // German is set beforehand so that "Default" below proves a change back and not merely an
    // untouched starting value.
    manager->System().Localization().SetLanguage("de");
    // Written straight into the settings, the way a foreign settings file would bring it in.
    SavedSettings::SetString("SetLanguage", "xx-Klingon");
    engine::UIText* title = LocalisedText("Settings");

    SettingsWindow::ApplyLanguage();
    Frames(2);
    EXPECT_EQ(SettingsWindow::Values::CurrentLanguage().Code, "en");
    // The conversation system calls its English "Default", while German goes by its full name.
    EXPECT_EQ(manager->System().Localization().LanguageName(), "Default");
    EXPECT_EQ(LocalizedText::Get("action_later"), "Later");
    EXPECT_EQ(title->Text(), "Settings");
    EXPECT_EQ(FontFile(*title), "NotoSans-Regular.ttf");

    SettingsWindow::SetLanguage("xx-Klingon");
    EXPECT_EQ(SavedSettings::GetString("SetLanguage"), "xx-Klingon") << "an unknown code is never stored";
    // A known code still works after the unknown one, and reaches both the conversation system and
    // the text lookup.
    SettingsWindow::SetLanguage("de");
    EXPECT_EQ(manager->System().Localization().LanguageName(), "German");
    EXPECT_EQ(LocalizedText::Get("action_later"), "Später");
}

// The picker lists the table in its order with the first row selected; the
// Chinese row is in the Chinese font; Escape closes it without a choice.
TEST_F(Localisation, ThePickerListsTheLanguagesAndEscapeClosesWithoutAChoice) {
    auto calls = std::make_shared<std::vector<std::string>>();
    LangSelectionUI* picker = OpenPicker(calls);
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->Input().Enabled());
    Seconds(0.2);
    engine::Transform& rows = picker->optionsContainer->GetTransform();
    ASSERT_EQ(rows.ChildCount(), 8);
    std::vector<std::string> names;
    for (int i = 0; i < rows.ChildCount(); ++i) {
        names.push_back(rows.GetChild(i)->GetGameObject().GetComponent<LangSelectionItem>()->optionName->Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Hindi (English Script)", "Bengali (English Script)",
                                                "Bahasa Indonesia", "Türkçe", "Deutsch", "Svenska", "简体中文"}));
    // The game is in English here, so this font belongs to the row's own language and not to the
    // current one.
    EXPECT_EQ(FontFile(*rows.GetChild(7)->GetGameObject().GetComponent<LangSelectionItem>()->optionName),
              "NotoSansCJK-Regular.ttc");
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), &rows.GetChild(0)->GetGameObject());

    // Moving the selection to Hindi must neither call the action nor store anything; Escape then
    // reports just the close.
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/escape");
    EXPECT_EQ(*calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(engine::GameObject::Find("LangSelectionUI"));
    EXPECT_FALSE(SavedSettings::HasKey("SetLanguage"));

    // The list is emptied so that the second picker is judged alone. It starts on row 0 again, and
    // one step down makes row 1, Hindi, the choice.
    calls->clear();
    picker = OpenPicker(calls);
    ASSERT_TRUE(picker);
    Seconds(0.2);
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/e");
    EXPECT_EQ(*calls, (std::vector<std::string>{"action hi", "close"})) << "Interact chooses the selected row";
}

// Every text table in the content: a key that has English text has text in
// every other language too.
struct TableGap {
    std::string table;
    std::string key;
    std::string language;
};

// Lists the languages in which a key with English text has none. A table without a "fields" object
// gives no gaps, and keys with missing or empty English are passed over.
std::vector<TableGap> MissingTranslations(const std::string& name, const nlohmann::json& table) {
    std::vector<TableGap> gaps;
    if (!table.is_object() || !table.contains("fields") || !table["fields"].is_object()) return gaps;
    for (const auto& [key, texts] : table["fields"].items()) {
        if (!texts.is_object() || !texts.contains("en") || texts["en"].get<std::string>().empty()) continue;
        // The languages come from the game's settings, not from the table's own "languages" list,
        // so a table that forgets to name a language is still held to it.
        for (const SettingsWindow::Language& language : SettingsWindow::Languages()) {
            auto text = texts.find(language.Code);
            // An absent entry, one that is not a string and an empty string count alike as a gap.
            if (text == texts.end() || !text->is_string() || text->get<std::string>().empty()) {
                gaps.push_back({name, key, language.Code});
            }
        }
    }
    return gaps;
}

// Text tables stand alone ("languages" and "fields") or inside a database ("textTable").
std::vector<TableGap> MissingTranslationsInContent(const std::filesystem::path& root) {
    std::vector<TableGap> gaps;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".json" && extension != ".asset")) continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value, which is
        // no object and is skipped on the next line.
        auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object()) continue;
        std::string name = std::filesystem::relative(entry.path(), root).string();
        // Points at the table inside a database, or at the whole document when it stands alone;
        // JSON that has no "languages" there is not a text table.
        const nlohmann::json* table = json.contains("textTable") ? &json["textTable"] : &json;
        if (!table->contains("languages")) continue;
        for (auto& gap : MissingTranslations(name, *table)) gaps.push_back(gap);
    }
    return gaps;
}

TEST(TextTables, TheCheckFindsAKeyThatOnlyEnglishHas) {
    // Has one complete key, one with an empty German text and no Chinese, and one whose English is
    // empty. Only the second may be reported, in the order of the game's languages. The table
    // names just "en" and "de", yet the Chinese gap must be found.
    auto table = nlohmann::json::parse(R"({"languages": ["en", "de"], "fields": {
        "done": {"en": "Done", "hi": "हो गया", "bn": "হয়েছে", "id": "Selesai", "tr": "Bitti", "de": "Fertig",
                 "sv": "Klart", "zh-Hans": "完成"},
        "later": {"en": "Later", "hi": "बाद में", "bn": "পরে", "id": "Nanti", "tr": "Sonra", "de": "",
                  "sv": "Senare"},
        "authorOnly": {"en": ""}}})");
    auto gaps = MissingTranslations("fixture", table);
    std::vector<std::string> found;
    for (const auto& gap : gaps) found.push_back(gap.key + " " + gap.language);
    EXPECT_EQ(found, (std::vector<std::string>{"later de", "later zh-Hans"}));
}

TEST(TextTables, EveryTextInTheContentIsInAllEightLanguages) {
    auto gaps = MissingTranslationsInContent(testing_support::ContentRoot());
    std::ostringstream report;
    // Gathers the gaps into one message, so a single failing run names them all with file, key and
    // language.
    for (const auto& gap : gaps) report << gap.table << ": \"" << gap.key << "\" has no " << gap.language << "\n";
    EXPECT_TRUE(gaps.empty()) << report.str();
}

}  // namespace
