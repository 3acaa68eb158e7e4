#include "Engine/Dialogue/LuaSandbox.h"

#include <exception>
#include <string_view>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>
}

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/LuaBudget.h"
#include "Engine/Dialogue/LuaPatterns.h"
#include "Engine/Text/Utf8.h"

// These functions run inside Lua and may raise (a long jump), so they keep
// to plain data: nothing on their frames has a destructor.

namespace engine {

namespace {

// Registry keys: the addresses are what counts.
char engineNamesKey;
char variableStoreKey;

constexpr size_t maxPrintedBytes = 4096;
const char* const removedNames[] = {"load", "loadfile", "dofile", "require", "collectgarbage", "loadstring", "warn"};
const char* const libraries[] = {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME};
const char* const recordTables[] = {"Actor", "Quest", "Conversation"};

bool IsUtf8(lua_State* state, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return Utf8::IsValid(std::string_view(text, length));
}

// The original function is upvalue 1; the arguments go to it as they are.
int CallOriginal(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void ChargeCount(lua_State* state, lua_Integer count) {
    if (count > 0) {
        LuaBudget::Charge(state, count);
    }
}

lua_Integer Span(lua_Integer first, lua_Integer last) {
    if (last < first) {
        return 0;
    }
    auto span = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    return span >= static_cast<lua_Unsigned>(LUA_MAXINTEGER) ? LUA_MAXINTEGER : static_cast<lua_Integer>(span) + 1;
}

// table.insert and table.remove at a position shift the whole list over.
int ChargedShift(lua_State* state) {
    int positional = lua_tointeger(state, lua_upvalueindex(2)) != 0 ? 3 : 2;
    if (lua_type(state, 1) == LUA_TTABLE && lua_gettop(state) >= positional) {
        ChargeCount(state, luaL_len(state, 1));
    }
    return CallOriginal(state);
}

int ChargedMove(lua_State* state) {
    ChargeCount(state, Span(luaL_checkinteger(state, 2), luaL_checkinteger(state, 3)));
    return CallOriginal(state);
}

int ChargedConcat(lua_State* state) {
    if (lua_type(state, 1) == LUA_TTABLE) {
        lua_Integer last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkinteger(state, 4);
        ChargeCount(state, Span(luaL_optinteger(state, 3, 1), last));
    }
    return CallOriginal(state);
}

int ChargedSort(lua_State* state) {
    if (lua_type(state, 1) == LUA_TTABLE) {
        ChargeCount(state, luaL_len(state, 1));
    }
    return CallOriginal(state);
}

// string.rep of nothing would loop once per count, making nothing.
int Repeat(lua_State* state) {
    size_t length = 0;
    size_t separator = 0;
    luaL_checklstring(state, 1, &length);
    luaL_checkinteger(state, 2);
    luaL_optlstring(state, 3, "", &separator);
    if (length == 0 && separator == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    return CallOriginal(state);
}

int ProtectedCall(lua_State* state) {
    luaL_checkany(state, 1);
    lua_pushboolean(state, 1);
    lua_insert(state, 1);
    if (lua_pcall(state, lua_gettop(state) - 2, LUA_MULTRET, 0) != LUA_OK) {
        if (LuaBudget::Of(state).Exhausted()) {
            return lua_error(state);
        }
        lua_pushboolean(state, 0);
        lua_replace(state, 1);
    }
    return lua_gettop(state);
}

// Lua runs an xpcall handler at the point of the error, and for an error
// raised by the count hook that is with hooks off: a handler that loops would
// never be stopped. Here it runs once the call has unwound.
int ProtectedCallWithHandler(lua_State* state) {
    int arguments = lua_gettop(state) - 2;
    luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_pushboolean(state, 1);
    lua_pushvalue(state, 1);
    lua_rotate(state, 3, 2);
    if (lua_pcall(state, arguments, LUA_MULTRET, 0) == LUA_OK) {
        return lua_gettop(state) - 2;
    }
    LuaBudget& budget = LuaBudget::Of(state);
    if (budget.Exhausted()) {
        return lua_error(state);
    }
    lua_pushvalue(state, 2);
    lua_insert(state, -2);
    if (lua_pcall(state, 1, 1, 0) != LUA_OK && budget.Exhausted()) {
        return lua_error(state);
    }
    lua_pushboolean(state, 0);
    lua_replace(state, 3);
    return 2;
}

// Lua runs finalizers with hooks off, so a loop in one would hang the game
// (and its shutdown). An object is marked for finalization only when its
// metatable has __gc as it is set, so refusing that here is enough.
int SetMetatable(lua_State* state) {
    lua_settop(state, 2);
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL) {
            return luaL_error(state, "finalizers (__gc) are not allowed");
        }
        lua_pop(state, 1);
    }
    return CallOriginal(state);
}

// Upvalues: the engine's names, the read-only tables, the globals table.
int RawSet(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    luaL_checkany(state, 2);
    luaL_checkany(state, 3);
    lua_settop(state, 3);
    lua_pushvalue(state, 1);
    if (lua_rawget(state, lua_upvalueindex(2)) != LUA_TNIL) {
        return luaL_error(state, "this table is read-only");
    }
    lua_pop(state, 1);
    if (lua_rawequal(state, 1, lua_upvalueindex(3))) {
        lua_pushvalue(state, 2);
        if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TNIL) {
            return luaL_error(state, "'%s' belongs to the engine and cannot be replaced", luaL_tolstring(state, 2, nullptr));
        }
        lua_pop(state, 1);
    }
    lua_rawset(state, 1);
    return 1;
}

// __newindex of the globals table; upvalue 1 is the engine's names.
int SetGlobal(lua_State* state) {
    lua_pushvalue(state, 2);
    if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TNIL) {
        return luaL_error(state, "'%s' belongs to the engine and cannot be replaced", luaL_tolstring(state, 2, nullptr));
    }
    lua_settop(state, 3);
    lua_rawset(state, 1);
    return 0;
}

