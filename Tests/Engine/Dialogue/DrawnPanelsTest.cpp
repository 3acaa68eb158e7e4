/*
 * Tests the panels that are really drawn, loaded from content templates, on a fixed 800 x 600
 * screen. The fixture builds the manager and actors from JSON nodes through ObjectBuilder, and the
 * tests then drive conversations through the manager and input through the event system. Results
 * are read from the panel objects, from the camera's projection and, in the last test, from the
 * pixels of a rendered image. Layout and bubble positions are only current after a layout pass or
 * a Draw, so tests do one before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/UiAlertPanel.h"
#include "Engine/Dialogue/UiResponseMenuPanel.h"
#include "Engine/Dialogue/UiSpeechBubblePanel.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Text/FontSet.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiSystem.h"
#include "Tests/Support/TestEngine.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// The line Baldev opens with in English while the player has not met him, which holds at the start
// of each test.
const char* const greeting = "Hello, stranger! Welcome to the village.";

// One missing font file is enough to say no, since text in that language could not be drawn. The
// pixel test skips itself on this answer; the others do not need it.
bool FontsInstalled() {
    engine::FontSet fonts;
    for (const auto& code : fonts.Languages()) {
        if (!std::filesystem::exists(fonts.Face(code).file)) return false;
    }
    return true;
}

// The demo panels over an 800 x 600 screen: the manager made from content
// with the three default templates, Rez as the player, an event
// system and a main camera looking along +z from behind the village square.
class DrawnPanelsTest : public ::testing::Test {
protected:
    DrawnPanelsTest() {
        // The size is given to both the application screen and the UI system. Tests compare points
        // projected by the camera with UI rectangles, so the two must agree.
        engine::Application::Screen().width = 800;
        engine::Application::Screen().height = 600;
        ui.SetScreenSize({800, 600});
        events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0.0f, 1.5f, -8.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        // nlohmann json reads a brace list as an object when each item is a pair that starts with
        // a string, and as an array otherwise. The extra braces around the component therefore
        // make "components" an array holding one object.
        manager = Build({{"name", "DialogueManager"},
                         {"components",
                          {{{"type", "DialogueManager"},
                            {"fields",
                             {{"Database", "Dialogue/DemoDatabase.json"},
                              {"SubtitlePanelTemplate", "Dialogue/Panels/SubtitlePanel.template"},
                              {"ResponseMenuTemplate", "Dialogue/Panels/ResponseMenu.template"},
                              {"AlertPanelTemplate", "Dialogue/Panels/Alert.template"}}}}}}})
                      ->GetComponent<engine::DialogueManager>();
        player = Actor("Player", "Rez", "");
        test.engine.Step();
    }

    // Builds a node as a root object in the active scene. Finish reports problems met on the way;
    // they fail the test with the builder's first error, but the root is still returned.
    GameObject* Build(const json& node) {
        engine::ObjectBuilder builder(engine::AssetLoader::Current(), "test");
        GameObject* root = builder.BuildTree(node, nullptr, engine::SceneManager::Current().ActiveScene());
        EXPECT_TRUE(builder.Finish()) << builder.FirstError();
        return root;
    }

    // Makes an object with one ConversationActor. The object name and the actor name are separate,
    // as with "Player" and "Rez".
    GameObject* Actor(const std::string& name, const std::string& actor, const std::string& subtitleTemplate) {
        return Build({{"name", name},
                      {"components",
                       {{{"type", "ConversationActor"},
                         {"fields", {{"Actor", actor}, {"SubtitlePanelTemplate", subtitleTemplate}}}}}}});
    }

    // Looks the panel up on every call, because the default can change during a test. The cast
    // gives null when the default is the headless panel, so tests check for null before using the
    // result.
    engine::UiSubtitlePanel* Subtitles() {
        return dynamic_cast<engine::UiSubtitlePanel*>(manager->System().Conversations().DefaultSubtitlePanel());
    }
    engine::UiResponseMenuPanel* Menu() {
        return dynamic_cast<engine::UiResponseMenuPanel*>(manager->System().Conversations().DefaultResponseMenuPanel());
    }
    engine::UiAlertPanel* Alerts() { return dynamic_cast<engine::UiAlertPanel*>(manager->System().Alerts().Panel()); }

    // Gives the middle of the component's rectangle in screen units. A component without a
    // RectTransform gives (-1, -1), which lies off the screen, so a click there hits nothing.
    static glm::vec2 Centre(engine::Component* component) {
        auto* rect = component->GetGameObject().GetComponent<engine::RectTransform>();
        return rect ? engine::RectTransformUtility::ScreenRect(*rect).Center() : glm::vec2(-1.0f);
    }
    // A click is a press followed by a release at the same point, fed to the event system as two
    // separate pointer states.
    void Click(glm::vec2 at) {
        events->ProcessPointer(at, true, false);
        events->ProcessPointer(at, false, true);
    }
    // Renders onto opaque black, so untouched pixels can be told from panel colours. Drawing also
    // brings the layout and the speech bubbles up to date, and some tests call it for that alone.
    engine::Image Draw() {
        engine::Image image(800, 600, engine::Pixel{0, 0, 0, 255});
        ui.DrawTo(image);
        return image;
    }
    // Pictures go to TEATIME_DIALOGUE_SNAPSHOTS when it is set (to look at),
    // else to a temporary folder.
    std::string SnapshotFolder() {
        const char* kept = std::getenv("TEATIME_DIALOGUE_SNAPSHOTS");
        if (!kept) return temp.Path();
        // Creating a folder that already exists is no error, so repeated runs can share one.
        std::filesystem::create_directories(kept);
        return kept;
    }

    testing_support::TestEngine test;
    testing_support::LogCapture log;
    testing_support::TempFolder temp;
    // Bound after the test engine above has been constructed, because Current asks for the system
    // of the running engine.
    engine::UiSystem& ui = engine::UiSystem::Current();
    engine::EventSystem* events = nullptr;
    engine::Camera* camera = nullptr;
    engine::DialogueManager* manager = nullptr;
    GameObject* player = nullptr;
};

TEST_F(DrawnPanelsTest, AConversationRunsOnTheDrawnPanelsAndAResponseIsClicked) {
    GameObject* baldev = Actor("Baldev", "Baldev", "");
    ASSERT_NE(Subtitles(), nullptr);
    ASSERT_NE(Menu(), nullptr);
    std::vector<std::string> heard;
    // Holds the subscriptions until the end of the test, after the last event that is compared.
    std::vector<engine::Subscription> kept;
    kept.push_back(Subtitles()->OnOpen.Subscribe([&] { heard.push_back("subtitle open"); }));
    kept.push_back(Subtitles()->OnClose.Subscribe([&] { heard.push_back("subtitle close"); }));
    kept.push_back(Menu()->OnOpen.Subscribe([&] { heard.push_back("menu open"); }));
    // Game code may take the menu's close event over whole.
    kept.push_back(Menu()->OnClose.Subscribe([&] { heard.push_back("dropped"); }));
    // Replacing takes out the subscriber added just above, so "dropped" must not appear in the
    // record.
    Menu()->ReplaceCloseListeners([&] { heard.push_back("menu close"); });

    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    EXPECT_TRUE(Subtitles()->PanelObject()->ActiveInHierarchy());
    EXPECT_EQ(Subtitles()->NameText()->Text(), "Baldev");
    EXPECT_EQ(Subtitles()->LineText()->Text(), greeting);
    EXPECT_FALSE(Menu()->PanelObject()->ActiveInHierarchy());

    manager->ContinueConversation();
    // A copy of the button pointers, compared further down with the buttons of the second menu.
    auto buttons = Menu()->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(Menu()->PanelObject()->ActiveInHierarchy());
    std::vector<std::string> labels;
    for (auto* button : buttons) {
        EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
        labels.push_back(button->GetGameObject().GetComponentInChildren<engine::UIText>()->Text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Can I have some tea?", "Goodbye."}));
    // Opening the menu selects its first button. The submit later in this test relies on that.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &buttons[0]->GetGameObject());

    // The layout stacks the buttons; the pointer clicks the lower one.
    ui.UpdateLayout();
    glm::vec2 tea = Centre(buttons[0]);
    glm::vec2 goodbye = Centre(buttons[1]);
    // Screen y grows upwards, so the lower button has the smaller value. The gap of more than 30
    // shows that the buttons are stacked and do not overlap.
    EXPECT_LT(goodbye.y, tea.y - 30);
    // Clicking the second button selects response 1. The menu goes away with its buttons, and the
    // chosen text appears as a line spoken by Rez.
    Click(goodbye);
    EXPECT_FALSE(Menu()->PanelObject()->ActiveInHierarchy());
    EXPECT_TRUE(Menu()->Buttons().empty());
    EXPECT_EQ(Subtitles()->NameText()->Text(), "Rez");
    EXPECT_EQ(Subtitles()->LineText()->Text(), "Goodbye.");

    manager->ContinueConversation();
    EXPECT_FALSE(manager->IsConversationActive());
    EXPECT_FALSE(Subtitles()->PanelObject()->ActiveInHierarchy());
    // Two lines were shown but "subtitle open" is heard once: the panel stays open from one line
    // to the next.
    EXPECT_EQ(heard, (std::vector<std::string>{"subtitle open", "menu open", "subtitle close", "menu close"}));

    // A second menu reuses the buttons and takes a submit on the selected
    // first one; a choice once the conversation is over chooses nothing.
    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    manager->ContinueConversation();
    // Equal pointers prove that the same button objects serve again, although the list was empty
    // in between.
    EXPECT_EQ(Menu()->Buttons(), buttons);
    // Submits the selected first button without a pointer, which chooses the tea question.
    events->ProcessSubmit();
    EXPECT_EQ(Subtitles()->LineText()->Text(), "Can I have some tea?");
    manager->StopConversation();
    // Nothing is waiting for an answer after the stop, so the choice is refused.
    EXPECT_FALSE(Menu()->Choose(0));

    // Names and lines come in the language of the conversation, with its font.
    manager->System().Localization().SetLanguage("zh-Hans");
    // The language was changed between conversations. The text component carries the language code
    // too, since the font is chosen by it.
    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    EXPECT_EQ(Subtitles()->NameText()->Text(), "巴尔德夫");
    EXPECT_EQ(Subtitles()->LineText()->Language(), "zh-Hans");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DrawnPanelsTest, WrongOrDestroyedPanelsLeaveTheHeadlessOnes) {
    GameObject* baldev = Actor("Baldev", "Baldev", "");
    // A template of the wrong kind is refused and nothing of it stays.
    GameObject* other = Build({{"name", "OtherManager"},
                               {"components",
                                {{{"type", "DialogueManager"},
                                  {"fields", {{"AlertPanelTemplate", "Dialogue/Panels/SubtitlePanel.template"},
                                              {"ResponseMenuTemplate", "Dialogue/Panels/Missing.template"}}}}}}});
    auto& otherSystem = other->GetComponent<engine::DialogueManager>()->System();
    EXPECT_EQ(otherSystem.Alerts().Panel(), &otherSystem.HeadlessAlerts());
    EXPECT_EQ(otherSystem.Conversations().DefaultResponseMenuPanel(), &otherSystem.HeadlessMenu());
    // The objects made from the refused template are gone after this step, so the manager is left
    // without children.
    test.engine.Step();
    EXPECT_EQ(other->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no panel of that kind"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing.template"));

    // The drawn default panel is destroyed: lines go to the headless one.
    GameObject::Destroy(&Subtitles()->GetGameObject());
    auto& system = manager->System();
    // The fallback takes effect as soon as the panel is destroyed, with no engine step in between.
    EXPECT_EQ(system.Conversations().DefaultSubtitlePanel(), &system.HeadlessSubtitles());
    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    EXPECT_EQ(system.HeadlessSubtitles().CurrentText(), greeting);
    // Only the destroyed panel is replaced: the response menu is still the drawn one and gets its
    // two buttons.
    EXPECT_EQ(Menu()->Buttons().size(), 0u);
    manager->ContinueConversation();
    EXPECT_EQ(Menu()->Buttons().size(), 2u);
}

TEST_F(DrawnPanelsTest, AlertsHideAfterTheirTimeAndTheLargestFloatKeepsThem) {
    ASSERT_NE(Alerts(), nullptr);
    GameObject* box = Alerts()->PanelObject();
    int opened = 0;
    int closed = 0;
    // Counts openings and closings over the whole test. The two alerts must give two of each, one
    // closing by time and the other by HideAlert.
    Alerts()->ReplaceOpenListeners([&] { ++opened; });
    Alerts()->ReplaceCloseListeners([&] { ++closed; });

    manager->System().Localization().SetLanguage("de");
    manager->ShowAlert("CantSleepAlert", 1.0f);
    EXPECT_TRUE(box->ActiveInHierarchy());
    EXPECT_EQ(Alerts()->Text()->Text(), manager->GetLocalizedText("CantSleepAlert"));
    // A missing translation would come back as the key and still satisfy the comparison above, so
    // the key itself is ruled out here.
    EXPECT_NE(Alerts()->Text()->Text(), "CantSleepAlert");
    EXPECT_EQ(Alerts()->Text()->Language(), "de");
    // The alert lasts one second: after 0.8 the box is still there, and 0.4 more makes 1.2 and
    // hides it.
    test.engine.StepSeconds(0.8);
    EXPECT_TRUE(box->ActiveInHierarchy());
    test.engine.StepSeconds(0.4);
    EXPECT_FALSE(box->ActiveInHierarchy());

    manager->ShowAlert("TextEffectAlert", engine::DialogueAlerts::UntilHidden);
    // Thirty seconds are far beyond the first alert's time, yet this one must stay until it is
    // hidden by hand.
    test.engine.StepSeconds(30.0, 0.5);
    EXPECT_TRUE(box->ActiveInHierarchy());
    manager->HideAlert();
    EXPECT_FALSE(box->ActiveInHierarchy());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
}

TEST_F(DrawnPanelsTest, AnActorsSpeechBubbleStandsAboveItAndGoesWhenItIsBehindTheCamera) {
    // The game's own bubble carries the game's typewriter; this copy is the bubble without it.
    GameObject* baldev = Actor("Baldev", "Baldev", "Tests/Dialogue/SpeechBubble.template");
    // The cast gives null if the template was not loaded or holds another kind of panel, and the
    // check below stops the test in that case.
    auto* bubble = dynamic_cast<engine::UiSpeechBubblePanel*>(
        baldev->GetComponent<engine::ConversationActor>()->CustomSubtitlePanel());
    ASSERT_NE(bubble, nullptr);
    baldev->GetTransform().SetPosition({-2.0f, 0.0f, 4.0f});
    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    EXPECT_EQ(bubble->LineText()->Text(), greeting);
    EXPECT_FALSE(Subtitles()->PanelObject()->ActiveInHierarchy()) << "Baldev's line is in his bubble";

    // The bubble's pivot (its lower middle) sits where the camera sees the
    // point above his head, raised by the template's 10 units.
    auto bottomOf = [&] {
        // Corners 0 and 3 are the two lower ones, so their average is the middle of the bottom
        // edge.
        auto corners = bubble->Bubble()->WorldCorners();
        return glm::vec2((corners[0] + corners[3]) * 0.5f);
    };
    auto expected = [&] {
        // Worked out afresh on each call from the actor's present position, so the same helper
        // serves after every move.
        glm::vec3 head = baldev->GetTransform().Position() + glm::vec3(0.0f, 2.5f, 0.0f);
        return glm::vec2(camera->WorldToScreenPoint(head)) + glm::vec2(0.0f, 10.0f);
    };
    engine::Image picture = Draw();
    // The picture is only for looking at, so the result of saving it is not checked.
    engine::PngCodec::Save(picture, SnapshotFolder() + "/SpeechBubble.png");
    EXPECT_TRUE(bubble->PanelObject()->ActiveInHierarchy());
    glm::vec2 first = bottomOf();
    EXPECT_NEAR(first.x, expected().x, 0.5f);
    EXPECT_NEAR(first.y, expected().y, 0.5f);
    // The camera stands at x = 0 on a screen 800 wide, so an actor at x = -2 must appear left of
    // the middle at 400. After the move to x = 2 the bubble must be right of it.
    EXPECT_LT(first.x, 400.0f);
    // Measured against the actor's feet, the bubble's lower edge has to be clearly higher on the
    // screen.
    EXPECT_GT(first.y, glm::vec2(camera->WorldToScreenPoint(baldev->GetTransform().Position())).y + 50.0f);

    baldev->GetTransform().SetPosition({2.0f, 0.0f, 4.0f});
    Draw();
    EXPECT_NEAR(bottomOf().x, expected().x, 0.5f);
    EXPECT_GT(bottomOf().x, 400.0f);

    // The camera stands at z = -8 and looks along +z, so z = -12 is behind it. A point there can
    // still project to a screen position, so the bubble has to be hidden explicitly.
    baldev->GetTransform().SetPosition({0.0f, 0.0f, -12.0f});
    Draw();
    EXPECT_TRUE(bubble->BehindCamera());
    EXPECT_FALSE(bubble->PanelObject()->ActiveInHierarchy());
    // Back in front of the camera the bubble returns by itself, since the conversation is still on
    // the same line.
    baldev->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    Draw();
    EXPECT_TRUE(bubble->PanelObject()->ActiveInHierarchy());

    manager->StopConversation();
    EXPECT_FALSE(bubble->PanelObject()->ActiveInHierarchy());
    // The bubble goes with its actor.
    GameObject::Destroy(baldev);
    // Destruction completes in this step. The bubble is then no longer found by name, so it does
    // not outlast the actor it was made for.
    test.engine.Step();
    EXPECT_EQ(GameObject::Find("SpeechBubble"), nullptr);
}

TEST_F(DrawnPanelsTest, PicturesOfASubtitleAndAResponseMenu) {
    if (!FontsInstalled()) GTEST_SKIP() << "Noto fonts are not installed";
    GameObject* baldev = Actor("Baldev", "Baldev", "");
    std::string folder = SnapshotFolder();
    // Screen y counts up from the bottom while image rows count down from the top, so in a 600
    // high image screen y 0 is row 599.
    auto at = [](const engine::Image& image, glm::vec2 screen) {
        return image.GetPixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
    };
    // Allows each colour channel to be off by up to 11, which absorbs rounding and blending. Alpha
    // is not compared.
    auto near = [](engine::Pixel p, engine::Pixel wanted) {
        return std::abs(p.r - wanted.r) < 12 && std::abs(p.g - wanted.g) < 12 && std::abs(p.b - wanted.b) < 12;
    };
    // Counts the pixels inside the component's rectangle that differ from the background, sampling
    // at pixel centres. Over a plain box this measures how much text was drawn.
    auto ink = [&](const engine::Image& image, engine::Component* area, engine::Pixel background) {
        auto rect = engine::RectTransformUtility::ScreenRect(*area->GetGameObject().GetComponent<engine::RectTransform>());
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                if (!near(at(image, {x + 0.5f, y + 0.5f}), background)) ++count;
            }
        }
        return count;
    };
    // These must match the colours in the panel templates, since the checks below compare drawn
    // pixels with them.
    const engine::Pixel boxColour{0x2B, 0x21, 0x18, 255};
    const engine::Pixel buttonColour{0xC0, 0x80, 0x40, 255};

    ASSERT_TRUE(manager->StartConversation("Baldev", player, baldev));
    // Drawing has to come before the rectangles are read, because it lays the panel out.
    engine::Image subtitle = Draw();
    ASSERT_TRUE(engine::PngCodec::Save(subtitle, folder + "/Subtitle.png"));
    auto box = engine::RectTransformUtility::ScreenRect(
        *Subtitles()->PanelObject()->GetComponent<engine::RectTransform>());
    // Samples 3 units in from the lower left corner, inside the box but away from its edge and its
    // text.
    EXPECT_TRUE(near(at(subtitle, box.Min() + glm::vec2(3.0f)), boxColour));
    EXPECT_TRUE(near(at(subtitle, {400, 400}), engine::Pixel{0, 0, 0, 255})) << "nothing drawn above the panel";
    // The limits are low bounds that only prove that text is there, not its exact shape. The line
    // is longer than the name, so it has to leave more ink.
    EXPECT_GT(ink(subtitle, Subtitles()->NameText(), boxColour), 80);
    EXPECT_GT(ink(subtitle, Subtitles()->LineText(), boxColour), 400);

    manager->ContinueConversation();
    engine::Image menu = Draw();
    ASSERT_TRUE(engine::PngCodec::Save(menu, folder + "/ResponseMenu.png"));
    auto buttons = Menu()->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // The second button is not selected, so it shows its own colour.
    auto second = engine::RectTransformUtility::ScreenRect(*buttons[1]->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_TRUE(near(at(menu, second.Min() + glm::vec2(3.0f)), buttonColour));
    for (auto* button : buttons) {
        // The selected button has another tint, so nearly all of its pixels differ from this
        // colour and its count passes easily. The second button is the one that really shows its
        // label was drawn.
        EXPECT_GT(ink(menu, button->GetGameObject().GetComponentInChildren<engine::UIText>(), buttonColour), 150);
    }
}

}  // namespace
