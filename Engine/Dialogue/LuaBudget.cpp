#include "Engine/Dialogue/LuaBudget.h"

#include <cstdlib>
#include <limits>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
}

namespace engine {

namespace {

constexpr int hookStep = 1000;
constexpr size_t bytesPerInstruction = 64;

}  // namespace

LuaBudget& LuaBudget::Of(lua_State* state) { return **static_cast<LuaBudget**>(lua_getextraspace(state)); }

void LuaBudget::Attach(lua_State* state) {
    *static_cast<LuaBudget**>(lua_getextraspace(state)) = this;
    lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, hookStep);
}

void* LuaBudget::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    auto* budget = static_cast<LuaBudget*>(self);
    size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget->_memoryUsed -= previous;
        return nullptr;
    }
    // One limit for the whole state, so that what content keeps between runs
    // counts too. Lua collects garbage and retries before it gives up.
    bool limited = budget->_depth > 0 && budget->_engineAccess == 0;
    if (limited && newSize > previous) {
        if (budget->_memoryUsed + (newSize - previous) > budget->_memoryLimit) {
            budget->Spend(static_cast<std::int64_t>(budget->_memoryUsed / bytesPerInstruction));
            return nullptr;
        }
        budget->Spend(static_cast<std::int64_t>((newSize - previous) / bytesPerInstruction));
    }
    void* grown = std::realloc(block, newSize);
    if (grown) {
        budget->_memoryUsed = budget->_memoryUsed - previous + newSize;
    }
    return grown;
}

void LuaBudget::BeginRun() {
    if (_depth++ == 0) {
        _spent = 0;
        _exhausted = false;
        _clockStarted = false;
    }
}

void LuaBudget::EndRun(lua_State* state) {
    if (--_depth == 0 && _exhausted) {
        _exhausted = false;
        lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, hookStep);
    }
}

int LuaBudget::RaiseExhausted(lua_State* state) {
    LuaBudget& budget = Of(state);
    if (!budget._exhausted) {
        // From now on stop at every instruction, so that no pcall in the
        // content can swallow the error and carry on.
        budget._exhausted = true;
        budget._outOfTime = budget._spent <= budget._instructionBudget;
        lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, 1);
    }
    if (budget._outOfTime) {
        return luaL_error(state, "stopped after %I ms: the script runs too long",
                          static_cast<lua_Integer>(budget._timeLimit.count()));
    }
    return luaL_error(state, "stopped after %I instructions: the script runs too long",
                      static_cast<lua_Integer>(budget._instructionBudget));
}

void LuaBudget::Spend(std::int64_t steps) {
    if (steps > 0) {
        _spent = steps > std::numeric_limits<std::int64_t>::max() - _spent ? std::numeric_limits<std::int64_t>::max()
                                                                          : _spent + steps;
    }
}

// The clock starts at the first check, not with the run: most runs are a few
// instructions long and never read it.
bool LuaBudget::OverBudget() {
    if (_exhausted || _spent > _instructionBudget) {
        return true;
    }
    auto now = std::chrono::steady_clock::now();
    if (!_clockStarted) {
        _clockStarted = true;
        _runStart = now;
    }
    return now - _runStart > _timeLimit;
}

void LuaBudget::CountHook(lua_State* state, lua_Debug*) {
    LuaBudget& budget = Of(state);
    if (budget._depth == 0) {
        return;
    }
    budget.Spend(budget._exhausted ? 1 : hookStep);
    if (budget.OverBudget()) {
        RaiseExhausted(state);
    }
}

void LuaBudget::Charge(lua_State* state, std::int64_t steps) {
    LuaBudget& budget = Of(state);
    if (budget._depth == 0) {
        return;
    }
    budget.Spend(steps);
    if (budget.OverBudget()) {
        RaiseExhausted(state);
    }
}

}  // namespace engine
