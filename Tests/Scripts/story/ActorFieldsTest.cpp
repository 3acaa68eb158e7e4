/*
 * Checks how ActorFields reads and writes an actor's record in the dialogue system's Lua tables,
 * and how EntryFields reads a truth value from an entry. The actor tests load the game's own
 * database, so the ids and names they expect must change with that content. Written values are
 * read back through ActorFields, straight from Lua, or from a second system that took over the
 * save data.
 */
#include <gtest/gtest.h>

#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/EntryFields.h"
#include "Tests/Support/TestEngine.h"

using engine::DialogueValue;

namespace {

class ActorFieldsTest : public ::testing::Test {
protected:
    ActorFieldsTest() {
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is reported and the test goes on.
        EXPECT_TRUE(system.InitializeFromFile(testing_support::ContentRoot() + "/Dialogue/Database.json", &error)) << error;
    }

    // Declared before the system, so it is already capturing when the system is built and goes
    // only after it.
    testing_support::LogCapture log;
    engine::DialogueSystem system;
};

TEST_F(ActorFieldsTest, ANewStateIsStoredWithItsDayAndTimeAndSurvivesASave) {
    ActorFields baldev(system, "Baldev");
    EXPECT_FALSE(baldev.HasState()) << "villagers start without a state and stay hidden";
    baldev.EnterState("Market", 3, 0.25f);

    engine::DialogueSystem loaded;
    std::string error;
    // The save data is laid over a loaded database, so the second system needs its own load first.
    ASSERT_TRUE(loaded.InitializeFromFile(testing_support::ContentRoot() + "/Dialogue/Database.json", &error));
    ASSERT_TRUE(loaded.ApplySaveData(system.GatherSaveData(), &error)) << error;
    ActorFields back(loaded, "Baldev");
    EXPECT_EQ(back.State(), "Market");
    EXPECT_EQ(back.StateDayNumber(), 3);
    // 0.25 has an exact binary form, so the stored float can be compared without a tolerance.
    EXPECT_EQ(back.StateTimeOfDay(), 0.25);
    EXPECT_TRUE(loaded.Lua().IsTrue(R"(math.type(Actor["Baldev"].StateDayNumber) == "integer")"));
}

TEST_F(ActorFieldsTest, AnActorTheDatabaseLacksReadsEmptyAndIsMadeOnWrite) {
    ActorFields stranger(system, "Stranger");
    EXPECT_EQ(stranger.State(), "");
    EXPECT_EQ(stranger.StateDayNumber(), 0);
    EXPECT_EQ(stranger.ActorId(), 0);
    EXPECT_EQ(stranger.LocalizedName("de"), "Stranger");
    // This write makes the record. The Lua line below indexes it and would raise an error if it
    // were still missing.
    stranger.SetState("Wandering");
    EXPECT_EQ(system.Lua().GetField("Actor", "Stranger", "State").AsText(), "Wandering");

    // Content may write the day as text; it still reads as a number.
    ASSERT_TRUE(system.Lua().Run(R"(Actor["Stranger"].StateDayNumber = "5")"));
    EXPECT_EQ(stranger.StateDayNumber(), 5);
}

TEST_F(ActorFieldsTest, RecordIdNamesAndConversationTitles) {
    ActorFields ammu(system, "Ammu");
    EXPECT_EQ(ammu.ActorId(), 3);
    EXPECT_EQ(ammu.LocalizedName("zh-Hans"), "阿穆");
    // A language without a translation falls back to the plain name, and an unknown id to an empty
    // one.
    EXPECT_EQ(ammu.LocalizedName("sv"), "Ammu");
    EXPECT_EQ(ActorFields::NameOfId(system, 2), "Baldev");
    EXPECT_EQ(ActorFields::NameOfId(system, 99), "");
    EXPECT_EQ(ActorFields::ConversationTitle("", "Ammu"), "Ammu");
    EXPECT_EQ(ActorFields::ConversationTitle("Ammu/Harvest", "Ammu"), "Ammu/Harvest");
}

TEST(EntryFieldsTest, ImportantIsATruthValueWrittenAsText) {
    const std::pair<std::optional<DialogueValue>, bool> cases[] = {
        {DialogueValue::Text("true"), true},  {DialogueValue::Text("True"), true},
        {DialogueValue::Text("1"), true},     {DialogueValue::Bool(true), true},
        {DialogueValue::Text("false"), false}, {DialogueValue::Text(""), false},
        {DialogueValue::Text("yes?"), false}, {std::nullopt, false},
    };
    for (const auto& [value, important] : cases) {
        engine::DialogueEntry entry;
        // An empty optional leaves the field out altogether, which is a different case from a
        // field holding an empty text.
        if (value) {
            entry.Fields.Set("Important", *value);
        }
        EXPECT_EQ(EntryFields::IsImportant(entry), important) << (value ? value->AsText() : "(none)");
    }
}

}  // namespace
