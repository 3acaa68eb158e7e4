/*
 * Runs content's Lua code and gives the engine typed access to the records in one Lua state. Code
 * goes through Load and then Call, which counts it as a run against the budget. Engine reads and
 * writes go through Protected, which turns a Lua error or C++ exception into a log line and false.
 * Lua reaches C++ functions through slots with a fixed address, because content may hold on to
 * their closures. The record helpers work on the Lua stack and push nothing when they fail.
 * Without a state, methods fall back to results such as nil or false.
 */
#include "Engine/Dialogue/LuaEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>
}

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/LuaSandbox.h"
#include "Engine/Text/Utf8.h"

namespace engine {

namespace {

// With 4096 conditions cached, the next new one empties the whole cache and is then stored as its
// first entry.
constexpr size_t maxConditionCache = 4096;

std::string Excerpt(std::string_view text) {
    constexpr size_t limit = 300;
    return text.size() <= limit ? std::string(text) : std::string(text.substr(0, limit)) + "...";
}

// Reads a scalar at `index`; tables, functions and the like give nil.
DialogueValue ReadValue(lua_State* state, int index) {
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        return DialogueValue::Bool(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER:
        // Lua 5.4 keeps integers and floats apart, and so does the result: 2 comes back as
        // Integer, 2.0 as Float.
        if (lua_isinteger(state, index)) {
            return DialogueValue::Integer(lua_tointeger(state, index));
        }
        return DialogueValue::Float(lua_tonumber(state, index));
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return DialogueValue::Text(std::string(text, length));
    }
    default:
        return {};
    }
}

void PushValue(lua_State* state, const DialogueValue& value) {
    switch (value.GetKind()) {
    case DialogueValue::Kind::Nil:
        lua_pushnil(state);
        break;
    case DialogueValue::Kind::Bool:
        lua_pushboolean(state, value.AsBool());
        break;
    case DialogueValue::Kind::Integer:
        lua_pushinteger(state, value.AsInteger());
        break;
    case DialogueValue::Kind::Float:
        lua_pushnumber(state, value.AsFloat());
        break;
    case DialogueValue::Kind::Text: {
        std::string text = value.AsText();
        lua_pushlstring(state, text.data(), text.size());
        break;
    }
    }
}

}  // namespace

// The C++ side of one registered name. The Lua closure holds only this object's raw address, so a
// slot must not move or be freed while the state can still call it.
struct LuaEnvironment::FunctionSlot {
    std::string name;
    Invoker invoker;
    std::function<bool()> alive;
    DialogueValue defaultResult;
    DialogueValue result;
    std::string text;
    bool registered = true;
    // A plain array, so the message outlives Invoke and needs no destructor when luaL_error jumps
    // away. Longer messages are cut to 511 characters.
    char error[512] = {};

    // Never throws: whatever goes wrong ends up in `error`.
    bool Invoke(lua_State* state) noexcept {
        error[0] = '\0';
        result = {};
        // Exceptions stop here, because they must not unwind through Lua's C frames.
        try {
            if (!registered) {
                std::snprintf(error, sizeof error, "Lua function %s is no longer registered", name.c_str());
                return false;
            }
            if (alive && !alive()) {
                Log::Warning("Lua function " + name + " was called after its owner was destroyed");
                result = defaultResult;
                return true;
            }
            LuaCallArgs args(state, name);
            result = invoker(args);
            text = result.GetKind() == DialogueValue::Kind::Text ? result.AsText() : std::string();
            // Argument errors are looked at only after the invoker returned. It has then already
            // run with "" or 0 in place of the bad argument, and its result is dropped.
            if (!args.Ok()) {
                std::snprintf(error, sizeof error, "%s", args.Error().c_str());
                return false;
            }
            return true;
        } catch (const std::exception& exception) {
            std::snprintf(error, sizeof error, "Lua function %s failed: %s", name.c_str(), exception.what());
        } catch (...) {
            std::snprintf(error, sizeof error, "Lua function %s failed", name.c_str());
        }
        return false;
    }
};

