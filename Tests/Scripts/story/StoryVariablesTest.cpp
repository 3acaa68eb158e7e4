/*
 * Checks the typed view of story variables that live in a dialogue system's Lua state. Most tests
 * write a variable through a Lua script or save data, read it through the view, and compare the
 * result with a fallback, a limit or a converted value. Others write through the view and look at
 * the raw Lua side. The fixture starts from an empty database, so a variable reads as its fallback
 * until a test sets it; the last two tests use a view built without a system, with and without a
 * running manager.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Scripts/Constants.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

using engine::LogLevel;

namespace {

std::string GameDatabasePath() { return testing_support::ContentRoot() + "/Dialogue/Database.json"; }

class StoryVariablesTest : public ::testing::Test {
protected:
    StoryVariablesTest() { system.Initialize(engine::DialogueDatabase{}); }
    // Content writes variables from its scripts, as any kind it likes.
    void Content(const std::string& script) { ASSERT_TRUE(system.Lua().Run(script)) << script; }

    testing_support::LogCapture log;
    // The system must stay declared above the view: members are built in this order and destroyed
    // in reverse, so the view never outlives what it refers to.
    engine::DialogueSystem system;
    StoryVariables variables{system};
};

// The code's fallbacks and the database's initial values must agree, or a
// variable reads differently before and after its first save.
TEST(StoryDatabaseTest, DeclaresEveryVariableWithTheDefaultTheGameAssumes) {
    engine::DialogueSystem game;
    std::string error;
    ASSERT_TRUE(game.InitializeFromFile(GameDatabasePath(), &error)) << error;
    using Names = Constants::VariableNames;
    using More = Constants::StoryVariableNames;
    const std::vector<std::string> names = {
        Names::PlayerState, Names::DayNumber, Names::TimeInDay, Names::TimeOfDay, Names::TimeOfNight,
        Names::LastSavedScene, Names::DbSavedVersion, More::NightDuration, More::TimeLimit, More::PlayTime,
        More::ControlsAlertShown, More::NPCTransactionItem, More::TutorialsShown, More::MapCloudsVisibility};
    // A missing name would otherwise go unnoticed, because the typed getters below hide nil behind
    // their fallbacks.
    for (const auto& name : names) {
        EXPECT_FALSE(game.Lua().GetVariable(name).IsNil()) << name << " is not declared";
    }
    EXPECT_TRUE(game.Lua().GetVariable(Names::ActiveSlot).IsNil()) << "ActiveSlot is a setting, not a variable";

    // One view reads the shipped database and the other a database with nothing in it, so equal
    // results mean that the declared value and the code's fallback are the same.
    engine::DialogueSystem empty;
    empty.Initialize(engine::DialogueDatabase{});
    StoryVariables declared(game);
    StoryVariables fallback(empty);
    EXPECT_EQ(declared.TimeOfDay(), fallback.TimeOfDay());
    EXPECT_EQ(declared.TimeOfNight(), fallback.TimeOfNight());
    EXPECT_EQ(declared.TimeInDay(), fallback.TimeInDay());
    EXPECT_EQ(declared.NightDuration(), fallback.NightDuration());
    EXPECT_EQ(declared.TimeLimit(), fallback.TimeLimit());
    EXPECT_EQ(declared.PlayTime(), fallback.PlayTime());
    EXPECT_EQ(declared.DayNumber(), fallback.DayNumber());
    EXPECT_EQ(declared.PlayerState(), fallback.PlayerState());
    EXPECT_EQ(declared.LastSavedScene(), fallback.LastSavedScene());
    EXPECT_EQ(declared.ControlsAlertShown(), fallback.ControlsAlertShown());
    EXPECT_EQ(declared.NPCTransactionItem(), fallback.NPCTransactionItem());
    EXPECT_EQ(declared.TutorialsShown(), fallback.TutorialsShown());
    EXPECT_EQ(declared.MapCloudsVisibility(), fallback.MapCloudsVisibility());
    EXPECT_TRUE(declared.IsNewGame());
    // A new game is already at the database's version: nothing to migrate.
    EXPECT_EQ(declared.DbSavedVersion(), game.Database().Version());
    // The shown day is one more than the stored one: a new game stores 0 and shows 1.
    EXPECT_EQ(declared.ShownDayNumber(), 1);
}

TEST_F(StoryVariablesTest, ContentWritingOtherKindsStillReadsTyped) {
    struct Case {
        std::string script;
        std::int64_t dayNumber;
        double timeOfDay;
        std::string version;
        bool alertShown;
    };
    // The rows go from native kinds over floats and text to values that can't be used. 3.0 reads
    // as 3 and a version of 2.0 as "2", not "2.0"; " 0.25 " is read despite its spaces. "three",
    // "dusk", nil and 0/0, which is NaN in Lua, give the defaults.
    const Case cases[] = {
        {R"(Variable["DayNumber"] = 3; Variable["TimeOfDay"] = 0.5; Variable["DbSavedVersion"] = 2;
            Variable["ControlsAlertShown"] = true)", 3, 0.5, "2", true},
        {R"(Variable["DayNumber"] = 3.0; Variable["TimeOfDay"] = 1; Variable["DbSavedVersion"] = 2.0;
            Variable["ControlsAlertShown"] = 1)", 3, 1.0, "2", true},
        {R"(Variable["DayNumber"] = "3"; Variable["TimeOfDay"] = " 0.25 "; Variable["DbSavedVersion"] = "2";
            Variable["ControlsAlertShown"] = "True")", 3, 0.25, "2", true},
        {R"(Variable["DayNumber"] = "three"; Variable["TimeOfDay"] = 0/0; Variable["DbSavedVersion"] = "";
            Variable["ControlsAlertShown"] = "false")", StoryVariables::DefaultDayNumber, StoryVariables::DefaultTimeOfDay, "", false},
        {R"(Variable["DayNumber"] = nil; Variable["TimeOfDay"] = "dusk"; Variable["DbSavedVersion"] = nil;
            Variable["ControlsAlertShown"] = 0)", StoryVariables::DefaultDayNumber, StoryVariables::DefaultTimeOfDay, "", false},
    };
    for (const auto& c : cases) {
        // All rows share one system. Each script assigns all four variables, so nothing from the
        // row before can leak into the checks.
        Content(c.script);
        EXPECT_EQ(variables.DayNumber(), c.dayNumber) << c.script;
        EXPECT_EQ(variables.TimeOfDay(), c.timeOfDay) << c.script;
        EXPECT_EQ(variables.DbSavedVersion(), c.version) << c.script;
        EXPECT_EQ(variables.ControlsAlertShown(), c.alertShown) << c.script;
    }
    // Falling back is not silent: the warning quotes the text that could not be read as a number.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DayNumber holds 'three'"));
}

TEST_F(StoryVariablesTest, WritesKeepTheirKindThroughASave) {
    variables.SetDayNumber(4);
    variables.SetTimeOfDay(0.71f);
    variables.SetPlayTime(41);
    // Without an argument this adds one, so 41 becomes the 42 expected after loading.
    variables.AddPlayTime();
    variables.SetPlayerState("Boating");
    variables.SetControlsAlertShown(true);
    // Lua keeps integers and floats apart as subtypes, and math.type tells which one is stored. A
    // counter written as a float would still compare equal to 4, so only this check shows the
    // difference.
    EXPECT_TRUE(system.Lua().IsTrue(R"(math.type(Variable["DayNumber"]) == "integer")"));
    EXPECT_TRUE(system.Lua().IsTrue(R"(math.type(Variable["PlayTime"]) == "integer")"));
    EXPECT_TRUE(system.Lua().IsTrue(R"(math.type(Variable["TimeOfDay"]) == "float")"));

    // Loading into a second system proves that the values travel in the save data and are not
    // simply left over in the first one.
    engine::DialogueSystem loaded;
    loaded.Initialize(engine::DialogueDatabase{});
    std::string error;
    ASSERT_TRUE(loaded.ApplySaveData(system.GatherSaveData(), &error)) << error;
    StoryVariables back(loaded);
    EXPECT_EQ(back.DayNumber(), 4);
    EXPECT_EQ(back.ShownDayNumber(), 5);
    // The setter was given a float. 0.71f widened to double is not the same number as the double
    // 0.71, so the expectation takes the same route.
    EXPECT_EQ(back.TimeOfDay(), static_cast<double>(0.71f));
    EXPECT_EQ(back.PlayTime(), 42);
    EXPECT_EQ(back.PlayerState(), "Boating");
    EXPECT_TRUE(back.ControlsAlertShown());
    EXPECT_TRUE(loaded.Lua().IsTrue(R"(math.type(Variable["DayNumber"]) == "integer")"));
}

TEST_F(StoryVariablesTest, CountersFromASaveAtTheLimitStopThere) {
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // A shown day of stored + 1 must not overflow: the largest value shows as itself, and one
    // below it shows as the largest. 1e300 does not fit an integer and reads as
    // 9'200'000'000'000'000'000, which leaves room for the one that is added.
    const std::pair<const char*, std::int64_t> cases[] = {
        {R"({"variables": {"DayNumber": 9223372036854775807, "PlayTime": 9223372036854775807}})", largest},
        {R"({"variables": {"DayNumber": 9223372036854775806, "PlayTime": 1e300}})", largest},
        {R"({"variables": {"DayNumber": 1e300, "PlayTime": 0}})", 9'200'000'000'000'000'001},
    };
    for (const auto& [record, shownDay] : cases) {
        ASSERT_TRUE(system.ApplySaveData(record)) << record;
        EXPECT_EQ(variables.ShownDayNumber(), shownDay) << record;
        // The first call adds one and the second the largest integer there is. From 0 that would
        // be 1 + largest, which is past the range, so the counter has to stop at the limit rather
        // than wrap to a negative number.
        variables.AddPlayTime();
        variables.AddPlayTime(largest);
        EXPECT_EQ(variables.PlayTime(), largest) << record;
    }
    // The lower end is held the same way: taking one from the smallest integer leaves it
    // unchanged.
    ASSERT_TRUE(system.ApplySaveData(R"({"variables": {"PlayTime": -9223372036854775808}})"));
    variables.AddPlayTime(-1);
    EXPECT_EQ(variables.PlayTime(), std::numeric_limits<std::int64_t>::min());
}

TEST_F(StoryVariablesTest, ClockLengthsAreNeverZeroOrNegative) {
    // Zero, negative numbers, text and 1/0, which is infinity in Lua, are all refused as a length
    // and replaced by the default. The ordinary values 300 and 90 further down show that usable
    // lengths pass through.
    for (const char* script : {R"(Variable["TimeInDay"] = 0; Variable["NightDuration"] = 0)",
                               R"(Variable["TimeInDay"] = -30; Variable["NightDuration"] = -1.5)",
                               R"(Variable["TimeInDay"] = "long"; Variable["NightDuration"] = 1/0)"}) {
        Content(script);
        EXPECT_EQ(variables.TimeInDay(), StoryVariables::DefaultTimeInDay) << script;
        EXPECT_EQ(variables.NightDuration(), StoryVariables::DefaultNightDuration) << script;
    }
    Content(R"(Variable["TimeInDay"] = 300; Variable["NightDuration"] = 90)");
    EXPECT_EQ(variables.TimeInDay(), 300);
    EXPECT_EQ(variables.NightDuration(), 90);
}

TEST_F(StoryVariablesTest, MapCloudsRevealOnceThenStayHidden) {
    using Clouds = StoryVariables::MapClouds;
    // Nil and 0 mean shown and 1 means reveal once, also when it is stored as text. The other
    // numbers, even -1, count as hidden, so an odd value can't replay the reveal.
    const std::pair<const char*, Clouds> cases[] = {
        {"nil", Clouds::Shown}, {"0", Clouds::Shown},  {"1", Clouds::RevealOnce}, {"\"1\"", Clouds::RevealOnce},
        {"2", Clouds::Hidden},  {"3", Clouds::Hidden}, {"-1", Clouds::Hidden},
    };
    for (const auto& [value, clouds] : cases) {
        // The value is pasted in as Lua source, which is why the text case carries its own quotes.
        Content(std::string("Variable[\"MapCloudsVisibility\"] = ") + value);
        EXPECT_EQ(variables.MapCloudsState(), clouds) << value;
    }
    Content(R"(Variable["MapCloudsVisibility"] = 1)");
    // Moves the stored value from 1 to 2, and that is what keeps the reveal from happening again.
    variables.SetMapCloudsRevealed();
    EXPECT_EQ(variables.MapCloudsVisibility(), 2);
    EXPECT_EQ(variables.MapCloudsState(), Clouds::Hidden);
}

TEST_F(StoryVariablesTest, TutorialsAreMatchedAsWholeNames) {
    EXPECT_FALSE(variables.TutorialShown("map"));
    // Marking returns true only when the name is newly added; a repeat returns false and leaves
    // the list as it was. Each added name is closed with a bar.
    EXPECT_TRUE(variables.MarkTutorialShown("map"));
    EXPECT_FALSE(variables.MarkTutorialShown("map"));
    EXPECT_EQ(variables.TutorialsShown(), "map|");

    // A list from content may lack the last bar. "intro" is still found, "map" is not mistaken for
    // part of "minimap", and adding "map" first supplies the missing bar, giving
    // "minimap|intro|map|".
    Content(R"(Variable["TutorialsShown"] = "minimap|intro")");
    EXPECT_FALSE(variables.TutorialShown("map"));
    EXPECT_TRUE(variables.TutorialShown("intro"));
    EXPECT_TRUE(variables.MarkTutorialShown("map"));
    EXPECT_EQ(variables.TutorialsShown(), "minimap|intro|map|");

    // The bar separates names, so "a|b" would read back as two tutorials. It is refused like the
    // empty name, and the list stays the same.
    EXPECT_FALSE(variables.MarkTutorialShown("a|b"));
    EXPECT_FALSE(variables.MarkTutorialShown(""));
    EXPECT_EQ(variables.TutorialsShown(), "minimap|intro|map|");
}

TEST_F(StoryVariablesTest, TransactionItemReadsNoneWhenUnset) {
    EXPECT_EQ(variables.NPCTransactionItem(), "none");
    variables.SetNPCTransactionItem("tomato");
    EXPECT_EQ(variables.NPCTransactionItem(), "tomato");
    variables.ClearNPCTransactionItem();
    // Read straight from Lua to show that "none" is really stored. The getter alone would not
    // tell, since it also answers "none" for an unset variable.
    EXPECT_EQ(system.Lua().GetVariableText("NPCTransactionItem"), "none");
    variables.SetNPCTransactionItem("");
    EXPECT_EQ(system.Lua().GetVariableText("NPCTransactionItem"), "none");
}

TEST(StoryVariablesWithoutSystemTest, ReadDefaultsAndDropWrites) {
    testing_support::LogCapture log;
    // No dialogue manager is running here, so the view has nothing to bind to. Reads give
    // defaults, and the write below is dropped with a warning, leaving the day at 0.
    StoryVariables variables;
    EXPECT_FALSE(variables.IsAvailable());
    EXPECT_EQ(variables.TimeInDay(), StoryVariables::DefaultTimeInDay);
    EXPECT_TRUE(variables.IsNewGame());
    variables.SetDayNumber(3);
    EXPECT_EQ(variables.DayNumber(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DayNumber not written"));
}

TEST(StoryVariablesLiveTest, UseTheRunningManagerAndLetGoWhenItDies) {
    testing_support::TestEngine test;
    engine::GameObject* object = engine::GameObject::Create("DialogueManager");
    auto* manager = object->AddComponent<engine::DialogueManager>();
    ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
    // Built without a system, the view finds the one of the running manager. The day is then read
    // back through the manager to prove that both use the same Lua state.
    StoryVariables variables;
    ASSERT_TRUE(variables.IsAvailable());
    variables.SetDayNumber(2);
    EXPECT_EQ(manager->System().Lua().GetVariableInt("DayNumber"), 2);

    // The return to the title destroys the manager; a later reader must not
    // reach into the dead system.
    engine::GameObject::Destroy(object);
    // The destruction takes effect with this frame. The check after it builds a new view instead
    // of using the earlier one, which was made while the manager was alive.
    test.engine.Step();
    EXPECT_FALSE(StoryVariables().IsAvailable());
}

}  // namespace
