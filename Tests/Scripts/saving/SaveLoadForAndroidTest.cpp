#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Engine/IO/FileSystem.h"
#include "Engine/Online/LocalSavedGamesService.h"
#include "Engine/Online/SavedGamesReply.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveLoadForAndroid.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

using engine::LocalSavedGamesService;
using engine::SavedGameCall;
using engine::SavedGameStatus;
using testing_support::RunTask;

namespace {

std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::string error;
    engine::FileSystem::ReadAll(path, bytes, error);
    return bytes;
}

SaveData Record(const std::string& inventory) {
    SaveData record;
    record.InventoryJson = inventory;
    record.DialogueJson = R"({"Variable":{"DayNumber":5}})";
    return record;
}

// A phone with a data folder of its own, and the saved games of the platform
// account under a root the test may share with a second phone.
struct Phone {
    Phone(const std::string& root, const std::string& device, std::vector<std::string>& log, std::string& state)
        : service(std::make_shared<LocalSavedGamesService>(root, "player", device)),
          store(data.Path(), Access(log, state), service) {}

    static SaveLoadFileSystem::GameAccess Access(std::vector<std::string>& log, std::string& state) {
        SaveLoadFileSystem::GameAccess access;
        access.buildRecord = [&state] { return Record(state); };
        access.applyRecord = [&log](std::optional<SaveData> record) -> engine::Task<> {
            log.push_back(record ? "apply " + record->InventoryJson.value_or("null") : "apply none");
            co_return;
        };
        access.applyLegacyInventory = [&log](std::optional<std::string>) { log.push_back("fresh inventory"); };
        access.applyLegacyConversations = [&log](std::optional<std::string>) { log.push_back("fresh conversations"); };
        access.resetBackendSlot = [&log](int slot) { log.push_back("reset " + std::to_string(slot)); };
        return access;
    }

    testing_support::TempFolder data;
    std::shared_ptr<LocalSavedGamesService> service;
    SaveLoadForAndroid store;
};

class AndroidStore : public ::testing::Test {
protected:
    AndroidStore() : phone(root.Path(), "phone-a", log, state) { SignIn("p1"); }
    ~AndroidStore() override {
        OnlinePlayer::ResetForTests();
        SavedSettings::DeleteAll();
    }

    static void SignIn(const std::string& id, bool localId = false) {
        OnlinePlayer::PlayAsForTests(localId, id);
    }
    std::string Cached(const std::string& file) { return phone.data.File(file); }
    void Plant(const std::string& name, const std::string& bytes, std::int64_t ageMs = 0) {
        std::string error;
        ASSERT_TRUE(phone.service->PlantCopy(name, "phone-b", bytes, LocalSavedGamesService::NowMs() + ageMs, error))
            << error;
    }
    std::string OnPlatform(const std::string& name) {
        std::string bytes;
        phone.service->OpenWithAutomaticConflictResolution(
            name, engine::SavedGameDataSource::ReadCacheOrNetwork, engine::SavedGameConflictPolicy::UseMostRecentlySaved,
            [&](SavedGameStatus, engine::SavedGame game) {
                phone.service->ReadBinaryData(game, [&](SavedGameStatus, std::string data) { bytes = data; });
            });
        test.engine.StepFrames(3);
        return bytes;
    }

    testing_support::TestEngine test{engine::Platform::Android};
    testing_support::TempFolder root;
    std::vector<std::string> log;
    std::string state = R"({"items":["tea"]})";
    Phone phone;
};

