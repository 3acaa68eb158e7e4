// The conversation bridge's inventory query against a game function that
// only returns: 10,000 conditions "InInventoryCount(...)" over 200 held
// items, each evaluated as content evaluates it (a cached condition, the
// call through Lua, the answer back).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/story/DialogueLuaFunctions.h"

namespace {

constexpr int Conditions = 10000;

engine::EngineOptions Options() {
    engine::EngineOptions options;
    const char* content = std::getenv("TEATIME_CONTENT");
    options.contentRoot = content && *content ? content : "Content";
    auto data = std::filesystem::temp_directory_path() / "teatime-bench-bridge";
    // Emptied before the engine is constructed, since the options are evaluated first, so data
    // left by an earlier run cannot influence this one.
    std::filesystem::remove_all(data);
    options.dataPath = data.string();
    return options;
}

// 199 single items first and the asked-for stack last, so the query walks
// past all of them to find it.
bool HoldTwoHundredItems() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    auto catalog = GameCatalog::Load();
    if (!catalog) return false;
    inventory.InitializeEmpty(catalog);
    for (int i = 0; i < 199; ++i) inventory.CreateItem("woodenChair");
    auto tomatoes = inventory.CreateItem("tomato");
    // Only holds if the 199 chairs stay separate items: with the tomato stack they make 200.
    // Setting the quantity to 5 enlarges the stack without adding an item. Any failure returns
    // false and the run is skipped.
    return tomatoes && inventory.SetQuantity(*tomatoes, 5).Ok() && inventory.CountItems() == 200;
}

void Run(benchmark::State& state, const char* condition) {
    engine::Engine engine(Options());
    auto* manager = engine::GameObject::Create("DialogueManager")->AddComponent<engine::DialogueManager>();
    // The inventory is filled only if the database loaded, since the second call is not reached
    // otherwise.
    if (!manager->LoadDatabase("Dialogue/Database.json") || !HoldTwoHundredItems()) {
        state.SkipWithError("the game's content did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    engine::GameObject::Create("Bridge")->AddComponent<DialogueLuaFunctions>();
    engine::LuaEnvironment& lua = manager->System().Lua();
    // Takes a string and a number like the inventory query, so both conditions hand the same
    // arguments through Lua and the difference between them is the work behind the call.
    lua.RegisterFunction("OnlyReturns", [](std::string, double) { return true; });
    // Evaluated once before timing, both to stop a run whose condition fails and to leave the
    // first evaluation outside the loop. Five tomatoes are held and the condition asks about 3.
    if (!lua.IsTrue(condition)) {
        state.SkipWithError("the condition is not true");
        return;
    }
    for (auto _ : state) {
        int held = 0;
        // Each true answer adds 1, so held reaches 10,000 when all are true; handing it to
        // DoNotOptimize keeps the calls from being dropped.
        for (int i = 0; i < Conditions; ++i) held += lua.IsTrue(condition);
        benchmark::DoNotOptimize(held);
    }
    // Counts conditions rather than iterations, so the reported rate is conditions per second.
    state.SetItemsProcessed(state.iterations() * Conditions);
}

void BM_TenThousandInInventoryCount(benchmark::State& state) { Run(state, "InInventoryCount(\"tomato\", 3)"); }
void BM_TenThousandCallsThatOnlyReturn(benchmark::State& state) { Run(state, "OnlyReturns(\"tomato\", 3)"); }

BENCHMARK(BM_TenThousandInInventoryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandCallsThatOnlyReturn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
