#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

struct lua_State;
struct lua_Debug;

namespace engine {

// What content may spend in one Lua state: instructions per run (a call from
// the engine, with everything it calls) and memory for the whole state. The
// allocator, the count hook and the engine's own C functions reach it through
// the state's extra space. Once a run is over budget it stays over budget:
// every instruction and every charge raises again until the run ends.
//
// Work that no instruction shows is charged too: every 64 bytes allocated
// count as one instruction, and an allocation refused at the memory limit
// (which makes Lua collect all garbage first) as one per 64 bytes in use.
// What is left, single instructions on long strings (comparing two 30 MB
// texts), is bounded by a wall-clock limit per run as a last resort.
class LuaBudget {
public:
    static LuaBudget& Of(lua_State* state);
    static void* Allocate(void* budget, void* block, size_t oldSize, size_t newSize);

    // Makes `state` (made with Allocate and this budget) count against it.
    void Attach(lua_State* state);

    // Work done inside an engine C function (a pattern match, a long table
    // move) counts like instructions; past the budget this raises a Lua error.
    static void Charge(lua_State* state, std::int64_t steps);
    bool Exhausted() const { return _exhausted; }

    // A run of content from the engine; runs may nest through registered functions.
    void BeginRun();
    void EndRun(lua_State* state);
    bool Running() const { return _depth > 0; }

    // While the engine reads or writes the state itself, the memory limit
    // does not apply: it bounds what content keeps, not the engine's records.
    class EngineAccess {
    public:
        explicit EngineAccess(LuaBudget& budget) : _budget(budget) { ++_budget._engineAccess; }
        ~EngineAccess() { --_budget._engineAccess; }
        EngineAccess(const EngineAccess&) = delete;
        EngineAccess& operator=(const EngineAccess&) = delete;

    private:
        LuaBudget& _budget;
    };

    void SetInstructions(std::int64_t instructions) { _instructionBudget = instructions; }
    std::int64_t Instructions() const { return _instructionBudget; }
    void SetTimeLimit(std::chrono::milliseconds limit) { _timeLimit = limit; }
    void SetMemoryLimit(size_t bytes) { _memoryLimit = bytes; }
    size_t MemoryInUse() const { return _memoryUsed; }

private:
    static void CountHook(lua_State* state, lua_Debug* debug);
    static int RaiseExhausted(lua_State* state);
    bool OverBudget();
    void Spend(std::int64_t steps);

    std::int64_t _instructionBudget = 50'000'000;
    std::int64_t _spent = 0;
    std::chrono::milliseconds _timeLimit{2000};
    std::chrono::steady_clock::time_point _runStart;
    bool _clockStarted = false;
    bool _exhausted = false;
    bool _outOfTime = false;
    int _depth = 0;
    int _engineAccess = 0;
    size_t _memoryUsed = 0;
    size_t _memoryLimit = 64u << 20;
};

}  // namespace engine