// Each call picks its mode: a device-id account, cloud saving turned off or a
// backend id that is not a plain name all save to the plain local file.
TEST_F(AndroidStore, TheModeIsChosenAtEveryCall) {
    struct Case {
        bool localId;
        bool cloudOff;
        std::string id;
        std::string file;  // where the current save lands
        bool onPlatform;
    };
    const Case cases[] = {
        {false, false, "p1", "p1_AutoSave_0.dat", true},
        {false, false, "", "_AutoSave_0.dat", true},
        {true, false, "p1", "AutoSave_0.dat", false},
        {false, true, "p1", "AutoSave_0.dat", false},
        {false, false, "../p1", "AutoSave_0.dat", false},
        {false, false, "p1/../..", "AutoSave_0.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + (c.localId ? " local id" : "") + (c.cloudOff ? " cloud off" : ""));
        for (const char* file : {"p1_AutoSave_0.dat", "_AutoSave_0.dat", "AutoSave_0.dat"}) {
            std::string error;
            engine::FileSystem::Remove(Cached(file), error);
        }
        std::string error;
        engine::FileSystem::Remove(phone.service->AccountFolder() + "/AutoSave_0.dat@phone-a.sg", error);
        SignIn(c.id, c.localId);
        SavedSettings::SetBool("CloudSaveDisabled", c.cloudOff);
        RunTask(test.engine, phone.store.SaveToSlot(0, std::nullopt));
        EXPECT_TRUE(engine::FileSystem::Exists(Cached(c.file)));
        EXPECT_EQ(!OnPlatform("AutoSave_0.dat").empty(), c.onPlatform);
    }
}

// The cache's names come first, then those only the platform holds; a name
// that is not a plain name never becomes a row.
TEST_F(AndroidStore, TheCloudListingMergesCacheAndPlatform) {
    RunTask(test.engine, phone.store.Cache().SaveToSlot(0, std::string("Day-03")));
    Plant("AutoSave_0.dat", Record("{}").ToJson());
    Plant("Day-05_0.dat", Record("{}").ToJson());
    Plant("Day-05_1.dat", Record("{}").ToJson());
    phone.service->extraListedNames = {"../../AutoSave_0.dat", "Day 09_0.dat"};
    testing_support::LogCapture capture;
    EXPECT_EQ(RunTask(test.engine, phone.store.FindSavesInSlot(0)),
              (std::vector<std::string>{"AutoSave", "Day-03", "Day-05"}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);

    // A failing listing degrades to the cache's names, and has-data to false.
    phone.service->SetFault(SavedGameCall::List, {SavedGameStatus::NetworkError});
    EXPECT_EQ(RunTask(test.engine, phone.store.FindSavesInSlot(0)), (std::vector<std::string>{"AutoSave", "Day-03"}));
    EXPECT_FALSE(RunTask(test.engine, phone.store.HasDataInSlot(1)));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed to open saved game: NetworkError"));
}

// A record only the platform holds loads; an empty saved game starts fresh,
// the conversations first; a record that is not a save is refused.
TEST_F(AndroidStore, ThePlatformsRecordLoadsWhenNothingIsCached) {
    Plant("AutoSave_0.dat", Record(R"({"items":["from the other phone"]})").ToJson());
    EXPECT_TRUE(RunTask(test.engine, phone.store.HasDataInSlot(0)));
    RunTask(test.engine, phone.store.LoadSaveData(0));
    EXPECT_EQ(log, (std::vector<std::string>{R"(apply {"items":["from the other phone"]})"}));

    log.clear();
    Plant("AutoSave_1.dat", "");
    testing_support::LogCapture capture;
    RunTask(test.engine, phone.store.LoadSaveData(1));
    EXPECT_EQ(log, (std::vector<std::string>{"fresh conversations", "fresh inventory"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Log, "No saved game data found."));

    log.clear();
    Plant("AutoSave_2.dat", "{\"Name\": 12, \"InventoryJson\": [");
    EXPECT_THROW(RunTask(test.engine, phone.store.LoadSaveData(2)), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(AndroidStore, ASaveWritesCacheCurrentAndBackupOnBothSides) {
    RunTask(test.engine, phone.store.SaveToSlot(0, std::string("Day-05")));
    EXPECT_EQ(ReadFile(Cached("p1_Day-05_0.dat")), ReadFile(Cached("p1_AutoSave_0.dat")));
    std::optional<SaveData> current;
    std::optional<SaveData> backup;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(OnPlatform("AutoSave_0.dat"), current, error)) << error;
    ASSERT_TRUE(SaveData::FromJson(OnPlatform("Day-05_0.dat"), backup, error)) << error;
    EXPECT_EQ(current->Name, "AutoSave_0.dat");
    EXPECT_EQ(backup->Name, "Day-05_0.dat");
    EXPECT_EQ(backup->InventoryJson, state);
    EXPECT_NE(ReadFile(phone.service->AccountFolder() + "/AutoSave_0.dat@phone-a.sg").find("Auto-saved game data"),
              std::string::npos);
}

// The cache is written first and stays valid; the next load on this phone
// takes it.
TEST_F(AndroidStore, AFailedCommitFailsTheSaveAfterTheCacheWrite) {
    phone.service->SetFault(SavedGameCall::Commit, {SavedGameStatus::InternalError});
    testing_support::LogCapture capture;
    try {
        RunTask(test.engine, phone.store.SaveToSlot(0, std::string("Day-02")));
        ADD_FAILURE() << "the save succeeded";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Failed to save on Play Store");
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed to save game data: InternalError"));
    EXPECT_TRUE(OnPlatform("AutoSave_0.dat").empty());
    RunTask(test.engine, phone.store.LoadSaveData(0));
    EXPECT_EQ(log, (std::vector<std::string>{"apply " + state}));
}

// Restoring a backup only the platform holds makes it the current save on
// both sides, so the next load (which prefers the cache) yields it.
TEST_F(AndroidStore, APlatformOnlyBackupRestoredWinsTheNextLoad) {
    RunTask(test.engine, phone.store.SaveToSlot(0, std::nullopt));
    Plant("Day-05_0.dat", Record(R"({"items":["day five"]})").ToJson());
    RunTask(test.engine, phone.store.RestoreBackupInSlot(0, "Day-05"));
    RunTask(test.engine, phone.store.LoadSaveData(0));
    EXPECT_EQ(log, (std::vector<std::string>{R"(apply {"items":["day five"]})"}));
    EXPECT_NE(OnPlatform("AutoSave_0.dat").find("day five"), std::string::npos);

    // A backup that is not a record changes nothing.
    Plant("Day-06_0.dat", "not a save");
    EXPECT_THROW(RunTask(test.engine, phone.store.RestoreBackupInSlot(0, "Day-06")), std::runtime_error);
    EXPECT_NE(ReadFile(Cached("p1_AutoSave_0.dat")).find("day five"), std::string::npos);
}

// A second phone of the same platform account finds the save; a newer copy
// from a third phone wins the conflict.
TEST_F(AndroidStore, ASaveFollowsTheAccountToAnotherDataFolder) {
    RunTask(test.engine, phone.store.SaveToSlot(0, std::nullopt));
    std::vector<std::string> otherLog;
    std::string otherState;
    Phone other(root.Path(), "phone-b", otherLog, otherState);
    EXPECT_TRUE(RunTask(test.engine, other.store.HasDataInSlot(0)));
    RunTask(test.engine, other.store.LoadSaveData(0));
    EXPECT_EQ(otherLog, (std::vector<std::string>{"apply " + state}));

    std::string error;
    ASSERT_TRUE(other.service->PlantCopy("AutoSave_0.dat", "phone-c", Record(R"({"newer":1})").ToJson(),
                                         LocalSavedGamesService::NowMs() + 60'000, error));
    otherLog.clear();
    RunTask(test.engine, other.store.LoadSaveData(0));
    EXPECT_EQ(otherLog, (std::vector<std::string>{R"(apply {"newer":1})"}));
}

// An answer given twice is taken once; one that comes late is waited for; a
// call that is never answered fails after the time-out.
TEST_F(AndroidStore, CompletionsAreOneShotAndSilentCallsTimeOut) {
    int commits = 0;
    phone.service->beforeCommitWrite = [&] { ++commits; };
    phone.service->SetFault(SavedGameCall::Open, {SavedGameStatus::Success, 0, 2});
    phone.service->SetFault(SavedGameCall::Commit, {SavedGameStatus::Success, 2.0, 2});
    RunTask(test.engine, phone.store.SaveToSlot(0, std::nullopt), 400);
    EXPECT_EQ(commits, 1);
    test.engine.StepSeconds(3);

    phone.service->ClearFaults();
    phone.service->SetFault(SavedGameCall::Open, {SavedGameStatus::Success, 0, 0});
    testing_support::LogCapture capture;
    double started = engine::Time::UnscaledTimeSinceStart();
    EXPECT_THROW(RunTask(test.engine, phone.store.LoadSaveData(3), 1200), std::runtime_error);
    double waited = engine::Time::UnscaledTimeSinceStart() - started;
    EXPECT_GT(waited, 9.5);
    EXPECT_LT(waited, 11.0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed to open saved game: TimedOut"));
}

// A delete that leaves the current saved game fails, so the window does not
// start a new game over it; the backups stay in any case.
TEST_F(AndroidStore, ACloudDeleteFailsWhenTheCurrentSaveStays) {
    RunTask(test.engine, phone.store.SaveToSlot(0, std::string("Day-04")));
    phone.service->SetFault(SavedGameCall::Delete, {SavedGameStatus::NetworkError});
    EXPECT_THROW(RunTask(test.engine, phone.store.DeleteSaveInSlot(0)), std::runtime_error);
    EXPECT_EQ(RunTask(test.engine, phone.store.FindSavesInSlot(0)), (std::vector<std::string>{"Day-04", "AutoSave"}));

    phone.service->ClearFaults();
    log.clear();
    RunTask(test.engine, phone.store.DeleteSaveInSlot(0));
    EXPECT_EQ(RunTask(test.engine, phone.store.FindSavesInSlot(0)), (std::vector<std::string>{"Day-04"}));
    EXPECT_EQ(log, (std::vector<std::string>{"reset 0"}));
}

// Local mode: the plain file, else the backend's copy, else a fresh start.
TEST_F(AndroidStore, LocalModeFallsBackToTheBackendCopy) {
    SignIn("", true);
    EXPECT_FALSE(RunTask(test.engine, phone.store.HasDataInSlot(0)));
    RunTask(test.engine, phone.store.LoadSaveData(0));
    OnlinePlayer::PlayAsForTests(true, "", std::optional<SaveData>(Record(R"({"backend":1})")));
    EXPECT_TRUE(RunTask(test.engine, phone.store.HasDataInSlot(0)));
    RunTask(test.engine, phone.store.LoadSaveData(0));
    EXPECT_EQ(log, (std::vector<std::string>{"apply none", R"(apply {"backend":1})"}));
}

TEST_F(AndroidStore, TheFacadeUsesTheAndroidStoreAndNamesTheCloud) {
    SaveLoadSystem::ResetPlatformSaveLoad();
    EXPECT_NE(dynamic_cast<SaveLoadForAndroid*>(SaveLoadSystem::PlatformSaveLoad()), nullptr);
    EXPECT_EQ(SaveLoadSystem::PlatformBlame(), "Cloud Saves");
    SavedSettings::SetBool("CloudSaveDisabled", true);
    EXPECT_EQ(SaveLoadSystem::PlatformBlame(), "file") << "with cloud saving off the save went to a file";
    SavedSettings::SetBool("CloudSaveDisabled", false);
    SignIn("", true);
    EXPECT_EQ(SaveLoadSystem::PlatformBlame(), "file");
    SaveLoadSystem::ResetPlatformSaveLoad();
}

}  // namespace
