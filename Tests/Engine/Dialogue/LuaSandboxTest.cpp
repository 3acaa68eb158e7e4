/*
 * Runs scripts that loop, exhaust memory or tamper with shared tables against a full
 * DialogueSystem loaded from the demo database, and checks that the system still works afterwards.
 * The hostile cases share one Lua state, so damage from an early script would show up in later
 * ones. After each of them ExpectUsable writes, reads, evaluates a condition and parses the
 * gathered save. The last test is the counterpart: ordinary patterns and library calls must still
 * give their usual Lua results under the same limits.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using engine::DialogueSystem;
using engine::DialogueValue;
using engine::LogLevel;

namespace {

// Cases that expect this text must be ended by the instruction budget and not by some other error.
constexpr const char* overBudget = "instructions: the script runs too long";

// Content that tries to hang the game, crash it, or spoil later scripts and
// the save. Each ends in a logged error while the budget still holds.
class LuaSandboxTest : public ::testing::Test {
protected:
    LuaSandboxTest() {
        EXPECT_TRUE(system.InitializeFromFile(dialogue_test::DemoDatabasePath()));
        // Small enough that the time limit, kept for single instructions on
        // long strings, would not be what stops a loop.
        system.Lua().SetInstructionBudget(300'000);
        system.Lua().SetTimeLimit(std::chrono::seconds(60));
    }

    // The engine still reads and writes, a plain condition still runs, and
    // the save record is still gathered.
    void ExpectUsable(const std::string& label) {
        // Goes through the engine's setters and getters as well as a Lua condition, because a
        // script could break one path and leave the other intact.
        auto& lua = system.Lua();
        lua.SetVariableInt("DayNumber", 7);
        EXPECT_EQ(lua.GetVariableInt("DayNumber"), 7) << label;
        EXPECT_TRUE(lua.IsTrue("Variable[\"DayNumber\"] == 7")) << label;
        lua.SetField("Actor", "Baldev", "Mood", DialogueValue::Text("calm"));
        EXPECT_EQ(lua.GetField("Actor", "Baldev", "Mood").AsText(), "calm") << label;
        // A script may have put a looping __index on this record, as the last hostile case does.
        // The read of a missing field must still come back as nil.
        EXPECT_TRUE(lua.GetField("Actor", "Baldev", "Missing").IsNil()) << label;
        std::string record = system.GatherSaveData();
        // The false turns off exceptions, so bad JSON gives a discarded value that the next line
        // can test. The parser also rejects invalid UTF-8, so stray bytes from a script would be
        // noticed here.
        auto parsed = nlohmann::json::parse(record, nullptr, false);
        // ASSERT leaves this helper but not the calling test, and keeps the line below from
        // indexing a discarded value.
        ASSERT_FALSE(parsed.is_discarded()) << label;
        EXPECT_EQ(parsed["variables"]["DayNumber"], 7) << label;
    }

    testing_support::LogCapture log;
    DialogueSystem system;
};

// Several cases do their work inside one library call, where a count of Lua instructions alone
// would see almost nothing. In the backtracking find, 121 letters and five a* allow about 244
// million ways to split the text before the missing b rules out the first start position. The
// plain find has 500,000 start positions and compares 500,000 letters at each. Both expect the
// budget message, so work inside library functions has to count against the 300,000.
TEST_F(LuaSandboxTest, HostileScriptsEndInALoggedErrorAndLeaveTheStateUsable) {
    struct Case {
        const char* label;
        const char* script;
        // A fragment of the expected log line. It tells the kinds of refusal apart: stopped by the
        // budget, protected metatable, read-only library, or a global name that belongs to the
        // engine.
        const char* logged;
        // One case overrides this: bad bytes written to a field of an actor record give a warning,
        // because that write is accepted.
        LogLevel level = LogLevel::Error;
    } cases[] = {
        {"looping xpcall handler", "xpcall(function() while true do end end, function() while true do end end)",
         overBudget},
        {"handler that swallows the stop", "while true do xpcall(function() while true do end end, function() end) end",
         overBudget},
        {"pcall that swallows the stop", "while true do pcall(pcall, function() while true do end end) end", overBudget},
        {"looping finalizer", "setmetatable({}, {__gc = function() while true do end end})", "__gc"},
        {"finalizer filled in later", "local mt = {__gc = true} setmetatable({}, mt) mt.__gc = function() while true do end end",
         "__gc"},
        {"looping close", "do local x <close> = setmetatable({}, {__close = function() while true do end end}) end",
         overBudget},
        {"backtracking find", "string.find(string.rep('a', 121), 'a*a*a*a*a*b')", overBudget},
        {"backtracking method match", "local s = ('a'):rep(121) s:match('a*a*a*a*a*b')", overBudget},
        {"backtracking gsub", "string.gsub(('a'):rep(121), 'a-a-a-a-a-b', '')", overBudget},
        {"backtracking gmatch", "for _ in ('a'):rep(121):gmatch('.*.*.*.*b') do end", overBudget},
        {"quadratic plain find", "string.find(('a'):rep(1e6), ('a'):rep(5e5) .. 'b', 1, true)", overBudget},
        {"move of a huge range", "table.move({}, 1, math.maxinteger - 1, 2)", overBudget},
        {"insert below a huge length",
         "table.insert(setmetatable({}, {__len = function() return 1e15 end}), 1, true)", overBudget},
        {"repeating nothing forever", "while true do string.rep('', math.maxinteger) end", overBudget},
        {"metatable on _G", "setmetatable(_G, {__index = function() while true do end end})", "protected metatable"},
        {"record table replaced", "Variable = setmetatable({}, {__index = function() while true do end end})",
         "belongs to the engine"},
        {"record table replaced raw", "rawset(_G, 'Variable', {})", "belongs to the engine"},
        {"index loop on a record", "setmetatable(Variable, {__index = function() while true do end end})",
         "protected metatable"},
        {"string metatable", "getmetatable('').__index = {upper = function() return 'pwned' end}", "index a boolean"},
        {"library field", "string.upper = function() return 'pwned' end", "string library is read-only"},
        {"library field raw", "rawset(math, 'floor', print)", "read-only"},
        {"library replaced", "string = {upper = function() return 'pwned' end}", "belongs to the engine"},
        {"base function replaced", "pairs = nil", "belongs to the engine"},
        {"error object that loops when shown",
         "error(setmetatable({}, {__tostring = function() while true do end end}))", "error object is not a text"},
        {"invalid UTF-8 text", "Variable['Name'] = 'caf\\xe9'", "not valid UTF-8"},
        {"invalid UTF-8 name", "Variable['\\xff\\xfe'] = 1", "not valid UTF-8"},
        {"invalid UTF-8 raw", "rawset(Variable, 'Name', '\\xc0\\x80')", "read-only"},
        {"invalid UTF-8 in a record", "Actor['Baldev'].State = '\\xed\\xa0\\x80'", "not valid UTF-8", LogLevel::Warning},
        {"index loop on an actor record",
         "local loop = function() while true do end end "
         "setmetatable(Actor['Baldev'], {__index = loop, __newindex = loop}) local x = Actor['Baldev'].Missing",
         overBudget},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check below.
        log.Clear();
        // The result is not checked, since a script may finish normally while its trouble appears
        // elsewhere, for example in a finalizer. The log decides.
        system.Lua().Run(c.script);
        ExpectUsable(c.label);
        // Checked after ExpectUsable, so lines logged while the save was being gathered count too.
        EXPECT_TRUE(log.Contains(c.level, c.logged)) << c.label;
    }
    // Nothing any of them did carried over.
    EXPECT_TRUE(system.Lua().IsTrue("string.upper('a') == 'A' and ('a'):upper() == 'A' and math.floor(1.5) == 1 "
                                    "and type(pairs) == 'function' and Variable['Name'] == nil"));
    // These bytes encode a surrogate, which UTF-8 forbids. They remain in the live record, yet the
    // save parsed after that case, so the bad text did not make the JSON invalid.
    EXPECT_EQ(system.Lua().GetField("Actor", "Baldev", "State").AsText(), "\xed\xa0\x80");
}

TEST_F(LuaSandboxTest, MemoryIsLimitedForTheWholeStateAcrossRuns) {
    auto& lua = system.Lua();
    // 8 MiB, or 8,388,608 bytes. The limit covers what the state holds in total, not what one run
    // asks for.
    constexpr size_t limit = 8u << 20;
    lua.SetMemoryLimit(limit);
    int failed = 0;
    for (int i = 0; i < 20; ++i) {
        // Each run keeps one more MiB; no single run asks for much.
        if (!lua.Run("Variable['Junk' .. " + std::to_string(i) + "] = ('x'):rep(1 << 20)")) {
            ++failed;
        }
    }
    // The state has room for at most eight strings of 1 MiB, so at least 12 of the 20 runs must
    // fail.
    EXPECT_GE(failed, 12);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not enough memory"));
    EXPECT_LE(lua.MemoryInUse(), limit);
    // Content is being refused memory at this point, but the engine's own writes and the save
    // still have to work.
    ExpectUsable("full state");
    EXPECT_LE(system.GatherSaveData().size(), limit);

    // The engine can always write, and freeing what content kept frees the state.
    for (int i = 0; i < 20; ++i) {
        // The names match those the scripts built, Junk0 to Junk19. Some were never stored because
        // their run failed, and writing to those is harmless here.
        lua.SetVariable("Junk" + std::to_string(i), DialogueValue());
    }
    // A string of the size that was refused while the state was full fits again, so the memory was
    // really given back.
    EXPECT_TRUE(lua.Run("Variable['Junk'] = ('x'):rep(1 << 20)"));
}

// The functions metered in the hostile cases must keep standard Lua behaviour, including captures,
// anchors, negative start positions, replacement limits and error texts. Iterating math with pairs
// must also work, although the library is read-only.
TEST_F(LuaSandboxTest, PatternsKeepTheirMeaning) {
    struct Case {
        const char* expression;
        // Text of the first result. The table case, for example, sorts {3, 1, 2} to 1, 2, 3, puts
        // 0 in front, drops the last item, and moves the remaining three to positions 2 to 4,
        // giving "0,1,2".
        const char* expected;
    } cases[] = {
        {"string.find('hello world', 'o w')", "5"},
        {"select(2, string.find('hello world', 'o w'))", "7"},
        {"string.find('a.b', '.', 1, true)", "2"},
        {"string.find('abc', 'b', -1)", "nil"},
        {"string.match('key = value', '(%w+)%s*=%s*(%w+)')", "key"},
        {"select(2, string.match('key = value', '(%w+)%s*=%s*(%w+)'))", "value"},
        {"string.match('  trim  ', '^%s*(.-)%s*$')", "trim"},
        {"string.match('f(a(b)c)d', '%b()')", "(a(b)c)"},
        {"string.match('THE (quick) fox', '%f[%a]%a+', 5)", "quick"},
        {"string.match('hello', '()ll()')", "3"},
        {"string.match('abcabc', '(abc)%1')", "abc"},
        {"string.gsub('hello world', 'o', '0')", "hell0 w0rld"},
        {"string.gsub('hello', '', '-')", "-h-e-l-l-o-"},
        {"string.gsub('abc', '%w', '%0%0')", "aabbcc"},
        {"string.gsub('$name is $age', '%$(%w+)', {name = 'Rez', age = 9})", "Rez is 9"},
        {"string.gsub('abc', '.', function(c) return c:upper() end, 2)", "ABc"},
        {"string.gsub('x = 1', '^x', 'y')", "y = 1"},
        {"(function() local t = {} for k, v in ('a=1, b=2'):gmatch('(%w+)=(%w+)') do t[#t + 1] = k .. v end "
         "return table.concat(t, ';') end)()",
         "a1;b2"},
        {"(function() local n = 0 for w in ('one two  three'):gmatch('%a+') do n = n + 1 end return n end)()", "3"},
        {"(select(2, pcall(string.find, 'a', '[a')))", "malformed pattern (missing ']')"},
        {"(select(2, pcall(string.find, 'a', '(a')))", "unfinished capture"},
        {"string.rep('ab', 3, ',')", "ab,ab,ab"},
        {"table.concat({1, 2, 3}, '+')", "1+2+3"},
        {"(function() local t = {3, 1, 2} table.sort(t) table.insert(t, 1, 0) table.remove(t) "
         "return table.concat(table.move(t, 1, 3, 2, {}), ',', 2, 4) end)()",
         "0,1,2"},
        {"select(2, xpcall(function() error('inner', 0) end, function(e) return 'handled ' .. e end))",
         "handled inner"},
        {"select('#', pcall(function() return 1, 2, 3 end))", "4"},
        {"tostring(getmetatable(_G))", "false"},
        {"(function() local n = 0 for k in pairs(math) do n = n + 1 end return n > 20 end)()", "true"},
        {"'10' + 1", "11"},
    };
    for (const auto& c : cases) {
        // tostring uses its first argument and ignores the rest, so a find that returns 5 and 7
        // yields "5"; the cases use select to reach later results.
        EXPECT_EQ(system.Lua().Evaluate(std::string("tostring(") + c.expression + ")").AsText(), c.expected)
            << c.expression;
    }
    // Two cases raise pattern errors inside pcall, so this also shows that an error the script
    // catches itself is not logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