// Numbers are converted, so 3 gives "3"; nil or a missing argument gives "". Tables, functions and
// the like record an error, which reaches Lua once the invoker is done.
std::string LuaCallArgs::Text(int index) {
    switch (lua_type(_state, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        // Copy first: converting a number in place would confuse lua_next users.
        // The conversion must not fail at the memory limit, which would jump
        // over the C++ frames of the call.
        LuaBudget::EngineAccess access(LuaBudget::Of(_state));
        lua_pushvalue(_state, index);
        size_t length = 0;
        const char* text = lua_tolstring(_state, -1, &length);
        std::string result(text, length);
        lua_pop(_state, 1);
        return result;
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(_state, index) ? "true" : "false";
    case LUA_TNIL:
    case LUA_TNONE:
        return "";
    default:
        if (Ok()) {
            _error = _function + ": argument " + std::to_string(index) + " must be a text";
        }
        return "";
    }
}

// Follows Lua's own conversion, so the string "10" counts as 10. Unlike in Text, a missing
// argument is an error here, and the invoker receives 0.
double LuaCallArgs::Number(int index) {
    int isNumber = 0;
    double value = lua_tonumberx(_state, index, &isNumber);
    if (!isNumber) {
        if (Ok()) {
            _error = _function + ": argument " + std::to_string(index) + " must be a number";
        }
        return 0;
    }
    return value;
}

bool LuaCallArgs::Bool(int index) { return lua_toboolean(_state, index) != 0; }

namespace {

struct ProtectedBody {
    void (*run)(lua_State*, void*);
    void* context;
    bool threw;
};

// Lua calls this with the ProtectedBody first and the moved arguments after it. Removing the
// pointer leaves the body a stack that starts with its own arguments.
int RunProtected(lua_State* state) {
    auto* body = static_cast<ProtectedBody*>(lua_touserdata(state, 1));
    lua_remove(state, 1);
    try {
        body->run(state, body->context);
    } catch (...) {
        body->threw = true;
    }
    return 0;
}

bool IsText(const DialogueValue& value) { return value.GetKind() == DialogueValue::Kind::Text; }

// Names and a text the save can hold; anything else is refused with a log line.
bool Storable(std::string_view table, std::initializer_list<std::string_view> names, const DialogueValue& value) {
    bool valid = !IsText(value) || Utf8::IsValid(value.AsText());
    for (std::string_view name : names) {
        valid = valid && Utf8::IsValid(name);
    }
    if (!valid) {
        Log::Error("Refused to set a value of " + std::string(table) + ": a name or text that is not valid UTF-8");
    }
    return valid;
}

}  // namespace

// Runs `body` under lua_pcall, with the top `arguments` values moved onto its
// stack. A Lua error or a C++ exception in it is logged and gives false.
template <class F>
bool LuaEnvironment::Protected(std::string_view what, F&& body, int arguments) const {
    if (!_state) {
        return false;
    }
    using Body = std::remove_reference_t<F>;
    // In force until Protected returns. A Lua error ends at the lua_pcall below and does not jump
    // over this object, so the count is lowered again.
    LuaBudget::EngineAccess access(LuaBudget::Of(_state));
    int top = lua_gettop(_state) - arguments;
    ProtectedBody protectedBody{[](lua_State* state, void* context) { (*static_cast<Body*>(context))(state); },
                                const_cast<void*>(static_cast<const void*>(&body)), false};
    lua_pushcfunction(_state, &RunProtected);
    lua_pushlightuserdata(_state, &protectedBody);
    // Moves the function and the pointer below the arguments. With one argument x, the order x,
    // RunProtected, pointer becomes RunProtected, pointer, x, as lua_pcall expects.
    lua_rotate(_state, top + 1, 2);
    int status = lua_pcall(_state, 1 + arguments, 0, 0);
    if (status != LUA_OK || protectedBody.threw) {
        const char* message = status != LUA_OK && lua_type(_state, -1) == LUA_TSTRING ? lua_tostring(_state, -1) : "failed";
        Log::Error("Lua: " + std::string(what) + ": " + message);
        lua_settop(_state, top);
        return false;
    }
    return true;
}

LuaEnvironment::LuaEnvironment() {
    // The budget is the allocator's context, so it must outlive the state, including the frees
    // made by lua_close.
    _state = lua_newstate(&LuaBudget::Allocate, &_budget);
    if (!_state) {
        Log::Error("Could not create the Lua state");
        return;
    }
    // Must come before the first Protected call, which finds the budget through the state's extra
    // space.
    _budget.Attach(_state);
    if (!Protected("opening the libraries", [](lua_State* state) { LuaSandbox::Open(state); })) {
        lua_close(_state);
        _state = nullptr;
    }
}

LuaEnvironment::~LuaEnvironment() {
    // The destructor body runs before the members go, so the budget and the function slots still
    // exist while Lua shuts down.
    if (_state) {
        lua_close(_state);
    }
}

void LuaEnvironment::ClearRecords() {
    Protected("clearing the records", [](lua_State* state) { LuaSandbox::ClearRecords(state); });
}

// On success the compiled function is left on the stack, on failure nothing. Mode "t" accepts
// source only and refuses precompiled chunks. `text` is what the log quotes, without a "return "
// put in front.
bool LuaEnvironment::Load(std::string_view code, std::string_view text) {
    if (luaL_loadbufferx(_state, code.data(), code.size(), "=content", "t") != LUA_OK) {
        const char* message = lua_type(_state, -1) == LUA_TSTRING ? lua_tostring(_state, -1) : "not enough memory";
        Log::Error("Lua syntax error in '" + Excerpt(text) + "': " + message);
        lua_pop(_state, 1);
        return false;
    }
    return true;
}

// Consumes the function and its arguments, and leaves `results` values on success or none on
// failure. When a registered function calls back into the environment, the inner call adds to the
// outer run's spending instead of starting anew.
bool LuaEnvironment::Call(int arguments, int results, std::string_view text) {
    _budget.BeginRun();
    int status = lua_pcall(_state, arguments, results, 0);
    _budget.EndRun(_state);
    if (status != LUA_OK) {
        const char* message = lua_type(_state, -1) == LUA_TSTRING ? lua_tostring(_state, -1) : "(error object is not a text)";
        Log::Error("Lua error in '" + Excerpt(text) + "': " + message);
        lua_pop(_state, 1);
        return false;
    }
    return true;
}

// Pushes the compiled condition, from the cache or compiled now.
bool LuaEnvironment::PushCondition(const std::string& condition) {
    auto cached = _conditionCache.find(condition);
    if (cached != _conditionCache.end()) {
        lua_rawgeti(_state, LUA_REGISTRYINDEX, cached->second);
        return true;
    }
    // The prefix makes a chunk that yields a value: "x > 1" is compiled as "return x > 1". A
    // syntax error leaves nothing in the cache, so the same condition is compiled and logged again
    // next time.
    if (!Load("return " + condition, condition)) {
        return false;
    }
    // The new function is already on the stack and stays there meanwhile. The references are
    // released before the map that knows them is cleared, or the old functions would stay in the
    // registry.
    if (_conditionCache.size() >= maxConditionCache) {
        Protected("emptying the condition cache", [this](lua_State* state) {
            for (auto& [text, reference] : _conditionCache) {
                luaL_unref(state, LUA_REGISTRYINDEX, reference);
            }
        });
        _conditionCache.clear();
    }
    int reference = LUA_NOREF;
    // luaL_ref pops the value it stores, so a copy is handed over and the original stays for the
    // caller to run. If storing fails, the condition still runs, just uncached.
    lua_pushvalue(_state, -1);
    Protected(
        "caching a condition", [&](lua_State* state) { reference = luaL_ref(state, LUA_REGISTRYINDEX); }, 1);
    if (reference != LUA_NOREF) {
        _conditionCache.emplace(condition, reference);
    }
    return true;
}

// A blank condition holds, while one that fails to compile or run does not. The result follows Lua
// truth, so a condition giving 0 is true.
bool LuaEnvironment::IsTrue(std::string_view condition) {
    if (!_state) {
        return false;
    }
    bool blank = condition.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) {
        return true;
    }
    if (!PushCondition(std::string(condition)) || !Call(0, 1, condition)) {
        return false;
    }
    bool result = lua_toboolean(_state, -1) != 0;
    lua_pop(_state, 1);
    return result;
}