int RefuseWrite(lua_State* state) { return luaL_error(state, "the %s library is read-only", lua_tostring(state, lua_upvalueindex(1))); }

// The next function over the table behind a proxy (upvalue 1).
int NextBehind(lua_State* state) {
    lua_settop(state, 2);
    if (lua_next(state, lua_upvalueindex(1)) == 0) {
        lua_pushnil(state);
        return 1;
    }
    return 2;
}

int PairsBehind(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushcclosure(state, &NextBehind, 1);
    lua_pushvalue(state, 1);
    lua_pushnil(state);
    return 3;
}

// Variable[name] = value; upvalue 1 is the table of values.
int WriteVariable(lua_State* state) {
    if (lua_type(state, 2) == LUA_TSTRING && !IsUtf8(state, 2)) {
        return luaL_error(state, "refused a Variable name that is not valid UTF-8");
    }
    if (lua_type(state, 3) == LUA_TSTRING && !IsUtf8(state, 3)) {
        return luaL_error(state, "refused a text for Variable[\"%s\"] that is not valid UTF-8",
                          luaL_tolstring(state, 2, nullptr));
    }
    lua_settop(state, 3);
    lua_rawset(state, lua_upvalueindex(1));
    return 0;
}

int Print(lua_State* state) {
    int count = lua_gettop(state);
    luaL_Buffer line;
    luaL_buffinit(state, &line);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            luaL_addchar(&line, '\t');
        }
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    try {
        std::string_view shown(text, length < maxPrintedBytes ? length : maxPrintedBytes);
        Log::Info("Lua: " + std::string(shown) + (length > maxPrintedBytes ? "..." : ""));
    } catch (const std::exception&) {
    }
    return 0;
}

void Wrap(lua_State* state, int table, const char* name, lua_CFunction wrapper, int extra = 0) {
    lua_getfield(state, table, name);
    lua_insert(state, -1 - extra);
    lua_pushcclosure(state, wrapper, 1 + extra);
    lua_setfield(state, table, name);
}

// A stand-in for the table at `behind`: reads go through to it, writes go to
// `onWrite` (with the value at `upvalue` as its upvalue), pairs lists it and
// its metatable stays hidden. It is marked in `readOnlySet` and left on top.
void PushGuard(lua_State* state, int behind, lua_CFunction onWrite, int upvalue, int readOnlySet) {
    lua_newtable(state);
    lua_createtable(state, 0, 4);
    lua_pushvalue(state, behind);
    lua_setfield(state, -2, "__index");
    lua_pushvalue(state, upvalue);
    lua_pushcclosure(state, onWrite, 1);
    lua_setfield(state, -2, "__newindex");
    lua_pushvalue(state, behind);
    lua_pushcclosure(state, &PairsBehind, 1);
    lua_setfield(state, -2, "__pairs");
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_setmetatable(state, -2);
    lua_pushvalue(state, -1);
    lua_pushboolean(state, 1);
    lua_rawset(state, readOnlySet);
}

