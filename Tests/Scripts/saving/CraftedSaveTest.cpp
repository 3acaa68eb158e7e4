/*
 * Writes tampered save files into slot 0 and loads them with SaveLoadFileSystem, whose applyRecord
 * feeds a real InventorySystem and DialogueSystem. The two halves of a record are judged apart, so
 * one can be refused while the other is taken. After each load the test compares the game's state
 * with a snapshot from just before it and the file with the bytes it had. The systems live through
 * the whole table, so a case starts from what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/story/QuestFields.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

using testing_support::RunTask;

namespace {

// Tampered saves of every kind, loaded through the real store into the real
// inventory and conversation readers: each is refused or tamed, what the game
// holds stays sound, and the slot file is left exactly as it was.
class CraftedSaveTest : public ::testing::Test {
protected:
    // Gives the game something to lose: a tomato and day 7. A refused half that wiped or reset its
    // system would differ from these.
    CraftedSaveTest() {
        std::string error;
        EXPECT_TRUE(dialogue.InitializeFromFile(testing_support::ContentRoot() + "/Dialogue/Database.json", &error))
            << error;
        inventory.InitializeEmpty(GameCatalog::Load());
        inventory.CreateItem("tomato");
        StoryVariables(dialogue).SetDayNumber(7);
    }

    SaveLoadFileSystem::GameAccess Access() {
        SaveLoadFileSystem::GameAccess access;
        // As the save facade reads a record: the inventory half, then the conversation half.
        access.applyRecord = [this](std::optional<SaveData> record) -> engine::Task<> {
            // Each half is applied only if the record has it, and a refusal of the first does not
            // keep the second from being read.
            if (record && record->InventoryJson) {
                inventoryAccepted = static_cast<bool>(
                    inventory.InitializeFromJson(GameCatalog::Load(), *record->InventoryJson, "slot 0"));
            }
            if (record && record->DialogueJson) {
                dialogueAccepted = dialogue.ApplySaveData(*record->DialogueJson);
            }
            co_return;
        };
        return access;
    }

    // Lists the whole folder, so a temporary or backup file left beside the slot would show up
    // too.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::string error;
        engine::FileSystem::ListFiles(folder.Path(), names, error);
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // inventory and conversation systems and outlasts them.
    testing_support::TestEngine test;
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    engine::InventorySystem inventory;
    engine::DialogueSystem dialogue;
    bool inventoryAccepted = false;
    bool dialogueAccepted = false;
};

// Brackets that open and then close: Nested(2) is "[[]]". The JSON is well formed, so its depth is
// the only thing wrong with it.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(CraftedSaveTest, EachKindIsRefusedOrTamedAndTheSlotFileStaysAsItWas) {
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // Taken from the database before any load, so it is the text that the first case must find
    // unchanged.
    const std::string condition = QuestFields(dialogue, "helpAmmu").SuccessCondition(1);
    // A serialized copy of the present inventory, used where only the conversation half is
    // tampered with.
    const std::string goodInventory = inventory.SerializeToJson().Value();
    // The state just before each load, for the halves that must be refused.
    std::string inventoryBefore;
    // Declared before the table because its checks capture these strings by reference. They are
    // filled anew before each load and read after it.
    std::string dialogueBefore;
    const std::string goodDialogue = R"({"variables": {"DayNumber": 2}})";

    // One tampered record, the verdict expected for each half, and a check to run once it has been
    // loaded.
    struct Crafted {
        const char* name;
        std::string inventoryJson;
        std::string dialogueJson;
        bool inventoryAccepted;
        bool dialogueAccepted;
        std::function<void()> check;
    };
    const Crafted saves[] = {
        {"a condition in the quest fields", goodInventory,
         R"({"quests": [{"name": "helpAmmu", "fields": {"State": "active", "Success 1": "Variable['Cheated'] = true"}}]})",
         true, true,
         [&] {
             // The record sets both the state and the condition of the quest. The state is a
             // legitimate part of a save and is taken, while the condition must stay the
             // database's own.
             EXPECT_EQ(QuestFields(dialogue, "helpAmmu").SuccessCondition(1), condition);
             EXPECT_EQ(QuestFields(dialogue, "helpAmmu").State(), engine::QuestState::Active);
         }},
        {"deep nesting in the inventory half",
         R"({"version":1,"items":[{"id":"a","key":)" + Nested(50'000) + "}]}", goodDialogue, false, true,
         [&] { EXPECT_EQ(inventory.SerializeToJson().Value(), inventoryBefore); }},
        {"deep nesting in the conversation half", goodInventory,
         R"({"format": 1, "variables": {"DayNumber": )" + Nested(1'000'000) + "}}", true, false,
         [&] { EXPECT_EQ(dialogue.GatherSaveData(), dialogueBefore); }},
        {"counters at the largest integer", goodInventory,
         R"({"variables": {"DayNumber": 9223372036854775807, "PlayTime": 9223372036854775807}})", true, true,
         [&] {
             StoryVariables story(dialogue);
             EXPECT_EQ(story.ShownDayNumber(), largest);
             // The play time already stands at 9223372036854775807, so adding to it would overflow
             // a signed 64-bit integer. The total has to stay at the limit instead of wrapping to
             // a negative number.
             story.AddPlayTime();
             EXPECT_EQ(story.PlayTime(), largest);
         }},
    };

    SaveLoadFileSystem store(folder.Path(), Access());
    for (const Crafted& crafted : saves) {
        SCOPED_TRACE(crafted.name);
        SaveData record;
        record.Name = "AutoSave_0.dat";
        record.InventoryJson = crafted.inventoryJson;
        record.DialogueJson = crafted.dialogueJson;
        std::string error;
        // The record as a whole is valid JSON: the halves are strings inside it, so their faults
        // come to light only when the two systems parse them.
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder.File("AutoSave_0.dat"), record.ToJson(), error)) << error;
        std::string before;
        ASSERT_TRUE(engine::FileSystem::ReadAll(folder.File("AutoSave_0.dat"), before, error));

        // Snapshots from just before the load. They must be retaken for each case, since an
        // accepted half changes the state.
        inventoryBefore = inventory.SerializeToJson().Value();
        dialogueBefore = dialogue.GatherSaveData();
        // Both flags start as the opposite of what is expected. If a half were never handed to its
        // reader, the flag would keep the wrong value and the case would fail.
        inventoryAccepted = !crafted.inventoryAccepted;
        dialogueAccepted = !crafted.dialogueAccepted;
        RunTask(test.engine, store.LoadSaveData(0));
        EXPECT_EQ(inventoryAccepted, crafted.inventoryAccepted);
        EXPECT_EQ(dialogueAccepted, crafted.dialogueAccepted);
        crafted.check();

        std::string after;
        ASSERT_TRUE(engine::FileSystem::ReadAll(folder.File("AutoSave_0.dat"), after, error));
        // Compared inside EXPECT_TRUE so that a failure does not print both texts. With 1,000,000
        // levels the nesting alone is 2,000,000 characters.
        EXPECT_TRUE(after == before) << "the slot file changed";
        EXPECT_EQ(Files(), std::vector<std::string>{"AutoSave_0.dat"});
    }

    // Deep nesting in the record around the halves: the load fails, nothing is applied.
    const std::string outer = R"({"Name":"AutoSave_0.dat","Extra":)" + Nested(1'000'000) + "}";
    std::string error;
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder.File("AutoSave_0.dat"), outer, error)) << error;
    const std::string inventoryNow = inventory.SerializeToJson().Value();
    const std::string dialogueNow = dialogue.GatherSaveData();
    // Unlike a refused half, which lets the load finish, an unreadable record ends the load with
    // an exception.
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(0)), std::runtime_error);
    EXPECT_EQ(inventory.SerializeToJson().Value(), inventoryNow);
    EXPECT_EQ(dialogue.GatherSaveData(), dialogueNow);
    std::string after;
    ASSERT_TRUE(engine::FileSystem::ReadAll(folder.File("AutoSave_0.dat"), after, error));
    EXPECT_TRUE(after == outer) << "the slot file changed";
}

}  // namespace
