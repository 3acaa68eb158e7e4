#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Tests/Support/TestEngine.h"

namespace {

// A record of about a megabyte that says which save it was.
SaveData Record(int generation) {
    SaveData record;
    record.DialogueJson = "{\"generation\":" + std::to_string(generation) + ",\"padding\":\"" +
                          std::string(1 << 20, 'x') + "\"}";
    return record;
}

int Generation(const SaveData& record) {
    const std::string& text = *record.DialogueJson;
    return std::stoi(text.substr(text.find(':') + 1));
}

// Saves generation after generation, with a backup each, until killed.
[[noreturn]] void SaveForever(const std::string& folder, int firstGeneration) {
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    options.headless = true;
    engine::Engine engine(options);
    int generation = firstGeneration;
    SaveLoadFileSystem::GameAccess access;
    access.buildRecord = [&generation] { return Record(generation); };
    SaveLoadFileSystem store(folder, access);
    for (;; ++generation) engine.Tasks().Start(store.SaveToSlot(0, std::string("Day-01")));
}

// Killed at random moments of its saves (while the temporary file is written,
// before and after the rename), the slot always reads whole, as the save
// before or a later one, and never goes back.
TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewStateNeverNone) {
    testing_support::TempFolder folder;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayUs(2'000, 40'000);
    const std::string slot = folder.File(SaveFileNames::CurrentSave(0));
    const std::string backup = folder.File(SaveFileNames::SlotFile("Day-01", 0));
    int newest = -1;
    std::map<std::string, bool> landed;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.Path(), (round + 1) * 100000);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const std::string& path : {slot, backup}) {
            if (!engine::FileSystem::Exists(path)) {
                EXPECT_FALSE(landed[path]) << path << " vanished after a save had landed";
                continue;
            }
            landed[path] = true;
            std::string bytes;
            std::string error;
            ASSERT_TRUE(engine::FileSystem::ReadAll(path, bytes, error)) << error;
            std::optional<SaveData> record;
            ASSERT_TRUE(SaveData::FromJson(bytes, record, error)) << path << ": " << error;
            ASSERT_TRUE(record && record->DialogueJson);
            if (path == slot) {
                int generation = Generation(*record);
                EXPECT_GE(generation, newest) << "the slot went back to an older save";
                newest = generation;
            }
        }
    }
    EXPECT_GE(newest, 0) << "no save ever landed: the kills came too early to test anything";
}

}  // namespace
