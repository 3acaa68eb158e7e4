/*
 * Runs saves, listings, loads, restores and deletes of an account-keyed store against real files
 * in a temporary folder. The store asks a callback for the account id, so a test switches accounts
 * by assigning the fixture's `account` string. The same string goes into each record the fixture
 * builds, and what a load hands back is logged in `applied`, so both the file names and their
 * content show whose save was touched. Store calls that return tasks are driven by RunTask on the
 * test engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadAccountFileSystem.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

using testing_support::RunTask;

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller's next line runs.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class AccountStore : public ::testing::Test {
protected:
    // The callbacks capture `this` and read the members when they are called. `folder` must be
    // declared before `store`, whose construction needs its path; `applied` comes after it, so the
    // load callbacks must not run during that construction.
    AccountStore() : store(folder.Path(), Access(), [this] { return account; }) {}

    SaveLoadFileSystem::GameAccess Access() {
        SaveLoadFileSystem::GameAccess access;
        access.buildRecord = [this] {
            SaveData record;
            // With account "ab" the record holds {"of":"ab"}, which a later load repeats in
            // `applied`.
            record.InventoryJson = "{\"of\":\"" + account + "\"}";
            return record;
        };
        access.applyRecord = [this](std::optional<SaveData> record) -> engine::Task<> {
            applied.push_back(record ? record->InventoryJson.value_or("") : "none");
            co_return;
        };
        // The "legacy " prefix keeps these entries apart from those of applyRecord, which go into
        // the same list.
        access.applyLegacyInventory = [this](std::optional<std::string> half) {
            applied.push_back("legacy " + half.value_or("none"));
        };
        access.applyLegacyConversations = [](std::optional<std::string>) {};
        access.resetBackendSlot = [](int) {};
        return access;
    }
    // Lists every account's files, prefixes included, unlike List(), which asks the store for the
    // current account's view. A listing error is dropped.
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        std::string error;
        engine::FileSystem::ListFiles(folder.Path(), files, error);
        return files;
    }
    std::vector<std::string> List(int slot) { return RunTask(test.engine, store.FindSavesInSlot(slot)); }

    testing_support::TestEngine test;
    testing_support::TempFolder folder;
    std::string account = "ab";
    SaveLoadAccountFileSystem store;
    std::vector<std::string> applied;
};

TEST_F(AccountStore, TwoAccountsOnOneDeviceKeepApart) {
    RunTask(test.engine, store.SaveToSlot(0, std::string("Day-02")));
    account = "cd";
    RunTask(test.engine, store.SaveToSlot(0, std::string("Day-07")));
    // The account prefix is left out of the listed names, and the other account's Day-02 does not
    // show up.
    EXPECT_EQ(List(0), (std::vector<std::string>{"AutoSave", "Day-07"}));
    account = "ab";
    EXPECT_EQ(List(0), (std::vector<std::string>{"AutoSave", "Day-02"}));
    RunTask(test.engine, store.LoadSaveData(0));
    EXPECT_EQ(applied, (std::vector<std::string>{"{\"of\":\"ab\"}"}));
    std::string bytes;
    std::string error;
    engine::FileSystem::ReadAll(folder.File("ab_AutoSave_0.dat"), bytes, error);
    // The prefix belongs to the file name only: the record inside ab_AutoSave_0.dat still calls
    // itself AutoSave_0.dat.
    EXPECT_NE(bytes.find("\"Name\":\"AutoSave_0.dat\""), std::string::npos);

    // Only the unprefixed legacy files: data in the slot, read by the legacy reader.
    WriteFile(folder.File("inventory_3.dat"), "{}");
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(3)));
    EXPECT_TRUE(List(3).empty());
    RunTask(test.engine, store.LoadSaveData(3));
    EXPECT_EQ(applied.back(), "legacy {}");
}

TEST_F(AccountStore, BackupsSurviveADeleteAndCanBeRestored) {
    RunTask(test.engine, store.SaveToSlot(0, std::string("Day-04")));
    RunTask(test.engine, store.DeleteSaveInSlot(0));
    // The delete takes only the current save. The restore below then recreates it from the backup,
    // which itself stays, so both are listed at the end.
    EXPECT_EQ(List(0), (std::vector<std::string>{"Day-04"}));
    EXPECT_TRUE(store.HasBackupInSlot(0, "Day-04"));
    RunTask(test.engine, store.RestoreBackupInSlot(0, "Day-04"));
    EXPECT_EQ(List(0), (std::vector<std::string>{"AutoSave", "Day-04"}));
}

// Exactly the account's current save goes: not another account's whose id
// ends with this one, nor every account's for the empty id. Ids that are not
// plain names are refused before any file is touched.
TEST_F(AccountStore, ADeleteTakesExactlyTheAccountsCurrentSave) {
    struct Case {
        std::string id;
        std::vector<std::string> left;  // of the files below
        bool refused;
    };
    // The names are near misses of each other: "_AutoSave_0.dat" belongs to the empty id, whose
    // prefix is the bare underscore, and "xab_AutoSave_0.dat" would fall to a delete for "ab" that
    // compared only the end of the name.
    const std::vector<std::string> all = {"AutoSave_0.dat", "Day-01_0.dat", "_AutoSave_0.dat", "ab_AutoSave_0.dat",
                                          "ab_Day-01_0.dat", "xab_AutoSave_0.dat"};
    // The last id consists of plain letters and is refused for its length of 65 alone.
    const Case cases[] = {
        {"", {"AutoSave_0.dat", "Day-01_0.dat", "ab_AutoSave_0.dat", "ab_Day-01_0.dat", "xab_AutoSave_0.dat"}, false},
        {"ab", {"AutoSave_0.dat", "Day-01_0.dat", "_AutoSave_0.dat", "ab_Day-01_0.dat", "xab_AutoSave_0.dat"}, false},
        {"*", all, true},
        {"../ab", all, true},
        {"a b", all, true},
        {std::string(65, 'a'), all, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"");
        // The full set is written again for each case, because an accepted delete in the case
        // before has removed one of the files.
        for (const auto& file : all) WriteFile(folder.File(file), "{}");
        account = c.id;
        if (c.refused) {
            // std::invalid_argument is not a std::runtime_error, so this tells a refused id from a
            // delete that was tried and failed.
            EXPECT_THROW(RunTask(test.engine, store.DeleteSaveInSlot(0)), std::invalid_argument);
        } else {
            RunTask(test.engine, store.DeleteSaveInSlot(0));
        }
        std::vector<std::string> left = c.left;
        std::sort(left.begin(), left.end());
        EXPECT_EQ(Files(), left);
    }
}

// A current save that cannot be removed fails the delete (here it is a
// folder with something in it); plain and account stores alike.
TEST_F(AccountStore, ADeleteThatLeavesTheCurrentSaveFails) {
    SaveLoadFileSystem plain(folder.Path(), Access());
    // One obstacle for each store: the plain store's current save has no prefix, while the account
    // store's carries "ab_".
    for (const std::string current : {"AutoSave_1.dat", "ab_AutoSave_1.dat"}) {
        std::filesystem::create_directories(folder.File(current + "/stuck"));
    }
    EXPECT_THROW(RunTask(test.engine, plain.DeleteSaveInSlot(1)), std::runtime_error);
    EXPECT_THROW(RunTask(test.engine, store.DeleteSaveInSlot(1)), std::runtime_error);
}

}  // namespace
