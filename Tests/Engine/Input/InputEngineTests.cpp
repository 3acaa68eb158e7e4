/*
 * Checks input inside a running engine: PlayerInput and Receiver are components on game objects,
 * and test.engine.Step() moves frames along instead of a direct InputSystem update. Scripted keys
 * go into the engine's own InputSystem, PlayerInput turns them into actions, and Receiver writes
 * what it gets to a shared log. The tests follow that path while components are destroyed,
 * disabled or deactivated. The last one feeds SDL window events to see when the application
 * pauses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Input/InputActionMap.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/SdlInputSource.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
const char* const Controls = "Input/PlayerControls.inputactions.json";

// A component on another object that takes the player's input, as a screen does.
class Receiver : public Component {
public:
    void HandleAction(const InputActionContext& context) {
        log->push_back(context.actionName + " " + std::string(PhaseName(context.phase)));
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "paused" : "resumed"); }
    // Shared with the fixture, so the log can still be read after the Receiver has been destroyed.
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

class EngineInputTest : public ::testing::Test {
protected:
    EngineInputTest() {
        script.Device(InputDeviceKind::Keyboard);
        script.Device(InputDeviceKind::Mouse);
        player = GameObject::Create("Player")->AddComponent<PlayerInput>();
        receiver = GameObject::Create("Screen")->AddComponent<Receiver>();
        log = receiver->log;
    }

    // The engine has to come first: input is fetched from it and script is built on input, and
    // members are initialised in this order.
    testing_support::TestEngine test;
    InputSystem& input = test.engine.GetSystem<InputSystem>();
    ScriptedInput script{input};
    PlayerInput* player = nullptr;
    Receiver* receiver = nullptr;
    std::shared_ptr<Lines> log;
};

TEST_F(EngineInputTest, PlayerInputReachesComponentHandlersUntilTheyAreDestroyed) {
    ASSERT_TRUE(player->SetActions(Controls));
    EXPECT_EQ(player->Actions()->Name(), "PlayerControls");
    EXPECT_EQ(InputSystem::Current(), &input);
    InputActionHandler handler(receiver, &Receiver::HandleAction);
    player->OnActionTriggered() += handler;
    EXPECT_EQ(handler.DeclaringTypeName(), "Receiver");

    script.Hold("<Keyboard>/e", 1);
    test.engine.Step();
    EXPECT_EQ(*log, (Lines{"Interact Started", "Interact Performed"}));
    // Lets the one-frame hold end, so that e is up and can be pressed again below.
    test.engine.Step();

    log->clear();
    // Nothing unsubscribes by hand. Destroying the owner has to be enough to silence the handler
    // and, as the count at the end shows, to drop it from the event.
    GameObject::Destroy(&receiver->GetGameObject());
    script.Hold("<Keyboard>/e", 1);
    test.engine.StepFrames(3);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(player->OnActionTriggered().Count(), 0u);
}

TEST_F(EngineInputTest, InputFlowsOnlyWhileTheComponentIsActiveAndInputActivated) {
    ASSERT_TRUE(player->SetActions(Controls));
    player->OnActionTriggered() += InputActionHandler(receiver, &Receiver::HandleAction);
    // Two frames cover both the press and the release, so each call starts with the key up and
    // gives a fresh answer.
    auto press = [&] {
        log->clear();
        script.Hold("<Keyboard>/m", 1);
        test.engine.StepFrames(2);
        return !log->empty();
    };
    EXPECT_TRUE(press());
    player->SetEnabled(false);
    EXPECT_FALSE(player->InputIsActive());
    EXPECT_FALSE(press());
    player->SetEnabled(true);
    EXPECT_TRUE(press());
    player->DeactivateInput();
    EXPECT_FALSE(press());
    player->GetGameObject().SetActive(false);
    // Activating input on an inactive object is remembered but has no effect until the object is
    // active again, as the last press shows.
    player->ActivateInput();
    EXPECT_FALSE(press()) << "an inactive object's input stays off";
    player->GetGameObject().SetActive(true);
    EXPECT_TRUE(press());
}

TEST_F(EngineInputTest, UnusableActionsKeepTheCurrentOnes) {
    ASSERT_TRUE(player->SetActions(Controls));
    testing_support::LogCapture capture;
    EXPECT_FALSE(player->SetActions("Input/Missing.inputactions.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing.inputactions.json"));
    // The failed load leaves the earlier asset in place, so its actions can still be found.
    ASSERT_NE(player->Actions(), nullptr);
    EXPECT_NE(player->FindAction("Move"), nullptr);
}

TEST_F(EngineInputTest, ScreensInstantiateTheirOwnMapFromContent) {
    InputActionMapReference reference{Controls, "UI"};
    auto first = reference.Instantiate();
    auto second = reference.Instantiate();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(InputActionMapReference({Controls, "Nope"}).Instantiate(), nullptr);
    int escapes = 0;
    // Adds 1 for a performed Escape and 0 for other phases or actions, so started and canceled
    // callbacks don't count.
    auto count = [&](const InputActionContext& c) { escapes += c.Performed() && c.actionName == "Escape"; };
    auto s1 = first->OnActionTriggered.Subscribe(count);
    auto s2 = second->OnActionTriggered.Subscribe(count);
    first->Enable();
    second->Enable();
    script.Hold("<Keyboard>/escape", 1);
    test.engine.StepFrames(2);
    // Each map is an instance of its own with its own subscribers, so a single key press is
    // performed once in each: 1 + 1.
    EXPECT_EQ(escapes, 2);
}

TEST_F(EngineInputTest, WindowMinimisedOrUnfocusedPausesTheApp) {
    SdlInputSource& sdl = test.engine.GetSystem<SdlInputSource>();
    sdl.Open(nullptr, false, &input);
    test.engine.Step();
    auto window = [&](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        sdl.HandleEvent(event);
    };
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_RESTORED);
    // Being minimised and losing focus are two reasons for one pause, so "paused" is logged once.
    // Restoring removes just the first reason.
    EXPECT_EQ(*log, (Lines{"paused"})) << "still unfocused";
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Regaining focus removes the last reason and resumes; losing it again pauses again, even with
    // the window not minimised.
    EXPECT_EQ(*log, (Lines{"paused", "resumed", "paused"}));
    EXPECT_TRUE(test.engine.ApplicationPaused());
    sdl.Close();
}

}  // namespace
}  // namespace engine
