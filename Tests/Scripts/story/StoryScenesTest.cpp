/*
 * Runs a path walker, an idle picker and a room script inside a test engine, stepping frames by
 * hand and reading back positions, directions and story variables. The walker tests build a path
 * with a walker as its child and record each change of direction. The room tests set up a dialogue
 * manager, an empty inventory and a player in their constructor, and each test then creates the
 * room script last, so that it starts in a world that is already complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/FollowPath.h"
#include "Scripts/story/IdleChange.h"
#include "Scripts/story/QuendorRoomBehaviour.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

class Walker : public ::testing::Test {
protected:
    // A straight path of 3 m along x.
    FollowPath* Walk(float idle) {
        GameObject* path = GameObject::Create("Path");
        // Four evenly spaced points on one line keep the walk straight. At a Speed of 3 one leg of
        // the 3 m takes about a second.
        path->AddComponent<BezierSpline>()->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        GameObject* goat = GameObject::Create("Goat");
        goat->GetTransform().SetParent(&path->GetTransform(), false);
        sprite = goat->AddComponent<engine::SpriteRenderer>();
        auto* walker = goat->AddComponent<FollowPath>();
        walker->Speed = 3;
        walker->IdleTime = idle;
        return walker;
    }
    testing_support::TestEngine test;
    engine::SpriteRenderer* sprite = nullptr;
};

// The walker turns at both ends and comes back, resting IdleTime at each;
// it never sticks at the end it has just rested at.
TEST_F(Walker, TheWalkerGoesToAndFroRestingAtEachEnd) {
    for (float idle : {0.0f, 1.0f}) {
        SCOPED_TRACE(idle);
        FollowPath* walker = Walk(idle);
        test.engine.StepFrames(1);
        EXPECT_NEAR(walker->GetTransform().Position().x, 0, 0.06);  // starts at the beginning
        // Without a rest the walker is under way after one frame; with a rest of 1 it is still
        // waiting at the start.
        EXPECT_EQ(walker->OnPath(), idle == 0);
        std::vector<int> turns;
        float farthest = 0;
        // The frame budget grows with the rest: 60 * 3 = 180 frames for no rest and 60 * 6 = 360
        // for a rest of 1, enough for a turn at either end.
        for (int frame = 0; frame < 60 * (3 + 3 * static_cast<int>(idle)); ++frame) {
            // Read before the step, so that a turn is noticed in the very frame it happens and the
            // sprite's flip can be checked in that same frame.
            int before = walker->Direction();
            test.engine.Step();
            farthest = std::max(farthest, walker->GetTransform().Position().x);
            if (walker->Direction() != before) {
                turns.push_back(walker->Direction());
                EXPECT_EQ(sprite->FlipX(), walker->Direction() < 0);
            }
        }
        EXPECT_NEAR(farthest, walker->EndPoint(), 0.06);
        // Fatal, because the next two lines index the list.
        ASSERT_GE(turns.size(), 2u);
        EXPECT_EQ(turns[0], -1);
        EXPECT_EQ(turns[1], 1);
        // Destroying the path takes the walker, its child, along. The frame after it lets the
        // removal happen before the next round builds a new pair.
        GameObject::Destroy(&walker->GetTransform().Parent()->GetGameObject());
        test.engine.StepFrames(1);
    }
}

TEST(IdleChangeTest, TheSecondIdleNeverPlaysTwiceInARow) {
    struct Case {
        bool current;
        float draw;
        // From true the next value is false whatever the draw. From false the draw decides: 0.49
        // stays false, while 0.5 and above give true.
        bool next;
    } cases[] = {{true, 0.9f, false}, {true, 0.1f, false}, {false, 0.49f, false}, {false, 0.5f, true}, {false, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(IdleChange::Next(c.current, c.draw), c.next) << c.current << " " << c.draw;
}

constexpr const char* Database = R"({
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}],
  "variables": {"TimeOfDay": 0.3, "PlayerState": ""}, "conversations": [], "quests": []})";

constexpr const char* Catalog = R"({
  "tags": [], "currency": {"key": "svaran"}, "items": [{"key": "quendorKingReference"}]})";

class QuendorRoom : public ::testing::Test {
protected:
    QuendorRoom() {
        manager = GameObject::Create("DialogueManager")->AddComponent<engine::DialogueManager>();
        manager->Initialize(engine::DialogueDatabase::Parse(Database).value());
        engine::InventorySystem::Instance().InitializeEmpty(engine::ItemCatalog::Parse(Catalog, "test").Value());
        GameObject* playerObject = GameObject::Create("Player");
        playerObject->SetTag("Player");
        playerObject->AddComponent<engine::NavMeshAgent>();
        player = playerObject->AddComponent<PlayerController>();
        // One frame runs before the state is set, so the components are up when the player is put
        // into "Boating". Starting there makes "Walking" in the first test a real change.
        test.engine.Step();
        player->SwitchToState("Boating");
    }
    testing_support::TestEngine test;
    engine::DialogueManager* manager = nullptr;
    PlayerController* player = nullptr;
};

// Without the king's reference the player just walks in: the clock stays
// and no conversation starts.
TEST_F(QuendorRoom, WithoutTheReferenceThePlayerJustWalks) {
    GameObject::Create("QuendorStart")->AddComponent<QuendorRoomBehaviour>();
    test.engine.StepSeconds(1);
    EXPECT_EQ(player->State(), "Walking");
    EXPECT_NEAR(StoryVariables().TimeOfDay(), 0.3, 1e-9);
    EXPECT_FALSE(manager->IsConversationActive());
}

TEST_F(QuendorRoom, WithTheReferenceTheLightTurnsLate) {
    // The reference must be in the inventory before the room script exists, since the script is
    // only given two frames to move the clock from 0.3 to 0.6.
    PlayerController::AddToInventory("quendorKingReference", 1);
    GameObject::Create("QuendorStart")->AddComponent<QuendorRoomBehaviour>();
    test.engine.StepFrames(2);
    EXPECT_NEAR(StoryVariables().TimeOfDay(), 0.6, 1e-6);
}

}  // namespace