bool LuaEnvironment::Run(std::string_view script) {
    if (!_state) {
        return false;
    }
    if (script.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return true;
    }
    return Load(script, script) && Call(0, 0, script);
}

// One result is requested, so "1, 2" gives 1. Nil stands for a nil result, for a table or other
// non-scalar, and for a failure alike.
DialogueValue LuaEnvironment::Evaluate(std::string_view expression) {
    if (!_state || !Load("return " + std::string(expression), expression) || !Call(0, 1, expression)) {
        return {};
    }
    DialogueValue value = ReadValue(_state, -1);
    lua_pop(_state, 1);
    return value;
}

// The C function behind each registered name, with the slot as its upvalue. Invoke has returned
// and its C++ locals are gone before luaL_error, which jumps without running destructors.
int LuaEnvironment::CallSlot(lua_State* state) {
    auto* slot = static_cast<FunctionSlot*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (!slot->Invoke(state)) {
        return luaL_error(state, "%s", slot->error);
    }
    switch (slot->result.GetKind()) {
    case DialogueValue::Kind::Nil:
        return 0;
    case DialogueValue::Kind::Text:
        // From the slot, not a temporary: pushing may raise past the memory limit.
        lua_pushlstring(state, slot->text.data(), slot->text.size());
        return 1;
    default:
        PushValue(state, slot->result);
        return 1;
    }
}

