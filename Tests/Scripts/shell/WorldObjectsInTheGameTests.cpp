/*
 * Drives the continued game through its real scenes and checks what its docks, gate, ladder, map,
 * easels and room passages leave behind. A test acts by calling a component, sending a message or
 * tapping a scripted key, then steps the engine until the timed result is due and reads it back.
 * Results show in the player's state, the story variables, the inventory and the scene objects.
 * Where a result must outlast the session, Save comes first and QuitAndContinue second. The latter
 * replaces the shared player pointer, so objects are looked up again by name after it.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/BoatingDock.h"
#include "Scripts/shell/DynamicObject.h"
#include "Scripts/shell/GateItem.h"
#include "Scripts/shell/LadderItem.h"
#include "Scripts/shell/MapUI.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/QuestUI.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace shell_tests {
namespace {

using engine::GameObject;

class WorldObjectsInTheGame : public InTheGame {
protected:
    // A fatal failure here keeps the test body from running, so the tests use player without
    // checking it first.
    void SetUp() override {
        ASSERT_TRUE(ContinueInTheVillage());
        player = PlayerController::Instance();
    }
    // Looks the dock up anew on each call, so it also works after a reload. Null means either that
    // no such object was found or that it has no BoatingDock.
    static BoatingDock* Dock(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<BoatingDock>() : nullptr;
    }
    // Reads the berth from the boat item itself and not from the docks. No boat and a boat without
    // the property both give an empty text, so a comparison with a dock's name fails in either
    // case.
    static std::string DockedAt() {
        engine::InventorySystem& inventory = engine::InventorySystem::Instance();
        engine::ItemPtr boat = inventory.FirstItem(*inventory.Catalog()->FindDefinition("coracleBoat"));
        return boat ? boat->GetText("DockedAt").value_or("") : "";
    }
    // Saving reports through a callback, so the engine is stepped until it has come. Just
    // SaveResult::Saved sets the flag; with another result the wait runs out and the method
    // returns false.
    bool Save() {
        bool saved = false;
        player->SaveGame([&](SaveResult result) { saved = result == SaveResult::Saved; });
        return StepUntil([&] { return saved; }, 3);
    }
    // Quits to an empty scene and continues the saved game from its file.
    bool QuitAndContinue() {
        engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
        // The load is asynchronous and needs frames to go through before the next one is asked
        // for.
        test.engine.StepFrames(3);
        // A static outlives the scenes, so it is reset by hand; otherwise the continue could go on
        // with data still in memory and prove nothing about the file.
        SceneController::SaveDataInitialized = false;
        engine::SceneManager::Current().LoadSceneAsync(SceneController::BaseScene);
        if (!StepUntil([] { return SceneController::IsSceneLoaded("Scenes/World"); }, 4)) return false;
        // The earlier controller belonged to the world that was left, so the pointer is taken
        // again before anything uses it.
        player = PlayerController::Instance();
        // The null check must come first, because the condition dereferences player on each step.
        // A loaded world is not enough: input has to be active and the loading screen gone before
        // a test may act.
        return player && StepUntil([&] { return player->HandleInputActive() && !Open("LoadingScreen"); }, 4);
    }

    PlayerController* player = nullptr;
};

// Muthu's coracle arrives at his dock; Rez boards it there and lands at the
// far dock, saves, quits and continues: the coracle lies at the far dock,
// none at Muthu's, and Rez stands ashore on foot.
TEST_F(WorldObjectsInTheGame, TheCoracleStaysAtTheDockWhereRezLandedAcrossASave) {
    PlayerController::AddToInventory("coracleBoat", 1);
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // The boat's berth is a text property of the item, the same one DockedAt() reads back after
    // the landing. It is set before the dock hears of the boat.
    inventory.FirstItem(*inventory.Catalog()->FindDefinition("coracleBoat"))->SetProperty("DockedAt", "MuthuDock");
    GameObject::FindWithTag("World/MuthuDock")->SendMessage("AcquiredBoat");
    test.engine.StepSeconds(3);
    ASSERT_NE(Dock("MuthuDock")->Coracle(), nullptr);
    Picture("dock-coracle.png", 2);

    Dock("MuthuDock")->OnPlayerInteract();
    // Boarding takes time: the first picture falls 1.02 s into it, and the next 2 s let it finish
    // before the state is read.
    test.engine.StepSeconds(1.02);
    Picture("dock-black.png", 0);
    test.engine.StepSeconds(2);
    EXPECT_EQ(player->State(), "Boating");
    // The coracle is at a dock or under the player, not both, so the dock left behind must have
    // none.
    EXPECT_EQ(Dock("MuthuDock")->Coracle(), nullptr);
    Picture("dock-boating.png", 2);

    // The same call that boarded on foot at the first dock lands the player here, since he now
    // arrives boating.
    Dock("FarDock")->OnPlayerInteract();
    test.engine.StepSeconds(3);
    EXPECT_EQ(player->State(), "Walking");
    EXPECT_EQ(DockedAt(), "FarDock");
    ASSERT_NE(Dock("FarDock")->Coracle(), nullptr);
    Picture("dock-landed.png", 2);

    ASSERT_TRUE(Save());
    ASSERT_TRUE(QuitAndContinue());
    test.engine.StepSeconds(1);
    EXPECT_EQ(DockedAt(), "FarDock");
    // Asserted because the next line dereferences the dock, which was found in a newly loaded
    // world.
    ASSERT_NE(Dock("FarDock"), nullptr);
    EXPECT_NE(Dock("FarDock")->Coracle(), nullptr);
    EXPECT_EQ(Dock("MuthuDock")->Coracle(), nullptr);
    EXPECT_EQ(player->State(), "Walking");
    // The state is held by the controller and by the story variables, and both must agree after
    // the load.
    EXPECT_EQ(StoryVariables().PlayerState(), "Walking");
}

TEST_F(WorldObjectsInTheGame, TheLogTheMapTheGateTheLadderAndTheBridge) {
    // Starting from 1, the value must have gone on to 2 once the log has been shown and closed, as
    // checked below.
    StoryVariables().Set("MapCloudsVisibility", engine::DialogueValue::Integer(1));
    QuestUI::Open();
    test.engine.StepSeconds(1);
    ASSERT_TRUE(Open("QuestUI"));
    Picture("questlog-clouds.png", 0);
    test.engine.StepSeconds(3);
    Picture("questlog.png", 0);
    Tap("<Keyboard>/q");
    test.engine.StepFrames(3);
    EXPECT_FALSE(Open("QuestUI"));
    EXPECT_EQ(StoryVariables().MapCloudsVisibility(), 2);

    MapUI::Open();
    test.engine.StepSeconds(0.5);
    ASSERT_TRUE(Open("MapUI"));
    // Game time stands still while the map is open and must run again after Escape closes it.
    EXPECT_FALSE(TimeController::Running());
    auto* window = GameObject::Find("MapUI")->GetComponent<MapUI>();
    Picture("map.png", 2);
    // The keys steer the cursor as a stick would: it moves, and the mouse with it.
    glm::vec2 start = window->CursorPosition();
    script.Hold("<Keyboard>/d", 20);
    test.engine.StepFrames(20);
    // The key is held for just the 20 frames stepped, so passing 20 units means the cursor moves
    // more than one unit a frame on average.
    EXPECT_GT(window->CursorPosition().x, start.x + 20);
    Picture("map-stick.png", 0);
    Tap("<Keyboard>/escape");
    test.engine.StepFrames(3);
    EXPECT_FALSE(Open("MapUI"));
    EXPECT_TRUE(TimeController::Running());

    auto* gate = GameObject::Find("Gate")->GetComponent<GateItem>();
    // The first try must fail while Baldev has not been met. The variable is then set and the same
    // gate opens on the next try, so it has to read the variable at each interaction.
    gate->OnPlayerInteract();
    EXPECT_FALSE(gate->Activated());
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    gate->OnPlayerInteract();
    EXPECT_TRUE(gate->Activated());
    // Opening keeps the obstacle object and switches it off, so the pointer must still be set
    // before ActiveSelf is asked.
    ASSERT_TRUE(gate->Obstacle);
    EXPECT_FALSE(gate->Obstacle->ActiveSelf());

    GameObject::Find("Toolbox")->SendMessage("OnPlayerInteract");
    // Mending runs for several seconds and holds the input; the flag and the returned input
    // together show that it came to its end.
    test.engine.StepSeconds(10);
    EXPECT_TRUE(StoryVariables().Get("Ladder/Fixed").AsBool());
    EXPECT_TRUE(player->HandleInputActive());
    Picture("ladder-mended.png", 2);
    auto* ladder = GameObject::Find("Ladder")->GetComponent<LadderItem>();
    ladder->OnPlayerInteract();
    test.engine.StepSeconds(7);
    EXPECT_TRUE(player->HandleInputActive());
    // Height is read along z. The same interaction climbs up first and down the second time, which
    // must lower z by more than 2.
    float top = player->GetTransform().Position().z;
    Picture("ladder-climbed.png", 2);
    ladder->OnPlayerInteract();
    test.engine.StepSeconds(7);
    EXPECT_LT(player->GetTransform().Position().z, top - 2);  // climbed down again
    EXPECT_TRUE(player->HandleInputActive());

    // The next day the village comes back with its bridge mended.
    EXPECT_NE(GameObject::Find("BrokenBridge"), nullptr);
    // The day is changed before saving, so the bridge is swapped by the load that follows. The
    // broken one is checked beforehand, so that its absence later means a change.
    StoryVariables().SetDayNumber(1);
    ASSERT_TRUE(Save());
    ASSERT_TRUE(QuitAndContinue());
    test.engine.StepSeconds(1);
    EXPECT_EQ(GameObject::Find("BrokenBridge"), nullptr);
    EXPECT_NE(GameObject::Find("MendedBridge"), nullptr);
    player->Teleport({9.5f, 0, -4.5f});
    Picture("bridge-mended.png", 40);
}

TEST_F(WorldObjectsInTheGame, TheDreamRoomAndSaviInTheQuendorRoom) {
    // The player is set down 1.5 short of the target and walks the rest, because the walk is what
    // brings on the dream room.
    player->Teleport({-16, 0, 10.5});
    test.engine.StepSeconds(0.5);
    player->MoveTo({-16, 0, 12});
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/DreamRoom"); }, 6));
    test.engine.StepSeconds(1.5);
    EXPECT_EQ(player->State(), "Dream");
    EXPECT_FALSE(player->HandleInputActive());  // still sitting
    Picture("dream-room.png", 0);
    test.engine.StepSeconds(4);
    EXPECT_TRUE(player->HandleInputActive());

    PlayerController::AddToInventory("quendorKingReference", 1);
    // Sending the message straight to the passage spares the walk to it.
    GameObject::Find("ToWorld")->SendMessage("Trigger");
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/World"); }, 6));
    test.engine.StepSeconds(1);
    GameObject::Find("ToQuendorRoom")->SendMessage("Trigger");
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/QuendorRoom"); }, 6));
    // No key is pressed here: the conversation has to start by itself once the room is loaded.
    ASSERT_TRUE(StepUntil([] { return engine::DialogueManager::Instance()->IsConversationActive(); }, 6));
    EXPECT_EQ(player->State(), "Walking");
    EXPECT_NEAR(StoryVariables().TimeOfDay(), 0.6, 0.01);
    Picture("quendor-savi.png", 150);
}

// Walking up to the village's easel and pressing interact starts its
// conversation, which draws on it and goes on by the same key; Escape ends
// it and gives the world its input back. The second easel opens the lake
// painting's grid window, only once its idea is found.
TEST_F(WorldObjectsInTheGame, TheEaselsTalkAndOpenTheGridWindow) {
    engine::DialogueManager& dialogue = *engine::DialogueManager::Instance();
    GameObject* frame = GameObject::Find("EaselFrame");
    ASSERT_TRUE(frame);
    // A part that is missing and one that is switched off both count as not drawn. The painting is
    // found by tag on each call and must exist.
    auto drawn = [](const char* part) {
        engine::Transform* found = GameObject::FindWithTag("CurrentPainting")->GetTransform().Find(part);
        return found && found->GetGameObject().ActiveSelf();
    };
    player->Teleport(frame->GetTransform().Position() + glm::vec3(0, 0, -0.6f));
    test.engine.StepSeconds(0.5);
    Tap("<Keyboard>/e");
    ASSERT_TRUE(StepUntil([&] { return dialogue.IsConversationActive(); }, 1));
    EXPECT_TRUE(frame->GetComponent<DynamicObject>()->InConversation());
    ASSERT_TRUE(StepUntil([&] { return drawn("sketch-tree"); }, 1));
    test.engine.StepSeconds(0.5);
    Tap("<Keyboard>/e");
    // Both halves are tested in one condition, so the sun must be there and the tree gone at the
    // same moment.
    EXPECT_TRUE(StepUntil([&] { return drawn("sketch-sun") && !drawn("sketch-tree"); }, 1));
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([&] { return !dialogue.IsConversationActive(); }, 1));
    // Input may come back some frames after the conversation has ended, so it gets a wait of its
    // own.
    EXPECT_TRUE(StepUntil([&] { return player->HandleInputActive(); }, 1));

    GameObject* grid = GameObject::Find("GridEasel");
    ASSERT_TRUE(grid);
    player->Teleport(grid->GetTransform().Position() + glm::vec3(0, 0, -0.6f));
    test.engine.StepSeconds(0.5);
    Tap("<Keyboard>/e");
    // Half a second gives a window that wrongly opens the time to appear before its absence is
    // checked.
    test.engine.StepSeconds(0.5);
    EXPECT_FALSE(Open("PaintingGrid")) << "no painting's idea yet";
    PlayerController::AddToInventory("lakeSunsetPainting", 1);
    test.engine.StepSeconds(3.5);  // the alert and the notice are over
    Tap("<Keyboard>/e");
    EXPECT_TRUE(StepUntil([] { return Open("PaintingGrid"); }, 2));
    Picture("worldobj-grid-easel.png", 10);
}

}  // namespace
}  // namespace shell_tests
