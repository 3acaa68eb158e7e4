// Runs a script from the fuzzer in the conversation system's Lua state, as a
// script and as a condition, under a small budget. The state lives across
// inputs, as it does in the game, so what one script leaves behind (globals,
// metatables, memory) meets the next. After each input the engine must still
// read and write the story state, the libraries must be as they were, and
// the save record must be gathered and taken back.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueSystem.h"

namespace {

const char* const database = R"({
  "version": "1",
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}, {"id": 2, "name": "Baldev", "fields": {"State": ""}}],
  "variables": {"DayNumber": 0, "Met": false, "Ratio": 0.5, "Name": "x"},
  "conversations": [{"id": 1, "title": "T", "actor": 1, "conversant": 2, "entries": [
    {"id": 0, "root": true, "links": [1]},
    {"id": 1, "speaker": 2, "listener": 1, "fields": {"Dialogue Text": "Hi"}}]}],
  "quests": [{"name": "q", "state": "active", "entries": [{"text": "a"}]}]
})";

const char* const librariesIntact =
    "string.upper('a') == 'A' and ('b'):rep(2) == 'bb' and string.find('xay', 'a') == 2 and "
    "math.floor(1.5) == 1 and table.concat({1, 2}) == '12' and type(pairs) == 'function' and "
    "type(pcall) == 'function' and getmetatable('') == false and getmetatable(_G) == false";

constexpr size_t memoryLimit = 16u << 20;

std::string lastError;

std::unique_ptr<engine::DialogueSystem> Make() {
    auto made = std::make_unique<engine::DialogueSystem>();
    made->Initialize(*engine::DialogueDatabase::Parse(database));
    made->Lua().SetInstructionBudget(200'000);
    made->Lua().SetMemoryLimit(memoryLimit);
    made->Lua().SetTimeLimit(std::chrono::seconds(5));
    return made;
}

// One state for many inputs; a state that content has filled is made anew,
// as later inputs could do little in it.
engine::DialogueSystem& System() {
    static std::unique_ptr<engine::DialogueSystem> system;
    if (!system) {
        engine::Log::SetHandler([](const engine::LogEntry& entry) {
            if (entry.level == engine::LogLevel::Error) {
                lastError = entry.message;
            }
        });
    }
    if (!system || system->Lua().MemoryInUse() > memoryLimit / 4 * 3) {
        system = Make();
    }
    return *system;
}

void Fail(const char* what) {
    std::fprintf(stderr, "LuaSandbox: %s (last error: %s)\n", what, lastError.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    engine::DialogueSystem& system = System();
    engine::LuaEnvironment& lua = system.Lua();

    lua.Run(script);
    lua.IsTrue(script);

    lua.SetVariableInt("DayNumber", 41);
    if (lua.GetVariableInt("DayNumber") != 41) {
        Fail("the engine's write of a variable did not hold");
    }
    lastError.clear();
    // Content may have filled the state to its limit; that alone may fail a condition.
    if (!lua.IsTrue(librariesIntact) && lastError.find("not enough memory") == std::string::npos) {
        Fail("the libraries changed");
    }
    std::string record = system.GatherSaveData();
    if (!system.ApplySaveData(record) || lua.GetVariableInt("DayNumber") != 41) {
        Fail("the save record was not taken back");
    }
    return 0;
}
