#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Transform.h"
#include "Scripts/activities/HandPump.h"
#include "Tests/Scripts/activities/FarmFixture.h"

using farm_tests::FarmTest;

namespace {

// The pump from the game's template, driven frame by frame at 60 a second.
class HandPumpTest : public FarmTest {
protected:
    HandPump* NewPump() {
        engine::GameObject* object = engine::AssetLoader::Current().InstantiateNow("Farm/HandPump.template");
        auto* pump = object->GetComponent<HandPump>();
        test.engine.Step();
        pump->OnPlayerInteract();
        EXPECT_TRUE(StepUntil([&] { return object->GetTransform().Find("Rez") != nullptr; }, 1));
        test.engine.Step();
        return pump;
    }
    // Frames until the stroke in progress has ended.
    void FinishStroke(HandPump* pump) {
        StepUntil([pump] { return !pump->StrokeRunning(); }, 1);
    }
    // A new press as soon as each stroke ends, `strokes` times.
    float Pump(HandPump* pump, int strokes) {
        float highest = 0;
        for (int i = 0; i < strokes && pump->Running(); ++i) {
            pump->KeyDown();
            pump->KeyUp();  // the button let go at once: the stroke still completes
            StepUntil([&] {
                highest = std::max(highest, pump->WaterLevel());
                return !pump->StrokeRunning();
            }, 1);
        }
        return highest;
    }
};

TEST_F(HandPumpTest, StrokesAddAThirdOfTheWayEachAndAPressMidStrokeIsIgnored) {
    HandPump* pump = NewPump();
    pump->KeyDown();
    StepSeconds(0.3);
    pump->KeyDown();  // mid-stroke: ignored, and holding adds nothing
    FinishStroke(pump);
    EXPECT_NEAR(pump->WaterLevel(), 0.3f, 1e-4);
    // The stroke's end released the water by itself: after 0.08 s it falls.
    StepSeconds(0.05);
    EXPECT_NEAR(pump->WaterLevel(), 0.3f, 1e-4);
    StepSeconds(0.3);
    float midFall = pump->WaterLevel();
    EXPECT_GT(midFall, 0.0f);
    EXPECT_LT(midFall, 0.3f);
    pump->KeyDown();  // mid-fall: lifts from the level reached
    FinishStroke(pump);
    EXPECT_NEAR(pump->WaterLevel(), midFall + 0.3f, 0.02f);
    StepSeconds(1);
    EXPECT_NEAR(pump->WaterLevel(), 0.0f, 1e-4);

    EXPECT_LT(Pump(pump, 3), 1.0f);   // three strokes stay below the spout
    StepSeconds(1);
    EXPECT_GT(Pump(pump, 4), 1.0f);   // four in quick succession reach it
    EXPECT_GT(pump->WaterInCan(), 0.0f);
}

TEST_F(HandPumpTest, ACanFullAfterThreeSecondsOfWaterEndsTheGameWithACanAndEscapeShortOfFullGivesNothing) {
    HandPump* pump = NewPump();
    Hold("wateringCan", 5);
    int strokes = 0;
    while (pump->Running() && strokes < 200) {
        Pump(pump, 1);
        ++strokes;
    }
    EXPECT_FALSE(pump->Running());
    EXPECT_GT(pump->WaterInCan(), 1.0f);
    EXPECT_LT(pump->WaterInCan(), 1.0f + 1.5f / 60 / HandPump::FillSeconds);  // ended in the frame it passed full
    EXPECT_FALSE(pump->Usable());
    // The used can went and a fresh one is already held.
    ASSERT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 1u);
    EXPECT_EQ(ItemRecords::ItemOf(inventory(), "wateringCan")->GetInteger("TimesUsed"), 0);
    pump->OnPlayerInteract();  // the player has not left yet
    EXPECT_FALSE(pump->Running());
    pump->OnPlayerExit();
    StepSeconds(HandPump::UsableAgainSeconds + 0.1);
    EXPECT_TRUE(pump->Usable());

    HandPump* second = NewPump();
    const std::string before = inventory().SerializeToJson().Value();
    // Pressing on at each stroke's end, watching every frame for 0.99.
    for (int frame = 0; frame < 6000 && second->Running() && second->WaterInCan() < 0.99f; ++frame) {
        if (!second->StrokeRunning()) second->KeyDown();
        test.engine.Step();
    }
    ASSERT_TRUE(second->Running());
    EXPECT_LT(second->WaterInCan(), 1.0f);
    second->ExitPump();  // Escape
    EXPECT_FALSE(second->Running());
    test.engine.StepFrames(30);
    EXPECT_EQ(inventory().SerializeToJson().Value(), before);
}

TEST_F(HandPumpTest, TheSwapTakesOneOfEachCanHeldAndHandsOutTheLargest) {
    struct Case {
        const char* name;
        std::vector<const char*> held;
        const char* handedOut;
        size_t small, big;  // held afterwards
    };
    const std::vector<Case> cases = {
        {"a small and a large", {"wateringCan", "bigWateringCan"}, "bigWateringCan", 0, 1},
        {"two large", {"bigWateringCan", "bigWateringCan"}, "bigWateringCan", 0, 2},
        {"a small", {"wateringCan"}, "wateringCan", 1, 0},
        {"none: the fewest uses", {}, "wateringCan", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : c.held) Hold(key);
        const engine::ItemDefinition* can = HandPump::SwapCans();
        ASSERT_NE(can, nullptr);
        EXPECT_EQ(can->Key(), c.handedOut);
        CollectibleItem::CreditPlayer(can->Key());
        EXPECT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), c.small);
        EXPECT_EQ(ItemRecords::CountOf(inventory(), "bigWateringCan"), c.big);
        std::vector<engine::ItemPtr> all;
        inventory().ListItems(all);
        for (const auto& item : all) inventory().DeleteItem(*item);
    }
}

}  // namespace
