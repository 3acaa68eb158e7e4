/*
 * Moves the selection among four buttons, first by sending steps straight to the event system and
 * later by scripted keys and mouse input that pass through the input module during engine frames.
 * Direct calls act at once, whereas scripted input takes effect when the engine is stepped. Many
 * checks continue from the selection the previous one left, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Engine.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiInputModule.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

// Two rows of buttons:   A    B
//                          C     D
class NavigationTest : public UiTest {
protected:
    // The offsets are uneven on purpose of the cases: C is 100 to the right of A but 110 to the
    // left of B, which makes A the nearer one when going up from C.
    NavigationTest() {
        a = Box<Button>("A", nullptr, {-100, 100}, {80, 40});
        b = Box<Button>("B", nullptr, {110, 100}, {80, 40});
        c = Box<Button>("C", nullptr, {0, 0}, {80, 40});
        d = Box<Button>("D", nullptr, {220, 0}, {80, 40});
    }
    std::string Selected() const {
        GameObject* selected = events->CurrentSelectedGameObject();
        return selected ? selected->Name() : "none";
    }
    // Sends the steps one after another from the current selection and returns the name of the
    // final one.
    std::string After(std::initializer_list<glm::ivec2> steps) {
        for (auto step : steps) events->ProcessMove(step);
        return Selected();
    }
    Button *a, *b, *c, *d;
};

TEST_F(NavigationTest, AutomaticNavigationPicksTheNearestInTheDirection) {
    struct Case {
        Button* from;
        glm::ivec2 step;
        const char* expected;
    };
    // C and D mirror each other about B, 110 across and 100 down, and C is expected. From C to the
    // right, B's centre is closer (about 149 against 220), but D lies straight ahead and wins, so
    // direction counts as well as distance.
    const Case cases[] = {
        {a, {1, 0}, "B"},  {b, {-1, 0}, "A"}, {a, {0, -1}, "C"}, {b, {0, -1}, "C"},
        {c, {0, 1}, "A"},  {c, {1, 0}, "D"},  {d, {-1, 0}, "C"}, {a, {-1, 0}, "A"},  // nothing to the left: stays
        {d, {0, -1}, "D"},
    };
    for (const auto& k : cases) {
        k.from->Select();
        EXPECT_EQ(After({k.step}), k.expected) << k.from->GetGameObject().Name() << " " << k.step.x << "," << k.step.y;
    }
}

TEST_F(NavigationTest, ModesAndSwitchingNavigationOff) {
    c->SetNavigationMode(NavigationMode::None);
    a->Select();
    EXPECT_EQ(After({{0, -1}}), "D") << "C takes no navigation, so the only one below is D";
    b->SetInteractable(false);
    a->Select();
    EXPECT_EQ(After({{1, 0}}), "D") << "B is not interactable";
    // The targets are given as up, down, left, right, as the checks below show. C is reached
    // although its own mode is None: that keeps it out of the automatic search, not out of an
    // explicit link.
    a->SetExplicitNavigation(nullptr, d, nullptr, c);
    a->Select();
    EXPECT_EQ(After({{1, 0}}), "C");
    a->Select();
    EXPECT_EQ(After({{0, -1}}), "D");
    a->Select();
    events->SetSendNavigationEvents(false);
    // With navigation off, both steps are dropped, though A has explicit targets for them.
    EXPECT_EQ(After({{1, 0}, {0, -1}}), "A");
}

TEST_F(NavigationTest, MoveWithNothingSelectedTakesTheFirstSelected) {
    EXPECT_EQ(After({{1, 0}}), "none");
    events->SetFirstSelectedGameObject(&c->GetGameObject());
    // The first move is spent on selecting C and does not go on to D; the next one starts from
    // there.
    EXPECT_EQ(After({{1, 0}}), "C");
    EXPECT_EQ(After({{1, 0}}), "D");
}

// The keyboard through the input facility's navigation feed, frame by frame.
TEST_F(NavigationTest, KeyboardAndMouseThroughTheInputModule) {
    InputSystem& input = Engine::Current().GetSystem<InputSystem>();
    ScriptedInput script(input);
    script.Device(InputDeviceKind::Keyboard);
    script.Device(InputDeviceKind::Mouse);
    auto* module = events->GetGameObject().AddComponent<UiInputModule>();
    module->SetActionsAsset(input.LoadActions("Input/PlayerControls.inputactions.json"));
    // The module takes its input from this feed, so without it the rest of the test would mean
    // nothing.
    ASSERT_NE(module->Feed(), nullptr);
    int clicksOnD = 0;
    d->OnClick().AddListener([&] { ++clicksOnD; });
    a->Select();
    test.engine.Step();

    script.Hold("<Keyboard>/rightArrow", 1);
    test.engine.Step();
    EXPECT_EQ(Selected(), "B");
    // Runs a frame with no new press in between, so that the next key counts as a step of its own.
    test.engine.Step();
    script.Hold("<Keyboard>/downArrow", 1);
    test.engine.Step();
    EXPECT_EQ(Selected(), "C");
    test.engine.Step();
    // The d key moves right as the arrow does.
    script.Hold("<Keyboard>/d", 1);
    test.engine.Step();
    EXPECT_EQ(Selected(), "D");
    script.Hold("<Keyboard>/enter", 1);
    test.engine.Step();
    EXPECT_EQ(clicksOnD, 1);

    script.MovePointer(Centre(a));
    test.engine.Step();
    script.Press("<Mouse>/leftButton");
    test.engine.Step();
    EXPECT_EQ(Selected(), "A");
    // The move and the release arrive in the same frame. The press was on A, so releasing over D
    // must not add a click.
    script.MovePointer(Centre(d));
    script.Release("<Mouse>/leftButton");
    test.engine.Step();
    EXPECT_EQ(clicksOnD, 1) << "released over another button";
    script.Press("<Mouse>/leftButton");
    test.engine.Step();
    script.Release("<Mouse>/leftButton");
    test.engine.Step();
    EXPECT_EQ(clicksOnD, 2);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}


// A menu that opens when its key goes down (as the player's actions do, while
// the frame's input is applied) and selects its first button: the same press
// must not also press that button.
TEST_F(NavigationTest, ThePressThatOpensAMenuDoesNotPressItsFirstButton) {
    InputSystem& input = Engine::Current().GetSystem<InputSystem>();
    ScriptedInput script(input);
    script.Device(InputDeviceKind::Keyboard);
    auto* module = events->GetGameObject().AddComponent<UiInputModule>();
    module->SetActionsAsset(input.LoadActions("Input/PlayerControls.inputactions.json"));
    int clicksOnB = 0;
    b->OnClick().AddListener([&] { ++clicksOnB; });
    // Runs while the frame's input is being applied, so B is already selected when the module
    // handles the submit of the same press. Checking IsPressed() leaves out the change when the
    // key comes up.
    auto opens = input.OnControlChanged.Subscribe([&](const InputControl& control) {
        if (control.Name() == "enter" && control.IsPressed()) b->Select();
    });
    test.engine.Step();

    script.Hold("<Keyboard>/enter", 1);
    test.engine.Step();
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(clicksOnB, 0);
    test.engine.Step();
    // The handler selects B again, which changes nothing, and this time the submit goes through
    // because B was selected before the press.
    script.Hold("<Keyboard>/enter", 1);
    test.engine.Step();
    EXPECT_EQ(clicksOnB, 1) << "a later press on the selected button";
}

}  // namespace
}  // namespace uitest
