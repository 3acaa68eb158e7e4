/*
 * Checks the typed view of a quest's fields against the game's own dialogue database, mostly
 * through the quest "helpAmmu". Values go in through the view's setters, a script or a save, and
 * come back through its getters, so the tests pin down both the stored form and the reading of it.
 * Success conditions are the exception: they are expected from the loaded database whatever was
 * written later. The expected texts and numbers mirror that content file, so an edit to the quest
 * there has to be followed here. Each test gets its own dialogue system, and changes do not carry
 * over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Scripts/story/QuestFields.h"
#include "Tests/Support/TestEngine.h"

using engine::LogLevel;
using engine::QuestState;

namespace {

class QuestFieldsTest : public ::testing::Test {
protected:
    QuestFieldsTest() {
        std::string error;
        // EXPECT is used because ASSERT cannot stand in a constructor; after a failed load the
        // test body still runs and fails on its own checks.
        EXPECT_TRUE(system.InitializeFromFile(testing_support::ContentRoot() + "/Dialogue/Database.json", &error)) << error;
    }

    testing_support::LogCapture log;
    engine::DialogueSystem system;
    // Must stay below system, which it is built from. Both are made before the constructor body
    // loads the database, so the view has to work for a quest that did not exist when it was
    // created.
    QuestFields quest{system, "helpAmmu"};
};

TEST_F(QuestFieldsTest, StatesByNameAndByNumber) {
    // Names are taken in either case, and the numbers 1, 2 and 4 stand for states while 3 does
    // not. "1e400" is too large for a double and must be refused like any other bad text.
    const std::pair<const char*, std::optional<QuestState>> cases[] = {
        {"success", QuestState::Success}, {"Success", QuestState::Success},  {"4", QuestState::Success},
        {"active", QuestState::Active},   {"2", QuestState::Active},         {"unassigned", QuestState::Unassigned},
        {"1", QuestState::Unassigned},    {"3", std::nullopt},               {"done", std::nullopt},
        {"", std::nullopt},               {"1e400", std::nullopt},
    };
    for (const auto& [text, state] : cases) {
        // Both states start from Active so that a refused text shows as no change: "4" returns
        // true and gives Success, "3" returns false and leaves Active.
        quest.SetState(QuestState::Active);
        quest.SetEntryState(1, QuestState::Active);
        EXPECT_EQ(quest.SetState(std::string_view(text)), state.has_value()) << text;
        EXPECT_EQ(quest.SetEntryState(1, std::string_view(text)), state.has_value()) << text;
        EXPECT_EQ(quest.State(), state.value_or(QuestState::Active)) << text;
        EXPECT_EQ(quest.EntryState(1), state.value_or(QuestState::Active)) << text;
    }
    // Content that writes the number straight into the record reads the same.
    ASSERT_TRUE(system.Lua().Run(R"(Quest["helpAmmu"].State = 4; Quest["helpAmmu"]["Entry 2 State"] = 2.0)"));
    EXPECT_EQ(quest.State(), QuestState::Success);
    // The script stored 2.0, so a whole number kept as a floating-point value has to read as the
    // state too.
    EXPECT_EQ(quest.EntryState(2), QuestState::Active);
}

TEST_F(QuestFieldsTest, OnlyActiveQuestsAreUnfinished) {
    // Finished here means not active: a quest that was never assigned counts as finished as well.
    for (QuestState state : {QuestState::Unassigned, QuestState::Success, QuestState::Failure, QuestState::Abandoned}) {
        quest.SetState(state);
        EXPECT_TRUE(quest.IsFinished());
    }
    quest.SetState(QuestState::Active);
    EXPECT_FALSE(quest.IsFinished());
}

TEST_F(QuestFieldsTest, EntriesAllSuccessNeedsEntries) {
    EXPECT_EQ(quest.EntryCount(), 3);
    quest.SetEntryState(1, QuestState::Success);
    quest.SetEntryState(3, QuestState::Success);
    // Entries 1 and 3 are done and 2 is not, so looking at the last entry or at the first alone
    // would give the wrong answer.
    EXPECT_FALSE(quest.AllEntriesSuccess());
    quest.SetEntryState(2, QuestState::Success);
    EXPECT_TRUE(quest.AllEntriesSuccess());

    system.Quests().AddQuest("empty", "", QuestState::Active);
    QuestFields empty(system, "empty");
    EXPECT_EQ(empty.EntryCount(), 0);
    EXPECT_FALSE(empty.AllEntriesSuccess()) << "a quest with no entries is never complete";
}

TEST_F(QuestFieldsTest, ContentFieldsOfAQuest) {
    // The owner is stored as an actor's id and the name is looked up from it: 3 gives "Ammu" here,
    // and 1 gives "Rez" in the painting test below.
    EXPECT_EQ(quest.Owner(), 3);
    EXPECT_EQ(quest.OwnerName(), "Ammu");
    EXPECT_TRUE(quest.AutoSuccess());
    EXPECT_EQ(quest.SuccessCondition(1), R"(Variable["Ammu/FarmChoice"] == "help")");
    EXPECT_EQ(quest.SuccessCondition(2), R"(PlantExistsCount("tomatoSeed", 1))");
    EXPECT_EQ(quest.SuccessCondition(3), R"(InInventoryCount("tomato", 3))");
    EXPECT_EQ(quest.SuccessCondition(4), "") << "no such entry";
    EXPECT_EQ(quest.Location(2), "Farm");
    EXPECT_EQ(quest.MapLocation(), "Farm");
    EXPECT_EQ(quest.Group(), "Tasks");
    EXPECT_EQ(quest.DisplayName("de"), "Hilf Ammu");

    // A name without a quest is no error: the getters give 0, empty text and false, so callers
    // need not ask Exists() first.
    QuestFields missing(system, "noSuchQuest");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Owner(), 0);
    EXPECT_EQ(missing.OwnerName(), "");
    EXPECT_FALSE(missing.AutoSuccess());
}

TEST_F(QuestFieldsTest, ASuccessConditionComesFromTheDatabaseNeverFromASave) {
    // Copies taken before the save is applied; the later checks compare with these and not with
    // the wording of the content.
    const std::string shipped = quest.SuccessCondition(1);
    const std::string shippedSecond = quest.SuccessCondition(2);
    ASSERT_FALSE(shipped.empty());
    // The save carries conditions for a quest the database knows and for one it does not. The
    // first must keep its shipped text, the second must have none.
    const char* tampered = R"({"quests": [{"name": "helpAmmu", "fields": {"State": "active",
        "Success 1": "Variable['Cheated'] = true", "Success 2": "true"}},
        {"name": "madeBySave", "fields": {"State": "active", "Success 1": "true"}}]})";
    // Such a save is still accepted as a whole; the condition fields in it simply have no effect.
    ASSERT_TRUE(system.ApplySaveData(tampered));
    EXPECT_EQ(quest.State(), QuestState::Active) << "the save's states still count";
    EXPECT_EQ(quest.SuccessCondition(1), shipped);
    EXPECT_EQ(quest.SuccessCondition(2), shippedSecond);
    EXPECT_EQ(QuestFields(system, "madeBySave").SuccessCondition(1), "");
    // Content writing the field at run time does not make it a condition either.
    ASSERT_TRUE(system.Lua().Run(R"(Quest["helpAmmu"]["Success 2"] = "true")"));
    EXPECT_EQ(quest.SuccessCondition(2), shippedSecond);
}

TEST_F(QuestFieldsTest, AGameMadePaintingQuest) {
    system.Quests().AddQuest("quendorKingPainting", "", QuestState::Unassigned);
    QuestFields painting(system, "quendorKingPainting");
    painting.SetGroup("Painting");
    painting.SetOwner(1);
    // No entry is added to the quest itself: the count alone makes EntryCount() give 2.
    painting.SetEntryCount(2);
    painting.SetLocation(2, "Hall");
    painting.SetDisplayName("de", "Der König von Quendor");
    painting.SetRefCount({1, 2});
    painting.SetState(QuestState::Active);

    EXPECT_TRUE(painting.IsPainting());
    EXPECT_EQ(painting.OwnerName(), "Rez");
    EXPECT_EQ(painting.EntryCount(), 2);
    EXPECT_EQ(painting.Location(2), "Hall");
    // The quest log finds the title that the view wrote, so both must agree on the field that
    // holds a language's name.
    EXPECT_EQ(system.Quests().GetTitle("quendorKingPainting", "de"), "Der König von Quendor");
    // The pair is stored as text without a space, the one form that ParseRefCount takes back.
    EXPECT_EQ(system.Quests().GetFieldText("quendorKingPainting", "RefCount"), "1,2");
    EXPECT_EQ(painting.RefCount(), (QuestFields::References{1, 2}));
}

TEST(RefCountTest, TwoWholeNumbersJoinedByAComma) {
    using References = QuestFields::References;
    // The form is strict: digits, one comma, digits. A sign, a space, a third number or a value
    // beyond a 32-bit int gives no result. The first number may exceed the second, as in "10,4".
    const std::pair<const char*, std::optional<References>> cases[] = {
        {"0,2", References{0, 2}}, {"3,3", References{3, 3}}, {"10,4", References{10, 4}},
        {"", std::nullopt},        {"2", std::nullopt},       {"a,b", std::nullopt},
        {"1,2,3", std::nullopt},   {"-1,2", std::nullopt},    {" 1,2", std::nullopt},
        {"1,", std::nullopt},      {"99999999999,1", std::nullopt},
    };
    for (const auto& [text, references] : cases) {
        EXPECT_EQ(QuestFields::ParseRefCount(text), references) << text;
    }
}

TEST_F(QuestFieldsTest, ABrokenRefCountIsLoggedNotTrusted) {
    ASSERT_TRUE(system.Lua().Run(R"(Quest["helpAmmu"].RefCount = "two of three")"));
    EXPECT_FALSE(quest.RefCount().has_value());
    // The warning quotes the bad text, so the content at fault can be found from the log.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RefCount 'two of three'"));
}

}  // namespace
