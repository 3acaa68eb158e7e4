/*
 * Fills a dialogue system with variables, actor fields, quests and sim statuses, turns them into a
 * JSON text with GatherSaveData and feeds such texts to ApplySaveData. Applying starts from the
 * database's values instead of adding to the current ones, and a record with a malformed part is
 * refused as a whole. The tests read the result back through Lua() and Quests(), and compare a
 * fresh GatherSaveData with an earlier one where nothing may differ. Texts from a record have to
 * arrive as data, whatever Lua syntax they contain.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using engine::DialogueSystem;
using engine::DialogueValue;
using engine::LogLevel;
using engine::QuestState;

namespace {

// The log capture is declared before the system, so it is already listening while the system is
// built and initialised, and it outlives the system on teardown.
class SaveRecordTest : public ::testing::Test {
protected:
    SaveRecordTest() {
        // GoogleTest's ASSERT macros return from the enclosing function, which a constructor does
        // not allow, so a failed load is reported here without ending the test.
        EXPECT_TRUE(system.InitializeFromFile(dialogue_test::DemoDatabasePath()));
    }
    testing_support::LogCapture log;
    DialogueSystem system;
};

TEST_F(SaveRecordTest, TheWholeStateRoundTrips) {
    auto& lua = system.Lua();
    auto& quests = system.Quests();
    lua.SetVariable("DayNumber", DialogueValue::Integer(0));
    lua.SetVariable("TimeOfDay", DialogueValue::Float(0.25));
    lua.SetVariable("Baldev/Met", DialogueValue::Bool(true));
    lua.SetVariable("Ammu/FarmChoice", DialogueValue::Text("yes"));
    lua.SetField("Actor", "Baldev", "State", DialogueValue::Text("Teashop"));
    lua.SetField("Actor", "Baldev", "StateDayNumber", DialogueValue::Integer(4));
    quests.SetEntryState("cupOfTea", 1, QuestState::Success);
    // This quest is added at run time with an empty second argument, so after loading it can come
    // only from the record and not from the database.
    quests.AddQuest("sunsetPainting", "", QuestState::Unassigned);
    quests.SetField("sunsetPainting", "RefCount", DialogueValue::Text("1,4"));
    quests.SetField("sunsetPainting", "Entry_Count", DialogueValue::Integer(2));
    quests.SetQuestState("sunsetPainting", QuestState::Active);
    lua.SetSimStatus(1, 2, "WasDisplayed");
    lua.SetSimStatus(1, 3, "WasOffered");
    std::string record = system.GatherSaveData();

    // A second system loaded from the same database starts without the changes made above, so the
    // values checked below that differ from the database must have travelled through the record.
    DialogueSystem restored;
    ASSERT_TRUE(restored.InitializeFromFile(dialogue_test::DemoDatabasePath()));
    std::string error;
    ASSERT_TRUE(restored.ApplySaveData(record, &error)) << error;
    auto& again = restored.Lua();
    EXPECT_EQ(again.GetVariable("DayNumber"), DialogueValue::Integer(0));
    EXPECT_EQ(again.GetVariable("TimeOfDay"), DialogueValue::Float(0.25));
    EXPECT_EQ(again.GetVariable("Baldev/Met"), DialogueValue::Bool(true));
    EXPECT_EQ(again.GetVariableText("Ammu/FarmChoice"), "yes");
    EXPECT_EQ(again.GetField("Actor", "Baldev", "State").AsText(), "Teashop");
    EXPECT_EQ(again.GetField("Actor", "Baldev", "StateDayNumber"), DialogueValue::Integer(4));
    EXPECT_EQ(restored.Quests().GetEntryState("cupOfTea", 1), QuestState::Success);
    EXPECT_EQ(restored.Quests().GetAllQuests(), (std::vector<std::string>{"cupOfTea", "sunsetPainting"}));
    EXPECT_EQ(restored.Quests().GetFieldText("sunsetPainting", "RefCount"), "1,4");
    EXPECT_EQ(again.GetSimStatus(1, 2), "WasDisplayed");
    EXPECT_EQ(again.GetSimStatus(1, 3), "WasOffered");
    // This status was not set before saving; restoring its neighbours 2 and 3 must leave it at the
    // default.
    EXPECT_EQ(again.GetSimStatus(1, 1), "Untouched");
    // Gathering again must give the identical text, which catches lost values and also an output
    // order that changes between runs of GatherSaveData.
    EXPECT_EQ(restored.GatherSaveData(), record);
}

TEST_F(SaveRecordTest, ARecordThatSmugglesLuaIsAppliedAsPlainText) {
    // If this text were pasted between quotes into a Lua chunk, its first two characters would
    // close the string and the index, and the rest would run as statements that set Hacked. The
    // other texts try the same through a long bracket and a call's closing parenthesis.
    const std::string code = "\"] = nil; os = nil; Variable[\"Hacked\"] = true --";
    nlohmann::json record = {
        {"variables", {{"PlayerState", code}, {"]] Variable['Hacked'] = true --[[", "x"}}},
        {"actors", {{"Baldev", {{"State", "Farm\") Variable[\"Hacked\"] = true --"}}}}},
        {"quests", nlohmann::json::array({{{"name", "cupOfTea"}, {"fields", {{"Success 1", "true"}}}}})},
    };
    ASSERT_TRUE(system.ApplySaveData(record.dump()));
    auto& lua = system.Lua();
    EXPECT_EQ(lua.GetVariableText("PlayerState"), code);
    EXPECT_EQ(lua.GetVariableText("]] Variable['Hacked'] = true --[["), "x");
    EXPECT_EQ(lua.GetField("Actor", "Baldev", "State").AsText(), "Farm\") Variable[\"Hacked\"] = true --");
    EXPECT_TRUE(lua.GetVariable("Hacked").IsNil());
    // Asks again from inside Lua, so the C++ reader and the script's own view of the table have to
    // agree.
    EXPECT_TRUE(lua.IsTrue("Variable[\"Hacked\"] == nil"));
}

TEST_F(SaveRecordTest, AMalformedRecordIsRefusedWholeAndChangesNothing) {
    // The value 7 differs from the 1 that many of the records below carry beside their bad part. A
    // loader that applied the good half before finding the bad one would leave 1 behind, and the
    // comparison with the earlier save would show it.
    system.Lua().SetVariable("DayNumber", DialogueValue::Integer(7));
    std::string before = system.GatherSaveData();
    // 2 MB of brackets: deeper than a recursive walk over the parsed value
    // (printing it into an error message) survives.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const std::string records[] = {
        "not json",
        "[1, 2]",
        R"({"format": 2})",
        R"({"variables": {"DayNumber": 1, "Bad": {"nested": true}}})",
        R"({"variables": {"DayNumber": 1, "Null": null}})",
        R"({"variables": {"DayNumber": 1}, "actors": {"Baldev": "Farm"}})",
        R"({"variables": {"DayNumber": 1}, "quests": {"cupOfTea": {}}})",
        R"({"variables": {"DayNumber": 1}, "quests": [{"fields": {"State": "active"}}]})",
        R"({"variables": {"DayNumber": 1}, "simStatus": {"1": {"2": "Seen"}}})",
        R"({"variables": {"DayNumber": 1}, "simStatus": {"one": {"2": "WasDisplayed"}}})",
        R"({"format": )" + deep + "}",
        R"({"variables": {"DayNumber": 1, "Deep": )" + deep + "}}",
        R"({"quests": [{"name": "cupOfTea", "fields": {"State": )" + deep + "}}]}",
        deep,
    };
    for (const std::string& record : records) {
        std::string error;
        // The nested records are about 2 MB long, so the failure message quotes just the first 80
        // characters.
        EXPECT_FALSE(system.ApplySaveData(record, &error)) << record.substr(0, 80);
        EXPECT_FALSE(error.empty()) << record.substr(0, 80);
        EXPECT_EQ(system.GatherSaveData(), before) << record.substr(0, 80);
    }
    // One error per record, no more: the capture has run since the fixture was built, so an error
    // during initialisation would also break this count.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(records)));
}

TEST_F(SaveRecordTest, NamesTheDatabaseLacksAreKeptOrSkipped) {
    // The record below has no DayNumber, so the 9 must give way to the database's 0 instead of
    // surviving the load.
    system.Lua().SetVariable("DayNumber", DialogueValue::Integer(9));
    ASSERT_TRUE(system.ApplySaveData(R"({
        "variables": {"Removed/Flag": true},
        "actors": {"Stranger": {"State": "Gone"}},
        "quests": [{"name": "oldQuest", "fields": {"State": "success"}}],
        "simStatus": {"1": {"99": "WasDisplayed"}, "42": {"1": "WasDisplayed"}}
    })"));
    auto& lua = system.Lua();
    EXPECT_EQ(lua.GetVariableInt("DayNumber"), 0);  // back to the database's value
    EXPECT_TRUE(lua.GetVariableBool("Removed/Flag"));
    EXPECT_EQ(lua.GetField("Actor", "Stranger", "State").AsText(), "Gone");
    EXPECT_EQ(system.Quests().GetQuestState("oldQuest"), QuestState::Success);
    // Unknown variables, actors and quests are kept, but a sim status needs an existing target.
    // The 99 under 1 and the 1 under 42 have none, which makes the two skipped entries the log
    // reports.
    EXPECT_EQ(lua.GetSimStatus(1, 99), "Untouched");
    EXPECT_EQ(lua.GetSimStatus(42, 1), "Untouched");
    EXPECT_TRUE(log.Contains(LogLevel::Log, "skipped 2"));
}

}  // namespace
