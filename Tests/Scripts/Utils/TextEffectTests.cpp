#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "Engine/Text/RichText.h"
#include "Engine/UI/UIText.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Assets/AssetLoader.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/Utils/TextEffect.h"
#include "Scripts/Utils/TextFontChanger.h"
#include "Scripts/Utils/TextSpriteChanger.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::Image;
using engine::Pixel;
using engine::GameObject;

class TextEffects : public uitest::UiTest {
protected:
    engine::UIText* text = nullptr;
    TextEffect* effect = nullptr;
    engine::RectTransform* rect = nullptr;

    void Make(const std::string& line) {
        rect = Rect("Line", nullptr, {0, 0}, {400, 60});
        text = rect->GetGameObject().AddComponent<engine::UIText>();
        text->SetColor(engine::Color::White());
        effect = rect->GetGameObject().AddComponent<TextEffect>();
        effect->PlayAuto = true;
        text->SetText(line);
    }

    Image Draw() {
        Image image(800, 600, Pixel{0, 0, 0, 255});
        ui.DrawTo(image);
        return image;
    }

    // Lit pixels of the box from `fromX` (pixels from the box's left) on.
    int InkFrom(const Image& image, float fromX) {
        auto corners = rect->WorldCorners();
        int left = static_cast<int>(corners[0].x), bottom = static_cast<int>(corners[0].y);
        int right = static_cast<int>(corners[2].x), top = static_cast<int>(corners[2].y);
        int count = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left + static_cast<int>(fromX); x < right; ++x) {
                if (image.GetPixel(x, image.Height() - 1 - y).r > 96) ++count;
            }
        }
        return count;
    }
};

TEST_F(TextEffects, TheLetterAfterTheCommaInksBetweenItsDelayAndTheEndOfItsFade) {
    Make("Hi, you.");
    Draw();  // the first layout starts the reveal
    ASSERT_TRUE(effect->IsPlaying());
    float yLeft = text->GetRichText().Character(4)->x;
    // y shows after 0.45 + 4 x 0.03 + 0.15 = 0.72 s and is whole by 0.74 s.
    test.engine.StepSeconds(0.70);
    EXPECT_EQ(InkFrom(Draw(), yLeft), 0) << "nothing from y on before 0.72 s";
    EXPECT_GT(InkFrom(Draw(), 0), 0) << "H, i and the comma are there";
    test.engine.StepSeconds(0.05);
    EXPECT_GT(InkFrom(Draw(), yLeft), 0) << "y from 0.74 s";
    test.engine.StepSeconds(0.5);
    EXPECT_FALSE(effect->IsPlaying()) << "the last fade ends the reveal";
}

