/*
 * Runs a small conversation of its own to check ClickContinue, which advances or ends it, and
 * DialogueEffect, which keeps the previous line visible. The fixture builds the manager, two
 * actors and a bubble whose panel shows Baldev's lines. Tests call the handler directly, step
 * frames to let time pass, and read the current subtitle to see whether a line was passed. The
 * handler's input gate is static and shared between tests, so the fixture opens it before and
 * after each one.
 */
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputControl.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/DialogueEffect.h"
#include "Tests/Support/TestEngine.h"

namespace {

// The entries form one chain, 0 to 3, and Baldev speaks them all. The bar in the second line parts
// its two rows and stays in the subtitle's text.
constexpr const char* Database = R"({
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}, {"id": 2, "name": "Baldev"}],
  "conversations": [{"id": 1, "title": "Talk", "actor": 1, "conversant": 2, "entries": [
    {"id": 0, "root": true, "speaker": 2, "listener": 1, "fields": {"Title": "START"}, "links": [1]},
    {"id": 1, "speaker": 2, "listener": 1, "fields": {"Dialogue Text": "One."}, "links": [2]},
    {"id": 2, "speaker": 2, "listener": 1, "fields": {"Dialogue Text": "Two|lines."}, "links": [3]},
    {"id": 3, "speaker": 2, "listener": 1, "fields": {"Dialogue Text": "Three."}, "links": []}]}]})";

// A conversation between two plain objects, with a bubble that carries the
// continue handler beside its subtitle panel.
class ConversationHelpersTest : public testing::Test {
protected:
    ConversationHelpersTest() {
        ClickContinue::InputEnabled = true;
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        std::string error;
        auto database = engine::DialogueDatabase::Parse(Database, &error);
        EXPECT_TRUE(database) << error;
        manager->Initialize(std::move(*database));
        rez = engine::GameObject::Create("Rez");
        // The actor names must match those in the database above, since they tie the objects to
        // its speakers.
        rez->AddComponent<engine::ConversationActor>()->SetActorName("Rez");
        baldev = engine::GameObject::Create("Baldev");
        baldev->AddComponent<engine::ConversationActor>()->SetActorName("Baldev");

        bubble = engine::GameObject::Create("Bubble");
        bubble->AddComponent<engine::RectTransform>();
        panel = bubble->AddComponent<engine::UiSubtitlePanel>();
        content = engine::GameObject::Create("Content");
        content->AddComponent<engine::RectTransform>();
        content->GetTransform().SetParent(&bubble->GetTransform(), false);
        panel->SetPanelObject(content);
        bubble->SetActive(true);  // the panel hid its own object before it was given one
        engine::GameObject* handler = engine::GameObject::Create("Continue");
        // The handler hangs under the bubble, which is the object OnEscape takes away when no
        // conversation is active.
        handler->GetTransform().SetParent(&bubble->GetTransform(), false);
        click = handler->AddComponent<ClickContinue>();
        // Baldev has every line, so giving him this panel brings the whole conversation into the
        // bubble.
        baldev->GetComponent<engine::ConversationActor>()->UseCustomSubtitlePanel(panel);
        test.engine.StepFrames(1);
    }
    // One test closes the gate, and a static keeps that value for whatever test runs next in the
    // process.
    ~ConversationHelpersTest() override { ClickContinue::InputEnabled = true; }

    std::string Line() { return manager->System().Conversations().CurrentSubtitle().Text; }
    // Destroyed children may still be listed, so they are skipped; otherwise a copy that was just
    // replaced would count as a second one.
    int OldTextPanels() const {
        int count = 0;
        for (engine::Transform* child : bubble->GetTransform().Children()) {
            count += !child->GetGameObject().IsDestroyed() && child->GetGameObject().Name() == "oldTextPanel";
        }
        return count;
    }
    // Gives the first live copy or null, so callers make sure that there is one before they use
    // it.
    engine::GameObject* OldTextPanel() const {
        for (engine::Transform* child : bubble->GetTransform().Children()) {
            if (!child->GetGameObject().IsDestroyed() && child->GetGameObject().Name() == "oldTextPanel") {
                return &child->GetGameObject();
            }
        }
        return nullptr;
    }

    testing_support::LogCapture log;
    // The engine is a member so that it exists before the constructor body creates objects in it.
    // The pointers below own nothing.
    testing_support::TestEngine test;
    engine::DialogueManager* manager = nullptr;
    engine::GameObject* rez = nullptr;
    engine::GameObject* baldev = nullptr;
    engine::GameObject* bubble = nullptr;
    engine::GameObject* content = nullptr;
    engine::UiSubtitlePanel* panel = nullptr;
    ClickContinue* click = nullptr;
};

