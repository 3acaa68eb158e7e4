/*
 * Checks the player's body in the world: depth sorting, walking by key, stick, touch and
 * destination, the states with their boat, and the probe that picks the usable object nearby. Most
 * tests set up a scene around the fixture's player, let a chosen time pass and compare positions
 * or logged messages. Timing matters throughout, since polls, tweens and taps depend on how long
 * the engine has been stepped. The probe tests run without the agent so that they can set the
 * player's position directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Dialogue/UiResponseMenuPanel.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Constants.h"
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace player_tests {
namespace {

using engine::GameObject;

TEST(PlayerDepthSort, TwoStepsPerUnitOfDepthRoundedHalfToEven) {
    struct Case {
        float z;
        int order;
    };
    for (Case c : {Case{2.5f, -4}, Case{3.5f, -8}, Case{-0.5f, 0}, Case{-1.5f, 4}, Case{1.49f, -2}, Case{0, 0}}) {
        EXPECT_EQ(PlayerController::DepthSortingOrder(c.z), c.order) << c.z;
    }
}

class PlayerMovement : public PlayerFixture {};

TEST_F(PlayerMovement, SteeringBelowTheDeadZoneDoesNotMove) {
    struct Case {
        glm::vec2 move;
        bool moving;
    };
    // The dead zone goes by the length of the stick vector: {0.06, 0.06} is about 0.085 long and
    // is ignored, as is 0.1 along one axis, while 0.2 counts.
    for (Case c : {Case{{0.1f, 0}, false}, Case{{0.06f, 0.06f}, false}, Case{{0.2f, 0}, true}, Case{{0, -1}, true}}) {
        player->OnMove(c.move);
        EXPECT_EQ(player->Moving(), c.moving) << c.move.x << "," << c.move.y;
        // Input y becomes world z, and the strength is kept as given: 0.2 stays 0.2 and is not
        // stretched to full length.
        glm::vec3 expected = c.moving ? glm::vec3(c.move.x, 0, c.move.y) : glm::vec3(0);
        EXPECT_EQ(player->Movement(), expected);
    }
    // Steering is let go before the state changes, so the check below sees only what the new input
    // does to a sleeper.
    player->OnMove({0, 0});
    player->SwitchToState("Sleeping");
    player->OnMove({1, 0});
    EXPECT_FALSE(player->Moving()) << "a sleeping player is not steered";
}

TEST_F(PlayerMovement, KeyboardAndGamepadWalkTheAgent) {
    glm::vec3 start = playerObject->GetTransform().Position();
    script.Press("<Keyboard>/d");
    Seconds(1);
    script.Release("<Keyboard>/d");
    Frames(2);
    glm::vec3 after = playerObject->GetTransform().Position();
    EXPECT_GT(after.x - start.x, 2.5f) << "about the agent's speed for one second";
    EXPECT_NEAR(after.z, start.z, 0.1f);

    // Moving the stick is also what switches the control scheme from the keyboard to the gamepad,
    // with no explicit call.
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 1));
    Seconds(1);
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 0));
    Frames(2);
    EXPECT_EQ(player->InputControlScheme(), "Gamepad");
    EXPECT_GT(playerObject->GetTransform().Position().z - after.z, 2.5f);
    // Half a second is allowed for slowing down before the resting point is taken; after that the
    // player may drift less than 0.01.
    Seconds(0.5);
    glm::vec3 rest = playerObject->GetTransform().Position();
    Seconds(0.5);
    EXPECT_NEAR(glm::length(playerObject->GetTransform().Position() - rest), 0, 0.01f) << "it stops when let go";
}

TEST_F(PlayerMovement, SetDestinationCompletesOnArrival) {
    int arrived = 0;
    // The target is where the player already stands, yet the callback must wait for the first
    // poll: none at 0.05 s, one by 0.15 s.
    player->SetDestination(playerObject->GetTransform().Position(), [&] { ++arrived; });
    Seconds(0.05);
    EXPECT_EQ(arrived, 0) << "the first poll comes 0.1 s after the call";
    Seconds(0.1);
    EXPECT_EQ(arrived, 1);

    // An offset of 4 and 3 is a walk of 5 units. That is too far for the first second, and the
    // four seconds in total leave plenty of time to arrive.
    glm::vec3 target = playerObject->GetTransform().Position() + glm::vec3(4, 0, 3);
    player->SetDestination(target, [&] { ++arrived; });
    Seconds(1);
    EXPECT_EQ(arrived, 1);
    Seconds(3);
    EXPECT_EQ(arrived, 2);
    EXPECT_NEAR(glm::length(playerObject->GetTransform().Position() - target), 0, 0.3f);
    // Arriving clears both the agent's path and the movement, so nothing pushes the player on
    // after the callback.
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(player->Movement(), glm::vec3(0));
    Seconds(1);
    EXPECT_EQ(arrived, 2) << "each poll calls back once";
}

TEST_F(PlayerMovement, UnknownStateChangesNothingAndKeepsTheBoat) {
    GameObject* coracle = GameObject::Create("Coracle");
    coracle->GetTransform().SetParent(&playerObject->GetTransform());
    testing_support::LogCapture log;
    player->SwitchToState("Boating");
    ASSERT_EQ(player->State(), "Boating");
    EXPECT_TRUE(coracle->ActiveSelf());

    player->SwitchToState("Swimming");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown player state: Swimming"));
    EXPECT_EQ(player->State(), "Boating");
    EXPECT_TRUE(coracle->ActiveSelf()) << "the boating look stays";
    Frames(3);

    struct Case {
        const char* state;
        bool boat;
    };
    // The player starts this loop in the boat, so the cases take the boat away, keep it away,
    // bring it back and take it away again.
    for (Case c : {Case{"Walking", false}, Case{"Dream", false}, Case{"Boating", true}, Case{"Sleeping", false}}) {
        player->SwitchToState(c.state);
        EXPECT_EQ(player->State(), c.state);
        EXPECT_EQ(coracle->ActiveSelf(), c.boat) << c.state;
    }
}

// The boat's bobbing moves by relative tweens: leaving the boat mid-leg once
// left the boat and the character displaced a little further each trip.
TEST_F(PlayerMovement, LeavingTheBoatPutsTheBoatAndTheCharacterBackAtRest) {
    GameObject* character = GameObject::Create("Character");
    character->GetTransform().SetParent(&playerObject->GetTransform());
    character->GetTransform().SetLocalPosition({0, 0.5f, 0});
    player->CharacterAnimator = character->AddComponent<engine::Animator>();
    // The head gives the character a child for the bobbing's sorting to follow, and it is
    // destroyed near the end of the test.
    GameObject::Create("Head")->GetTransform().SetParent(&character->GetTransform());
    GameObject* coracle = GameObject::Create("Coracle");
    coracle->GetTransform().SetParent(&playerObject->GetTransform());
    coracle->GetTransform().SetLocalPosition({0, -0.2f, 0});
    // The uneven times leave the boat at different points of the bobbing. All five trips use the
    // same objects, so a small error left by one trip would still be there in the next.
    for (double seconds : {0.3, 0.5, 1.1, 0.2, 0.9}) {
        SCOPED_TRACE(seconds);
        player->SwitchToState("Boating");
        Seconds(seconds);
        // Without this check the test would pass even if the boat never bobbed at all.
        ASSERT_NE(character->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0)) << "bobbing";
        player->SwitchToState("Walking");
        Frames(2);
        // Positions are compared exactly, so the rest position must be put back as it was and not
        // merely approached. The angle below gets a tolerance, as angles read from a rotation can
        // carry rounding.
        EXPECT_EQ(character->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
        EXPECT_EQ(coracle->GetTransform().LocalPosition(), glm::vec3(0, -0.2f, 0));
        EXPECT_NEAR(coracle->GetTransform().LocalEulerAngles().y, 0, 1e-4);
    }
    // The bobbing's sorting follows children that may go: it holds them by Ref.
    player->SwitchToState("Boating");
    // Both objects go while the bobbing runs. It must carry on for half a second without them, and
    // leaving the boat must still put the character back.
    GameObject::Destroy(&character->GetTransform().GetChild(0)->GetGameObject());
    GameObject::Destroy(coracle);
    Seconds(0.5);
    player->SwitchToState("Walking");
    EXPECT_EQ(character->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
}

// When the response menu opens, its close listeners give way to the line's
// hide: whatever listened before is not called when the menu closes.
TEST_F(PlayerMovement, TheResponseMenuOpeningHandsItsCloseToTheDialogueLine) {
    GameObject* line = GameObject::Create("DialogueLine");
    line->GetTransform().SetParent(&playerObject->GetTransform());
    line->AddComponent<BezierLineRenderer>();
    GameObject* panelObject = GameObject::Create("ChoicePanel");
    panelObject->SetTag("UI/PlayerChoicePanel");
    auto* panel = panelObject->AddComponent<engine::UiResponseMenuPanel>();
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<engine::RectTransform>();
    menu->GetTransform().SetParent(&panelObject->GetTransform());
    int earlier = 0;
    // The handle is kept to the end of the test, so if this listener is gone it was the player's
    // call that removed it.
    auto kept = panel->OnClose.Subscribe([&] { ++earlier; });

    panel->Open();  // the content calls the player when the menu opens
    player->OnMenuPanelOpen();
    // One listener was there before and one is there now; the earlier count staying at 0 shows
    // that it is not the same one.
    EXPECT_EQ(panel->OnClose.ListenerCount(), 1u);
    panel->Close();
    EXPECT_EQ(earlier, 0);
}

// The probe without the agent, so that the test can place the player by hand.
class PlayerProbe : public PlayerFixture {
protected:
    PlayerProbe() : PlayerFixture(engine::Platform::LinuxPlayer, false) {}
    void StandAt(glm::vec3 position) {
        playerObject->GetTransform().SetPosition(position);
        // The probe needs a frame to see the new position, so the messages are in the log when
        // this returns.
        Frames();
    }
};

TEST_F(PlayerProbe, NearestObjectBecomesCurrentAndExitIsSentOnce) {
    auto log = std::make_shared<Lines>();
    Usable("Kettle", {2, 0, 0}, log);
    Usable("Teapot", {-2.5f, 0, 0}, log);
    // At 0.5 the kettle is 1.5 away and the teapot 3. At -1 the distances swap, so the current
    // object changes, and the old one must get its exit before the new one gets its enter.
    StandAt({0.5f, 0, 0});
    EXPECT_EQ(*log, Lines{"Kettle enter"});
    StandAt({-1, 0, 0});
    EXPECT_EQ(*log, (Lines{"Kettle enter", "Kettle exit", "Teapot enter"}));
    Tap("<Keyboard>/e");
    EXPECT_EQ(log->back(), "Teapot interact");

    log->clear();
    StandAt({-10, 0, 0});
    // Further frames with nothing in reach must not send the exit again.
    Frames(5);
    EXPECT_EQ(*log, Lines{"Teapot exit"});
    EXPECT_EQ(player->CurrentInteractable(), nullptr);
    Tap("<Keyboard>/e");
    EXPECT_EQ(*log, Lines{"Teapot exit"}) << "nothing is current, so nothing is used";
}

TEST_F(PlayerProbe, EquallyNearObjectsGoToTheOneTheQueryListedFirst) {
    auto log = std::make_shared<Lines>();
    Usable("Left", {-1, 0, 0}, log);
    Usable("Right", {1, 0, 0}, log);
    // Both objects are exactly 1 unit away, so distance cannot decide between them.
    StandAt({0, 0, 0});
    EXPECT_EQ(*log, Lines{"Left enter"});
}

TEST_F(PlayerProbe, ADestroyedCurrentObjectGetsNoExitAndTheNextBecomesCurrent) {
    auto log = std::make_shared<Lines>();
    Recorder* kettle = Usable("Kettle", {1, 0, 0}, log);
    Usable("Teapot", {-2, 0, 0}, log);
    StandAt({0, 0, 0});
    // The kettle at 1 unit was current ahead of the teapot at 2. Once it is destroyed, the log may
    // hold no exit for it, only the teapot's enter. The test's own pointer keeps the log alive.
    GameObject::Destroy(&kettle->GetGameObject());
    Frames(2);
    EXPECT_EQ(*log, (Lines{"Kettle enter", "Teapot enter"}));
}

// Touch on a phone: a short touch near a usable object uses it, a longer one steers.
class PlayerTouch : public PlayerFixture {
protected:
    PlayerTouch() : PlayerFixture(engine::Platform::Android) {}
};

TEST_F(PlayerTouch, ShortTouchNearAUsableObjectInteractsAndALongOneSteers) {
    ASSERT_EQ(player->InputControlScheme(), "Touch");
    auto log = std::make_shared<Lines>();
    Usable("Kettle", playerObject->GetTransform().Position() + glm::vec3(1, 0, 0), log);
    Frames(2);
    ASSERT_EQ(*log, Lines{"Kettle enter"});
    // Level with the player and far to the right on the screen, so steering towards it gives a
    // movement almost wholly along x.
    glm::vec2 right(1100, 360);

    script.BeginTouch(right);
    bool steered = false;
    for (int i = 0; i < 5; ++i) {  // 5 frames of 1/60 s, well inside the tap time
        Frames();
        steered |= player->Moving();
    }
    script.EndTouch();
    Frames(2);
    EXPECT_FALSE(steered);
    EXPECT_EQ(*log, (Lines{"Kettle enter", "Kettle interact"}));

    // The same touch is checked twice: at 0.1 s it may still be a tap, and at 0.3 s it steers.
    // Once it has steered, letting go must not use the kettle as well.
    script.BeginTouch(right);
    Seconds(0.1);
    EXPECT_FALSE(player->Moving());
    Seconds(0.2);
    EXPECT_TRUE(player->Moving()) << "held past the tap time it steers";
    EXPECT_GT(player->Movement().x, 0.9f);
    script.EndTouch();
    Frames(2);
    EXPECT_FALSE(player->Moving());
    EXPECT_EQ(log->size(), 2u) << "a long touch is no tap";
}

TEST_F(PlayerTouch, TouchAwayFromUsableObjectsSteersAtOnce) {
    script.BeginTouch({640, 100});  // below the player, who stands at the screen's centre
    // With nothing usable nearby there is no tap to wait for, so two frames are enough to steer.
    // Down the screen is towards negative z.
    Frames(2);
    EXPECT_TRUE(player->Moving());
    EXPECT_LT(player->Movement().z, -0.9f);
    script.EndTouch();
    Frames(2);
    EXPECT_FALSE(player->Moving());
}

TEST_F(PlayerMovement, GoingToSleepPutsTheBoatAtItsDefaultDock) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // The inventory needs the catalogue before it can create the boat by its key.
    inventory.InitializeEmpty(GameCatalog::Load());
    engine::ItemPtr boat = inventory.CreateItem(Constants::ItemKeys::CoracleBoat);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetText(Constants::ItemMutableNames::DockedAt), "") << "a new boat lies at no dock";
    // The boat is read through the pointer taken before the switch, so going to sleep must write
    // the dock on this same item.
    player->SwitchToState("Sleeping");
    EXPECT_EQ(boat->GetText(Constants::ItemMutableNames::DockedAt), Constants::ItemMutableNames::DefaultDock);
}

}  // namespace
}  // namespace player_tests
