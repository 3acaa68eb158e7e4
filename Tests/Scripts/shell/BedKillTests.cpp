#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveData.h"
#include "Scripts/shell/PlayerController.h"
#include "Tests/Scripts/shell/BedFixture.h"

namespace {

using Step = engine::FileSystem::WriteStep;

// The game in a child process: a house that starts with the player asleep
// at midday on day 3 (shown day 4). The bed saves as the player lies down,
// the next day comes, the player lies down again (saved) and wakes, and the
// waking writes the slot and the backup Day-05. The child kills itself at
// the chosen step of the chosen write of the waking save.
class KillRun : public shell_tests::InTheHouse {
public:
    void TestBody() override {}
    [[noreturn]] void Run(const std::string& folder, Step killAt, const std::string& file, int occurrence) {
        engine::Application::SetPersistentDataPath(folder);
        int seen = 0;
        engine::FileSystem::SetWriteObserver([&](Step step, const std::string& path) {
            if (step != killAt || path.size() < file.size() || path.compare(path.size() - file.size(), file.size(), file)) {
                return;
            }
            // The waking save is the first one made with the player up again.
            PlayerController* player = PlayerController::Instance();
            if (!player || player->State() != "Walking") return;
            if (++seen == occurrence) ::raise(SIGKILL);
        });
        if (!ContinueInTheHouse(0.5, 3, "Sleeping")) _exit(2);
        StepUntil([] { return false; }, 20);
        _exit(3);
    }
};

std::optional<std::string> Read(const std::string& path) {
    std::string bytes, error;
    if (!engine::FileSystem::Exists(path)) return std::nullopt;
    if (!engine::FileSystem::ReadAll(path, bytes, error)) return std::nullopt;
    return bytes;
}

// The story variables a save holds, or null when it does not read whole.
nlohmann::json Variables(const std::string& bytes) {
    std::optional<SaveData> record;
    std::string error;
    if (!SaveData::FromJson(bytes, record, error) || !record || !record->DialogueJson) return nullptr;
    nlohmann::json dialogue = nlohmann::json::parse(*record->DialogueJson, nullptr, false);
    return dialogue.is_object() ? dialogue["variables"] : nullptr;
}

TEST(BedKill, AKilledWakingLeavesTheSlotWholeAndTheBackupAbsentOrEqualToIt) {
    struct Case {
        const char* where;
        Step step;
        const char* file;
        int occurrence;
        bool waked;  // the slot holds the waking save
        bool backup;
    };
    for (const Case& c : std::vector<Case>{
             {"temporary file begun", Step::Opened, "/AutoSave_0.dat", 1, false, false},
             {"temporary file written, before the rename", Step::Written, "/AutoSave_0.dat", 1, false, false},
             {"between the save and the backup", Step::Renamed, "/AutoSave_0.dat", 1, true, false},
             {"in the backup, begun", Step::Opened, "/Day-05_0.dat", 1, true, false},
             {"in the backup, before its rename", Step::Written, "/Day-05_0.dat", 1, true, false},
             {"after the backup", Step::Renamed, "/Day-05_0.dat", 1, true, true}}) {
        SCOPED_TRACE(c.where);
        testing_support::TempFolder folder;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KillRun run;
            run.Run(folder.Path(), c.step, c.file, c.occurrence);
        }
        int status = 0;
        for (int waited = 0; waited < 1200 && waitpid(child, &status, WNOHANG) == 0; ++waited) usleep(50'000);
        if (!WIFSIGNALED(status) && !WIFEXITED(status)) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the game did not reach the waking save in time";
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended without reaching that step, code "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        std::optional<std::string> slot = Read(folder.File("AutoSave_0.dat"));
        ASSERT_TRUE(slot) << "the slot is never lost";
        nlohmann::json variables = Variables(*slot);
        ASSERT_TRUE(variables.is_object()) << "the slot reads whole";
        EXPECT_EQ(variables["DayNumber"], 4) << "the new day: the old one was saved over as the player lay down";
        EXPECT_EQ(variables["PlayerState"], c.waked ? "Walking" : "Sleeping");
        std::optional<std::string> backup = Read(folder.File("Day-05_0.dat"));
        EXPECT_EQ(backup.has_value(), c.backup);
        if (backup) EXPECT_EQ(*backup, *slot) << "the backup is the save written with it";
    }
}

}  // namespace
