/*
 * Feeds hand-made SDL events and virtual controllers to an SdlInputSource and checks the input and
 * actions that come out. Events go in through HandleEvent or through SDL's own event pump, the
 * source queues them on an InputSystem, and an InputUser with the game's controls turns them into
 * logged actions. No window is opened, so positions are converted with a fallback screen size.
 * Started phases are filtered out to keep the expected lists short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Input/SdlInputSource.h"
#include "InputFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Screen height the translation flips against when there is no window.
constexpr float Height = 720;

class SdlSourceTest : public InputTest {
protected:
    void Open(bool mouseAsTouch) {
        sdl.Open(nullptr, mouseAsTouch, &system);
        // The first Update comes before the actions are set, so the devices that Open created
        // count as present from the start.
        system.Update();
        user.SetActions(GameControls());
        user.OnActionTriggered += InputActionHandler::FromFunction(&listener, [this](const InputActionContext& c) {
            // An action that starts and performs in one update would otherwise log two lines.
            if (!c.Started()) {
                log.Add(c);
            }
        });
    }
    static SDL_Event Key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        return event;
    }
    static SDL_Event MouseButton(int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    void Feed(const SDL_Event& event) { sdl.HandleEvent(event); }

    SdlInputSource sdl;
    CallbackLog log;
    Listener listener{log};
    InputUser user{&system};
};

TEST_F(SdlSourceTest, KeysMouseAndWheelBecomeKeyboardAndMouseInput) {
    Open(false);
    EXPECT_EQ(user.CurrentControlScheme(), "Keyboard&Mouse");
    Feed(Key(SDL_SCANCODE_W, true));
    SDL_Event repeat = Key(SDL_SCANCODE_W, true);
    // The system's key repeat for a held key: the expected list shows one Move for both events.
    repeat.key.repeat = 1;
    Feed(repeat);
    Feed(Key(SDL_SCANCODE_RETURN, true));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 20;
    Feed(motion);
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Move Performed", "Interact Performed", "Point Performed"}));
    EXPECT_EQ(log.calls[0].ReadVector2(), glm::vec2(0, 1));
    // SDL counts y from the top, so 20 becomes 720 - 20 = 700.
    EXPECT_EQ(log.calls[2].ReadVector2(), glm::vec2(100, Height - 20)) << "screen points count from the bottom";

    log.Clear();
    SDL_Event fromTouch = MouseButton(5, 5, true);
    // SDL also sends mouse events for touches, marked with this id. Using them would make one
    // finger act twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Feed(fromTouch);
    Feed(Key(SDL_SCANCODE_W, false));
    system.Update();
    EXPECT_EQ(log.Lines(), (Lines{"Move Canceled"})) << "SDL's mouse copy of a finger is ignored";
}

// Names must match the ones used in binding paths such as "<Keyboard>/e", so a changed name would
// silently break bindings.
TEST_F(SdlSourceTest, KeyNames) {
    struct Case {
        SDL_Scancode scancode;
        const char* name;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, "a"}, {SDL_SCANCODE_Z, "z"}, {SDL_SCANCODE_0, "0"}, {SDL_SCANCODE_7, "7"},
        {SDL_SCANCODE_F5, "f5"}, {SDL_SCANCODE_RETURN, "enter"}, {SDL_SCANCODE_ESCAPE, "escape"},
        {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_UP, "upArrow"}, {SDL_SCANCODE_VOLUMEUP, "volumeup"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlInputSource::KeyName(c.scancode, SDL_GetKeyFromScancode(c.scancode)), c.name);
    }
}

TEST_F(SdlSourceTest, StickDeadZone) {
    // The length of this vector is about 0.11, which lies inside the dead zone, so both axes go to
    // exactly 0.
    EXPECT_EQ(SdlInputSource::ApplyStickDeadZone({0.1f, 0.05f}), glm::vec2(0, 0));
    glm::vec2 full = SdlInputSource::ApplyStickDeadZone({0.99f, 0});
    // Full deflection is reached a little before the edge, since real sticks often don't get to 1.
    EXPECT_FLOAT_EQ(full.x, 1.0f);
    glm::vec2 half = SdlInputSource::ApplyStickDeadZone({0, -0.525f});
    // Values beyond the dead zone are rescaled, not passed through: 0.525 comes out as 0.5, with
    // the direction kept.
    EXPECT_NEAR(half.y, -0.5f, 1e-5);
    EXPECT_EQ(half.x, 0.0f);
}

TEST_F(SdlSourceTest, FingersAndMouseAsTouchMakeOneContactTapFirst) {
    for (bool mouseAsTouch : {false, true}) {
        SCOPED_TRACE(mouseAsTouch ? "mouse as touch" : "finger");
        InputSystem fresh;
        SdlInputSource source;
        source.Open(nullptr, mouseAsTouch, &fresh);
        if (!mouseAsTouch) {
            // The finger pass runs without a mouse, which is taken away before the first Update.
            fresh.RemoveDevice(fresh.FirstDevice(InputDeviceKind::Mouse)->Id());
        }
        fresh.Update();
        InputUser player(&fresh);
        player.SetActions(GameControls());
        Lines order;
        glm::vec2 point{0, 0};
        player.OnActionTriggered += InputActionHandler::FromFunction(&listener, [&](const InputActionContext& c) {
            if (c.actionName == "Point") {
                point = c.ReadVector2();
            } else if (!c.Started()) {
                order.push_back(c.actionName + " " + std::string(PhaseName(c.phase)));
            }
        });
        // Both kinds of contact touch the same spot: the finger's 0.25 of the height is 180 of
        // 720, and its 0.25 across gives the 320 that the mouse event states directly.
        auto contact = [&](bool down, bool second) {
            SDL_Event event{};
            if (mouseAsTouch) {
                event = MouseButton(320, 180, down);
            } else {
                event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                event.tfinger.touchId = 1;
                event.tfinger.fingerId = second ? 8 : 7;
                event.tfinger.x = 0.25f;
                event.tfinger.y = 0.25f;
            }
            source.HandleEvent(event);
        };
        contact(true, false);
        contact(true, true);  // a second finger is not the pointer
        fresh.Update();
        EXPECT_EQ(player.CurrentControlScheme(), "Touch");
        // The second finger lands on the same spot, so what shows that it is ignored is the single
        // set of actions in order.
        EXPECT_EQ(point, glm::vec2(320, Height - 180));
        // Lifting the second finger must not end the contact. In the mouse pass there is just one
        // button, so this is already the real release and the later one changes nothing; the order
        // comes out the same.
        contact(false, true);
        fresh.Update();
        contact(false, false);
        fresh.Update();
        // Tap has to come before Press and Click, in both halves, so that a handler of the other
        // two already knows about the contact.
        EXPECT_EQ(order, (Lines{"Tap Performed", "Press Performed", "Click Performed", "Tap Canceled",
                                "Press Canceled", "Click Canceled"}));
    }
}

// A virtual controller through SDL's own game-controller layer.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        // A failed attach gives a negative index and leaves joystick null, which the test asserts
        // on before using the pad.
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() {
        if (joystick) {
            // The handle is closed before the virtual device behind it is detached.
            SDL_JoystickClose(joystick);
        }
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
    }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

// Values set on a virtual joystick take effect at the next joystick update, so each change in a
// test needs a Pump before it can be seen. The queue is emptied so that handled events don't pile
// up.
void Pump(SdlInputSource&) {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the source saw them through its watch
}

TEST_F(SdlSourceTest, GameControllersAddButtonsSticksAndRemoval) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
    }
    {
        // Held by pointer so that the test can unplug this pad halfway through with reset().
        auto early = std::make_unique<VirtualPad>();
        ASSERT_NE(early->joystick, nullptr) << SDL_GetError();
        Lines changes;
        auto watch = system.OnDeviceChange.Subscribe([&](const InputDevice& device, InputDeviceChange change) {
            // Uses the description, which is the name SDL reports for the pad.
            changes.push_back(std::string(DeviceChangeName(change)) + " " + device.Description());
        });
        Open(false);
        Pump(sdl);
        ASSERT_TRUE(system.AnyGamepad());
        EXPECT_TRUE(changes.empty()) << "the controller there at start is not reported";

        VirtualPad late;
        Pump(sdl);
        EXPECT_EQ(changes, (Lines{"Added Test Pad"}));

        // The user begins on keyboard and mouse, so the gamepad bindings have to be chosen first.
        user.SwitchCurrentControlScheme("Gamepad");
        // 2000 of 32767 is about 0.06.
        SDL_JoystickSetVirtualAxis(early->joystick, SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
        Pump(sdl);
        system.Update();
        EXPECT_TRUE(log.calls.empty()) << "a resting stick's drift moves nothing";

        SDL_JoystickSetVirtualButton(early->joystick, SDL_CONTROLLER_BUTTON_A, 1);
        // SDL's vertical axis is negative upwards, so the source has to turn the sign round to
        // give +y.
        SDL_JoystickSetVirtualAxis(early->joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
        Pump(sdl);
        system.Update();
        bool interact = false;
        glm::vec2 move{0, 0};
        for (const auto& call : log.calls) {
            interact = interact || (call.actionName == "Interact" && call.Performed());
            if (call.actionName == "Move") {
                // Keeps the last Move callback, which holds the final stick position.
                move = call.ReadVector2();
            }
        }
        EXPECT_TRUE(interact);
        EXPECT_GT(move.y, 0.99f) << "stick up is +y";
        EXPECT_LT(move.x, 0.1f);

        log.Clear();
        early.reset();
        // The unplugging is noticed in the pump, and the held actions are canceled there without a
        // system Update.
        Pump(sdl);
        EXPECT_EQ(changes, (Lines{"Added Test Pad", "Removed Test Pad"}));
        Lines ended = log.Lines();
        std::sort(ended.begin(), ended.end());
        EXPECT_EQ(ended, (Lines{"Interact Canceled", "Move Canceled"}));
    }
    // The pads went out of scope above, so both are detached before the source closes and the
    // subsystem shuts down.
    sdl.Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine::testing
