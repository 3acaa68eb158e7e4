#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/DialogueValue.h"
#include "Engine/Dialogue/LuaBudget.h"

struct lua_State;

namespace engine {

// The arguments of one call from Lua into a registered function. Reading an
// argument of the wrong kind marks the call failed; nothing here raises.
class LuaCallArgs {
public:
    LuaCallArgs(lua_State* state, const std::string& function) : _state(state), _function(function) {}
    std::string Text(int index);
    double Number(int index);
    bool Bool(int index);
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

private:
    lua_State* _state;
    const std::string& _function;
    std::string _error;
};

namespace luadetail {

template <class T>
T ReadArg(LuaCallArgs& args, int index) {
    using D = std::decay_t<T>;
    static_assert(!std::is_same_v<D, std::string_view>, "take text arguments as std::string");
    if constexpr (std::is_same_v<D, std::string>) {
        return args.Text(index);
    } else if constexpr (std::is_same_v<D, bool>) {
        return args.Bool(index);
    } else if constexpr (std::is_arithmetic_v<D>) {
        return static_cast<D>(args.Number(index));
    } else {
        static_assert(std::is_same_v<D, std::string>, "Lua functions take texts, numbers and truth values");
    }
}

template <class R>
DialogueValue ToValue(R&& result) {
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, bool>) {
        return DialogueValue::Bool(result);
    } else if constexpr (std::is_integral_v<D>) {
        return DialogueValue::Integer(static_cast<std::int64_t>(result));
    } else if constexpr (std::is_floating_point_v<D>) {
        return DialogueValue::Float(static_cast<double>(result));
    } else {
        return DialogueValue::Text(std::string(std::forward<R>(result)));
    }
}

template <class... A, size_t... I>
std::tuple<std::decay_t<A>...> ReadArgs(LuaCallArgs& args, std::index_sequence<I...>) {
    // Braced initialisation reads the arguments left to right.
    return std::tuple<std::decay_t<A>...>{ReadArg<A>(args, static_cast<int>(I) + 1)...};
}

}  // namespace luadetail

// The one Lua state of the conversation system. Content conditions and
// scripts run in a restricted environment (LuaSandbox): the base library
// without load, loadfile, dofile, require, collectgarbage and warn, plus
// string (without dump), table and math, all read-only. A run that goes past
// its budget (LuaBudget) is stopped with an error. Errors are logged with the
// content text and never leave this class.
//
// The engine's own reads and writes are raw (no metamethod of the content's
// runs) and protected: whatever goes wrong in one is a logged error.
class LuaEnvironment {
public:
    using Invoker = std::function<DialogueValue(LuaCallArgs&)>;

    LuaEnvironment();
    ~LuaEnvironment();
    LuaEnvironment(const LuaEnvironment&) = delete;
    LuaEnvironment& operator=(const LuaEnvironment&) = delete;

    // An empty condition is true; an error is logged and gives false.
    bool IsTrue(std::string_view condition);
    // Runs a script; false (and a log line) on a syntax or runtime error.
    bool Run(std::string_view script);
    // The value of an expression; nil on error or when it is a table or function.
    DialogueValue Evaluate(std::string_view expression);

    // Registers `function` under `name`, replacing an earlier one of that
    // name. Arguments are std::string, numbers or bool; the result is void,
    // bool, a number or std::string.
    template <class F>
    void RegisterFunction(const std::string& name, F function) {
        RegisterWrapped(name, std::function{std::move(function)}, {});
    }
    // As above; once `owner` is destroyed a call logs and returns the
    // result type's default.
    template <class O, class F>
    void RegisterFunction(const std::string& name, const Ref<O>& owner, F function) {
        RegisterWrapped(name, std::function{std::move(function)}, [owner] { return owner.Alive(); });
    }
    void Register(const std::string& name, Invoker invoker, DialogueValue defaultResult,
                  std::function<bool()> alive = {});
    void UnregisterFunction(const std::string& name);
    bool HasFunction(const std::string& name) const;

