#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

using testing_support::RunTask;

namespace {

std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::string error;
    engine::FileSystem::ReadAll(path, bytes, error);
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SaveLoadFileSystemTest : public ::testing::Test {
protected:
    SaveLoadFileSystemTest() : store(folder.Path(), Access()) {}

    SaveLoadFileSystem::GameAccess Access() {
        SaveLoadFileSystem::GameAccess access;
        access.buildRecord = [this] {
            SaveData record;
            record.InventoryJson = inventory;
            record.DialogueJson = R"({"Variable":{"DayNumber":3}})";
            return record;
        };
        access.applyRecord = [this](std::optional<SaveData> record) -> engine::Task<> {
            applied.push_back(record);
            co_return;
        };
        access.applyLegacyInventory = [this](std::optional<std::string> half) { legacyInventory.push_back(half); };
        access.applyLegacyConversations = [](std::optional<std::string>) {};
        access.resetBackendSlot = [this](int slot) { resets.push_back(slot); };
        return access;
    }

    testing_support::TestEngine test;
    testing_support::TempFolder folder;
    SaveLoadFileSystem store;
    std::string inventory = R"({"items":[]})";
    std::vector<std::optional<SaveData>> applied;
    std::vector<std::optional<std::string>> legacyInventory;
    std::vector<int> resets;
};

TEST_F(SaveLoadFileSystemTest, ABackupIsAByteCopyOfTheCurrentSave) {
    RunTask(test.engine, store.SaveToSlot(2, std::string("Day-07")));
    std::string current = ReadFile(folder.File("AutoSave_2.dat"));
    EXPECT_EQ(ReadFile(folder.File("Day-07_2.dat")), current);
    EXPECT_NE(current.find("\"Name\":\"AutoSave_2.dat\""), std::string::npos);

    RunTask(test.engine, store.SaveToSlot(3, std::string()));
    EXPECT_EQ(RunTask(test.engine, store.FindSavesInSlot(3)), (std::vector<std::string>{"AutoSave"}));
}

TEST_F(SaveLoadFileSystemTest, ListingRestoreAndDeleteKeepToTheirSlot) {
    RunTask(test.engine, store.SaveToSlot(1, std::string("Day-04")));
    inventory = R"({"items":["day three"]})";
    RunTask(test.engine, store.SaveToSlot(1, std::string("Day-03")));
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    RunTask(test.engine, store.SaveToSlot(11, std::nullopt));
    WriteFile(folder.File("inventory_1.dat"), "{}");

    EXPECT_EQ(RunTask(test.engine, store.FindSavesInSlot(1)), (std::vector<std::string>{"AutoSave", "Day-03", "Day-04"}));

    // Restoring Day-04 brings back the older inventory.
    RunTask(test.engine, store.RestoreBackupInSlot(1, "Day-04"));
    EXPECT_EQ(ReadFile(folder.File("AutoSave_1.dat")), ReadFile(folder.File("Day-04_1.dat")));
    std::string before = ReadFile(folder.File("AutoSave_1.dat"));
    testing_support::LogCapture log;
    RunTask(test.engine, store.RestoreBackupInSlot(1, "Day-99"));
    EXPECT_EQ(ReadFile(folder.File("AutoSave_1.dat")), before);
    EXPECT_TRUE(log.Entries().empty());

    RunTask(test.engine, store.DeleteSaveInSlot(1));
    EXPECT_FALSE(RunTask(test.engine, store.HasDataInSlot(1)));
    EXPECT_TRUE(RunTask(test.engine, store.FindSavesInSlot(1)).empty());
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(0)));
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(11)));
    EXPECT_EQ(resets, (std::vector<int>{1}));
}

TEST_F(SaveLoadFileSystemTest, LoadingAppliesTheRecordOrFailsLoudly) {
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    RunTask(test.engine, store.LoadSaveData(0));
    ASSERT_EQ(applied.size(), 1u);
    ASSERT_TRUE(applied[0].has_value());
    EXPECT_EQ(applied[0]->InventoryJson, inventory);

    WriteFile(folder.File("AutoSave_5.dat"), "{\"Name\": \"AutoSave_5.dat\", \"InventoryJson\": ");
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(5)), std::runtime_error);
    WriteFile(folder.File("AutoSave_6.dat"), std::string("\xff\xfe\x00\x01", 4));
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(6)), std::runtime_error);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(SaveLoadFileSystemTest, ALegacySlotHasDataListsNothingAndLoadsThroughTheLegacyReader) {
    WriteFile(folder.File("inventory_4.dat"), R"({"legacy":true})");
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(4)));
    EXPECT_TRUE(RunTask(test.engine, store.FindSavesInSlot(4)).empty());
    RunTask(test.engine, store.LoadSaveData(4));
    EXPECT_TRUE(applied.empty());
    ASSERT_EQ(legacyInventory.size(), 1u);
    EXPECT_EQ(legacyInventory[0], R"({"legacy":true})");
}

TEST_F(SaveLoadFileSystemTest, AnInterruptedSaveLeavesThePreviousSaveReadable) {
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    std::string before = ReadFile(folder.File("AutoSave_0.dat"));
    inventory = R"({"items":["newer"]})";
    engine::FileSystem::SetInterruptBeforeRename(true);
    EXPECT_THROW(RunTask(test.engine, store.SaveToSlot(0, std::string("Day-02"))), std::runtime_error);
    engine::FileSystem::SetInterruptBeforeRename(false);
    EXPECT_EQ(ReadFile(folder.File("AutoSave_0.dat")), before);
    EXPECT_FALSE(engine::FileSystem::Exists(folder.File("Day-02_0.dat")));
    RunTask(test.engine, store.LoadSaveData(0));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0]->InventoryJson, R"({"items":[]})");
    // What the interrupted write left behind goes with the slot.
    RunTask(test.engine, store.DeleteSaveInSlot(0));
    std::vector<std::string> left;
    std::string error;
    engine::FileSystem::ListFiles(folder.Path(), left, error);
    EXPECT_TRUE(left.empty());
}

TEST_F(SaveLoadFileSystemTest, PaintingsAndTheirKeys) {
    int completed = 0;
    RunTask(test.engine, store.SavePainting("mountainView", "\x89PNG-bytes", [&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(engine::FileSystem::Exists(folder.File("SavedPaintings/mountainView.png")));
    EXPECT_EQ(RunTask(test.engine, store.LoadSavedPainting("mountainView")), "\x89PNG-bytes");

    testing_support::LogCapture log;
    EXPECT_FALSE(RunTask(test.engine, store.LoadSavedPainting("neverPainted")).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    EXPECT_THROW(RunTask(test.engine, store.SavePainting("../../escape", "x", [&] { ++completed; })),
                 std::invalid_argument);
    EXPECT_THROW(RunTask(test.engine, store.LoadSavedPainting("../AutoSave_0.dat")), std::invalid_argument);
    EXPECT_THROW(RunTask(test.engine, store.SaveToSlot(0, std::string("../Day-01"))), std::invalid_argument);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "escape.png"));
}

TEST_F(SaveLoadFileSystemTest, TheSettingsFileIsReplacedWhole) {
    EXPECT_FALSE(RunTask(test.engine, store.ReadSettingsFile()).has_value());
    RunTask(test.engine, store.WriteSettingsFile(std::string(1000, 'a')));
    RunTask(test.engine, store.WriteSettingsFile("short"));
    EXPECT_EQ(RunTask(test.engine, store.ReadSettingsFile()), "short");
}

}  // namespace
