/*
 * Tests what PlayerController does around a save: whether it saves at all, how the item helpers
 * change the inventory and balance, and how older saves are migrated. SavingFixture supplies the
 * engine, the scenes, the player and the slot file. The tests are tables run in a loop, and in the
 * first two a row starts from what the rows before it left, so their order is part of the test.
 */
#include <gtest/gtest.h>

#include "Engine/Dialogue/QuestLog.h"
#include "Scripts/shell/PlayerController.h"
#include "Tests/Scripts/saving/SavingFixture.h"

namespace {

using saving_tests::SavingFixture;

// The save gate: scenes and story phases that are never saved answer
// Skipped and write nothing; anything else saves.
TEST_F(SavingFixture, TheSaveGateRefusesWhereNoSaveIsMade) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        SaveResult expected;
    };
    auto& scenes = engine::SceneManager::Current();
    // The order counts. The first row needs the demo scene, which the second unloads for good, so
    // later rows load a scene of their own. The quest added by the last row would stay for any row
    // after it.
    std::vector<Case> cases = {
        {"a content scene", [] {}, SaveResult::Saved},
        {"only the base scene", [&] { scenes.UnloadSceneAsync("Scenes/Demo"); }, SaveResult::Skipped},
        {"the ending", [&] { LoadContentScene("Scenes/Ending"); }, SaveResult::Skipped},
        {"the railway station", [&] { LoadContentScene("Scenes/RailwayStation"); }, SaveResult::Skipped},
        {"the story is over",
         [&] {
             // An ordinary content scene is loaded first, so the finished quest is the only reason
             // left for skipping.
             LoadContentScene("Scenes/Other");
             manager->System().Quests().AddQuest("theQuendor", "", engine::QuestState::Success);
         },
         SaveResult::Skipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the scene loaded by the previous row. The base scene at index 0 stays, and so
        // does the demo scene, which the first row needs.
        for (const std::string& name : scenes.LoadedSceneNames()) {
            if (name != "Scenes/Demo" && scenes.GetSceneAt(0)->Name() != name) scenes.UnloadSceneAsync(name);
        }
        // Unloading is asynchronous, so frames must pass before the row arranges its own scenes,
        // and again after it has.
        test.engine.StepFrames(2);
        std::string error;
        // Clears the file of an earlier save, so finding bytes in the slot afterwards means that
        // this row wrote them.
        engine::FileSystem::Remove(SlotPath(), error);
        c.arrange();
        test.engine.StepFrames(2);
        int answers = 0;
        std::optional<SaveResult> result;
        player->SaveGame([&](SaveResult r) {
            result = r;
            ++answers;
        });
        test.engine.Step();
        // The callback must come exactly once, for a skipped save as well.
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(SlotBytes().has_value(), c.expected == SaveResult::Saved);
    }
}

// Adding stacks onto the held item or makes a new one; taking lowers a stack,
// deletes what is used up (also when more is asked than held), and a sale pays
// one "SellCost".
TEST_F(SavingFixture, ItemHelpersCountAsTheShopsExpect) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog& catalog = *inventory.Catalog();
    // Both helpers dereference the definition, so they take only keys that the catalog knows.
    auto quantity = [&](const char* key) { return inventory.TotalQuantity(*catalog.FindDefinition(key)); };
    auto count = [&](const char* key) { return inventory.CountItems(*catalog.FindDefinition(key)); };

    // Tomatoes stack: 5 and then 2 give one item of 7, and the second call returns the same item
    // as the first.
    engine::ItemPtr first = PlayerController::AddToInventory("tomato", 5);
    EXPECT_EQ(PlayerController::AddToInventory("tomato", 2), first);
    EXPECT_EQ(quantity("tomato"), 7);
    PlayerController::AddToInventory("wateringCan", 9);
    // Two separate cans now exist, and the 9 asked for above did not make nine. Selling one in the
    // table below therefore leaves a quantity of 1.
    PlayerController::AddToInventory("wateringCan", 1);
    EXPECT_EQ(count("wateringCan"), 2u) << "a non-stackable item held makes a second one";
    EXPECT_EQ(PlayerController::AddToInventory("noSuchItem", 1), nullptr);

    struct Case {
        const char* key;
        std::int64_t take;
        bool giveMoney;
        bool answer;
        std::int64_t quantityAfter;
        std::int64_t balanceAfter;
    };
    inventory.SetBalance(100);
    // The rows run on from 7 tomatoes and a balance of 100. Taking 3 leaves 4, and selling 1
    // leaves 3 and pays 8. Asking for 5 takes the last 3 and still answers true, while asking
    // again with none left answers false. The can then sells for 10, giving 118.
    for (Case c : {Case{"tomato", 3, false, true, 4, 100}, Case{"tomato", 1, true, true, 3, 108},
                   Case{"tomato", 5, false, true, 0, 108}, Case{"tomato", 1, false, false, 0, 108},
                   Case{"wateringCan", 1, true, true, 1, 118}, Case{"noSuchItem", 1, true, false, 0, 118}}) {
        SCOPED_TRACE(std::string(c.key) + " -" + std::to_string(c.take));
        EXPECT_EQ(PlayerController::DeductFromInventory(c.key, c.take, c.giveMoney), c.answer);
        // The unknown key has no definition to count, so for it only the answer and the balance
        // are checked.
        if (catalog.FindDefinition(c.key)) {
            EXPECT_EQ(quantity(c.key), c.quantityAfter);
        }
        EXPECT_EQ(inventory.Balance(), c.balanceAfter);
    }
}

