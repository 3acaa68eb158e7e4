/*
 * Drives farm patches on simulated time through the FarmFixture helpers and checks the patch
 * object, its icons and its inventory record against each other. A patch comes new from NewPatch
 * or is rebuilt from a record by SavedPatch, so a test can start at a later age without playing
 * through the earlier ones. The record outlives the patch object, which is why a test that loops
 * over saved days deletes both before its next case. Time moves only when a test or a helper steps
 * the engine, so ages and delays can be stated exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/activities/FarmFixture.h"

using engine::LogLevel;
using farm_tests::FarmTest;
using States = FarmPatch::PatchStates;

namespace {

// A missing icon counts as hidden, so a true result proves that the icon exists and is enabled.
bool Shown(const engine::Ref<engine::SpriteRenderer>& icon) { return icon && icon->Enabled(); }

// The patch ages on its own ten-second tick; each row is an age reached.
TEST_F(FarmTest, APatchGrowsThroughItsStagesByTicksAndRipens) {
    FarmPatch* patch = NewPatch("slowSeed");
    EXPECT_EQ(patch->State, States::NEEDS_WATER);  // never watered
    EXPECT_TRUE(Shown(patch->WaterIcon));
    EXPECT_EQ(ShownStage(patch), 0);
    ASSERT_TRUE(patch->Record());
    EXPECT_EQ(patch->GetGameObject().Name(), patch->Record()->Id());
    EXPECT_EQ(patch->Record()->GetText("State"), States::NEEDS_WATER);

    WaterNow(patch);  // at age 0: counts as watered at 1, and the watering's tick ages it
    EXPECT_EQ(patch->LastWateredAge(), 1);
    EXPECT_EQ(patch->Age(), 1);
    EXPECT_FALSE(Shown(patch->WaterIcon));
    struct Row {
        int age;
        int stage;
        const char* state;
    };
    // Ages are paired on both sides of a change: 14/15, 22/23 and 29/30. A threshold that is off
    // by one tick therefore fails on one row of a pair.
    const std::vector<Row> rows = {{1, 1, States::GROWING},  {14, 1, States::GROWING}, {15, 2, States::GROWING},
                                   {22, 2, States::GROWING}, {23, 3, States::GROWING}, {29, 3, States::GROWING},
                                   {30, 4, States::HARVEST_READY}};
    for (const Row& row : rows) {
        SCOPED_TRACE("age " + std::to_string(row.age));
        // One tick per ten seconds plus half a second of slack: from age 1 to 14 the limit is 13 *
        // 10 + 0.5 = 130.5 s. The condition is >=, so the equality check after it catches a patch
        // that skips an age.
        ASSERT_TRUE(StepUntil([&] { return patch->Age() >= row.age; }, (row.age - patch->Age()) * 10.0 + 0.5));
        EXPECT_EQ(patch->Age(), row.age);
        EXPECT_EQ(ShownStage(patch), row.stage);
        EXPECT_EQ(patch->State, row.state);
        EXPECT_EQ(patch->Record()->GetInteger("Age"), row.age);
    }
    EXPECT_TRUE(Shown(patch->HarvestIcon));
    EXPECT_FALSE(Shown(patch->WaterIcon));
    StepSeconds(30);  // a ripe patch stays ripe and ages no further
    EXPECT_EQ(patch->Age(), 30);
    EXPECT_EQ(patch->State, States::HARVEST_READY);
}

TEST_F(FarmTest, ADriedOutPatchAsksForWaterAndStopsAgeing) {
    FarmPatch* patch = SavedPatch(PatchRecord("thirstySeed", States::NEEDS_WATER, 4, 0, 0));
    WaterNow(patch);
    EXPECT_EQ(patch->LastWateredAge(), 4);
    EXPECT_EQ(patch->State, States::GROWING);
    ASSERT_TRUE(StepUntil([&] { return patch->State == States::NEEDS_WATER; }, 60));
    // Watered at 4 and dry at 9: the water lasts five steps of age for this seed.
    EXPECT_EQ(patch->Age(), 9);
    EXPECT_TRUE(Shown(patch->WaterIcon));
    StepSeconds(40);
    EXPECT_EQ(patch->Age(), 9);
    EXPECT_EQ(patch->Record()->GetInteger("Age"), 9);
}

// A later day adds TimeInDay / 20 steps once, whatever the days between.
TEST_F(FarmTest, ALaterDayCatchesUpOnceAndTheSameDayAddsNothing) {
    manager->System().Lua().SetVariable("TimeInDay", engine::DialogueValue::Integer(600));
    StoryVariables().SetDayNumber(7);
    struct Case {
        int recordDay;
        int age;
    };
    // 600 / 20 = 30 steps. Today is day 7, so the records from day 3 and day 6 both gain 30
    // although the gaps are four days and one; the record from day 7 gains none.
    const std::vector<Case> cases = {{3, 2 + 30}, {7, 2}, {6, 2 + 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE("planted on day " + std::to_string(c.recordDay));
        engine::ItemPtr record = PatchRecord("slowSeed", States::NEEDS_WATER, 2, 1, c.recordDay);
        FarmPatch* first = SavedPatch(record);
        EXPECT_EQ(first->Age(), c.age);
        // The catch-up stamps the record with today's number. Without that stamp the second load
        // below would add another 30 steps.
        EXPECT_EQ(record->GetInteger("PlantingDayNumber"), 7);
        EXPECT_EQ(record->GetInteger("Age"), c.age);  // written by the set-up's tick
        engine::GameObject::Destroy(&first->GetGameObject());
        FarmPatch* again = SavedPatch(record);  // the scene loads again that day
        EXPECT_EQ(again->Age(), c.age) << record->GetInteger("Age").value_or(-1) << " "
                                       << record->GetInteger("PlantingDayNumber").value_or(-1);
        engine::GameObject::Destroy(&again->GetGameObject());
        inventory().DeleteItem(*record);
        test.engine.Step();
    }
}

// Cans in catalog order, the first item of each only.
TEST_F(FarmTest, WateringTakesTheFirstCanWithUsesLeftOrAlerts) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> held;  // key, times used
        int wateredWith;                                // index into held, -1: none
    };
    // The used-up rows put the limits at 5 uses for the small can and 10 for the big one. In the
    // second row the fresh small can in the middle is passed over, because just the first record
    // of a kind is looked at, so the big can goes from 3 to 4.
    const std::vector<Case> cases = {
        {"a fresh small can", {{"wateringCan", 2}}, 0},
        {"a used-up first small can skips the small cans", {{"wateringCan", 5}, {"wateringCan", 0}, {"bigWateringCan", 3}}, 2},
        {"small before big in catalog order", {{"bigWateringCan", 0}, {"wateringCan", 4}}, 1},
        {"every can used up", {{"wateringCan", 5}, {"bigWateringCan", 10}}, -1},
        {"no can at all", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::ItemPtr> cans;
        for (const auto& [key, used] : c.held) cans.push_back(Hold(key, used));
        FarmPatch* patch = NewPatch("slowSeed");
        manager->HideAlert();
        EXPECT_EQ(patch->CheckAndWater(), c.wateredWith >= 0);
        for (size_t i = 0; i < cans.size(); ++i) {
            // The use is booked at once, before the watering time has run, and on one can: the
            // others must keep their count.
            int expected = c.held[i].second + (static_cast<int>(i) == c.wateredWith ? 1 : 0);
            EXPECT_EQ(cans[i]->GetInteger("TimesUsed"), expected) << "can " << i;
        }
        EXPECT_EQ(AlertShowing(), c.wateredWith < 0);
        StepSeconds(FarmPatch::WateringSeconds + 0.1);
        EXPECT_EQ(patch->State, c.wateredWith >= 0 ? States::GROWING : States::NEEDS_WATER);
        engine::GameObject::Destroy(&patch->GetGameObject());
        for (const auto& can : cans) inventory().DeleteItem(*can);
        test.engine.Step();
    }
}

TEST_F(FarmTest, AHarvestOfThreeThrowsThreePickupsAndTheProduceIsHeldWhenTheRecordGoes) {
    FarmPatch* patch = SavedPatch(PatchRecord("slowSeed", States::HARVEST_READY, 30, 20, 0));
    ASSERT_EQ(patch->Plants().size(), 3u);
    // This reference turns false once the object is destroyed, which the loop uses to see the
    // patch go.
    engine::Ref<engine::GameObject> object(&patch->GetGameObject());
    patch->Harvest();
    // The same frame: no record and three tomatoes, so a save can hold no less.
    EXPECT_EQ(Records(FarmPatch::RecordKind), 0u);
    EXPECT_EQ(Held("tomato"), 3);
    std::vector<double> removedAt;
    size_t plants = 3;
    for (double t = 0; t < 0.5 && object; t += 1.0 / 120) {
        test.engine.StepSeconds(1.0 / 120);
        // A destroyed patch counts as no plants, and the inner loop logs one time per plant lost,
        // so two going in one frame still give two entries. Steps of 1/120 s, about 0.008 s, are
        // fine enough for the expected spacing of 0.07 s.
        size_t now = object ? object->GetComponent<FarmPatch>()->Plants().size() : 0;
        while (now < plants) {
            removedAt.push_back(t);
            --plants;
        }
    }
    ASSERT_EQ(removedAt.size(), 3u);
    EXPECT_NEAR(removedAt[0], 0.07, 0.02);
    EXPECT_NEAR(removedAt[2], 0.21, 0.03);
    EXPECT_FALSE(object);  // the patch goes after its last step
    // Each found pickup is renamed so that the next search finds the next.
    std::vector<engine::Ref<CollectibleItem>> pickups;
    ASSERT_TRUE(StepUntil([&] {
        while (engine::GameObject* found = engine::GameObject::Find("CollectibleItem")) {
            found->SetName("CountedPickup");
            pickups.emplace_back(found->GetComponent<CollectibleItem>());
        }
        return pickups.size() >= 3;
    }, 1));
    EXPECT_EQ(pickups.size(), 3u);
    for (const auto& pickup : pickups) EXPECT_EQ(pickup->ItemKey, "tomato");
    // They fly in without adding the produce a second time.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& pickup : pickups) {
            if (pickup) {
                // Puts the player on one remaining pickup and gives the engine another frame; the
                // wait ends when every reference has gone null.
                player->GetTransform().SetPosition(pickup->GetTransform().Position());
                return false;
            }
        }
        return true;
    }, 6));
    EXPECT_EQ(Held("tomato"), 3);
}

TEST_F(FarmTest, ContentErrorsNeverDivideByZeroOrIndexNothing) {
    EXPECT_FALSE(FarmPatch::CanGrow(*inventory().Catalog()->FindDefinition("neverSeed")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"neverSeed\" has no TimeToHarvest above 0"));
    EXPECT_TRUE(FarmPatch::CanGrow(*inventory().Catalog()->FindDefinition("slowSeed")));

    // A saved patch of such a seed stays as it is and never ripens by itself.
    // A saved patch of such a seed is left as it is: its set-up stops before
    // the plants, so nothing ticks it.
    engine::ItemPtr record = PatchRecord("neverSeed", States::GROWING, 3, 1, 0);
    auto* never = engine::AssetLoader::Current().InstantiateNow("FarmPatch.template")->GetComponent<FarmPatch>();
    never->InitSavedPatch(record);
    StepSeconds(25);
    EXPECT_FALSE(never->PlantsReady());
    EXPECT_EQ(record->GetText("State"), States::GROWING);
    EXPECT_EQ(record->GetInteger("Age"), 3);

    engine::GameObject* object = engine::AssetLoader::Current().InstantiateNow("FarmPatch.template");
    auto* bare = object->GetComponent<FarmPatch>();
    // With no points there are no plants to show, yet the patch must still run: watering takes it
    // from age 0 to 1 and the one tick within 12 s takes it to 2.
    bare->PlantPoints.clear();
    bare->InitialPlantKey = "slowSeed";
    bare->InitPlants();
    ASSERT_TRUE(StepUntil([bare] { return bare->PlantsReady(); }));
    bare->SaveNewPatch("Farm");
    WaterNow(bare);
    StepSeconds(12);
    EXPECT_EQ(bare->Age(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no plant points"));
}

}  // namespace
