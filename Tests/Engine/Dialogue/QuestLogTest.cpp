/*
 * Tests the quest log of a DialogueSystem loaded from the demo database, through its C++ methods
 * and through the functions and Quest table that Lua content sees. The fixture subscribes to the
 * quest and entry events and turns each into a line in changes, so tests can compare both which
 * events fired and in what order. Quests added by a test sit beside the one quest the database
 * supplies.
 */
#include <gtest/gtest.h>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using engine::DialogueValue;
using engine::QuestState;

namespace {

class QuestLogTest : public ::testing::Test {
protected:
    QuestLogTest() {
        EXPECT_TRUE(system.InitializeFromFile(dialogue_test::DemoDatabasePath()));
        // The state is read back inside the callback, so a line such as "sunsetPainting active"
        // proves that the new state was stored before listeners were told.
        stateChanges = quests().OnQuestStateChange.Subscribe([this](const std::string& quest) {
            changes.push_back(quest + " " + quests().GetQuestStateText(quest));
        });
        entryChanges = quests().OnQuestEntryStateChange.Subscribe([this](const std::string& quest, int entry) {
            changes.push_back(quest + " entry " + std::to_string(entry));
        });
    }
    engine::QuestLog& quests() { return system.Quests(); }

    testing_support::LogCapture log;
    engine::DialogueSystem system;
    std::vector<std::string> changes;
    // Declared after system and changes, so both subscriptions are destroyed first, while the
    // quest log and the vector their callbacks write to still exist.
    engine::Subscription stateChanges;
    engine::Subscription entryChanges;
};

// Names parse with or without a capital, as "Active" shows. The accepted numbers are not
// consecutive: 2 is Active and 4 is Success, but 3 matches no state and gives nullopt.
TEST(QuestStateTest, NamesAndNumbersParse) {
    struct Case {
        const char* text;
        std::optional<QuestState> state;
    } cases[] = {
        {"unassigned", QuestState::Unassigned}, {"Active", QuestState::Active}, {"success", QuestState::Success},
        {"failure", QuestState::Failure},       {"abandoned", QuestState::Abandoned}, {"2", QuestState::Active},
        {"4", QuestState::Success},            {"3", std::nullopt},                  {"done", std::nullopt},
    };
    for (auto& c : cases) {
        EXPECT_EQ(engine::ParseQuestState(c.text), c.state) << c.text;
    }
}

TEST_F(QuestLogTest, QuestsFromTheDatabaseAndAddedOnesAreListedByStateAndGroup) {
    EXPECT_EQ(quests().GetAllQuests(), std::vector<std::string>{"cupOfTea"});
    quests().AddQuest("sunsetPainting", "", QuestState::Unassigned);
    quests().SetField("sunsetPainting", "Group", DialogueValue::Text("Painting"));
    quests().SetField("sunsetPainting", "Entry_Count", DialogueValue::Integer(2));
    quests().SetQuestState("sunsetPainting", "active");
    EXPECT_EQ(quests().GetAllQuests(), (std::vector<std::string>{"cupOfTea", "sunsetPainting"}));
    // Both quests are active by now, so it is the group that leaves out sunsetPainting, which was
    // put in "Painting".
    EXPECT_EQ(quests().GetAllQuests(engine::QuestStateMask(QuestState::Active), "Tasks"),
              std::vector<std::string>{"cupOfTea"});
    EXPECT_TRUE(quests().GetAllQuests(engine::QuestStateMask(QuestState::Success)).empty());
    // The count comes from the Entry_Count field set above; no entry text was written for this
    // quest.
    EXPECT_EQ(quests().GetEntryCount("sunsetPainting"), 2);
    // One line in total: adding the quest and setting its other fields raised no state event.
    EXPECT_EQ(changes, std::vector<std::string>{"sunsetPainting active"});
    // An unknown state name is refused with false.
    EXPECT_FALSE(quests().SetQuestState("sunsetPainting", "finished"));
}

TEST_F(QuestLogTest, TitlesFieldsAndEntriesFollowTheLanguage) {
    EXPECT_EQ(quests().GetTitle("cupOfTea", "tr"), "Bir fincan çay");
    EXPECT_EQ(quests().GetTitle("cupOfTea", "en"), "A cup of tea");
    quests().AddQuest("untitled", "", QuestState::Active);
    // The test stores no German title for this quest, so its name is returned instead.
    EXPECT_EQ(quests().GetTitle("untitled", "de"), "untitled");
    EXPECT_EQ(quests().GetFieldInt("cupOfTea", "Owner"), 2);
    EXPECT_EQ(quests().GetFieldText("cupOfTea", "Location 1"), "Market");
    EXPECT_TRUE(quests().GetField("cupOfTea", "AutoSuccess").AsBool());
    EXPECT_EQ(quests().GetEntryCount("cupOfTea"), 2);
    EXPECT_EQ(quests().GetEntryText("cupOfTea", 2, "zh-Hans"), "喝一杯茶");
    EXPECT_EQ(quests().GetEntryText("cupOfTea", 2, "en"), "Drink a cup of tea");
    EXPECT_EQ(quests().GetEntryState("cupOfTea", 1), QuestState::Active);
    // Written and read without a language, so the new text must be what a caller gets when it
    // names none.
    quests().SetEntryText("cupOfTea", 1, "References found (1 of 2)");
    EXPECT_EQ(quests().GetEntryText("cupOfTea", 1), "References found (1 of 2)");
}

TEST_F(QuestLogTest, ContentChangesStatesThroughLuaAndListenersHear) {
    auto& lua = system.Lua();
    ASSERT_TRUE(lua.Run("SetQuestEntryState('cupOfTea', 1, 'success'); SetQuestState('cupOfTea', 'success')"));
    // The entry event comes first, as in the script, and the entry's success raises no quest event
    // of its own.
    EXPECT_EQ(changes, (std::vector<std::string>{"cupOfTea entry 1", "cupOfTea success"}));
    // The function and the State field in the Quest table must agree, since content can read
    // either one.
    EXPECT_TRUE(lua.IsTrue("CurrentQuestState('cupOfTea') == 'success' and Quest['cupOfTea'].State == 'success'"));
    EXPECT_TRUE(lua.IsTrue("CurrentQuestEntryState('cupOfTea', 1) == 'success'"));
    EXPECT_TRUE(lua.IsTrue("Quest['cupOfTea']['Display Name hi'] == 'Ek cup chai'"));
    // An unknown quest name leaves a warning that names it, so a typing mistake in content can be
    // found.
    lua.Run("SetQuestState('noSuchQuest', 'active')");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "noSuchQuest"));
}

}  // namespace