// A read-only stand-in for the table on top, which it replaces on the stack.
void PushReadOnlyProxy(lua_State* state, const char* name, int readOnlySet) {
    int behind = lua_gettop(state);
    lua_pushstring(state, name);
    PushGuard(state, behind, &RefuseWrite, behind + 1, readOnlySet);
    lua_replace(state, behind);
    lua_pop(state, 1);
}

void OpenLibraries(lua_State* state) {
    luaL_requiref(state, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(state, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(state, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(state, LUA_MATHLIBNAME, luaopen_math, 1);
    int globals = lua_absindex(state, -4);
    int strings = globals + 1;
    int tables = globals + 2;
    for (const char* name : removedNames) {
        lua_pushnil(state);
        lua_setfield(state, globals, name);
    }
    lua_pushnil(state);
    lua_setfield(state, strings, "dump");
    lua_pushcfunction(state, &Print);
    lua_setfield(state, globals, "print");
    Wrap(state, globals, "pcall", &ProtectedCall);
    Wrap(state, globals, "xpcall", &ProtectedCallWithHandler);
    Wrap(state, globals, "setmetatable", &SetMetatable);
    Wrap(state, strings, "rep", &Repeat);
    LuaPatterns::Install(state, strings);
    lua_pushinteger(state, 1);
    Wrap(state, tables, "insert", &ChargedShift, 1);
    lua_pushinteger(state, 0);
    Wrap(state, tables, "remove", &ChargedShift, 1);
    Wrap(state, tables, "move", &ChargedMove);
    Wrap(state, tables, "concat", &ChargedConcat);
    Wrap(state, tables, "sort", &ChargedSort);
    lua_pop(state, 4);
    // The string metatable is shared by every string: content must not reach it.
    lua_pushliteral(state, "");
    lua_getmetatable(state, -1);
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_pop(state, 2);
}

}  // namespace

int LuaSandbox::Open(lua_State* state) {
    OpenLibraries(state);
    lua_pushglobaltable(state);
    int globals = lua_gettop(state);
    lua_newtable(state);
    int names = globals + 1;
    lua_newtable(state);
    int readOnly = globals + 2;

    // Everything opened so far moves behind the globals.
    lua_pushnil(state);
    while (lua_next(state, globals) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, names);
        lua_pushvalue(state, -1);
        lua_pushnil(state);
        lua_rawset(state, globals);
    }
    for (const char* library : libraries) {
        lua_getfield(state, names, library);
        PushReadOnlyProxy(state, library, readOnly);
        lua_setfield(state, names, library);
    }

    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &variableStoreKey);
    int store = lua_gettop(state);
    PushGuard(state, store, &WriteVariable, store, readOnly);
    lua_setfield(state, names, "Variable");
    lua_pop(state, 1);

    lua_pushvalue(state, globals);
    lua_setfield(state, names, LUA_GNAME);
    lua_pushvalue(state, names);
    lua_pushvalue(state, readOnly);
    lua_pushvalue(state, globals);
    lua_pushcclosure(state, &RawSet, 3);
    lua_setfield(state, names, "rawset");

    lua_createtable(state, 0, 3);
    lua_pushvalue(state, names);
    lua_setfield(state, -2, "__index");
    lua_pushvalue(state, names);
    lua_pushcclosure(state, &SetGlobal, 1);
    lua_setfield(state, -2, "__newindex");
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_setmetatable(state, globals);

    lua_pushvalue(state, names);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &engineNamesKey);
    lua_settop(state, globals - 1);
    ClearRecords(state);
    return 0;
}

void LuaSandbox::PushEngineNames(lua_State* state) { lua_rawgetp(state, LUA_REGISTRYINDEX, &engineNamesKey); }

void LuaSandbox::PushVariableStore(lua_State* state) { lua_rawgetp(state, LUA_REGISTRYINDEX, &variableStoreKey); }

void LuaSandbox::SetEngineName(lua_State* state, const char* name) {
    PushEngineNames(state);
    lua_insert(state, -2);
    lua_setfield(state, -2, name);
    lua_pop(state, 1);
    lua_pushglobaltable(state);
    lua_pushstring(state, name);
    lua_pushnil(state);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

void LuaSandbox::ClearRecords(lua_State* state) {
    PushVariableStore(state);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        lua_pop(state, 1);
        lua_pushvalue(state, -1);
        lua_pushnil(state);
        lua_rawset(state, -4);
    }
    lua_pop(state, 1);
    for (const char* name : recordTables) {
        lua_newtable(state);
        SetEngineName(state, name);
    }
}

}  // namespace engine