    // Variable["name"], as typed values and with the usual conversions.
    DialogueValue GetVariable(std::string_view name) const;
    void SetVariable(std::string_view name, const DialogueValue& value);
    std::string GetVariableText(std::string_view name) const { return GetVariable(name).AsText(); }
    std::int64_t GetVariableInt(std::string_view name) const { return GetVariable(name).AsInteger(); }
    double GetVariableFloat(std::string_view name) const { return GetVariable(name).AsFloat(); }
    bool GetVariableBool(std::string_view name) const { return GetVariable(name).AsBool(); }
    void SetVariableText(std::string_view name, std::string text) { SetVariable(name, DialogueValue::Text(std::move(text))); }
    void SetVariableInt(std::string_view name, std::int64_t value) { SetVariable(name, DialogueValue::Integer(value)); }
    void SetVariableFloat(std::string_view name, double value) { SetVariable(name, DialogueValue::Float(value)); }
    void SetVariableBool(std::string_view name, bool value) { SetVariable(name, DialogueValue::Bool(value)); }
    std::vector<std::pair<std::string, DialogueValue>> Variables() const;

    // Fields of the records of a table such as Actor["Rez"].State or
    // Quest["q"]["Entry 1"]. Setting a field makes the record when missing.
    DialogueValue GetField(std::string_view table, std::string_view record, std::string_view field) const;
    void SetField(std::string_view table, std::string_view record, std::string_view field, const DialogueValue& value);
    bool HasRecord(std::string_view table, std::string_view record) const;
    std::vector<std::string> RecordNames(std::string_view table) const;
    std::vector<std::pair<std::string, DialogueValue>> RecordFields(std::string_view table, std::string_view record) const;

    // Conversation[c].Dialog[e].SimStatus: "Untouched", "WasOffered", "WasDisplayed".
    std::string GetSimStatus(int conversationId, int entryId) const;
    void SetSimStatus(int conversationId, int entryId, std::string_view status);
    // Every entry status that is not "Untouched".
    std::vector<std::tuple<int, int, std::string>> TouchedSimStatus() const;

    // Empties Variable, Actor, Quest and Conversation (registered functions stay).
    void ClearRecords();

    // Instructions per run; 50 million by default.
    void SetInstructionBudget(std::int64_t instructions) { _budget.SetInstructions(instructions); }
    // Memory of the whole state, past which content can allocate no more
    // (the engine's own writes still can); 64 MiB by default.
    void SetMemoryLimit(size_t bytes) { _budget.SetMemoryLimit(bytes); }
    // The wall-clock limit of a run, a last resort; 2 s by default.
    void SetTimeLimit(std::chrono::milliseconds limit) { _budget.SetTimeLimit(limit); }
    size_t MemoryInUse() const { return _budget.MemoryInUse(); }

private:
    struct FunctionSlot;

    template <class R, class... A>
    void RegisterWrapped(const std::string& name, std::function<R(A...)> function, std::function<bool()> alive) {
        Invoker invoker = [function = std::move(function)](LuaCallArgs& args) -> DialogueValue {
            auto values = luadetail::ReadArgs<A...>(args, std::index_sequence_for<A...>{});
            if (!args.Ok()) {
                return {};
            }
            if constexpr (std::is_void_v<R>) {
                std::apply(function, std::move(values));
                return {};
            } else {
                return luadetail::ToValue(std::apply(function, std::move(values)));
            }
        };
        DialogueValue defaultResult;
        if constexpr (!std::is_void_v<R>) {
            defaultResult = luadetail::ToValue(std::decay_t<R>{});
        }
        Register(name, std::move(invoker), std::move(defaultResult), std::move(alive));
    }

    static int CallSlot(lua_State* state);

    template <class F>
    bool Protected(std::string_view what, F&& body, int arguments = 0) const;
    bool Call(int arguments, int results, std::string_view text);
    bool Load(std::string_view code, std::string_view text);
    bool PushCondition(const std::string& condition);

    // Declared first: the state's allocator uses it until the state is closed.
    LuaBudget _budget;
    lua_State* _state = nullptr;
    std::map<std::string, std::unique_ptr<FunctionSlot>> _functions;
    std::unordered_map<std::string, int> _conditionCache;
};

}  // namespace engine
