/*
 * Checks the functions that DialogueLuaFunctions offers to conversation scripts, by running Lua
 * text against the game's own database and catalog. Queries go through True and are compared with
 * what the test put into the inventory, the wallet or the story. Operations run as scripts, and
 * the inventory is read afterwards. Refused values must change nothing, answer false where a query
 * was asked, and log an error that names the function or the value. The log capture is shared by a
 * whole test, so loops that look for one case's error clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/DialogueLuaFunctions.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

using engine::LogLevel;

namespace {

// The game's database and catalog with the bridge registered, as in the
// base scene.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::GameObject* object = engine::GameObject::Create("DialogueManager");
        manager = object->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        inventory().InitializeEmpty(GameCatalog::Load());
        bridgeObject = engine::GameObject::Create("Bridge");
        // The bridge comes last, when the manager with its Lua environment and the inventory with
        // its catalog are already set up.
        bridge = bridgeObject->AddComponent<DialogueLuaFunctions>();
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    engine::LuaEnvironment& lua() { return manager->System().Lua(); }
    bool True(const std::string& condition) { return lua().IsTrue(condition); }
    // Each call makes a new item. The quantity counts only for stackable kinds, so three chairs
    // take three calls.
    void Hold(const char* key, std::int64_t quantity) {
        auto item = inventory().CreateItem(key);
        if (item->Definition().IsStackable()) {
            EXPECT_TRUE(inventory().SetQuantity(*item, quantity).Ok());
        }
    }
    // Looks at the first stack only, which is enough because the tests hold tomatoes as a single
    // stack. No item reads as 0.
    std::int64_t Quantity(const char* key) {
        auto item = inventory().FirstItem(*inventory().Catalog()->FindDefinition(key));
        return item ? item->Quantity() : 0;
    }

    testing_support::TestEngine test;
    testing_support::LogCapture log;
    engine::DialogueManager* manager = nullptr;
    engine::GameObject* bridgeObject = nullptr;
    DialogueLuaFunctions* bridge = nullptr;
};

TEST_F(BridgeTest, QueriesAnswerFromTheInventoryAndTheWallet) {
    Hold("tomato", 3);
    Hold("clay", 2);
    Hold("woodenChair", 1);
    Hold("woodenChair", 1);
    Hold("woodenChair", 1);
    ASSERT_TRUE(inventory().SetBalance(40).Ok());
    struct Case {
        const char* condition;
        bool expected;
    };
    // Many rows ask for the exact limit and one beyond it, such as 40 and 41 coins with 40 in the
    // wallet, so a wrong comparison fails on one side. A count of 0 is still false for an item
    // that is not held.
    const std::vector<Case> cases = {
        {"InInventoryCount(\"tomato\", 3)", true},      // a stack of 3
        {"InInventoryCount(\"clay\", 3)", false},       // a stack of 2
        {"InInventoryCount(\"woodenChair\", 3)", true}, // three single items
        {"InInventoryCount(\"tomatoSoup\", 0)", false}, // none held
        {"InInventory(\"clay\") and not InInventory(\"fireWood\")", true},
        {"InInventoryTag(\"Furniture\") and not InInventoryTag(\"CategorySeed\")", true},
        {"AvailableMoney(40) and not AvailableMoney(41)", true},
        {"ItemHasTag(\"tomato\", \"CategoryProduce\") and not ItemHasTag(\"tomato\", \"Furniture\")", true},
        {"QuestEntriesSuccess(\"meetBaldev\")", false},
        {"GetSpeakerFoodRequest() == \"\" and not IsSpeakerTimerRunning() and not CanServeFood()", true},
        {"InventoryItemName(\"tomato\") == \"Tomato\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(True(c.condition), c.expected) << c.condition;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "no case above is an error";
}

TEST_F(BridgeTest, OperationsChangeStacksRecordsAndTheWallet) {
    struct Case {
        std::int64_t stack;
        const char* script;
        std::int64_t left;  // 0: the item is gone
    };
    // Using is all or nothing: 5 from 5 removes the item, and 5 from 4 takes none. Fractions are
    // cut, so 5.9 takes 5 and leaves 2 of 7.
    const std::vector<Case> cases = {
        {5, "UseItem(\"tomato\", 5)", 0},
        {4, "UseItem(\"tomato\", 5)", 4},
        {7, "UseItem(\"tomato\", 5.9)", 2},
    };
    for (const Case& c : cases) {
        // Starting empty for each case makes sure that Quantity reads the stack of this case and
        // not one left by the last.
        inventory().InitializeEmpty(GameCatalog::Load());
        Hold("tomato", c.stack);
        EXPECT_TRUE(lua().Run(c.script));
        EXPECT_EQ(Quantity("tomato"), c.left) << c.script << " on " << c.stack;
    }
    ASSERT_TRUE(inventory().SetBalance(40).Ok());
    // From 40, taking 50 is refused as a whole, 2.9 adds 2 to make 42, and taking 12 leaves 30.
    EXPECT_TRUE(lua().Run("UseMoney(50); AddMoney(2.9); UseMoney(12)"));
    EXPECT_EQ(inventory().Balance(), 30);
    EXPECT_TRUE(lua().Run("UnlockRecipe(\"tomatoSoup\"); UnlockRecipe(\"tomatoSoup\"); UnlockItem(\"clayCup\", \"potteryItem\")"));
    // Unlocking the same recipe twice must leave one record. The cup is not counted, because it
    // was unlocked under another kind.
    EXPECT_EQ(inventory().CountItems(*inventory().Catalog()->FindDefinition("recipeItem")), 1u);
    EXPECT_TRUE(True("RecipeUnlocked(\"tomatoSoup\", \"recipeItem\") and RecipeUnlocked(\"clayCup\", \"potteryItem\")"));
    // An unlock holds for its own kind only, so the cup known as pottery is not known as crafting.
    EXPECT_FALSE(True("RecipeUnlocked(\"clayCup\", \"craftingItem\")"));
}

// Content is outside input: whatever it passes, a refused call leaves the
// inventory exactly as it was, and says which function refused.
TEST_F(BridgeTest, RefusedValuesLeaveTheInventoryByteForByte) {
    Hold("tomato", 5);
    ASSERT_TRUE(inventory().SetBalance(20).Ok());
    // The whole inventory is kept as text, so a change in an item, a property or the wallet shows
    // up in one comparison.
    const std::string before = inventory().SerializeToJson().Value();
    const std::string story = manager->GatherSaveData();
    struct Case {
        const char* script;
        const char* logged;  // nullptr: a Lua error from the wrong kind
    };
    // In Lua 0/0 is not a number and math.huge is infinite, while 1e300 is finite but far beyond
    // 64 bits. The last row holds three refusals and looks for the third name, so the first two
    // must not stop the script.
    const std::vector<Case> cases = {
        {"AddMoney(-1)", "AddMoney"},
        {"AddMoney(0/0)", "AddMoney"},
        {"AddMoney(math.huge)", "AddMoney"},
        {"AddMoney(1e300)", "AddMoney"},
        {"AddMoney(9223372036854775807)", "AddMoney"},  // the sum leaves the range
        {"UseMoney(-1)", "UseMoney"},
        {"UseMoney(-math.huge)", "UseMoney"},
        {"UseMoney(0/0)", "UseMoney"},
        {"UseItem(\"tomato\", -1)", "UseItem"},
        {"UseItem(\"tomato\", 0/0)", "UseItem"},
        {"UseItem(\"tomato\", 1e300)", "UseItem"},
        {"UseItem(\"nothing\", 1)", "nothing"},
        {"UnlockRecipe(\"nothing\")", "nothing"},
        {"UnlockItem(\"tomato\", \"tomato\")", "tomato"},        // not an unlock kind
        {"UnlockItem(\"clayCup\", \"farmPatch\")", "farmPatch"},  // a record, but not an unlock
        {"AddMoney(\"ten\")", nullptr},
        {"UseItem(3, \"tomato\")", nullptr},
        {"AvailableMoney(-1); InInventoryCount(\"tomato\", 0/0); PlantExistsCount(\"tomatoSeed\", 1e300)",
         "PlantExistsCount"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The result is not checked, since rows with a wrong kind of argument raise a Lua error.
        // The inventory and the log decide.
        lua().Run(c.script);
        EXPECT_EQ(inventory().SerializeToJson().Value(), before) << c.script;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.script;
        } else {
            EXPECT_GE(log.Count(LogLevel::Error), 1) << c.script;
        }
    }
    // The save carries the same items, wallet and story variables back.
    EXPECT_EQ(manager->GatherSaveData(), story);
    // Loading the saved text and writing it out again must give the same text, so nothing is lost
    // or reordered on the way.
    ASSERT_TRUE(inventory().InitializeFromJson(GameCatalog::Load(), before, "reload").Ok());
    EXPECT_EQ(inventory().SerializeToJson().Value(), before);
}

TEST_F(BridgeTest, QueriesGivenRefusedValuesOrUnknownNamesAnswerFalseAndSaySo) {
    Hold("tomato", 5);
    ASSERT_TRUE(inventory().SetBalance(20).Ok());
    // With 20 coins and 5 tomatoes a plain comparison would find -1 satisfied, so false here shows
    // that the value was refused. The last row asks whether the name differs from an empty text,
    // and false means that it is empty.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"InInventoryCount(\"tomato\", -1)", "InInventoryCount"},
        {"InInventoryCount(\"tomato\", 0/0)", "InInventoryCount"},
        {"InInventoryCount(\"tomato\", -math.huge)", "InInventoryCount"},
        {"AvailableMoney(-1)", "AvailableMoney"},
        {"AvailableMoney(-math.huge)", "AvailableMoney"},
        {"PlantExistsCount(\"tomatoSeed\", 0/0)", "PlantExistsCount"},
        {"InInventory(\"nothing\")", "InInventory"},
        {"InInventoryCount(\"nothing\", 1)", "InInventoryCount definition invalid"},
        {"InInventoryTag(\"Nothing\")", "InInventoryTag Nothing is null"},
        {"ItemHasTag(\"tomato\", \"Nothing\")", "ItemHasTag"},
        {"RecipeUnlocked(\"tomatoSoup\", \"nothing\")", "RecipeUnlocked"},
        {"PlantGrowingCount(\"nothing\", 1)", "PlantGrowingCount"},
        {"InventoryItemName(\"nothing\") ~= \"\"", "InventoryItemName"},
    };
    for (const auto& [condition, logged] : cases) {
        log.Clear();
        EXPECT_FALSE(True(condition)) << condition;
        EXPECT_TRUE(log.Contains(LogLevel::Error, logged)) << condition;
    }
}

TEST_F(BridgeTest, PlantsVillagersAndTheClock) {
    // Three patches of one plant, two of them growing: the first query counts all three, the
    // second leaves out the ready one.
    for (const char* state : {"GROWING", "READY", "GROWING"}) {
        inventory().CreateItem("farmPatch", {{"PlantKey", std::string("tomatoSeed")}, {"State", std::string(state)}});
    }
    EXPECT_TRUE(True("PlantExistsCount(\"tomatoSeed\", 3) and not PlantExistsCount(\"tomatoSeed\", 4)"));
    EXPECT_TRUE(True("PlantGrowingCount(\"tomatoSeed\", 2) and not PlantGrowingCount(\"tomatoSeed\", 3)"));

    // Without the villager manager no villager is in any state.
    EXPECT_EQ(lua().Evaluate("DaysInState(\"Baldev\", \"shop\")").AsFloat(), -1);
    engine::GameObject* npcs = engine::GameObject::Create("Npcs");
    npcs->SetTag("NpcManager");
    npcs->AddComponent<NpcManager>();
    ActorFields("Baldev").EnterState("shop", 3, 0.2f);
    StoryVariables().SetDayNumber(5);
    // He entered the state on day 3 and it is now day 5, which makes 2 days. A state he is not in
    // gives -1, which keeps it apart from 0, entered today.
    EXPECT_EQ(lua().Evaluate("DaysInState(\"Baldev\", \"shop\")").AsFloat(), 2);
    EXPECT_EQ(lua().Evaluate("DaysInState(\"Baldev\", \"farm\")").AsFloat(), -1);

    EXPECT_FALSE(True("AtTeaTime()"));  // no clock
    engine::GameObject* dial = engine::GameObject::Create("Dial");
    dial->SetTag("UI/TimeDial");
    auto* clock = dial->AddComponent<TimeController>();
    // One frame has to pass before the clock is expected to be the shared instance.
    test.engine.Step();
    ASSERT_EQ(TimeController::Instance(), clock);
    // Tea time lies strictly after TeaTime and is over by 1.0: exactly 0.7 is still false, 0.8 is
    // true. No frame is stepped in the loop, so the clock keeps the time set here.
    for (auto [time, expected] : std::vector<std::pair<float, bool>>{{0.7f, false}, {0.8f, true}, {1.0f, false}}) {
        clock->TeaTime = 0.7f;
        clock->TimeOfDay = time;
        EXPECT_EQ(True("AtTeaTime()"), expected) << time;
    }
}

TEST_F(BridgeTest, EnablingAgainRegistersAgainAndAGoneBridgeAnswersTheDefault) {
    bridge->SetEnabled(false);
    // Disabling the bridge leaves its functions registered, so scripts can still call them in the
    // meantime.
    EXPECT_TRUE(lua().HasFunction("InInventory"));
    bridge->SetEnabled(true);
    // A quest without entries has none that is unfinished, so it counts as a success. Getting true
    // also shows that the function answers again.
    EXPECT_TRUE(True("QuestEntriesSuccess(\"noSuchQuest\")"));  // no entries
    engine::GameObject::Destroy(bridgeObject);
    // The step lets the destruction take effect. The Lua function stays behind and has to notice
    // that its bridge is gone.
    test.engine.Step();
    // With 5 coins a live bridge would answer true for 1, so false can only be the default.
    ASSERT_TRUE(inventory().SetBalance(5).Ok());
    EXPECT_FALSE(True("AvailableMoney(1)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AvailableMoney"));
}

}  // namespace
