#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/IO/FileSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/activities/CookingQueue.h"
#include "Scripts/activities/RecipeObject.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Tests/Support/TestEngine.h"

namespace {

constexpr double Frame = 0.25;  // exact in binary, so the countdown lands on 0

class CookingQueueTest : public testing::Test {
protected:
    CookingQueueTest() { inventory().InitializeEmpty(GameCatalog::Load()); }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    static std::int64_t Held(const char* key) { return ItemRecords::TotalOf(inventory(), key); }
    static CookingQueue::Process Dish(float seconds, const char* output = "masalaChai") {
        return {{{"teaLeaves", 1}}, output, 1, seconds};
    }
    // Frames until one delivers; the number of counting frames before it.
    static int CountUntilDelivered(CookingQueue& queue) {
        int frames = 0;
        while (queue.Advance(Frame) == CookingQueue::Step::Counting) ++frames;
        return frames;
    }
    testing_support::TestEngine test;
};

TEST_F(CookingQueueTest, PortionsShareOneCountdownThatEachExtendsUpToTheCap) {
    struct Case {
        const char* name;
        double cap;
        std::vector<std::pair<int, float>> adds;  // (frame, seconds)
        int checkFrame;
        double remaining, total;
    };
    const std::vector<Case> cases = {
        {"one of 5 s", 16, {{0, 5}}, 0, 5, 5},
        {"a second 5 s at 3 s", 16, {{0, 5}, {12, 5}}, 12, 7, 10},
        {"four at once", 16, {{0, 5}, {0, 5}, {0, 5}, {0, 5}}, 0, 16, 16},
        {"three pottery goods of 4 s", 10, {{0, 4}, {0, 4}, {0, 4}}, 0, 10, 10},
    };
    for (const Case& c : cases) {
        CookingQueue queue("kitchen", c.cap);
        for (int frame = 0; frame <= c.checkFrame; ++frame) {
            for (const auto& [at, seconds] : c.adds) {
                if (at == frame) queue.Add(Dish(seconds));
            }
            if (frame < c.checkFrame) queue.Advance(Frame);
        }
        EXPECT_DOUBLE_EQ(queue.Remaining(), c.remaining) << c.name;
        EXPECT_DOUBLE_EQ(queue.Total(), c.total) << c.name;
        // Every queued portion arrives, one a frame, once the countdown is out.
        int delivered = 0;
        while (queue.Count() > 0) {
            CountUntilDelivered(queue);
            ++delivered;
        }
        EXPECT_EQ(delivered, static_cast<int>(c.adds.size())) << c.name;
        inventory().InitializeEmpty(GameCatalog::Load());
    }
}

TEST_F(CookingQueueTest, TheBarFillsOverTheDishAndTheDishArrivesOnTheNextFrame) {
    CookingQueue queue("kitchen", 16);
    queue.Add(Dish(5));
    EXPECT_FLOAT_EQ(queue.Fill(), 0);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(queue.Advance(Frame), CookingQueue::Step::Counting);
    EXPECT_EQ(queue.Advance(Frame), CookingQueue::Step::Counting);
    EXPECT_FLOAT_EQ(queue.Fill(), 1);
    EXPECT_EQ(Held("masalaChai"), 0);
    EXPECT_EQ(queue.Advance(Frame), CookingQueue::Step::Delivered);
    EXPECT_EQ(Held("masalaChai"), 1);
    EXPECT_EQ(queue.Advance(Frame), CookingQueue::Step::Idle);

    // 5 s, then 5 s more at 3 s: the bar drops from 0.6 to 0.3; both arrive
    // on consecutive frames 7 s later. A third after that starts at 5 of 15.
    CookingQueue second("kitchen", 16);
    second.Add(Dish(5));
    for (int i = 0; i < 12; ++i) second.Advance(Frame);
    EXPECT_FLOAT_EQ(second.Fill(), 0.6f);
    second.Add(Dish(5));
    EXPECT_FLOAT_EQ(second.Fill(), 0.3f);
    EXPECT_EQ(CountUntilDelivered(second), 28);
    EXPECT_EQ(second.Advance(Frame), CookingQueue::Step::Delivered);
    second.Add(Dish(5));
    EXPECT_DOUBLE_EQ(second.Remaining(), 5);
    EXPECT_DOUBLE_EQ(second.Total(), 15);
    EXPECT_NEAR(second.Fill(), 2.0 / 3, 1e-6);  // two thirds full
}

TEST_F(CookingQueueTest, GivingBackReturnsExactlyTheUndeliveredPortionsAndClearsTheirRecords) {
    ItemTransfer::Give("teaLeaves", 3);
    CookingQueue queue("kitchen", 16);
    for (int i = 0; i < 3; ++i) {
        ItemTransfer::Take("teaLeaves", 1);
        queue.Add(Dish(2));
    }
    CountUntilDelivered(queue);  // the first arrives; the others wait
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.GiveBack(), 2u);
    EXPECT_EQ(Held("teaLeaves"), 2);
    EXPECT_EQ(Held("masalaChai"), 1);
    std::vector<engine::ItemPtr> records;
    EXPECT_EQ(ItemRecords::List(inventory(), "cookingItem", records), 0u);
}

