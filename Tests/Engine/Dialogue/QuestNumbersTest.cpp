#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using engine::QuestState;

namespace {

// Numbers from content that no int can hold. Converting them unchecked is
// undefined; on x86 it happens to give INT_MIN, so a build with
// -fsanitize=float-cast-overflow is what shows the fault.
TEST(QuestNumbersTest, StateNumbersOutsideIntsRangeAreNoState) {
    struct Case {
        const char* text;
        std::optional<QuestState> state;
    } cases[] = {
        {"1e400", std::nullopt},       {"nan", std::nullopt},   {"inf", std::nullopt},
        {"-inf", std::nullopt},        {"1e300", std::nullopt}, {"4294967298", std::nullopt},
        {"-2147483649", std::nullopt}, {"2.5", std::nullopt},   {"16.0", QuestState::Abandoned},
        {" 8 ", QuestState::Failure},
    };
    for (auto& c : cases) {
        EXPECT_EQ(engine::ParseQuestState(c.text), c.state) << c.text;
    }
}

TEST(QuestNumbersTest, LuaEntryNumbersMustBeWholeAndFromOne) {
    testing_support::LogCapture log;
    engine::DialogueSystem system;
    ASSERT_TRUE(system.InitializeFromFile(dialogue_test::DemoDatabasePath()));
    auto& lua = system.Lua();
    int changes = 0;
    auto counted = system.Quests().OnQuestEntryStateChange.Subscribe([&](const std::string&, int) { ++changes; });

    // 1.5 used to be cut to entry 1; the others are past int's range.
    const char* entries[] = {"1.5", "0/0", "1e400", "-1e400", "2^40", "-2^40", "0"};
    for (const char* entry : entries) {
        std::string set = std::string("SetQuestEntryState('cupOfTea', ") + entry + ", 'failure')";
        EXPECT_TRUE(lua.Run(set)) << entry;
        std::string read = std::string("CurrentQuestEntryState('cupOfTea', ") + entry + ") == 'unassigned'";
        EXPECT_TRUE(lua.IsTrue(read)) << entry;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(system.Quests().GetEntryState("cupOfTea", 1), QuestState::Active);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SetQuestEntryState: no entry 1.5 in quest cupOfTea"));

    EXPECT_TRUE(lua.Run("SetQuestEntryState('cupOfTea', 2.0, 'success')"));
    EXPECT_TRUE(lua.IsTrue("CurrentQuestEntryState('cupOfTea', 2) == 'success'"));
    EXPECT_EQ(changes, 1);
}

}  // namespace
