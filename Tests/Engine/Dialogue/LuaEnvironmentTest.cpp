/*
 * Drives a LuaEnvironment from C++ and checks what crosses between the two sides: values,
 * registered functions and failures. The fixture seeds four variables of different kinds, which
 * the tests read through conditions, change through scripts and read back through typed getters. A
 * failure shows in two places, the false that Run or IsTrue returns and the lines held by the log
 * capture. The last test stands outside the fixture because it sets up a test engine and a game
 * object whose lifetime it controls.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Tests/Support/TestEngine.h"

using engine::DialogueValue;
using engine::LogLevel;
using engine::LuaEnvironment;
using testing_support::LogCapture;

namespace {

class LuaEnvironmentTest : public ::testing::Test {
protected:
    LuaEnvironmentTest() {
        lua.SetVariable("Baldev/Met", DialogueValue::Bool(true));
        lua.SetVariable("DayNumber", DialogueValue::Integer(3));
        lua.SetVariable("PlayerState", DialogueValue::Text("Walking"));
        lua.SetVariable("TimeOfDay", DialogueValue::Float(0.75));
    }
    // Declared before lua, so it is constructed first and destroyed last, and exists for the whole
    // life of the environment.
    LogCapture log;
    LuaEnvironment lua;
};

// An unknown variable reads as nil, and a condition made up of spaces counts as true. The final
// count shows that neither is logged as an error.
TEST_F(LuaEnvironmentTest, ConditionsReadVariables) {
    struct Case {
        const char* condition;
        bool expected;
    } cases[] = {
        {"Variable[\"Baldev/Met\"] == true", true},
        {"Variable[\"DayNumber\"] >= 3 and Variable[\"DayNumber\"] < 4", true},
        {"Variable[\"PlayerState\"] == \"Sleeping\"", false},
        {"Variable[\"TimeOfDay\"] > 0.7", true},
        {"Variable[\"Missing\"] == nil", true},
        {"", true},
        {"   ", true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(lua.IsTrue(c.condition), c.expected) << c.condition;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LuaEnvironmentTest, ScriptsSetVariablesAndKeepNumberKinds) {
    // DayNumber goes from 3 to 4 and stays an integer, while / is float division in Lua even
    // between two integers, so 1 / 2 gives 0.5.
    ASSERT_TRUE(lua.Run("Variable[\"DayNumber\"] = Variable[\"DayNumber\"] + 1; Variable[\"Ratio\"] = 1 / 2; "
                        "Actor[\"Baldev\"] = { State = \"Farm\" }"));
    EXPECT_EQ(lua.GetVariable("DayNumber"), DialogueValue::Integer(4));
    EXPECT_EQ(lua.GetVariable("Ratio"), DialogueValue::Float(0.5));
    EXPECT_EQ(lua.GetField("Actor", "Baldev", "State").AsText(), "Farm");

    lua.SetVariableInt("Zero", 0);
    EXPECT_EQ(lua.GetVariable("Zero").GetKind(), DialogueValue::Kind::Integer);
    // Lua treats 2 and 2.0 as equal, so a comparison by value would not reveal a changed kind;
    // math.type does.
    EXPECT_TRUE(lua.IsTrue("math.type(Variable[\"Zero\"]) == \"integer\""));
    lua.SetVariableFloat("Written", 2.0);
    EXPECT_TRUE(lua.IsTrue("math.type(Variable[\"Written\"]) == \"float\""));

    // The typed getters convert: text with spaces around its digits reads as 12, and the float
    // 0.75 reads as the text "0.75".
    lua.SetVariable("DbSavedVersion", DialogueValue::Text(" 12 "));
    EXPECT_EQ(lua.GetVariableInt("DbSavedVersion"), 12);
    EXPECT_DOUBLE_EQ(lua.GetVariableFloat("DbSavedVersion"), 12.0);
    EXPECT_EQ(lua.GetVariableText("TimeOfDay"), "0.75");
    EXPECT_TRUE(lua.GetVariableBool("Baldev/Met"));
    EXPECT_FALSE(lua.GetVariableBool("Missing"));
}

TEST_F(LuaEnvironmentTest, DangerousLibrariesAreUnreachable) {
    const char* unreachable[] = {"io", "os", "package", "debug", "load", "loadfile", "dofile", "require",
                                 "collectgarbage", "warn", "string.dump", "utf8", "coroutine"};
    for (const char* name : unreachable) {
        // For string.dump this indexes the string table, so the line needs string itself to exist
        // and dump alone to be missing from it.
        EXPECT_TRUE(lua.IsTrue(std::string(name) + " == nil")) << name;
    }
    // Reaching them some other way fails too, with a log line and false.
    EXPECT_FALSE(lua.Run("io.open('/tmp/teatime-should-not-exist', 'w')"));
    EXPECT_FALSE(lua.Run("os.execute('true')"));
    // IsTrue gives false when dump is nil and also when the expression raises an error, so either
    // outcome passes.
    EXPECT_FALSE(lua.IsTrue("getmetatable('').__index.dump ~= nil"));
    EXPECT_TRUE(lua.IsTrue("string.format('%d', 3) == '3' and table.concat({1, 2}) == '12' and math.floor(2.5) == 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "os.execute('true')"));
}

TEST_F(LuaEnvironmentTest, ErrorsAreLoggedWithTheTextAndGiveFalse) {
    EXPECT_FALSE(lua.IsTrue("Variable[\"DayNumber\" =="));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Variable[\"DayNumber\" =="));
    // This compiles and fails while running, whereas the unclosed bracket above already fails to
    // compile.
    EXPECT_FALSE(lua.IsTrue("nil + 1"));
    EXPECT_FALSE(lua.Run("error('from content')"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "from content"));
    EXPECT_FALSE(lua.Run("\x1bLua"));  // a precompiled chunk is refused
    // Evaluate returns the value itself, 3 * 2 as an integer, which also shows that the failed
    // scripts left DayNumber alone.
    EXPECT_EQ(lua.Evaluate("Variable[\"DayNumber\"] * 2"), DialogueValue::Integer(6));
}

TEST_F(LuaEnvironmentTest, RunawayScriptsAreStopped) {
    lua.SetInstructionBudget(200'000);
    EXPECT_FALSE(lua.Run("while true do end"));
    // The pcall catches the error that ends the inner loop, so the outer loop would start it again
    // for ever if a caught stop counted as handled.
    EXPECT_FALSE(lua.Run("while true do pcall(function() while true do end end) end"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "runs too long"));
    // Each pass runs few instructions but keeps another million bytes, 1e15 in total if it ran to
    // the end. The next script asks for 2 GiB in a single call.
    EXPECT_FALSE(lua.Run("local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1e6) end"));
    EXPECT_FALSE(lua.Run("local s = string.rep('x', 2^31)"));
    // The state is still usable afterwards.
    EXPECT_TRUE(lua.Run("Variable[\"After\"] = 1"));
    EXPECT_EQ(lua.GetVariableInt("After"), 1);
}

TEST_F(LuaEnvironmentTest, RegisteredFunctionsTakeTypedArgumentsAndAreReplaced) {
    int calls = 0;
    lua.RegisterFunction("InInventoryCount", [&](std::string key, double count) {
        ++calls;
        return key == "tea" && count <= 3;
    });
    lua.RegisterFunction("AddMoney", [&](double amount) { calls += static_cast<int>(amount); });
    lua.RegisterFunction("GetSpeakerFoodRequest", [] { return std::string("tea"); });
    lua.RegisterFunction("DaysInState", [](std::string, std::string) { return 2.0; });

    EXPECT_TRUE(lua.IsTrue("InInventoryCount(\"tea\", 3)"));
    EXPECT_FALSE(lua.IsTrue("InInventoryCount(\"tea\", 4)"));
    EXPECT_TRUE(lua.Run("AddMoney(10)"));
    EXPECT_TRUE(lua.IsTrue("GetSpeakerFoodRequest() == 'tea' and DaysInState('a', 'b') == 2"));
    // Two calls of InInventoryCount add 1 each and AddMoney(10) adds 10, so 12 also proves that
    // the amount arrived.
    EXPECT_EQ(calls, 12);

    lua.RegisterFunction("InInventoryCount", [](std::string, double) { return true; });
    EXPECT_TRUE(lua.IsTrue("InInventoryCount(\"tea\", 4)"));
    // The replacement does not touch the counter, so an unchanged 12 means the old function did
    // not run.
    EXPECT_EQ(calls, 12);

    // The function now returns true for whatever it receives, so the false comes from the argument
    // check, which counts positions from 1.
    EXPECT_FALSE(lua.IsTrue("InInventoryCount(\"tea\", {})"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "argument 2 must be a number"));

    // A C++ exception must not escape into the caller of IsTrue; it ends as a logged error with
    // its text and a false result.
    lua.RegisterFunction("Throws", []() -> bool { throw std::runtime_error("broken"); });
    EXPECT_FALSE(lua.IsTrue("Throws()"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));

    lua.UnregisterFunction("AddMoney");
    EXPECT_FALSE(lua.HasFunction("AddMoney"));
    EXPECT_TRUE(lua.IsTrue("AddMoney == nil"));
}

TEST(LuaEnvironmentOwnerTest, AFunctionWhoseOwnerIsGoneReturnsItsDefault) {
    testing_support::TestEngine test;
    LogCapture log;
    LuaEnvironment lua;
    engine::GameObject* owner = engine::GameObject::Create("Bridge");
    lua.RegisterFunction("AtTeaTime", engine::Ref<engine::GameObject>(owner), [] { return true; });
    lua.RegisterFunction("InventoryItemName", engine::Ref<engine::GameObject>(owner),
                         [](std::string) { return std::string("Tea"); });
    EXPECT_TRUE(lua.IsTrue("AtTeaTime()"));
    engine::GameObject::Destroy(owner);
    // The lambda would return true, so false shows it was not called after its owner was
    // destroyed. The text function likewise gives a default and not "Tea".
    EXPECT_FALSE(lua.IsTrue("AtTeaTime()"));
    EXPECT_TRUE(lua.IsTrue("InventoryItemName('x') == ''"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AtTeaTime"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
