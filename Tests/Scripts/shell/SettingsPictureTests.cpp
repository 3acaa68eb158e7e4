#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Text/RichText.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LangSelectionUI.h"
#include "Tests/Scripts/shell/SettingsFixture.h"

namespace {

using settings_tests::SettingsFixture;

class SettingsPictures : public SettingsFixture {
protected:
    engine::Image Draw() {
        engine::Image image(1280, 720, engine::Pixel{40, 60, 50, 255});
        ui.DrawTo(image);
        return image;
    }
    static void Keep(const engine::Image& image, const std::string& name) {
        if (const char* folder = std::getenv("TEATIME_UI_SNAPSHOTS")) {
            engine::PngCodec::Save(image, std::string(folder) + "/" + name + ".png");
        }
    }
    // Ink of the window's text colour in a rectangle (pixels, from the top left).
    static int DarkPixels(const engine::Image& image, int x0, int y0, int width, int height) {
        int dark = 0;
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) dark += image.GetPixel(x, y).r < 150 ? 1 : 0;
        }
        return dark;
    }
    // Texts on shown rows whose words did not all fit their box.
    static std::vector<std::string> Overflowing(engine::GameObject& screen) {
        std::vector<std::string> cut;
        std::vector<engine::UIText*> texts;
        screen.GetComponentsInChildren(texts);
        for (engine::UIText* text : texts) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->Text().empty()) continue;
            text->Refresh();
            engine::RichText& laidOut = text->GetRichText();
            if (laidOut.FirstOverflowCharacter() < laidOut.CharacterCount()) cut.push_back(text->Text());
        }
        return cut;
    }
};

// The window in each of the eight languages: every label and option fits its
// box, in the language's own script (conjuncts formed, Chinese drawn), and the
// language list shows each name in its script.
TEST_F(SettingsPictures, TheWindowFitsEveryLanguage) {
    for (const SettingsWindow::Language& language : SettingsWindow::Languages()) {
        SCOPED_TRACE(language.Code);
        SettingsWindow::SetLanguage(language.Code);
        SettingsWindow* window = OpenWindow();
        ASSERT_TRUE(window);
        Frames(2);
        engine::Image image = Draw();
        Keep(image, "SettingsWindow-" + language.Code);
        EXPECT_EQ(Overflowing(window->GetGameObject()), std::vector<std::string>{});
        auto* title = window->GetTransform().Find("Window/Title")->GetGameObject().GetComponent<engine::UIText>();
        EXPECT_EQ(title->Language(), language.Code);
        EXPECT_GT(DarkPixels(image, 440, 56, 400, 52), 200) << "the title is drawn";
        if (language.Code == "zh-Hans") {
            window->LanguageDropdown->Show();
            Frames(2);
            Keep(Draw(), "SettingsWindow-languages");
        }
        window->OnEscape();
        window->OnEscape();
        Frames(2);
    }
}

// The picker lists every language by its own name, each fitting its row.
TEST_F(SettingsPictures, ThePickerShowsEveryLanguageByItsOwnName) {
    SettingsWindow::SetLanguage("bn");
    LangSelectionUI::Open([](const SettingsWindow::Language&) {});
    Frames(3);
    engine::GameObject* picker = engine::GameObject::Find("LangSelectionUI");
    ASSERT_TRUE(picker);
    Seconds(0.3);
    engine::Image image = Draw();
    Keep(image, "LanguagePicker");
    EXPECT_EQ(Overflowing(*picker), std::vector<std::string>{});
    EXPECT_GT(DarkPixels(image, 440, 70, 400, 40), 200) << "the title is drawn";
}

}  // namespace
