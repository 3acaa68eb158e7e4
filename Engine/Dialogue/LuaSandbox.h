#pragma once

struct lua_State;

namespace engine {

// The environment content runs in. The globals table holds only what content
// made; the names the engine provides (the libraries, print, the record
// tables Variable, Actor, Quest and Conversation, and registered functions)
// sit behind it, where content reads them but cannot replace them. The
// library tables and the string metatable are read-only, setmetatable refuses
// finalizers (__gc runs with hooks off, out of the budget's reach), pcall and
// xpcall pass the budget's error on once it is spent and run a message
// handler only after the stack is unwound, and Variable refuses a name or a
// text that is not valid UTF-8 at the write.
//
// Every call here may raise a Lua error and must run protected.
class LuaSandbox {
public:
    // Opens the libraries and the record tables into a fresh state.
    static int Open(lua_State* state);
    // Pushes the table of the engine's names.
    static void PushEngineNames(lua_State* state);
    // Binds the value on top of the stack (popped) to `name` among the
    // engine's names; nil removes the name. A global of that name that
    // content made is dropped, as it would hide the engine's.
    static void SetEngineName(lua_State* state, const char* name);
    // Pushes the table that holds the values of Variable.
    static void PushVariableStore(lua_State* state);
    // Empties Variable and makes Actor, Quest and Conversation anew.
    static void ClearRecords(lua_State* state);
};

}  // namespace engine