TEST_F(TextEffects, PausesFollowThePunctuationAndAnEllipsisCountsOnce) {
    Make("Wait... what?");
    effect->PlayAuto = false;
    text->GetRichText().Refresh();
    // Each character's start, from its fade's delay: the pause lands on the
    // character after the punctuation.
    struct Case {
        const char* what;
        int index, commas, sentences;
    } cases[] = {{"the first dot", 4, 0, 0}, {"the third dot", 6, 0, 1}, {"the space after", 7, 0, 1},
                 {"the w", 8, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(effect->DelayFor(c.index, c.commas, c.sentences), 0.45f + 0.03f * c.index + 0.3f * c.sentences)
            << c.what;
    }
    effect->StartAnimation();
    engine::RichText& rich = text->GetRichText();
    // Just before w's time (0.45 + 8 x 0.03 + 0.3 = 0.99 s) and just after it.
    test.engine.StepSeconds(0.97);
    EXPECT_EQ(rich.CharacterAlpha(8), 0) << "one pause, not three: w waits 0.3 s once";
    EXPECT_EQ(rich.CharacterAlpha(6), 1) << "the dots show without pauses between them";
    test.engine.StepSeconds(0.05);
    EXPECT_EQ(rich.CharacterAlpha(8), 1);
}

TEST_F(TextEffects, TagsComeOffAndStopShowsEverythingAtOnce) {
    Make("(shake)Hey!");
    Draw();
    Draw();  // the clean text's layout starts the reveal
    EXPECT_EQ(text->Text(), "Hey!");
    EXPECT_TRUE(effect->Shaking());
    ASSERT_TRUE(effect->IsPlaying());
    test.engine.StepSeconds(0.3);
    engine::RichText& rich = text->GetRichText();
    EXPECT_EQ(rich.CharacterAlpha(0), 0);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rich.CharacterAlpha(i), 1) << i;
    test.engine.StepSeconds(0.2);
    EXPECT_NE(rich.CharacterOffset(1), glm::vec3(0)) << "the shaking goes on";

    // A reveal with nothing to show ends at once.
    text->SetText("");
    effect->StartAnimation();
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(TextEffects, IconSetFollowsTheSchemeOrTheDevices) {
    struct Case {
        bool player;
        const char* scheme;
        bool gamepad, touchscreen;
        const char* set;
    } cases[] = {
        {true, "Gamepad", false, true, "Xbox_icons"},
        {true, "Keyboard&Mouse", true, false, "KBM_shortcuts"},
        {true, "Touch", true, false, "mobile_icons"},
        {true, "", false, false, "mobile_icons"},
        {false, "", true, true, "Xbox_icons"},
        {false, "", false, true, "mobile_icons"},
        {false, "", false, false, "KBM_shortcuts"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(TextSpriteChanger::IconSetFor(c.player, c.scheme, c.gamepad, c.touchscreen), c.set)
            << c.scheme << " player " << c.player << " pad " << c.gamepad << " touch " << c.touchscreen;
    }
}

// The interact icon (index 2) is drawn from the set of the devices at hand.
TEST_F(TextEffects, IconInkComesFromTheChosenSet) {
    rect = Rect("Hint", nullptr, {0, 0}, {100, 60});
    text = rect->GetGameObject().AddComponent<engine::UIText>();
    text->SetFontSize(40);
    text->SetText("<sprite=2>");
    auto* changer = rect->GetGameObject().AddComponent<TextSpriteChanger>();
    auto dominant = [&] {
        Image image = Draw();
        auto corners = rect->WorldCorners();
        std::map<std::tuple<int, int, int>, int> counts;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                Pixel p = image.GetPixel(x, image.Height() - 1 - y);
                if (p.r + p.g + p.b > 0 && !(p.r > 240 && p.g > 240 && p.b > 240)) ++counts[{p.r, p.g, p.b}];
            }
        }
        auto best = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        return best == counts.end() ? std::tuple(-1, -1, -1) : best->first;
    };
    EXPECT_EQ(changer->CurrentSet(), "KBM_shortcuts");
    EXPECT_EQ(dominant(), std::tuple(0x60, 0x60, 0x60)) << "the key's grey";

    engine::InputSystem::Current()->AddDevice(engine::InputDeviceKind::Gamepad, "Pad");
    for (TextSpriteChanger* each : TextSpriteChanger::AllInstances()) each->SetupControllerIcons();
    EXPECT_EQ(changer->CurrentSet(), "Xbox_icons");
    EXPECT_EQ(dominant(), std::tuple(0x3a, 0x6f, 0xb0)) << "the pad button's blue";
    GameObject::Destroy(&rect->GetGameObject());
    test.engine.Step();
    EXPECT_TRUE(TextSpriteChanger::AllInstances().empty());
}

TEST_F(TextEffects, TheGamesBubbleTypesItsLinesWithASound) {
    GameObject* bubble = engine::AssetLoader::Current().InstantiateNow("Dialogue/Panels/SpeechBubble.template");
    ASSERT_NE(bubble, nullptr);
    auto* typewriter = bubble->GetComponentInChildren<TextEffect>(true);
    ASSERT_NE(typewriter, nullptr);
    EXPECT_TRUE(typewriter->PlayAuto);
    EXPECT_NE(typewriter->GetComponent<AudioPlay>(), nullptr);
    EXPECT_NE(typewriter->GetComponent<engine::UIText>(), nullptr);
    std::vector<TextFontChanger*> fonts;
    bubble->GetComponentsInChildren(fonts, true);
    ASSERT_EQ(fonts.size(), 2u) << "the line regular, the name handwritten";
}

// Asking twice before the first font arrived used to let go of the text's
// own font and keep the first one loaded for good.
TEST_F(TextEffects, OnlyTheLatestFontIsHeldAndNoneLeaks) {
    int before = LanguageFont::LiveCount();
    rect = Rect("Diary", nullptr, {0, 0}, {200, 40});
    text = rect->GetGameObject().AddComponent<engine::UIText>();
    text->SetText("Dear diary");
    auto* changer = rect->GetGameObject().AddComponent<TextFontChanger>();  // asks for the regular face
    changer->fontVariant = 1;
    changer->SetupFont();  // and at once for the handwritten one
    test.engine.StepFrames(5);
    EXPECT_TRUE(changer->LoadedFromAddress());
    EXPECT_EQ(LanguageFont::LiveCount() - before, 1) << "the superseded font is not kept";
    ASSERT_TRUE(text->FontFaceOverride().has_value());
    EXPECT_NE(text->FontFaceOverride()->file.find("Italic"), std::string::npos)
        << "the handwritten face, asked for last: " << text->FontFaceOverride()->file;
    GameObject::Destroy(&rect->GetGameObject());
    test.engine.StepFrames(2);
    EXPECT_EQ(LanguageFont::LiveCount(), before);

    testing_support::LogCapture log;
    GameObject::Create("Bare")->AddComponent<TextFontChanger>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no text"));
}

}  // namespace
