/*
 * Checks who receives the player's input and when: the world handler, an attached screen, or
 * nobody. Attaching a screen replaces the world handler and shows the cursor; detaching leaves no
 * handler at all until a delay of 0.3 s has passed, and several tests act inside that gap. The
 * remaining tests cover the blocking screens that stop the clock, the events that open the pause
 * menu, and the hiding of the cursor. Handler checks mostly come in pairs, a count and a lookup,
 * because a count of one does not say whose handler it is.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/TimeController.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace player_tests {
namespace {

using engine::GameObject;

class PlayerInputRouting : public PlayerFixture {};

TEST_F(PlayerInputRouting, WorldHandlerStartsAsTheOnlyOneWithTheCursorHidden) {
    EXPECT_EQ(Handlers(), 1u);
    EXPECT_TRUE(WorldHandlerSubscribed());
    EXPECT_EQ(player->InputControlScheme(), "Keyboard&Mouse");
    EXPECT_FALSE(devices.CursorVisible());
    EXPECT_EQ(PlayerController::Instance(), player);
}

TEST_F(PlayerInputRouting, AttachedScreenGetsAllInputWithTheCursorShownAndDetachGivesItBackLater) {
    Screen* screen = MakeScreen();
    player->AttachInput(screen->Handler());
    EXPECT_EQ(Handlers(), 1u);
    EXPECT_FALSE(WorldHandlerSubscribed());
    EXPECT_TRUE(devices.CursorVisible());
    Tap("<Keyboard>/i");
    EXPECT_EQ(*screen->log, Lines{"Inventory"});

    player->DetachInput();
    EXPECT_EQ(Handlers(), 0u) << "nothing gets input while the re-attach is pending";
    // The two waits stand on either side of the 0.3 s delay: at 0.2 s nothing is attached yet, at
    // 0.4 s the world handler is back.
    Seconds(0.2);
    EXPECT_EQ(Handlers(), 0u);
    Seconds(0.2);
    EXPECT_EQ(Handlers(), 1u);
    EXPECT_TRUE(WorldHandlerSubscribed());
    EXPECT_FALSE(devices.CursorVisible());
    Tap("<Keyboard>/i");
    EXPECT_EQ(*screen->log, Lines{"Inventory"}) << "the closed screen hears nothing more";
}

TEST_F(PlayerInputRouting, AttachDuringThePendingReattachKeepsTheNewScreenAlone) {
    Screen* first = MakeScreen();
    Screen* second = MakeScreen();
    player->AttachInput(first->Handler());
    player->DetachInput();
    Seconds(0.1);
    // The second screen attaches 0.1 s into the delay. The wait of 1 s then runs well past the
    // moment when the world handler was due, so a return that had not been called off would show
    // up in the count.
    player->AttachInput(second->Handler());
    Seconds(1);
    EXPECT_EQ(Handlers(), 1u);
    EXPECT_FALSE(WorldHandlerSubscribed());
    Tap("<Keyboard>/q");
    EXPECT_EQ(*second->log, Lines{"QuestLog"});
    EXPECT_TRUE(first->log->empty());
}

// Freezing and unfreezing while input is away must neither bring the closed
// screen back nor outlive a freeze that is still asked for.
TEST_F(PlayerInputRouting, FreezeDuringThePendingReattach) {
    struct Case {
        const char* name;
        std::vector<bool> freezes;  // SetHandleInputActive calls inside the 0.3 s
        size_t handlersAfter;
    };
    for (const Case& c : {Case{"freeze then unfreeze", {false, true}, 1}, Case{"freeze", {false}, 0}}) {
        SCOPED_TRACE(c.name);
        Screen* screen = MakeScreen();
        player->AttachInput(screen->Handler());
        player->DetachInput();
        Seconds(0.1);
        // These calls land 0.1 s after the detach, while no handler is attached. The checks come
        // at 0.6 s, after the delay is over, so a freeze must still hold then and an unfreeze must
        // have left exactly one handler.
        for (bool active : c.freezes) player->SetHandleInputActive(active);
        Seconds(0.5);
        EXPECT_EQ(Handlers(), c.handlersAfter);
        EXPECT_EQ(WorldHandlerSubscribed(), c.handlersAfter == 1);
        // An action that opens no window of its own.
        Tap("<Keyboard>/tab");
        EXPECT_TRUE(screen->log->empty()) << "the closed screen's handler came back";

        // In the first case the input is already active, so this call must not add a second
        // handler. In the second it is what ends the freeze.
        player->SetHandleInputActive(true);
        EXPECT_EQ(Handlers(), 1u) << "unfreezing brings the world handler alone";
        EXPECT_TRUE(WorldHandlerSubscribed());
        // Both cases share one player, so the old screen is removed before the next round starts,
        // and the world handler is attached again by now.
        GameObject::Destroy(&screen->GetGameObject());
        Frames();
    }
}

TEST_F(PlayerInputRouting, FreezeKeepsTheHandlerAndUnfreezeOnlyOnce) {
    player->SetHandleInputActive(false);
    EXPECT_EQ(Handlers(), 0u);
    // The second call finds the handler already attached; adding it again would make each action
    // arrive twice.
    player->SetHandleInputActive(true);
    player->SetHandleInputActive(true);
    EXPECT_EQ(Handlers(), 1u);
    EXPECT_TRUE(WorldHandlerSubscribed());
}

TEST_F(PlayerInputRouting, BlockingScreensSaveTheClockFlagOnceAndRestoreItWhenTheLastCloses) {
    GameObject* dial = GameObject::Create("Dial");
    dial->SetTag("UI/TimeDial");
    auto* clock = dial->AddComponent<TimeController>();
    GameObject* hud = GameObject::Create("HUD");
    hud->SetTag("UI/HUD");
    GameObject* menuButton = GameObject::Create("TouchMenuButton");
    GameObject* inventoryButton = GameObject::Create("TouchInventoryButton");
    menuButton->GetTransform().SetParent(&hud->GetTransform());
    inventoryButton->GetTransform().SetParent(&hud->GetTransform());
    player->SetHandleInputActive(false);  // refreshes the HUD, so the buttons are known
    player->SetHandleInputActive(true);

    // The flag is static, so the test sets the value it wants to see restored and does not rely on
    // what was there before.
    TimeController::SetRunning(true);
    player->OnBlockingUIOpened(true);
    EXPECT_FALSE(TimeController::Running());
    EXPECT_FALSE(clock->MapVisible());
    EXPECT_FALSE(menuButton->ActiveSelf());
    EXPECT_FALSE(inventoryButton->ActiveSelf());
    // The count goes 1, 2, 1, 0 over these calls. Saving the flag again at the second opening
    // would store the stopped state, and the last close would then restore a stopped clock.
    player->OnBlockingUIOpened(true);
    player->OnBlockingUIOpened(false);
    EXPECT_FALSE(TimeController::Running()) << "closing the first of two screens changes nothing";
    EXPECT_FALSE(clock->MapVisible());
    player->OnBlockingUIOpened(false);
    EXPECT_TRUE(TimeController::Running()) << "the flag saved by the first opening comes back";
    EXPECT_TRUE(clock->MapVisible());
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);

    TimeController::SetRunning(false);
    player->OnBlockingUIOpened(true);
    // The value saved at opening was false, and the close puts that back over the true set here.
    TimeController::SetRunning(true);  // something started the clock behind the screen
    player->OnBlockingUIOpened(false);
    EXPECT_FALSE(TimeController::Running()) << "a stopped clock stays stopped";
}

// A close without an open once took the count below zero, and the next
// balanced pair of screens then left the clock stopped for good.
TEST_F(PlayerInputRouting, AClosingWithoutAnOpeningIsIgnoredWithAWarning) {
    GameObject* dial = GameObject::Create("Dial");
    dial->SetTag("UI/TimeDial");
    dial->AddComponent<TimeController>();
    TimeController::SetRunning(true);
    // The capture has to exist before the stray close, or the warning would be missed.
    testing_support::LogCapture log;
    player->OnBlockingUIOpened(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "A blocking screen closed that was not open"));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    EXPECT_TRUE(TimeController::Running()) << "the stray close acted on nothing";

    // Had the stray close taken the count to -1, this opening would only bring it to 0 and the
    // pair would no longer match up.
    player->OnBlockingUIOpened(true);
    EXPECT_FALSE(TimeController::Running());
    player->OnBlockingUIOpened(false);
    EXPECT_TRUE(TimeController::Running()) << "a balanced pair still gives the clock back";
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
}

// The world handler's return is the player's own business: sending its old
// message name while a screen holds the input once orphaned the screen's
// handler, which went on getting input after the screen closed.
TEST_F(PlayerInputRouting, ContentCannotBringTheWorldHandlerBackEarly) {
    Screen* screen = MakeScreen();
    player->AttachInput(screen->Handler());
    // The message is sent while the screen holds the input, and the frame after it gives any
    // delayed effect time to appear.
    playerObject->SendMessage("AttachDefaultInput");
    Frames();
    EXPECT_FALSE(WorldHandlerSubscribed());
    EXPECT_EQ(Handlers(), 1u);
    player->DetachInput();
    // Waits out the 0.3 s delay, so the handler found here came back by the normal route.
    Seconds(0.4);
    EXPECT_TRUE(WorldHandlerSubscribed());
    EXPECT_EQ(Handlers(), 1u) << "the closed screen hears nothing";
    Tap("<Keyboard>/e");
    EXPECT_TRUE(screen->log->empty());
}

TEST_F(PlayerInputRouting, OnlyLosingTheLastDeviceAddedDuringPlayOpensThePauseMenu) {
    script.Connect(engine::InputDeviceKind::Gamepad, "Pad one");
    script.Connect(engine::InputDeviceKind::Gamepad, "Pad two");
    Frames(2);
    // Disconnecting goes by kind, not by name, so two calls remove the two pads one after the
    // other. The count of devices added during play falls from 2 to 1, then to 0, and only the
    // last step opens the menu.
    script.Disconnect(engine::InputDeviceKind::Gamepad);
    Frames(2);
    EXPECT_FALSE(PauseMenuUI::Opened()) << "another gamepad added during play is still there";
    script.Disconnect(engine::InputDeviceKind::Gamepad);
    Frames(2);
    EXPECT_TRUE(PauseMenuUI::Opened());

    // The keyboard and mouse were there from the start: losing them is not counted down to zero.
    PauseMenuUI::Close();
    script.Disconnect(engine::InputDeviceKind::Mouse);
    script.Disconnect(engine::InputDeviceKind::Keyboard);
    Frames(2);
    EXPECT_FALSE(PauseMenuUI::Opened());
}

// Goes through three situations, each ended before the next begins: a screen holding the input, a
// blocking screen, and the plain world. Only the last may open the menu.
TEST_F(PlayerInputRouting, AppPausedOpensThePauseMenuOnlyFromTheWorld) {
    Screen* screen = MakeScreen();
    player->AttachInput(screen->Handler());
    test.engine.SetApplicationPaused(true);
    test.engine.SetApplicationPaused(false);
    EXPECT_FALSE(PauseMenuUI::Opened()) << "a screen has the input";
    player->DetachInput();
    // Waits past the delay so that the world handler is back. The blocking screen is then the only
    // thing left that can keep the menu shut.
    Seconds(0.5);
    player->OnBlockingUIOpened(true);
    test.engine.SetApplicationPaused(true);
    test.engine.SetApplicationPaused(false);
    EXPECT_FALSE(PauseMenuUI::Opened()) << "a blocking screen is open";
    player->OnBlockingUIOpened(false);
    test.engine.SetApplicationPaused(true);
    EXPECT_TRUE(PauseMenuUI::Opened());
}

TEST_F(PlayerInputRouting, ActionsWithoutTheirOwnRowGoToTheirReceiverByName) {
    // One capture covers both taps, so neither the handled action nor the one without a receiver
    // may log a warning or an error.
    testing_support::LogCapture log;
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(PauseMenuUI::Opened());
    PauseMenuUI::Close();
    Tap("<Keyboard>/tab");  // TabChange has no receiver on the player
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(PlayerInputRouting, CursorComesBackAfterMoreThanTenHiddenMovesAndHidesAgain) {
    for (int i = 0; i < 10; ++i) {
        // Each step is a new position, 100 to 109, so every frame brings a real move. These ten
        // leave the cursor hidden, and the eleventh, to 200, shows it.
        script.MovePointer({100.0f + i, 100});
        Frames();
    }
    EXPECT_FALSE(devices.CursorVisible());
    script.MovePointer({200, 100});
    Frames();
    EXPECT_TRUE(devices.CursorVisible());
    // No pointer move comes during these 3.2 s, and that stillness is what hides the cursor again.
    Seconds(3.2);
    EXPECT_FALSE(devices.CursorVisible());
}

}  // namespace
}  // namespace player_tests
