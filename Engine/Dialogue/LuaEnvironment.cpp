#include "Engine/Dialogue/LuaEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>
}

#include "Engine/Core/Log.h"

namespace engine {

namespace {

constexpr int hookStep = 1000;
constexpr size_t maxConditionCache = 4096;
const char* const recordTables[] = {"Variable", "Actor", "Quest", "Conversation"};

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

// The string keys of the table on top of the stack, with their scalar values.
std::vector<std::pair<std::string, DialogueValue>> ReadScalars(lua_State* state) {
    std::vector<std::pair<std::string, DialogueValue>> result;
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING) {
            DialogueValue value = ReadValue(state, -1);
            if (!value.IsNil()) {
                size_t length = 0;
                const char* key = lua_tolstring(state, -2, &length);
                result.emplace_back(std::string(key, length), std::move(value));
            }
        }
        lua_pop(state, 1);
    }
    return result;
}

}  // namespace

struct LuaEnvironment::FunctionSlot {
    std::string name;
    Invoker invoker;
    std::function<bool()> alive;
    DialogueValue defaultResult;
    DialogueValue result;
    bool registered = true;
    char error[512] = {};

    // Never throws: whatever goes wrong ends up in `error`.
    bool Invoke(lua_State* state) noexcept {
        error[0] = '\0';
        result = {};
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

std::string LuaCallArgs::Text(int index) {
    switch (lua_type(_state, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        // Copy first: converting a number in place would confuse lua_next users.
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

LuaEnvironment::LuaEnvironment() {
    _state = lua_newstate(&LuaEnvironment::Allocate, this);
    if (!_state) {
        Log::Error("Could not create the Lua state");
        return;
    }
    *static_cast<LuaEnvironment**>(lua_getextraspace(_state)) = this;
    lua_sethook(_state, &LuaEnvironment::CountHook, LUA_MASKCOUNT, hookStep);
    OpenRestrictedLibraries();
    ClearRecords();
}

LuaEnvironment::~LuaEnvironment() {
    if (_state) {
        lua_close(_state);
    }
}

void* LuaEnvironment::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    auto* environment = static_cast<LuaEnvironment*>(self);
    size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        environment->_memoryUsed -= previous;
        return nullptr;
    }
    if (environment->_depth > 0 && newSize > previous &&
        environment->_memoryUsed + (newSize - previous) > environment->_memoryBaseline + environment->_memoryLimit) {
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown) {
        environment->_memoryUsed = environment->_memoryUsed - previous + newSize;
    }
    return grown;
}

void LuaEnvironment::CountHook(lua_State* state, lua_Debug*) {
    auto* environment = *static_cast<LuaEnvironment**>(lua_getextraspace(state));
    if (environment->_depth == 0) {
        return;
    }
    environment->_instructions += environment->_aborting ? 1 : hookStep;
    if (environment->_instructions > environment->_instructionBudget) {
        if (!environment->_aborting) {
            // From now on stop at every instruction, so that a pcall in the
            // content cannot swallow the error and carry on.
            environment->_aborting = true;
            lua_sethook(state, &LuaEnvironment::CountHook, LUA_MASKCOUNT, 1);
        }
        luaL_error(state, "stopped after %I instructions: the script runs too long",
                   static_cast<lua_Integer>(environment->_instructionBudget));
    }
}

int LuaEnvironment::Print(lua_State* state) {
    std::string line;
    int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        size_t length = 0;
        const char* text = luaL_tolstring(state, i, &length);
        if (i > 1) {
            line += '\t';
        }
        line.append(text, length);
        lua_pop(state, 1);
    }
    Log::Info("Lua: " + line);
    return 0;
}

void LuaEnvironment::OpenRestrictedLibraries() {
    luaL_requiref(_state, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(_state, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(_state, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(_state, LUA_MATHLIBNAME, luaopen_math, 1);
    lua_pop(_state, 4);
    for (const char* name : {"load", "loadfile", "dofile", "require", "collectgarbage", "loadstring", "warn"}) {
        lua_pushnil(_state);
        lua_setglobal(_state, name);
    }
    lua_getglobal(_state, LUA_STRLIBNAME);
    lua_pushnil(_state);
    lua_setfield(_state, -2, "dump");
    lua_pop(_state, 1);
    lua_pushcfunction(_state, &LuaEnvironment::Print);
    lua_setglobal(_state, "print");
}

void LuaEnvironment::ClearRecords() {
    if (!_state) {
        return;
    }
    for (const char* name : recordTables) {
        lua_newtable(_state);
        lua_setglobal(_state, name);
    }
}

bool LuaEnvironment::Load(std::string_view code, std::string_view text) {
    if (luaL_loadbufferx(_state, code.data(), code.size(), "=content", "t") != LUA_OK) {
        Log::Error("Lua syntax error in '" + Excerpt(text) + "': " + std::string(lua_tostring(_state, -1)));
        lua_pop(_state, 1);
        return false;
    }
    return true;
}

bool LuaEnvironment::Call(int arguments, int results, std::string_view text) {
    if (_depth == 0) {
        _instructions = 0;
        _aborting = false;
        _memoryBaseline = _memoryUsed;
    }
    ++_depth;
    int status = lua_pcall(_state, arguments, results, 0);
    --_depth;
    if (_depth == 0 && _aborting) {
        _aborting = false;
        lua_sethook(_state, &LuaEnvironment::CountHook, LUA_MASKCOUNT, hookStep);
    }
    if (status != LUA_OK) {
        const char* message = lua_type(_state, -1) == LUA_TSTRING ? lua_tostring(_state, -1) : "(error object is not a text)";
        Log::Error("Lua error in '" + Excerpt(text) + "': " + message);
        lua_pop(_state, 1);
        return false;
    }
    return true;
}

bool LuaEnvironment::IsTrue(std::string_view condition) {
    if (!_state) {
        return false;
    }
    bool blank = condition.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) {
        return true;
    }
    std::string key(condition);
    auto cached = _conditionCache.find(key);
    if (cached != _conditionCache.end()) {
        lua_rawgeti(_state, LUA_REGISTRYINDEX, cached->second);
    } else {
        if (!Load("return " + key, condition)) {
            return false;
        }
        if (_conditionCache.size() >= maxConditionCache) {
            for (auto& [text, reference] : _conditionCache) {
                luaL_unref(_state, LUA_REGISTRYINDEX, reference);
            }
            _conditionCache.clear();
        }
        lua_pushvalue(_state, -1);
        _conditionCache.emplace(std::move(key), luaL_ref(_state, LUA_REGISTRYINDEX));
    }
    if (!Call(0, 1, condition)) {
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

DialogueValue LuaEnvironment::Evaluate(std::string_view expression) {
    if (!_state || !Load("return " + std::string(expression), expression) || !Call(0, 1, expression)) {
        return {};
    }
    DialogueValue value = ReadValue(_state, -1);
    lua_pop(_state, 1);
    return value;
}

int LuaEnvironment::CallSlot(lua_State* state) {
    auto* slot = static_cast<FunctionSlot*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (!slot->Invoke(state)) {
        return luaL_error(state, "%s", slot->error);
    }
    if (slot->result.IsNil()) {
        return 0;
    }
    PushValue(state, slot->result);
    return 1;
}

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
    lua_pushlightuserdata(_state, slot.get());
    lua_pushcclosure(_state, &LuaEnvironment::CallSlot, 1);
    lua_setglobal(_state, name.c_str());
}

void LuaEnvironment::UnregisterFunction(const std::string& name) {
    auto found = _functions.find(name);
    if (found == _functions.end() || !_state) {
        return;
    }
    // The slot stays: content may still hold the closure.
    found->second->registered = false;
    found->second->invoker = nullptr;
    found->second->alive = nullptr;
    lua_pushnil(_state);
    lua_setglobal(_state, name.c_str());
}

bool LuaEnvironment::HasFunction(const std::string& name) const {
    auto found = _functions.find(name);
    return found != _functions.end() && found->second->registered;
}

bool LuaEnvironment::PushTable(std::string_view name) const {
    if (!_state) {
        return false;
    }
    lua_getglobal(_state, std::string(name).c_str());
    if (lua_istable(_state, -1)) {
        return true;
    }
    lua_pop(_state, 1);
    return false;
}

bool LuaEnvironment::PushRecord(std::string_view table, std::string_view record, bool create) const {
    if (!PushTable(table)) {
        if (!create || !_state) {
            return false;
        }
        Log::Warning("Lua table " + std::string(table) + " was replaced by content; making it anew");
        lua_newtable(_state);
        lua_pushvalue(_state, -1);
        lua_setglobal(_state, std::string(table).c_str());
    }
    lua_pushlstring(_state, record.data(), record.size());
    lua_rawget(_state, -2);
    if (!lua_istable(_state, -1)) {
        lua_pop(_state, 1);
        if (!create) {
            lua_pop(_state, 1);
            return false;
        }
        lua_newtable(_state);
        lua_pushlstring(_state, record.data(), record.size());
        lua_pushvalue(_state, -2);
        lua_rawset(_state, -4);
    }
    lua_remove(_state, -2);
    return true;
}

DialogueValue LuaEnvironment::GetVariable(std::string_view name) const {
    if (!PushTable("Variable")) {
        return {};
    }
    lua_pushlstring(_state, name.data(), name.size());
    lua_rawget(_state, -2);
    DialogueValue value = ReadValue(_state, -1);
    lua_pop(_state, 2);
    return value;
}

void LuaEnvironment::SetVariable(std::string_view name, const DialogueValue& value) {
    if (!_state) {
        return;
    }
    if (!PushTable("Variable")) {
        Log::Warning("Lua table Variable was replaced by content; making it anew");
        lua_newtable(_state);
        lua_pushvalue(_state, -1);
        lua_setglobal(_state, "Variable");
    }
    lua_pushlstring(_state, name.data(), name.size());
    PushValue(_state, value);
    lua_rawset(_state, -3);
    lua_pop(_state, 1);
}

std::vector<std::pair<std::string, DialogueValue>> LuaEnvironment::Variables() const {
    if (!PushTable("Variable")) {
        return {};
    }
    auto result = ReadScalars(_state);
    lua_pop(_state, 1);
    return result;
}

DialogueValue LuaEnvironment::GetField(std::string_view table, std::string_view record, std::string_view field) const {
    if (!PushRecord(table, record, false)) {
        return {};
    }
    lua_pushlstring(_state, field.data(), field.size());
    lua_rawget(_state, -2);
    DialogueValue value = ReadValue(_state, -1);
    lua_pop(_state, 2);
    return value;
}

void LuaEnvironment::SetField(std::string_view table, std::string_view record, std::string_view field,
                              const DialogueValue& value) {
    if (!PushRecord(table, record, true)) {
        return;
    }
    lua_pushlstring(_state, field.data(), field.size());
    PushValue(_state, value);
    lua_rawset(_state, -3);
    lua_pop(_state, 1);
}

bool LuaEnvironment::HasRecord(std::string_view table, std::string_view record) const {
    if (!PushRecord(table, record, false)) {
        return false;
    }
    lua_pop(_state, 1);
    return true;
}

std::vector<std::string> LuaEnvironment::RecordNames(std::string_view table) const {
    std::vector<std::string> names;
    if (!PushTable(table)) {
        return names;
    }
    lua_pushnil(_state);
    while (lua_next(_state, -2) != 0) {
        if (lua_type(_state, -2) == LUA_TSTRING && lua_istable(_state, -1)) {
            size_t length = 0;
            const char* name = lua_tolstring(_state, -2, &length);
            names.emplace_back(name, length);
        }
        lua_pop(_state, 1);
    }
    lua_pop(_state, 1);
    return names;
}

std::vector<std::pair<std::string, DialogueValue>> LuaEnvironment::RecordFields(std::string_view table,
                                                                                 std::string_view record) const {
    if (!PushRecord(table, record, false)) {
        return {};
    }
    auto result = ReadScalars(_state);
    lua_pop(_state, 1);
    return result;
}

std::string LuaEnvironment::GetSimStatus(int conversationId, int entryId) const {
    if (!PushTable("Conversation")) {
        return "Untouched";
    }
    std::string status = "Untouched";
    lua_rawgeti(_state, -1, conversationId);
    if (lua_istable(_state, -1)) {
        lua_pushliteral(_state, "Dialog");
        lua_rawget(_state, -2);
        if (lua_istable(_state, -1)) {
            lua_rawgeti(_state, -1, entryId);
            if (lua_istable(_state, -1)) {
                lua_pushliteral(_state, "SimStatus");
                lua_rawget(_state, -2);
                if (lua_type(_state, -1) == LUA_TSTRING) {
                    status = lua_tostring(_state, -1);
                }
                lua_pop(_state, 1);
            }
            lua_pop(_state, 1);
        }
        lua_pop(_state, 1);
    }
    lua_pop(_state, 2);
    return status;
}

void LuaEnvironment::SetSimStatus(int conversationId, int entryId, std::string_view status) {
    if (!_state) {
        return;
    }
    if (!PushTable("Conversation")) {
        lua_newtable(_state);
        lua_pushvalue(_state, -1);
        lua_setglobal(_state, "Conversation");
    }
    // Conversation[c], then its Dialog, then Dialog[e], each made when missing.
    auto child = [this](auto push) {
        push();
        lua_rawget(_state, -2);
        if (!lua_istable(_state, -1)) {
            lua_pop(_state, 1);
            lua_newtable(_state);
            push();
            lua_pushvalue(_state, -2);
            lua_rawset(_state, -4);
        }
        lua_remove(_state, -2);
    };
    child([&] { lua_pushinteger(_state, conversationId); });
    child([&] { lua_pushliteral(_state, "Dialog"); });
    child([&] { lua_pushinteger(_state, entryId); });
    lua_pushliteral(_state, "SimStatus");
    lua_pushlstring(_state, status.data(), status.size());
    lua_rawset(_state, -3);
    lua_pop(_state, 1);
}

std::vector<std::tuple<int, int, std::string>> LuaEnvironment::TouchedSimStatus() const {
    std::vector<std::tuple<int, int, std::string>> result;
    if (!PushTable("Conversation")) {
        return result;
    }
    lua_pushnil(_state);
    while (lua_next(_state, -2) != 0) {
        if (lua_isinteger(_state, -2) && lua_istable(_state, -1)) {
            int conversationId = static_cast<int>(lua_tointeger(_state, -2));
            lua_pushliteral(_state, "Dialog");
            lua_rawget(_state, -2);
            if (lua_istable(_state, -1)) {
                lua_pushnil(_state);
                while (lua_next(_state, -2) != 0) {
                    if (lua_isinteger(_state, -2) && lua_istable(_state, -1)) {
                        lua_pushliteral(_state, "SimStatus");
                        lua_rawget(_state, -2);
                        if (lua_type(_state, -1) == LUA_TSTRING) {
                            std::string status = lua_tostring(_state, -1);
                            if (status != "Untouched") {
                                result.emplace_back(conversationId, static_cast<int>(lua_tointeger(_state, -3)),
                                                    std::move(status));
                            }
                        }
                        lua_pop(_state, 1);
                    }
                    lua_pop(_state, 1);
                }
            }
            lua_pop(_state, 1);
        }
        lua_pop(_state, 1);
    }
    lua_pop(_state, 1);
    return result;
}

}  // namespace engine