// Registering a name again refills the same slot, so closures that content took from the first
// registration call the new invoker too. Without `alive` the owner is not checked.
void LuaEnvironment::Register(const std::string& name, Invoker invoker, DialogueValue defaultResult,
                              std::function<bool()> alive) {
    if (!_state || name.empty()) {
        return;
    }
    auto& slot = _functions[name];
    if (!slot) {
        slot = std::make_unique<FunctionSlot>();
        slot->name = name;
    }
    slot->invoker = std::move(invoker);
    slot->alive = std::move(alive);
    slot->defaultResult = std::move(defaultResult);
    slot->registered = true;
    FunctionSlot* registered = slot.get();
    Protected("registering " + name, [&](lua_State* state) {
        lua_pushlightuserdata(state, registered);
        lua_pushcclosure(state, &LuaEnvironment::CallSlot, 1);
        LuaSandbox::SetEngineName(state, name.c_str());
    });
}

void LuaEnvironment::UnregisterFunction(const std::string& name) {
    auto found = _functions.find(name);
    if (found == _functions.end() || !_state) {
        return;
    }
    // The slot stays: content may still hold the closure.
    found->second->registered = false;
    // Releases what the callables captured. A closure still held by content then meets the cleared
    // flag in Invoke and raises an error.
    found->second->invoker = nullptr;
    found->second->alive = nullptr;
    Protected("unregistering " + name, [&](lua_State* state) {
        lua_pushnil(state);
        LuaSandbox::SetEngineName(state, name.c_str());
    });
}

bool LuaEnvironment::HasFunction(const std::string& name) const {
    auto found = _functions.find(name);
    return found != _functions.end() && found->second->registered;
}

namespace {

// Pushes a record table (Actor, Quest, Conversation) or the values of Variable.
bool PushTable(lua_State* state, std::string_view name) {
    if (name == "Variable") {
        LuaSandbox::PushVariableStore(state);
        return true;
    }
    LuaSandbox::PushEngineNames(state);
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, -2);
    lua_remove(state, -2);
    if (lua_istable(state, -1)) {
        return true;
    }
    lua_pop(state, 1);
    return false;
}

// Pushes table[key], made when missing and `create`; the table is popped.
bool PushChild(lua_State* state, bool create) {
    // Expects the table with the key above it, and takes both off in either case. The key is
    // copied because lua_rawget consumes it and creation needs it again.
    lua_pushvalue(state, -1);
    lua_rawget(state, -3);
    if (lua_istable(state, -1)) {
        lua_remove(state, -2);
        lua_remove(state, -2);
        return true;
    }
    lua_pop(state, 1);
    // A value that is not a table counts as missing: with `create` a new table replaces it, so a
    // record that content set to 5 is overwritten.
    if (!create) {
        lua_pop(state, 2);
        return false;
    }
    lua_newtable(state);
    // Table, key, new table becomes table, new table, key, and the new table is pushed once more
    // as the value. lua_rawset takes the upper two; then the old table goes and the new one
    // remains.
    lua_insert(state, -2);
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
    lua_remove(state, -2);
    return true;
}

