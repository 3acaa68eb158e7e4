/*
 * Plays the opening against a simulated clock and checks what ends it: on the desktop a press once
 * twelve seconds have passed, on Android the clock alone. Build puts the component under test and
 * a message counter on one object, so a test reads the outcome from the count and from whether the
 * prompt is active. It has to run first in every test, because prompt and trigger are null until
 * then.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeBuilder.h"
#include "Scripts/shell/OpeningAnyButton.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::PlayerFixture;

// Stands for the opening's scene trigger: counts the "Trigger" messages.
class TriggerCounter : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type) { type.Message("Trigger", &TriggerCounter::Trigger); }
    void Trigger() { ++count; }
    int count = 0;
};

class Opening : public PlayerFixture {
protected:
    explicit Opening(engine::Platform platform = engine::Platform::LinuxPlayer) : PlayerFixture(platform, false) {}

    // The prompt as the content leaves it: hidden, or shown.
    void Build(bool promptShown = false) {
        prompt = GameObject::Create("PressAnyText");
        prompt->SetActive(promptShown);
        GameObject* opening = GameObject::Create("Opening");
        trigger = opening->AddComponent<TriggerCounter>();
        // Set before Frames() steps the engine, so the component has its prompt by its first
        // frame.
        opening->AddComponent<OpeningAnyButton>()->PressAnyText = prompt;
        Frames();
    }

    GameObject* prompt = nullptr;
    TriggerCounter* trigger = nullptr;
};

// On the desktop the opening holds the input and waits twelve seconds, then
// for a press; presses before the prompt do not count.
TEST_F(Opening, OnTheDesktopTheFirstPressAfterTwelveSecondsEndsIt) {
    Build();
    EXPECT_FALSE(player->HandleInputActive());
    Seconds(6);
    Tap("<Keyboard>/space");
    // 6 + 5.8 gives 11.8 s, just short of twelve; the 0.3 s further down crosses the limit.
    Seconds(5.8);
    EXPECT_EQ(trigger->count, 0) << "too early";
    EXPECT_FALSE(prompt->ActiveSelf());
    Seconds(0.3);
    EXPECT_TRUE(prompt->ActiveSelf());
    Seconds(5);
    EXPECT_EQ(trigger->count, 0) << "waits for a press as long as it takes";
    Tap("<Keyboard>/space");
    EXPECT_EQ(trigger->count, 1);
    Tap("<Keyboard>/space");
    EXPECT_EQ(trigger->count, 1) << "the loading begins once";
}

TEST_F(Opening, TheStreamEndingBeginsTheLoadingToo) {
    Build();
    Seconds(12.1);
    // Completes the stream of presses with no key tapped, so the end of the stream alone must
    // trigger the loading.
    devices.OnAnyButtonPress().CompleteAll();
    EXPECT_EQ(trigger->count, 1);
}

class PhoneOpening : public Opening {
protected:
    PhoneOpening() : Opening(engine::Platform::Android) {}
};

TEST_F(PhoneOpening, EndsByItselfAfterTwelveSecondsWithoutThePrompt) {
    // Built with the prompt shown, so finding it inactive proves that the component hid it.
    Build(true);
    EXPECT_FALSE(prompt->ActiveSelf());
    Seconds(11.9);
    EXPECT_EQ(trigger->count, 0);
    Seconds(0.2);
    EXPECT_EQ(trigger->count, 1);
    EXPECT_FALSE(prompt->ActiveSelf());
}

}  // namespace
