/*
 * Tests SaveLoadForAndroid when things break around it: a process killed in the middle of saving,
 * and a platform service whose calls all fail. A save goes to a cache file in the phone's data
 * folder and then to LocalSavedGamesService, which keeps the platform's copy under a root folder
 * of its own. The first test forks a child that saves without end, kills it, and loads both copies
 * in the parent. The second goes through the game's own save path and checks the result, the popup
 * and the cached file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "Engine/Core/Engine.h"
#include "Engine/Online/LocalSavedGamesService.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveLoadForAndroid.h"
#include "Scripts/shell/PopupNotify.h"
#include "Tests/Scripts/saving/SavingFixture.h"
#include "Tests/Support/RunTask.h"

using engine::LocalSavedGamesService;
using engine::SavedGameCall;
using engine::SavedGameStatus;

namespace {

// The operations of the service that can be given a fault, so a test can fail them all in one
// loop.
constexpr SavedGameCall AllCalls[] = {SavedGameCall::List, SavedGameCall::Open, SavedGameCall::Read,
                                      SavedGameCall::Commit, SavedGameCall::Delete};

// Signs in as "p1" for the life of the object. That id is the prefix of the cache file's name,
// p1_AutoSave_0.dat, which the tests look for.
struct SignedIn {
    SignedIn() {
        OnlinePlayer::PlayAsForTests(false, "p1");
    }
    ~SignedIn() { OnlinePlayer::ResetForTests(); }
};

engine::EngineOptions BareEngine() {
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    return options;
}

// Reads the number back out of the text made by buildRecord: {"generation": is 14 characters long,
// and stoi stops at the comma after the digits.
int GenerationOf(const SaveData& record) { return std::stoi(record.DialogueJson->substr(14)); }

// Cloud saves killed at random moments, some inside the commit, after the
// cache was written: the cache and the platform's copy each read whole, and a
// fresh phone loads a whole state from them.
TEST(AndroidFaults, AKilledCloudSaveLeavesWholeRecords) {
    SignedIn account;
    testing_support::TempFolder data;
    testing_support::TempFolder root;
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayUs(2'000, 60'000);
    // The generation is taken by reference, so a record carries the value the counter has when it
    // is built.
    auto access = [](int& generation) {
        SaveLoadFileSystem::GameAccess game;
        game.buildRecord = [&generation] {
            SaveData record;
            // The padding of 1 << 19 = 524,288 characters makes the record large, so writing it
            // takes longer and a kill has more chance to fall inside.
            record.DialogueJson = "{\"generation\":" + std::to_string(generation) + ",\"padding\":\"" +
                                  std::string(1 << 19, 'x') + "\"}";
            return record;
        };
        return game;
    };
    int landed = 0;
    int reachedPlatform = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // No engine is alive at this point: the child and the parent each build their own after
        // the fork, and the parent's ends with the round.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Engine engine(BareEngine());
            // Rounds start 100,000 apart, so a record left by an earlier round has a lower number
            // than one from this round.
            int generation = (round + 1) * 100000;
            auto service = std::make_shared<LocalSavedGamesService>(root.Path(), "player", "phone-a");
            // Some kills land in the commit itself.
            service->beforeCommitWrite = [] { usleep(3'000); };
            SaveLoadForAndroid store(data.Path(), access(generation), service);
            // The child never leaves this loop. It ends by SIGKILL alone, so no destructor runs
            // there and the shared temporary folders stay for the parent.
            for (;; ++generation) {
                engine.Tasks().Start(store.SaveToSlot(0, std::string("Day-01")));
                engine.StepFrames(4);
            }
        }
        // Waits 2 to 60 milliseconds. The first round gets 300 more, so that at least one save has
        // time to go all the way through.
        usleep(static_cast<useconds_t>(delayUs(random) + (round == 0 ? 300'000 : 0)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting for the child also makes sure that it has stopped writing before its files are
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        engine::Engine engine(BareEngine());
        int unused = 0;
        std::vector<int> loaded;
        SaveLoadFileSystem::GameAccess game = access(unused);
        // Collects the generations in load order: the cache's at index 0, the platform's at index
        // 1.
        game.applyRecord = [&loaded](std::optional<SaveData> record) -> engine::Task<> {
            if (record && record->DialogueJson) loaded.push_back(GenerationOf(*record));
            co_return;
        };
        auto service = std::make_shared<LocalSavedGamesService>(root.Path(), "player", "phone-b");
        // This second phone has an empty folder but the same platform root and player, so what it
        // loads must come from the platform's copy.
        testing_support::TempFolder otherPhone;
        SaveLoadForAndroid here(data.Path(), game, service);
        SaveLoadForAndroid elsewhere(otherPhone.Path(), game, service);
        // A kill before the first cache file was complete leaves nothing to check. The counts
        // after the loop make sure that this was not so in all rounds.
        if (!engine::FileSystem::Exists(data.File("p1_AutoSave_0.dat"))) continue;
        ++landed;
        EXPECT_NO_THROW(testing_support::RunTask(engine, here.LoadSaveData(0)));
        ASSERT_EQ(loaded.size(), 1u) << "the cache reads whole";
        bool onPlatform = testing_support::RunTask(engine, elsewhere.HasDataInSlot(0));
        if (onPlatform) {
            ++reachedPlatform;
            EXPECT_NO_THROW(testing_support::RunTask(engine, elsewhere.LoadSaveData(0)));
            ASSERT_EQ(loaded.size(), 2u) << "the platform's copy reads whole";
            // With 100007 in the cache the platform may hold 100007 or something older, such as
            // 100006, but nothing newer.
            EXPECT_LE(loaded[1], loaded[0]) << "the cache is written before the platform";
        }
    }
    EXPECT_GT(landed, 0) << "no save ever landed: the kills came too early to test anything";
    EXPECT_GT(reachedPlatform, 0) << "no save ever reached the platform";
}

// The sign-in is a member of the derived class, so it is made after the saving fixture is set up
// and undone before that is taken down.
class AndroidFaultsInTheGame : public saving_tests::SavingFixture {
protected:
    SignedIn account;
};

// With every call to the platform failing, a save ends in the popup naming
// the cloud, the phone's cache holds the save, and the next load takes it.
TEST_F(AndroidFaultsInTheGame, EveryServiceCallFailing) {
    engine::Application::SetPlatform(engine::Platform::Android);
    testing_support::TempFolder root;
    auto service = std::make_shared<LocalSavedGamesService>(root.Path(), "player", "phone-a");
    // The faults are set before the store is used and never lifted, so the load further down meets
    // them as well.
    for (SavedGameCall call : AllCalls) service->SetFault(call, {SavedGameStatus::NetworkError});
    SaveLoadSystem::SetPlatformSaveLoad(
        std::make_unique<SaveLoadForAndroid>(test.data.Path(), SaveLoadFileSystem::GameAccess::Facade(), service));
    std::optional<SaveResult> result;
    player->SaveGame([&result](SaveResult r) { result = r; });
    test.engine.StepFrames(6);
    // The save counts as failed for the caller although the cache file was written, as the checks
    // below show.
    EXPECT_EQ(result, SaveResult::Failed);
    engine::GameObject* popup = engine::GameObject::Find("PopupNotify");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<PopupNotify>()->NoticeId(), "Could not save game to Cloud Saves");

    std::string bytes;
    std::string error;
    ASSERT_TRUE(engine::FileSystem::ReadAll(test.data.File("p1_AutoSave_0.dat"), bytes, error)) << error;
    std::optional<SaveData> record;
    // The cached file must parse as a whole record, not merely exist.
    EXPECT_TRUE(SaveData::FromJson(bytes, record, error)) << error;
    testing_support::LogCapture log;
    testing_support::RunTask(test.engine, SaveLoadSystem::LoadAndApplyActiveSaveData());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Found cached save file"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Failed to load game"));
    EXPECT_EQ(testing_support::RunTask(test.engine, SaveLoadSystem::FindSavesInSlot(0)),
              std::vector<std::string>{"AutoSave"});
}

}  // namespace