bool PushRecord(lua_State* state, std::string_view table, std::string_view record, bool create) {
    if (!PushTable(state, table)) {
        return false;
    }
    lua_pushlstring(state, record.data(), record.size());
    return PushChild(state, create);
}

// For actual strings only, so callers check the type first. lua_tolstring would turn a number key
// into a string in place and upset lua_next, and gives null for a table.
std::string TextAt(lua_State* state, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return std::string(text, length);
}

// The string keys of the table on top of the stack, with their scalar values.
// Content may have put in texts that are not UTF-8; the save cannot hold
// them, so they are left out with a warning.
void ReadScalars(lua_State* state, std::vector<std::pair<std::string, DialogueValue>>& result) {
    int skipped = 0;
    // Nil asks lua_next for the first pair. Only the value is popped after each step, as the key
    // is needed to find the next pair. The order is unspecified.
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING) {
            DialogueValue value = ReadValue(state, -1);
            std::string key = TextAt(state, -2);
            if (!value.IsNil()) {
                if (Utf8::IsValid(key) && (!IsText(value) || Utf8::IsValid(value.AsText()))) {
                    result.emplace_back(std::move(key), std::move(value));
                } else {
                    ++skipped;
                }
            }
        }
        lua_pop(state, 1);
    }
    if (skipped > 0) {
        Log::Warning("Lua: left out " + std::to_string(skipped) + " values that are not valid UTF-8");
    }
}

}  // namespace

DialogueValue LuaEnvironment::GetVariable(std::string_view name) const {
    DialogueValue value;
    Protected("reading a variable", [&](lua_State* state) {
        PushTable(state, "Variable");
        lua_pushlstring(state, name.data(), name.size());
        lua_rawget(state, -2);
        value = ReadValue(state, -1);
        lua_pop(state, 2);
    });
    return value;
}

// Writing nil removes the entry, so the variable no longer turns up in Variables.
void LuaEnvironment::SetVariable(std::string_view name, const DialogueValue& value) {
    if (!Storable("Variable", {name}, value)) {
        return;
    }
    Protected("setting a variable", [&](lua_State* state) {
        PushTable(state, "Variable");
        lua_pushlstring(state, name.data(), name.size());
        PushValue(state, value);
        lua_rawset(state, -3);
        lua_pop(state, 1);
    });
}

std::vector<std::pair<std::string, DialogueValue>> LuaEnvironment::Variables() const {
    std::vector<std::pair<std::string, DialogueValue>> result;
    Protected("reading the variables", [&](lua_State* state) {
        PushTable(state, "Variable");
        ReadScalars(state, result);
        lua_pop(state, 1);
    });
    return result;
}

DialogueValue LuaEnvironment::GetField(std::string_view table, std::string_view record, std::string_view field) const {
    DialogueValue value;
    Protected("reading a field", [&](lua_State* state) {
        if (PushRecord(state, table, record, false)) {
            lua_pushlstring(state, field.data(), field.size());
            lua_rawget(state, -2);
            value = ReadValue(state, -1);
            lua_pop(state, 2);
        }
    });
    return value;
}

// Creates the record when missing, even if the value is nil and no field results. An unknown table
// is left alone without a log line.
void LuaEnvironment::SetField(std::string_view table, std::string_view record, std::string_view field,
                              const DialogueValue& value) {
    if (!Storable(table, {record, field}, value)) {
        return;
    }
    Protected("setting a field", [&](lua_State* state) {
        if (PushRecord(state, table, record, true)) {
            lua_pushlstring(state, field.data(), field.size());
            PushValue(state, value);
            lua_rawset(state, -3);
            lua_pop(state, 1);
        }
    });
}

bool LuaEnvironment::HasRecord(std::string_view table, std::string_view record) const {
    bool found = false;
    Protected("looking up a record", [&](lua_State* state) {
        found = PushRecord(state, table, record, false);
        if (found) {
            lua_pop(state, 1);
        }
    });
    return found;
}

// Lists the string keys whose value is a table. Names that are not valid UTF-8 are left out
// without a log line, unlike in ReadScalars.
std::vector<std::string> LuaEnvironment::RecordNames(std::string_view table) const {
    std::vector<std::string> names;
    Protected("listing records", [&](lua_State* state) {
        if (!PushTable(state, table)) {
            return;
        }
        lua_pushnil(state);
        while (lua_next(state, -2) != 0) {
            if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1)) {
                std::string name = TextAt(state, -2);
                if (Utf8::IsValid(name)) {
                    names.push_back(std::move(name));
                }
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    });
    return names;
}

