#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Tests/Support/TestEngine.h"

namespace {

// Runs `writeForever` in a child process from generation (round + 1) *
// 100000 on, kills it at a random moment (the first time, once `written`
// exists), and hands the files to `check` after each kill. Writes are of about a megabyte, so kills land in the
// middle of writing the temporary file as well as before and after renames.
void KillWhileWriting(int rounds, const std::string& written,
                      const std::function<void(int firstGeneration)>& writeForever,
                      const std::function<void()>& check) {
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayUs(2'000, 40'000);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeForever((round + 1) * 100000);
            _exit(0);
        }
        // The first write must land before the kills mean anything; slow
        // builds (the sanitizers) take longer to get there.
        for (int wait = 0; round == 0 && wait < 1000 && !engine::FileSystem::Exists(written); ++wait) usleep(10'000);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        check();
    }
}

engine::EngineOptions BareEngine() {
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    return options;
}

std::optional<std::string> Read(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!engine::FileSystem::Exists(path)) return std::nullopt;
    EXPECT_TRUE(engine::FileSystem::ReadAll(path, bytes, error)) << error;
    return bytes;
}

// Saves, each with a backup, killed at random moments: the slot and the
// backup always read whole, as the save before or a later one, and never go
// back or vanish once written.
TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewStateNeverNone) {
    testing_support::TempFolder folder;
    const std::string slot = folder.File(SaveFileNames::CurrentSave(0));
    const std::string backup = folder.File(SaveFileNames::SlotFile("Day-01", 0));
    std::map<std::string, int> newest;
    auto writeForever = [&](int generation) {
        engine::Engine engine(BareEngine());
        SaveLoadFileSystem::GameAccess access;
        access.buildRecord = [&generation] {
            SaveData record;
            record.DialogueJson = "{\"generation\":" + std::to_string(generation) + ",\"padding\":\"" +
                                  std::string(1 << 20, 'x') + "\"}";
            return record;
        };
        SaveLoadFileSystem store(folder.Path(), access);
        for (;; ++generation) engine.Tasks().Start(store.SaveToSlot(0, std::string("Day-01")));
    };
    auto check = [&] {
        for (const std::string& path : {slot, backup}) {
            std::optional<std::string> bytes = Read(path);
            if (!bytes) {
                EXPECT_EQ(newest.count(path), 0u) << path << " vanished after a save had landed";
                continue;
            }
            std::optional<SaveData> record;
            std::string error;
            ASSERT_TRUE(SaveData::FromJson(*bytes, record, error)) << path << ": " << error;
            ASSERT_TRUE(record && record->DialogueJson);
            int generation = std::stoi(record->DialogueJson->substr(14));
            if (newest.count(path)) {
                EXPECT_GE(generation, newest[path]) << path << " went back to an older save";
            }
            newest[path] = generation;
        }
    };
    KillWhileWriting(50, slot, writeForever, check);
    EXPECT_EQ(newest.count(slot), 1u) << "no save ever landed: the kills came too early to test anything";
}

// The settings file killed mid-write is always a whole file of the old or a
// newer generation.
TEST(SaveKill, AKilledSettingsWriteLeavesTheOldOrTheNewFile) {
    testing_support::TempFolder folder;
    const std::string path = folder.File(SavedSettings::FileName);
    const std::string key(SavedSettings::DefaultCipherKey);
    int newest = -1;
    auto writeForever = [&](int generation) {
        engine::Engine engine(BareEngine());
        SaveLoadFileSystem store(folder.Path());
        for (;; ++generation) {
            SavedSettings::Entries entries(2);
            entries[0].first = "Generation";
            entries[0].second.Int = generation;
            entries[1].first = "Padding";
            entries[1].second.String = std::string(SavedSettings::MaxFileBytes / 2, 'p');
            engine.Tasks().Start(store.WriteSettingsFile(SavedSettings::Encode(entries, key)));
        }
    };
    auto check = [&] {
        std::optional<std::string> bytes = Read(path);
        if (!bytes) {
            EXPECT_EQ(newest, -1) << "the settings file vanished";
            return;
        }
        SavedSettings::Entries entries;
        std::string error;
        ASSERT_TRUE(SavedSettings::Decode(*bytes, key, entries, error)) << error;
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_GE(*entries[0].second.Int, newest);
        newest = *entries[0].second.Int;
    };
    KillWhileWriting(20, path, writeForever, check);
    EXPECT_GE(newest, 0) << "no settings write ever landed";
}

}  // namespace
