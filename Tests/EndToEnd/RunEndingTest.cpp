#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/GameLoop.h"
#include "Engine/Input/InputSystem.h"
#include "Tests/Support/TestEngine.h"

namespace {

// Values that would make a run that never ends are refused with one line.
TEST(CommandLineSeconds, OnlyAFiniteSpanIsTaken) {
    for (const char* bad : {"nan", "inf", "-inf", "1e308", "86401", "-1", "ten"}) {
        SCOPED_TRACE(bad);
        CommandLine options;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--seconds", bad}, options, error));
        EXPECT_NE(error.find("--seconds takes a number of seconds"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    for (double good : {0.0, 5.0, 86400.0}) {
        CommandLine options;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse({"--seconds", std::to_string(good)}, options, error)) << error;
        EXPECT_DOUBLE_EQ(*options.seconds, good);
    }
}

// A content folder of one scene, written by the test.
class RunEnding : public testing::Test {
protected:
    void SetUp() override {
        Write("ProjectSettings.json", R"({"scenes": ["First"]})");
        options.headless = true;
        options.frames = 5;
        options.contentDir = content.Path();
        options.dataDir = data.Path();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(content.File(name)) << text; }

    testing_support::TempFolder content;
    testing_support::TempFolder data;
    CommandLine options;
};

// A broken first scene once ran on with a black world and ended well; a
// picture that cannot be written was found out only at the end.
TEST_F(RunEnding, ABrokenFirstSceneOrAnUnwritablePictureEndsTheRunWithAnError) {
    struct Case {
        const char* scene;
        std::string screenshot;
        int code;
        const char* error;
    };
    std::string folder = content.Path();
    for (const Case& c : {Case{R"({"objects": []})", "", 0, ""},
                          Case{R"({"objects": [ {"name": )", "", 1, "the first scene 'First' could not be loaded"},
                          Case{R"({"objects": []})", folder + "/no/such/folder/shot.png", 1, "no folder"},
                          Case{R"({"objects": []})", folder, 1, "it is a folder"}}) {
        SCOPED_TRACE(c.scene + (" " + c.screenshot));
        Write("First.scene", c.scene);
        CommandLine run = options;
        run.screenshot = c.screenshot;
        GameLoop loop(run);
        EXPECT_EQ(loop.Run(), c.code);
        EXPECT_NE(loop.Error().find(c.error), std::string::npos) << loop.Error();
        EXPECT_EQ(loop.Error().find('\n'), std::string::npos);
    }
}

// The window's input source writes into the input system as it closes; a
// windowed exit once ended the input system first (a use after free that
// AddressSanitizer reports here).
TEST(WindowInput, TheInputSourceClosesIntoALiveInputSystem) {
    testing_support::TestEngine test;
    GameLoop::OpenWindowInput(test.engine, nullptr);
    test.engine.Step();
    EXPECT_NE(engine::InputSystem::Current(), nullptr);
}

}  // namespace