// A portion is its items, a queued record with its time, or its dish, and
// never two of them: whether the facility's file is cut at any frame (a
// kill) or the state is saved and loaded at any frame.
TEST_F(CookingQueueTest, SavedOrKilledAtAnyFrameEachPortionExistsExactlyOnce) {
    testing_support::TempFolder dir;
    const std::string path = dir.File("items.json");
    std::mt19937 random(26);
    for (int run = 0; run < 12; ++run) {
        std::remove(path.c_str());
        ASSERT_TRUE(inventory().InitializeFromFile(GameCatalog::Load(), path).Ok());
        ItemTransfer::Give("teaLeaves", 4);
        inventory().WriteFileIfChanged();
        CookingQueue queue("kitchen", 16);
        int cut = std::uniform_int_distribution<int>(0, 90)(random);
        double savedRemaining = -1;
        std::string saved;
        for (int frame = 0; frame <= cut; ++frame) {
            if (frame % 7 == 0 && Held("teaLeaves") > 0) {
                ItemTransfer::Take("teaLeaves", 1);
                queue.Add(Dish(3));
            }
            queue.Advance(Frame);
            inventory().WriteFileIfChanged();  // the end of the frame
            savedRemaining = queue.Remaining();
        }
        std::string kill;
        std::string error;
        ASSERT_TRUE(engine::FileSystem::ReadAll(path, kill, error)) << error;
        saved = inventory().SerializeToJson().Value();
        size_t queued = queue.Count();
        for (const std::string& state : {kill, saved}) {
            ASSERT_TRUE(inventory().InitializeFromJson(GameCatalog::Load(), state, "state").Ok());
            CookingQueue restored("kitchen", 16);
            restored.Restore();
            EXPECT_EQ(Held("teaLeaves") + static_cast<std::int64_t>(restored.Count()) + Held("masalaChai"), 4)
                << "run " << run << " cut at " << cut;
            EXPECT_EQ(restored.Count(), queued);
            if (queued > 0) EXPECT_DOUBLE_EQ(restored.Remaining(), savedRemaining);
            // Another station's queue is not this one.
            CookingQueue other("potteryItem", 10);
            other.Restore();
            EXPECT_EQ(other.Count(), 0u);
        }
        inventory().Shutdown();
    }
}

TEST_F(CookingQueueTest, ThingsThatAreNoStackMoveOneCallPerItem) {
    EXPECT_EQ(ItemTransfer::Give("ladle", 3), 3);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "ladle"), 3u);
    EXPECT_EQ(ItemTransfer::Take("ladle", 2), 2);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "ladle"), 1u);
    EXPECT_EQ(ItemTransfer::Take("ladle", 5), 1);
    EXPECT_EQ(ItemTransfer::Give("tomato", 4), 4);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "tomato"), 1u);  // one stack
    EXPECT_EQ(ItemTransfer::Take("tomato", 9), 4);
}

TEST(RecipeObjectTest, ABadRecipeIsRefusedWithItsReason) {
    const nlohmann::json good = {{"type", "RecipeObject"},
                                 {"UtensilsRequired", {"cookPot"}},
                                 {"KeyIngredients", {{{"Key", "tomato"}, {"Quantity", 2}}}},
                                 {"OutputKey", "tomatoSoup"},
                                 {"OutputQuantity", 1},
                                 {"ProcessingTime", 8}};
    std::string error;
    auto recipe = RecipeObject::Read(good, "soup", error);
    ASSERT_NE(recipe, nullptr) << error;
    EXPECT_EQ(recipe->KeyIngredients[0].Quantity, 2);
    struct Bad {
        const char* field;
        nlohmann::json value;
        const char* reason;
    };
    const std::vector<Bad> bad = {
        {"KeyIngredients", {{{"Key", "tomato"}, {"Quantity", 0}}}, "at least 1"},
        {"KeyIngredients", {{{"Key", ""}, {"Quantity", 1}}}, "ingredient 0"},
        {"KeyIngredients", {{{"Key", "tomato"}, {"Quantity", 3000000000LL}}}, "at least 1"},
        {"OutputQuantity", -1, "OutputQuantity"},
        {"ProcessingTime", "soon", "ProcessingTime"},
        {"UtensilsRequired", {1}, "UtensilsRequired"},
        {"Extra", true, "unknown field"},
    };
    for (const Bad& b : bad) {
        nlohmann::json data = good;
        data[b.field] = b.value;
        error.clear();
        EXPECT_EQ(RecipeObject::Read(data, "soup", error), nullptr) << b.field;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

}  // namespace
