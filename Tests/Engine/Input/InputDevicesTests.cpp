/*
 * Drives an InputSystem through its devices: adding and removing them, streaming button presses,
 * pointer and cursor handling, one-frame values and scripted input. The tests queue input through
 * the fixture's script or straight on the system, and system.Update() applies it, so most
 * expectations follow an Update. Actions are watched through an InputUser whose callbacks land in
 * a CallbackLog. Device changes are collected as text such as "Added Gamepad1".
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Input/InputBackend.h"
#include "InputFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class DevicesTest : public InputTest {
protected:
    DevicesTest() {
        changes = system.OnDeviceChange.Subscribe([this](const InputDevice& device, InputDeviceChange change) {
            seen.push_back(std::string(DeviceChangeName(change)) + " " + device.Name());
        });
    }
    Lines seen;
    // Declared after seen, so the subscription ends before the list its callback appends to is
    // destroyed.
    Subscription changes;
};

TEST_F(DevicesTest, DevicesPresentAtStartAreNotReportedAsAdded) {
    InputDevice& early = system.AddDevice(InputDeviceKind::Gamepad, "Pad A");
    script.Device(InputDeviceKind::Keyboard);
    // The first Update ends the start-up phase. Both devices above exist before it, so neither
    // appears in seen; a device added afterwards is reported without waiting for another Update.
    system.Update();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(system.AnyGamepad());
    EXPECT_TRUE(early.IsGamepad());

    InputDevice& late = system.AddDevice(InputDeviceKind::Gamepad, "Pad B");
    // "Gamepad" is already the first pad's name, so the second gets a number. The text passed to
    // AddDevice shows up only in ToString().
    EXPECT_EQ(late.Name(), "Gamepad1");
    EXPECT_EQ(late.ToString(), "Gamepad1 (Pad B)");
    // Kept in a local so that the repeated removal below doesn't read the id through a reference
    // to a removed device.
    int lateId = late.Id();
    system.ReportConfigurationChanged(lateId);
    system.RemoveDevice(early.Id());
    system.RemoveDevice(lateId);
    // Removing the same id twice is harmless: seen gets a single "Removed Gamepad1".
    system.RemoveDevice(lateId);
    EXPECT_EQ(seen, (Lines{"Added Gamepad1", "ConfigurationChanged Gamepad1", "Removed Gamepad", "Removed Gamepad1"}));
    EXPECT_FALSE(system.AnyGamepad());
}

TEST_F(DevicesTest, RemovingADeviceEndsTheActionsItHeld) {
    script.Device(InputDeviceKind::Gamepad);
    system.Update();
    InputUser user(&system);
    user.SetActions(GameControls());
    Lines phases;
    CallbackLog log;
    Listener listener(log);
    user.OnActionTriggered += InputActionHandler(&listener, &Listener::HandleAction);
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 1));
    script.Press("<Gamepad>/buttonSouth");
    system.Update();
    // Drops the callbacks for the stick and the button going down, so the log below holds just
    // what the disconnect causes.
    log.Clear();
    script.Disconnect(InputDeviceKind::Gamepad);
    // No Update runs in between, so the cancels must arrive inside Disconnect itself. Sorting
    // keeps the test independent of which action ends first.
    Lines ended = log.Lines();
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (Lines{"Interact Canceled", "Move Canceled"}));
    // Input queued for a device that went away is dropped.
    InputDevice& pad = script.Device(InputDeviceKind::Gamepad);
    script.Press("<Gamepad>/buttonEast");
    // The press above is still queued when its device goes, so the next Update has to discard it.
    system.RemoveDevice(pad.Id());
    log.Clear();
    system.Update();
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(DevicesTest, AnyButtonPressStreamsPressesUntilDisposedOrCompleted) {
    StartWithKeyboardAndMouse();
    script.Device(InputDeviceKind::Gamepad);
    Lines presses;
    bool completed = false;
    auto subscription = system.OnAnyButtonPress().Subscribe(
        [&](const InputControl& control) { presses.push_back(control.Path()); }, [&] { completed = true; });
    script.Hold("<Keyboard>/x", 1);
    script.Set("<Gamepad>/leftStick", glm::vec2(1, 0));
    script.Press("<Gamepad>/start");
    system.Update();
    // The one-frame hold on x ends here; its release must not add an entry.
    system.Update();
    EXPECT_EQ(presses, (Lines{"/Keyboard/x", "/Gamepad/start"})) << "presses only: no releases, no sticks";

    subscription.Reset();
    script.Press("<Mouse>/leftButton");
    system.Update();
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_FALSE(completed);

    bool lateCompleted = false;
    {
        InputSystem other;
        // s is declared after other and is destroyed first, so no observer is left when other goes
        // away and lateCompleted stays false.
        auto s = other.OnAnyButtonPress().Subscribe([](const InputControl&) {}, [&] { lateCompleted = true; });
    }
    EXPECT_FALSE(lateCompleted) << "a disposed observer is not completed";
    {
        InputSystem other;
        auto s = other.OnAnyButtonPress().Subscribe([](const InputControl&) {}, [&] { lateCompleted = true; });
        // Here s is still subscribed, so completing the stream reaches its second callback.
        other.OnAnyButtonPress().CompleteAll();
        EXPECT_TRUE(lateCompleted);
    }
}

// Stands in for the platform side and records each call, so a test can check both what the system
// passes on and how often.
class RecordingBackend : public InputBackend {
public:
    void SetCursorVisible(bool visible) override { cursor.push_back(visible); }
    void WarpMouse(glm::vec2 position) override { warps.push_back(position); }
    std::vector<bool> cursor;
    std::vector<glm::vec2> warps;
};

TEST_F(DevicesTest, PointerCursorAndWarp) {
    StartWithKeyboardAndMouse();
    script.MovePointer({5, 6});
    script.BeginTouch({70, 80});
    system.Update();
    EXPECT_EQ(system.CurrentPointer()->Kind(), InputDeviceKind::Touchscreen) << "the pointer that moved last";
    EXPECT_EQ(system.PointerPosition(), glm::vec2(70, 80));

    RecordingBackend backend;
    system.SetBackend(&backend);
    system.SetCursorVisible(false);
    EXPECT_FALSE(system.CursorVisible());
    system.WarpMousePosition({300, 200});
    system.Update();
    // The leading true comes from attaching the backend, which is told the current visibility; the
    // false is the explicit call.
    EXPECT_EQ(backend.cursor, (std::vector<bool>{true, false}));
    ASSERT_EQ(backend.warps.size(), 1u);
    // The warp counts as mouse movement, so the current pointer changes from the touchscreen back
    // to the mouse.
    EXPECT_EQ(system.CurrentPointer()->Kind(), InputDeviceKind::Mouse);
    EXPECT_EQ(system.PointerPosition(), glm::vec2(300, 200));
    // The backend is a local and dies before the fixture's system, so it must be detached first.
    system.SetBackend(nullptr);
}

TEST_F(DevicesTest, MouseDeltaLastsOneFrame) {
    StartWithKeyboardAndMouse();
    InputDevice* mouse = system.FirstDevice(InputDeviceKind::Mouse);
    system.Queue(mouse->Id(), "delta", glm::vec2(3, -2));
    system.Update();
    EXPECT_EQ(mouse->Find("delta")->Value(), glm::vec2(3, -2));
    // Nothing new is queued, so this Update has to put the delta back to zero; otherwise one
    // movement would be read again each frame.
    system.Update();
    EXPECT_EQ(mouse->Find("delta")->Value(), glm::vec2(0, 0));
}

// A press belongs to the update that applied it, as the action callbacks
// of that update see it; held on, it is no longer new.
TEST_F(DevicesTest, AButtonWentDownOnlyInTheUpdateThatPressedIt) {
    StartWithKeyboardAndMouse();
    InputDevice* mouse = system.FirstDevice(InputDeviceKind::Mouse);
    InputControl* button = mouse->Ensure("leftButton");
    std::vector<bool> seenInCallback;
    auto listen = system.OnControlChanged.Subscribe([&](const InputControl& control) {
        if (&control == button) seenInCallback.push_back(system.WasPressedThisFrame(control));
    });
    EXPECT_FALSE(system.WasPressedThisFrame(*button));
    system.Queue(mouse->Id(), "leftButton", 1.0f);
    system.Update();
    EXPECT_TRUE(system.WasPressedThisFrame(*button));
    system.Update();
    EXPECT_FALSE(system.WasPressedThisFrame(*button)) << "held from the update before";
    system.Queue(mouse->Id(), "leftButton", 0.0f);
    system.Update();
    EXPECT_FALSE(system.WasPressedThisFrame(*button)) << "released";
    // One callback for the press and one for the release. The middle Update changes nothing and
    // adds no entry.
    EXPECT_EQ(seenInCallback, (std::vector<bool>{true, false}));
}

TEST_F(DevicesTest, ScriptFileDrivesInputFrameByFrame) {
    StartWithKeyboardAndMouse();
    CallbackLog log;
    Listener listener(log);
    InputUser user(&system);
    user.SetActions(GameControls());
    user.OnActionTriggered += InputActionHandler(&listener, &Listener::HandleAction);
    // Loading succeeds even though some steps can't be used: an unknown key, a step without a
    // known action and a negative frame. They are skipped and the rest still play.
    ASSERT_TRUE(script.LoadScript(R"({"steps": [
        {"frame": 0, "hold": "<Keyboard>/e", "frames": 2},
        {"frame": 1, "pointer": [12, 34]},
        {"frame": 3, "press": "<Keyboard>/nosuchkey"},
        {"frame": 3, "bogus": 1},
        {"frame": -1, "press": "<Keyboard>/e"},
        {"frame": 4, "set": "<Keyboard>/w", "value": [1, 0]},
        {"frame": 5, "set": "<Keyboard>/w"}
    ]})", "test"));
    Lines perFrame;
    for (int frame = 0; frame < 6; ++frame) {
        log.Clear();
        system.Update();
        std::string line = std::to_string(frame) + ":";
        for (const auto& l : log.Lines()) {
            line += " " + l;
        }
        perFrame.push_back(line);
    }
    // The hold starts at frame 0 and lasts 2 frames, so its cancel falls in frame 2. Frame 3 has
    // just unusable steps. The "set" without a value in frame 5 leaves w as it was, so Move is not
    // canceled.
    EXPECT_EQ(perFrame, (Lines{"0: Interact Started Interact Performed", "1: Point Performed",
                               "2: Interact Canceled", "3:", "4: Move Started Move Performed", "5:"}));
    EXPECT_TRUE(script.Idle());
    // The top level must be an object with steps; a bare array is refused.
    EXPECT_FALSE(script.LoadScript("[1, 2]", "test"));
}

}  // namespace
}  // namespace engine::testing
