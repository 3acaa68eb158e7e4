#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

namespace {

std::string Picture(int generation) {
    // About a megabyte, so that kills land inside the temporary file's write
    // as well as around the rename; the generation opens and closes it.
    std::string tag = "gen" + std::to_string(generation) + ";";
    return tag + std::string(1 << 20, 'p') + tag;
}

bool Whole(const std::string& bytes) {
    size_t end = bytes.find(';');
    if (end == std::string::npos) return false;
    std::string tag = bytes.substr(0, end + 1);
    return bytes.size() == tag.size() * 2 + (1u << 20) && bytes.compare(bytes.size() - tag.size(), tag.size(), tag) == 0;
}

// A painting's picture written and killed at random moments, the write cut
// before its rename among them: the file on disk is always a whole picture,
// the earlier one or a later one, never a torn one.
TEST(PaintingWriteKill, AKilledWriteLeavesTheEarlierPictureWhole) {
    testing_support::TempFolder folder;
    const std::string file = folder.File("SavedPaintings/lakeSunsetPainting.png");
    {
        engine::EngineOptions options;
        options.loadProjectSettings = false;
        engine::Engine engine(options);
        SaveLoadFileSystem store(folder.Path());
        testing_support::RunTask(engine, store.SavePainting("lakeSunsetPainting", Picture(0), nullptr));
    }
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayUs(2'000, 30'000);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::EngineOptions options;
            options.loadProjectSettings = false;
            engine::Engine engine(options);
            SaveLoadFileSystem store(folder.Path());
            for (int generation = (round + 1) * 1000;; ++generation) {
                testing_support::RunTask(engine, store.SavePainting("lakeSunsetPainting", Picture(generation), nullptr));
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::string bytes, error;
        ASSERT_TRUE(engine::FileSystem::ReadAll(file, bytes, error)) << error;
        EXPECT_TRUE(Whole(bytes)) << "a torn picture of " << bytes.size() << " bytes";
    }
}

}  // namespace
