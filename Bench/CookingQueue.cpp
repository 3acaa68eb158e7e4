// Cost of one frame of a station's countdown: every queued portion's record
// is rewritten each frame it runs, and with the facility kept in a file the
// whole layer is written at the end of that frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Bench/Village.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/activities/CookingQueue.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/ItemTransfer.h"

namespace {

void Fill(CookingQueue& queue, int portions) {
    for (int i = 0; i < portions; ++i) queue.Add({{{"teaLeaves", 1}, {"milk", 1}}, "masalaChai", 2, 1e6f});  // never runs out while measured
}

void CountdownFrame(benchmark::State& state) {
    engine::Engine engine(bench::VillageOptions());
    engine::InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
    CookingQueue queue("recipeItem", 1e9);
    Fill(queue, static_cast<int>(state.range(0)));
    if (queue.Count() == 0) state.SkipWithError("nothing queued");
    for (auto _ : state) benchmark::DoNotOptimize(queue.Advance(1.0 / 60));
    state.counters["portions"] = static_cast<double>(queue.Count());
    state.counters["remaining"] = queue.Remaining();
    engine::InventorySystem::Instance().Shutdown();
}
BENCHMARK(CountdownFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// A village-sized inventory (200 stacks and records) in its file, four portions cooking.
void CountdownFrameWithFileWrite(benchmark::State& state) {
    engine::Engine engine(bench::VillageOptions());
    std::string path = (std::filesystem::temp_directory_path() / "bench-cooking-items.json").string();
    std::remove(path.c_str());
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (!inventory.InitializeFromFile(GameCatalog::Load(), path).Ok()) {
        state.SkipWithError("no facility file");
        return;
    }
    for (int i = 0; i < 200; ++i) inventory.CreateItem("forageItem", {{"LocationId", "x:" + std::to_string(i)}});
    ItemTransfer::Give("tomato", 40);
    CookingQueue queue("recipeItem", 1e9);
    Fill(queue, 4);
    if (queue.Count() == 0) state.SkipWithError("nothing queued");
    for (auto _ : state) {
        queue.Advance(1.0 / 60);
        benchmark::DoNotOptimize(inventory.WriteFileIfChanged());
    }
    inventory.Shutdown();
    std::remove(path.c_str());
}
BENCHMARK(CountdownFrameWithFileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