// Each migration sets its flag from the one line an older save had shown,
// once per database version; a new game is only stamped.
TEST_F(SavingFixture, MigrationsBringAnOlderSaveUpToTheDatabase) {
    // The dialogue line that an older save may have marked as shown, and the story flag that has
    // to follow from it.
    struct Case {
        int conversation;
        int line;
        const char* flag;
    };
    const std::vector<Case> cases = {
        {6, 7, "Baldev/Met"},        {8, 49, "Muthu/AncestralFarm"}, {9, 58, "Devi/TeashopRestart"},
        {10, 2, "Lata/Intro"},       {11, 4, "Raj/LadderInfo"},      {11, 14, "Raj/Intro"},
        {13, 2, "Sadrul/Intro"},     {25, 1, "Muthu/Intro"},         {27, 1, "Lata/AskForTea"},
        {36, 16, "Ammu/FarmChoice"}, {36, 17, "Ammu/SchoolChoice"},  {36, 23, "Ammu/TeashopChoice"},
    };
    engine::LuaEnvironment& lua = manager->System().Lua();
    const std::string version = manager->System().Database().Version();
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.flag);
        // Loading the database again clears the flags and line states of the previous round.
        ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        StoryVariables story;
        // A saved scene marks this as an older save, and the version "0" differs from the
        // database's. Both are needed for the migrations to run.
        story.SetLastSavedScene("Scenes/World");
        story.SetDbSavedVersion("0");
        for (const Case& c : cases) {
            // Both loops refer to the elements of the same vector, so comparing addresses finds
            // the one row that is marked as displayed.
            std::string status = &c == &shown ? "WasDisplayed" : "Untouched";
            std::string conversation = "Conversation[" + std::to_string(c.conversation) + "]";
            ASSERT_TRUE(lua.Run(conversation + " = " + conversation + " or {Dialog = {}}; " + conversation +
                                ".Dialog[" + std::to_string(c.line) + "] = {SimStatus = \"" + status + "\"}"));
        }
        testing_support::LogCapture log;
        player->ApplyDbMigrations();
        // Checks all the flags, so a migration that reads the wrong line or sets a second flag is
        // caught.
        for (const Case& c : cases) EXPECT_EQ(story.Get(c.flag).AsBool(), &c == &shown) << c.flag;
        EXPECT_EQ(story.DbSavedVersion(), version);
        // One entry for each of the 12 migrations, although only one of them finds its line
        // displayed.
        EXPECT_EQ(log.Count(engine::LogLevel::Log), 12);
    }

    testing_support::LogCapture log;
    // The last round left the save stamped with the current version, so this call must do nothing,
    // not even log.
    player->ApplyDbMigrations();
    EXPECT_EQ(log.Entries().size(), 0u) << "a save at the database's version is not migrated again";

    ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
    // The line behind the first migration is marked as displayed, but no saved scene is set. The
    // flag must stay false while the version is still stamped.
    lua.Run("Conversation[6] = {Dialog = {[7] = {SimStatus = \"WasDisplayed\"}}}");
    player->ApplyDbMigrations();
    EXPECT_FALSE(StoryVariables().Get("Baldev/Met").AsBool()) << "a new game is never migrated";
    EXPECT_EQ(StoryVariables().DbSavedVersion(), version);
}

}  // namespace