std::vector<std::pair<std::string, DialogueValue>> LuaEnvironment::RecordFields(std::string_view table,
                                                                                 std::string_view record) const {
    std::vector<std::pair<std::string, DialogueValue>> result;
    Protected("reading a record", [&](lua_State* state) {
        if (PushRecord(state, table, record, false)) {
            ReadScalars(state, result);
            lua_pop(state, 1);
        }
    });
    return result;
}

namespace {

// Pushes Conversation[c].Dialog[e], made when missing and `create`.
bool PushEntry(lua_State* state, int conversationId, int entryId, bool create) {
    // For 3 and 7 the path is Conversation[3].Dialog[7]. A failed step has already taken its
    // values off the stack, so the early returns need no pops.
    if (!PushTable(state, "Conversation")) {
        return false;
    }
    lua_pushinteger(state, conversationId);
    if (!PushChild(state, create)) {
        return false;
    }
    lua_pushliteral(state, "Dialog");
    if (!PushChild(state, create)) {
        return false;
    }
    lua_pushinteger(state, entryId);
    return PushChild(state, create);
}

}  // namespace

// Gives "Untouched" when a table on the path is missing or SimStatus is not a text. Asking creates
// no tables.
std::string LuaEnvironment::GetSimStatus(int conversationId, int entryId) const {
    std::string status = "Untouched";
    Protected("reading a line status", [&](lua_State* state) {
        if (PushEntry(state, conversationId, entryId, false)) {
            lua_pushliteral(state, "SimStatus");
            if (lua_rawget(state, -2) == LUA_TSTRING) {
                status = TextAt(state, -1);
            }
            lua_pop(state, 2);
        }
    });
    return status;
}

// Stores the status as given, but TouchedSimStatus reports just "WasOffered" and "WasDisplayed".
void LuaEnvironment::SetSimStatus(int conversationId, int entryId, std::string_view status) {
    Protected("setting a line status", [&](lua_State* state) {
        if (PushEntry(state, conversationId, entryId, true)) {
            lua_pushliteral(state, "SimStatus");
            lua_pushlstring(state, status.data(), status.size());
            lua_rawset(state, -3);
            lua_pop(state, 1);
        }
    });
}

// Two nested lua_next walks: conversations outside, their Dialog entries inside. Pushes and pops
// must balance, so that the outer key is on top again when its walk goes on.
std::vector<std::tuple<int, int, std::string>> LuaEnvironment::TouchedSimStatus() const {
    std::vector<std::tuple<int, int, std::string>> result;
    Protected("reading the line statuses", [&](lua_State* state) {
        if (!PushTable(state, "Conversation")) {
            return;
        }
        lua_pushnil(state);
        while (lua_next(state, -2) != 0) {
            if (lua_isinteger(state, -2) && lua_istable(state, -1)) {
                auto conversationId = static_cast<int>(lua_tointeger(state, -2));
                lua_pushliteral(state, "Dialog");
                lua_rawget(state, -2);
                if (lua_istable(state, -1)) {
                    lua_pushnil(state);
                    while (lua_next(state, -2) != 0) {
                        if (lua_isinteger(state, -2) && lua_istable(state, -1)) {
                            lua_pushliteral(state, "SimStatus");
                            lua_rawget(state, -2);
                            // Only the statuses a save can hold back: anything
                            // else content wrote would make the whole record unreadable.
                            if (lua_type(state, -1) == LUA_TSTRING) {
                                std::string status = TextAt(state, -1);
                                if (status == "WasOffered" || status == "WasDisplayed") {
                                    // From the top down the stack holds status, entry table and
                                    // entry key, so the entry's id is at -3.
                                    result.emplace_back(conversationId, static_cast<int>(lua_tointeger(state, -3)),
                                                        std::move(status));
                                }
                            }
                            lua_pop(state, 1);
                        }
                        lua_pop(state, 1);
                    }
                }
                lua_pop(state, 1);
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    });
    return result;
}

}  // namespace engine
