/*
 * Checks on simulated time that forage spots hand out their items, go "used" and grow back. A spot
 * waits for SceneController::SaveDataInitialized, then finds or makes one inventory record for its
 * ground square, and its state and age are kept in that record. The tests build spots in code with
 * NewSpot, wait with Ready and then call Gather, in that order, since a spot has no state before
 * its set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/activities/ForageItem.h"
#include "Scripts/shell/SceneController.h"
#include "Tests/Scripts/activities/FarmFixture.h"

using engine::LogLevel;
using farm_tests::FarmTest;

namespace {

class ForageTest : public FarmTest {
protected:
    // The flag is static and so shared by the whole test run; it is cleared before and after each
    // test, so that a test starts with the gate shut and leaves it shut.
    ForageTest() { SceneController::SaveDataInitialized = false; }
    ~ForageTest() override { SceneController::SaveDataInitialized = false; }

    ForageItem* NewSpot(glm::vec3 at, const char* key = "fireWood", int timeToReady = 60) {
        engine::GameObject* object = engine::GameObject::Create("Spot");
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::SpriteRenderer>();
        auto* spot = object->AddComponent<ForageItem>();
        spot->ItemKey = key;
        spot->OutputCount = 3;
        spot->TimeToReady = timeToReady;
        spot->Available = "Sprites/Farm.png[woodPile]";
        spot->Used = "";
        spot->PlayerAnimationDuration = 0.5f;
        return spot;
    }
    // An empty state means that the set-up has not run yet. Returns false if that lasts two
    // seconds.
    bool Ready(ForageItem* spot) {
        return StepUntil([spot] { return !spot->CurrentState().empty(); }, 2);
    }
    // Gathers and waits for the pick-up to finish.
    void Gather(ForageItem* spot) {
        spot->OnPlayerInteract();
        StepUntil([spot] { return !spot->Busy(); }, 3);
    }
};

// Nothing is read before the save data is in; then one record per square.
TEST_F(ForageTest, ASpotMakesOneRecordAfterTheGateAndFindsItAgainAfterAReload) {
    ForageItem* spot = NewSpot({12.7f, 0, -3.2f});
    StepSeconds(1);
    EXPECT_TRUE(spot->CurrentState().empty());
    EXPECT_EQ(Records("forageItem"), 0u);
    SceneController::SaveDataInitialized = true;
    ASSERT_TRUE(Ready(spot));
    EXPECT_EQ(spot->CurrentState(), ForageItem::AvailableState);
    ASSERT_EQ(Records("forageItem"), 1u);
    engine::ItemPtr record = spot->Record();
    // The square is the floor of x and z: 12.7 gives 12 and -3.2 gives -4, where truncating would
    // give -3. The spot at 12.1, -3.9 below lands on the same square.
    EXPECT_EQ(record->GetText("LocationId"), "x:12y:-4");
    EXPECT_EQ(record->GetInteger("Age"), 0);
    EXPECT_EQ(record->GetText("State"), "available");

    Gather(spot);
    EXPECT_EQ(spot->CurrentState(), ForageItem::UsedState);
    EXPECT_EQ(record->GetText("State"), "used");
    EXPECT_EQ(Held("fireWood"), 3);  // held at once; the pickups only fly
    StepSeconds(5.05);
    EXPECT_EQ(record->GetInteger("Age"), 5);

    // The scene again: a new spot on the same square finds the same record.
    engine::GameObject::Destroy(&spot->GetGameObject());
    test.engine.Step();
    ForageItem* again = NewSpot({12.1f, 0, -3.9f});
    ASSERT_TRUE(Ready(again));
    EXPECT_EQ(again->Record(), record);
    EXPECT_EQ(again->CurrentState(), ForageItem::UsedState);
    EXPECT_EQ(Records("forageItem"), 1u);
    EXPECT_EQ(again->Age(), 6);  // the load's own tick counted one more
}

TEST_F(ForageTest, AUsedSpotGrowsBackOnTheSecondAfterItsTimeOrNever) {
    SceneController::SaveDataInitialized = true;
    struct Case {
        int timeToReady;
        int usedUntil;  // the last counted second still "used"; -1: for good
    };
    const std::vector<Case> cases = {{60, 60}, {1, 1}, {0, -1}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("TimeToReady " + std::to_string(c.timeToReady));
        // Squares identify records, so x moves on by 5 for each case; on a shared square a spot
        // would take over the record of the case before.
        ForageItem* spot = NewSpot({x += 5, 0, 0}, "fireWood", c.timeToReady);
        ASSERT_TRUE(Ready(spot));
        Gather(spot);
        ASSERT_EQ(spot->CurrentState(), ForageItem::UsedState);
        int until = c.usedUntil < 0 ? 200 : c.usedUntil;
        int seconds = 0;
        // Tick is called directly, one counted second per call. With TimeToReady 1 the first call
        // leaves the spot used and the second frees it, so seconds ends at 2. The bound allows one
        // call more than that, so a late spot ends with a wrong number instead of looping on.
        while (spot->CurrentState() == ForageItem::UsedState && seconds <= until + 1) {
            spot->Tick();
            ++seconds;
        }
        if (c.usedUntil < 0) {
            EXPECT_EQ(spot->CurrentState(), ForageItem::UsedState);
        } else {
            EXPECT_EQ(seconds, c.usedUntil + 1);
            EXPECT_EQ(spot->CurrentState(), ForageItem::AvailableState);
            EXPECT_EQ(spot->Record()->GetInteger("Age"), 0);
        }
    }
}

TEST_F(ForageTest, AnUnknownItemKeyLeavesTheSpotInert) {
    SceneController::SaveDataInitialized = true;
    ForageItem* spot = NewSpot({3, 0, 3}, "noSuchThing");
    ASSERT_TRUE(Ready(spot));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"noSuchThing\""));
    spot->OnPlayerInteract();
    StepSeconds(1);
    EXPECT_EQ(spot->CurrentState(), ForageItem::AvailableState);
    EXPECT_EQ(inventory().CountItems(), 1u);  // its record only
}

}  // namespace