TEST_F(ConversationHelpersTest, TapsWithinSixTenthsOfASecondAdvanceOneLine) {
    ASSERT_TRUE(manager->StartConversation("Talk", rez, baldev));
    ASSERT_EQ(Line(), "One.");
    click->OnInteract();
    EXPECT_EQ(Line(), "Two|lines.");
    test.engine.StepFrames(18);  // 0.3 s
    click->OnInteract();
    EXPECT_EQ(Line(), "Two|lines.") << "0.3 s after a continue";
    // 18 and 24 frames make 42, which is 0.7 s at 60 frames a second. The refused tap was just 0.4
    // s ago, so this one passes only if a refused tap does not start the wait again.
    test.engine.StepFrames(24);  // 0.7 s after the first
    click->OnInteract();
    EXPECT_EQ(Line(), "Three.");

    ClickContinue::InputEnabled = false;
    // A full second rules out the wait between taps, which leaves the closed gate as the reason
    // for the refusal.
    test.engine.StepFrames(60);
    click->OnInteract();
    EXPECT_EQ(Line(), "Three.") << "the gate is closed";
}

TEST_F(ConversationHelpersTest, EscapeEndsTheConversationFirstThenRemovesTheBubble) {
    ASSERT_TRUE(manager->StartConversation("Talk", rez, baldev));
    // The same call does one of two things, depending on whether a conversation is active at that
    // moment.
    click->OnEscape();
    EXPECT_FALSE(manager->IsConversationActive());
    EXPECT_FALSE(bubble->IsDestroyed()) << "the end of the conversation cleans up, not the handler";
    click->OnEscape();
    EXPECT_TRUE(bubble->IsDestroyed()) << "a bubble without a conversation goes";
}

TEST_F(ConversationHelpersTest, AClickCountsOnlyInTheFrameItsButtonWentDown) {
    auto& input = test.engine.GetSystem<engine::InputSystem>();
    engine::ScriptedInput script(input);
    engine::InputDevice& mouse = script.Device(engine::InputDeviceKind::Mouse);
    ASSERT_TRUE(manager->StartConversation("Talk", rez, baldev));
    engine::InputControl* button = mouse.Ensure("leftButton");
    engine::InputActionContext context;
    context.actionName = "Click";
    context.phase = engine::InputActionPhase::Performed;
    context.control = button;
    // The hold of 100 frames outlasts the 61 stepped below, so the button is still down at the
    // second call.
    script.Hold("<Mouse>/leftButton", 100);
    test.engine.StepFrames(1);
    click->InputHandler(context);
    EXPECT_EQ(Line(), "Two|lines.");
    // One second is past the wait between taps, so the second call can only be refused because the
    // press is old.
    test.engine.StepFrames(60);
    click->InputHandler(context);
    EXPECT_EQ(Line(), "Two|lines.") << "held since an earlier frame";
}

// One faded copy of the previous line per panel, pushed up further for a
// line of two rows.
TEST_F(ConversationHelpersTest, TheLastLineStaysAboveAsOneFadingCopy) {
    baldev->AddComponent<DialogueEffect>();
    engine::GameObject* line = engine::GameObject::Create("Line");
    line->GetTransform().SetParent(&content->GetTransform(), false);
    // The effect needs a real text in the panel, since the copy is checked for the line that text
    // showed.
    panel->SetTexts(nullptr, line->AddComponent<engine::UIText>());
    ASSERT_TRUE(manager->StartConversation("Talk", rez, baldev));
    test.engine.StepFrames(30);
    EXPECT_EQ(OldTextPanels(), 0) << "the first line has none before it";
    // Called on the manager and not on the handler, because the 30 frames between lines are 0.5 s
    // and the handler would still refuse.
    manager->ContinueConversation();
    test.engine.StepFrames(30);
    ASSERT_EQ(OldTextPanels(), 1);
    EXPECT_EQ(OldTextPanel()->GetComponentInChildren<engine::UIText>(true)->Text(), "One.");
    // The push depends on the line now showing, not on the copied one: 34 while the two rows of
    // the second line show, and 20 below, where the copy has two rows but the new line has one.
    EXPECT_NEAR(OldTextPanel()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 34, 0.01)
        << "the new line has two rows";
    // Measured after half a second, when the copy has come to rest at its smaller size and lower
    // opacity.
    EXPECT_NEAR(OldTextPanel()->GetTransform().LocalScale().x, 0.8, 0.01);
    EXPECT_NEAR(OldTextPanel()->GetComponent<engine::CanvasGroup>()->Alpha(), 0.6, 0.01);
    manager->ContinueConversation();
    test.engine.StepFrames(30);
    ASSERT_EQ(OldTextPanels(), 1) << "the earlier copy goes";
    EXPECT_EQ(OldTextPanel()->GetComponentInChildren<engine::UIText>(true)->Text(), "Two|lines.");
    EXPECT_NEAR(OldTextPanel()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 20, 0.01);
}

}  // namespace
