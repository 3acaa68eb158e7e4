#pragma once

struct lua_State;

namespace engine {

// Lua's string patterns (string.find, match, gmatch and gsub, with the
// language's own syntax and results) on a matcher whose every step counts
// against the state's LuaBudget. The stock matcher backtracks without limit:
// "a*a*a*a*a*b" over a hundred bytes runs for most of a minute.
class LuaPatterns {
public:
    // Replaces those four functions in the table at `stringTable`.
    static void Install(lua_State* state, int stringTable);
};

}  // namespace engine
