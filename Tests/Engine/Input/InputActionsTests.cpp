/*
 * Feeds scripted device input through an InputSystem and checks which action callbacks come out,
 * in what order and with what values. Input set on the script takes effect at the next Update,
 * which turns it into Started, Performed and Canceled phases for the handlers of an InputUser or
 * of a separately created InputActionMap. The user's current control scheme decides which bindings
 * count. Other tests change handlers, maps or schemes between or during callbacks, because
 * dispatch has to cope with that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Input/InputActionMap.h"
#include "InputFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The listener writes to the log and the user points to the system, so the members are declared in
// the order they depend on each other. Destruction runs backwards: the user goes first, while the
// listener and the log still exist.
class ActionsTest : public InputTest {
protected:
    // Called after the devices are connected, since the scheme the user starts with follows from
    // them.
    void SetUpUser() {
        user.SetActions(GameControls());
        user.OnActionTriggered += InputActionHandler(&listener, &Listener::HandleAction);
    }

    CallbackLog log;
    Listener listener{log};
    InputUser user{&system};
};

TEST_F(ActionsTest, KeyboardKeyAndGamepadButtonReachTheHandlerWithTheirPhases) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    ASSERT_EQ(user.CurrentControlScheme(), "Keyboard&Mouse");

    // A hold of 2 spans three updates: the first presses, the second sees the key still down and
    // the third releases it.
    script.Hold("<Keyboard>/e", 2);
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Interact Started", "Interact Performed"}));
    EXPECT_EQ(log.calls[1].controlPath, "/Keyboard/e");
    EXPECT_EQ(log.calls[1].ReadFloat(), 1.0f);
    log.Clear();
    system.Update();
    EXPECT_TRUE(log.calls.empty()) << "a held key performs once";
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Interact Canceled"}));
    // The cancelling callback already carries the released value, not the last pressed one.
    EXPECT_EQ(log.calls[0].ReadFloat(), 0.0f);

    std::vector<std::string> schemes;
    auto subscription = user.OnControlsChanged.Subscribe([&](const std::string& s) { schemes.push_back(s); });
    log.Clear();
    // Press leaves the button down until Release is called, unlike Hold, which lets go by itself
    // after the given number of updates.
    script.Press("<Gamepad>/buttonSouth");
    system.Update();
    EXPECT_EQ(schemes, (Lines{"Gamepad"})) << "a gamepad press switches the scheme before the action runs";
    EXPECT_EQ(log.Lines(), (Lines{"Interact Started", "Interact Performed"}));
    EXPECT_EQ(log.calls[1].controlPath, "/Gamepad/buttonSouth");
    log.Clear();
    script.Release("<Gamepad>/buttonSouth");
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Interact Canceled"}));
}

TEST_F(ActionsTest, OnlyTheCurrentSchemesBindingsActWhenSwitchingIsOff) {
    script.Device(InputDeviceKind::Gamepad);
    StartWithKeyboardAndMouse();
    // Without this the gamepad press further down would switch the scheme by itself, as in the
    // test above, and the explicit switch would prove nothing.
    user.AutoSwitch = false;
    SetUpUser();
    std::vector<std::string> schemes;
    auto subscription = user.OnControlsChanged.Subscribe([&](const std::string& s) { schemes.push_back(s); });

    // The first call changes the scheme. The second asks for the one already in use, which
    // succeeds but raises no event. The third names a scheme the asset lacks and fails without
    // touching the current one.
    EXPECT_TRUE(user.SwitchCurrentControlScheme("Gamepad"));
    EXPECT_TRUE(user.SwitchCurrentControlScheme("Gamepad"));
    EXPECT_FALSE(user.SwitchCurrentControlScheme("Joystick"));
    EXPECT_EQ(schemes, (Lines{"Gamepad"})) << "raised once per real change";

    // A hold of 1 is pressed in the first update and released in the second, so neither edge of
    // the key may reach the handler.
    script.Hold("<Keyboard>/e", 1);
    system.Update();
    system.Update();
    EXPECT_TRUE(log.calls.empty());
    script.Hold("<Gamepad>/buttonSouth", 1);
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Interact Started", "Interact Performed"}));
}

TEST_F(ActionsTest, InitialSchemeFollowsTheConnectedDevices) {
    struct Case {
        std::vector<InputDeviceKind> devices;
        std::string scheme;
    };
    // A keyboard with a touchscreen but no mouse leads to Touch, and a gamepad next to keyboard
    // and mouse does not take precedence over them.
    const Case cases[] = {
        {{InputDeviceKind::Keyboard, InputDeviceKind::Mouse}, "Keyboard&Mouse"},
        {{InputDeviceKind::Keyboard, InputDeviceKind::Touchscreen}, "Touch"},
        {{InputDeviceKind::Gamepad}, "Gamepad"},
        {{InputDeviceKind::Keyboard, InputDeviceKind::Mouse, InputDeviceKind::Gamepad}, "Keyboard&Mouse"},
    };
    for (const auto& c : cases) {
        // A new system per case, so that devices from an earlier row cannot influence the choice.
        InputSystem fresh;
        for (auto kind : c.devices) {
            fresh.AddDevice(kind);
        }
        InputUser player(&fresh);
        player.SetActions(GameControls());
        EXPECT_EQ(player.CurrentControlScheme(), c.scheme);
    }
}

TEST_F(ActionsTest, HandlersCompareEqualBySameMethodOnSameObject) {
    CallbackLog otherLog;
    Listener other(otherLog);
    InputActionHandler a(&listener, &Listener::HandleAction);
    EXPECT_EQ(a, InputActionHandler(&listener, &Listener::HandleAction));
    EXPECT_FALSE(a == InputActionHandler(&listener, &Listener::Other));
    EXPECT_FALSE(a == InputActionHandler(&other, &Listener::HandleAction));
    EXPECT_EQ(a.DeclaringTypeName(), "Listener");

    // Two lambdas cannot be compared by content, so a handler made from one equals itself but not
    // another made from identical source text. To remove such a handler later, the handler object
    // has to be kept.
    auto lambda = InputActionHandler::FromFunction(&listener, [](const InputActionContext&) {});
    EXPECT_EQ(lambda, lambda);
    EXPECT_FALSE(lambda == InputActionHandler::FromFunction(&listener, [](const InputActionContext&) {}));

    InputActionEvent event;
    event += a;
    event += InputActionHandler(&other, &Listener::HandleAction);
    // Removal goes by equality: a newly built handler finds the one added as a. The second attempt
    // returns false because that entry is gone, and the handler of the other listener remains as
    // the one counted.
    EXPECT_TRUE(event.Remove(InputActionHandler(&listener, &Listener::HandleAction)));
    EXPECT_FALSE(event.Remove(InputActionHandler(&listener, &Listener::HandleAction)));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ActionsTest, HandlerOfADestroyedObjectIsNeverCalled) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    CallbackLog survivorLog;
    Listener survivor(survivorLog);
    user.OnActionTriggered += InputActionHandler(&survivor, &Listener::HandleAction);

    // Destroy marks the end of the listener while its C++ object still exists, so the test can
    // check that no call arrives. The event must stop reporting the handler at once, before any
    // input is dispatched.
    listener.Destroy();
    EXPECT_FALSE(user.OnActionTriggered.Contains(InputActionHandler(&listener, &Listener::HandleAction)));
    script.Press("<Keyboard>/i");
    system.Update();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(survivorLog.Lines(), (Lines{"Inventory Started", "Inventory Performed"}));
    // After the dispatch the dead handler no longer counts; the survivor is the one left.
    EXPECT_EQ(user.OnActionTriggered.Count(), 1u);
}

TEST_F(ActionsTest, HandlerSwitchedInsideACallbackTakesOverFromTheNextInput) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    CallbackLog screenLog;
    Listener screen(screenLog);
    // Equal to the handler SetUpUser added, which is why subtracting it inside the callback finds
    // that one.
    InputActionHandler world(&listener, &Listener::HandleAction);
    // What attaching a screen's handler does: the world handler goes, the screen's comes.
    user.OnActionTriggered += InputActionHandler::FromFunction(&listener, [&](const InputActionContext& c) {
        // This runs after the world handler, which has therefore already logged Performed. The
        // screen's handler is added in the middle of that dispatch and must not receive the same
        // Performed; its first call is the Canceled from the key's release in the next update.
        if (c.Performed() && c.actionName == "Inventory") {
            user.OnActionTriggered -= world;
            user.OnActionTriggered += InputActionHandler(&screen, &Listener::HandleAction);
        }
    });
    script.Hold("<Keyboard>/i", 1);
    system.Update();
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Inventory Started", "Inventory Performed"}));
    EXPECT_EQ(screenLog.Lines(), (Lines{"Inventory Canceled"}));
}

TEST_F(ActionsTest, TapReachesHandlersBeforePressWhenAContactBeginsAndEnds) {
    struct Case {
        const char* name;
        std::vector<InputDeviceKind> devices;
        std::function<void(ScriptedInput&)> begin, end;
    };
    const Case cases[] = {
        {"touch", {InputDeviceKind::Touchscreen},
         [](ScriptedInput& s) { s.BeginTouch({40, 60}); }, [](ScriptedInput& s) { s.EndTouch(); }},
        {"mouse", {InputDeviceKind::Keyboard, InputDeviceKind::Mouse},
         [](ScriptedInput& s) { s.Press("<Mouse>/leftButton"); },
         [](ScriptedInput& s) { s.Release("<Mouse>/leftButton"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Separate system, script and user for each row: the fixture's own would keep the devices
        // and the scheme of the row before.
        InputSystem fresh;
        ScriptedInput scripted(fresh);
        for (auto kind : c.devices) {
            scripted.Device(kind);
        }
        fresh.Update();
        InputUser player(&fresh);
        player.SetActions(GameControls());
        Lines order;
        player.OnActionTriggered += InputActionHandler::FromFunction(&listener, [&](const InputActionContext& x) {
            // Started is left out so that the expected list shows just the order that matters: Tap
            // before Press when the contact begins, and again when it ends.
            if ((x.actionName == "Tap" || x.actionName == "Press") && !x.Started()) {
                order.push_back(x.actionName + " " + std::string(PhaseName(x.phase)));
            }
        });
        c.begin(scripted);
        fresh.Update();
        c.end(scripted);
        fresh.Update();
        EXPECT_EQ(order, (Lines{"Tap Performed", "Press Performed", "Tap Canceled", "Press Canceled"}));
    }
}

TEST_F(ActionsTest, SeveralMapsReceiveTheSameInput) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    auto asset = GameControls();
    // Both maps are built from the same UI definition, yet each has its own subscribers and its
    // own enabled state.
    auto popup = InputActionMap::Create(*asset, "UI");
    auto card = InputActionMap::Create(*asset, "UI");
    ASSERT_TRUE(popup && card);
    Lines seen;
    auto s1 = popup->OnActionTriggered.Subscribe([&](const InputActionContext& c) {
        if (c.Performed()) {
            seen.push_back("popup " + c.actionName);
            // Destroys the map whose callback is running. The dispatch must survive this and still
            // serve the card map, which was enabled later. Nothing after this line may use popup.
            popup.reset();  // a popup that closes itself on its own callback
        }
    });
    auto s2 = card->OnActionTriggered.Subscribe([&](const InputActionContext& c) {
        if (c.Performed()) {
            seen.push_back("card " + c.actionName);
        }
    });
    popup->Enable();
    card->Enable();
    // The popup, the card and the map the user enabled for itself.
    EXPECT_EQ(system.EnabledMapCount(), 3u);

    script.Hold("<Keyboard>/escape", 1);
    system.Update();
    EXPECT_EQ(seen, (Lines{"popup Escape", "card Escape"}));
    EXPECT_EQ(log.Lines(), (Lines{"Escape Started", "Escape Performed"}));

    seen.clear();
    card->Disable();
    script.Hold("<Keyboard>/escape", 1);
    system.Update();
    system.Update();
    EXPECT_TRUE(seen.empty());
    // The popup no longer exists and the card is disabled, so the user's own map is the one left.
    EXPECT_EQ(system.EnabledMapCount(), 1u);
}

TEST_F(ActionsTest, DisablingAMapEndsItsActionsInProgress) {
    StartWithKeyboardAndMouse();
    auto map = InputActionMap::Create(*GameControls(), "UI");
    Lines seen;
    auto s = map->OnActionTriggered.Subscribe(
        [&](const InputActionContext& c) { seen.push_back(c.actionName + " " + std::string(PhaseName(c.phase))); });
    map->Enable();
    script.Press("<Keyboard>/enter");
    system.Update();
    // The key is still down and no Update follows, so the Canceled has to come from Disable
    // itself. Without it a listener would go on treating the action as held.
    map->Disable();
    EXPECT_EQ(seen, (Lines{"Interact Started", "Interact Performed", "Interact Canceled"}));
}

TEST_F(ActionsTest, MoveCombinesKeysSticksAndDpad) {
    script.Device(InputDeviceKind::Gamepad);
    StartWithKeyboardAndMouse();
    SetUpUser();
    // Two perpendicular keys add up to (1, 1), which is scaled to length 1: each part becomes the
    // square root of 0.5, about 0.707. Diagonal movement is thus no faster than straight movement.
    const float d = std::sqrt(0.5f);
    struct Case {
        std::string scheme;
        std::vector<std::pair<std::string, glm::vec2>> controls;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"Keyboard&Mouse", {{"<Keyboard>/w", {1, 0}}}, {0, 1}},
        {"Keyboard&Mouse", {{"<Keyboard>/w", {1, 0}}, {"<Keyboard>/d", {1, 0}}}, {d, d}},
        {"Keyboard&Mouse", {{"<Keyboard>/a", {1, 0}}, {"<Keyboard>/s", {1, 0}}}, {-d, -d}},
        {"Keyboard&Mouse", {{"<Keyboard>/leftArrow", {1, 0}}}, {-1, 0}},
        // Two equally strong bindings: the one touched last drives the action.
        {"Keyboard&Mouse", {{"<Keyboard>/w", {1, 0}}, {"<Keyboard>/downArrow", {1, 0}}}, {0, -1}},
        {"Gamepad", {{"<Gamepad>/leftStick", {0.5f, -0.25f}}}, {0.5f, -0.25f}},
        {"Gamepad", {{"<Gamepad>/dpad/right", {1, 0}}, {"<Gamepad>/dpad/up", {1, 0}}}, {d, d}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controls.front().first);
        // The scheme is set by hand before the log is cleared, so the controls of each row belong
        // to the scheme in force.
        user.SwitchCurrentControlScheme(c.scheme);
        log.Clear();
        for (const auto& [path, value] : c.controls) {
            // Keys and d-pad buttons carry their value in x; just the stick uses both parts. All
            // controls of a row are set before the one Update, so they act together.
            script.Set(path, value);
        }
        system.Update();
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.front().phase, InputActionPhase::Started);
        EXPECT_EQ(log.calls.back().actionName, "Move");
        // The length scaling uses floating point, so the result is compared with a tolerance.
        EXPECT_NEAR(log.calls.back().value.x, c.expected.x, 1e-5);
        EXPECT_NEAR(log.calls.back().value.y, c.expected.y, 1e-5);
        log.Clear();
        // Returning the controls to zero must end the action with a zero vector, which also leaves
        // a clean start for the next row.
        for (const auto& [path, value] : c.controls) {
            script.Set(path, glm::vec2(0, 0));
        }
        system.Update();
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.back().phase, InputActionPhase::Canceled);
        EXPECT_EQ(log.calls.back().value, glm::vec2(0, 0));
    }
}

TEST_F(ActionsTest, OpposingKeysCancelMoveAndReleasingOneResumesIt) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    script.Press("<Keyboard>/a");
    system.Update();
    // Left and right now sum to zero, which cancels the action although two keys are down.
    // Releasing the left key leaves (1, 0), so the action starts anew instead of continuing.
    script.Press("<Keyboard>/d");
    system.Update();
    script.Release("<Keyboard>/a");
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Move Started", "Move Performed", "Move Canceled", "Move Started", "Move Performed"}));
    EXPECT_EQ(log.calls.back().value, glm::vec2(1, 0));
}

TEST_F(ActionsTest, TabChangeCarriesItsDirection) {
    script.Device(InputDeviceKind::Gamepad);
    StartWithKeyboardAndMouse();
    SetUpUser();
    user.SwitchCurrentControlScheme("Gamepad");
    script.Hold("<Gamepad>/leftShoulder", 1);
    system.Update();
    ASSERT_EQ(log.Lines().back(), "TabChange Performed");
    // Both directions share one action and differ by sign; the left shoulder gives the negative
    // one.
    EXPECT_EQ(log.calls.back().ReadFloat(), -1.0f);
}

TEST_F(ActionsTest, PointPassesEveryPointerMove) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    script.MovePointer({10, 20});
    system.Update();
    // A move by a single unit is enough for another Performed. This action reports no Started or
    // Canceled, so a handler that waits for those phases would miss it.
    script.MovePointer({11, 20});
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Point Performed", "Point Performed"}));
    EXPECT_EQ(log.calls.back().ReadVector2(), glm::vec2(11, 20));
    EXPECT_EQ(system.PointerPosition(), glm::vec2(11, 20));
}

TEST_F(ActionsTest, DeactivatedInputDeliversNothingUntilActivated) {
    StartWithKeyboardAndMouse();
    SetUpUser();
    user.DeactivateInput();
    script.Hold("<Keyboard>/q", 1);
    // Two updates use up both the press and the release while input is off, so the second hold
    // begins with the key up and gives a fresh Started.
    system.Update();
    system.Update();
    EXPECT_TRUE(log.calls.empty());
    user.ActivateInput();
    script.Hold("<Keyboard>/q", 1);
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"QuestLog Started", "QuestLog Performed"}));
}

}  // namespace
}  // namespace engine::testing
