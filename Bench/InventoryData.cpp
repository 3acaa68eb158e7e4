// Cost of writing and reading back the inventory's data layer, the inventory
// half of every save: 2,000 items with 5 typed properties each.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Inventory/InventoryDataLayer.h"
#include "Engine/Inventory/InventorySystem.h"

namespace {

using namespace engine;

constexpr int ItemCount = 2000;

constexpr const char* BenchCatalog = R"({
  "tags": ["Record"],
  "currency": {"key": "svaran"},
  "items": [
    {"key": "plot", "tags": ["Record"],
     "mutable": {"Age": 0, "LocationX": 0.0, "Watered": false, "State": "", "Plant": {"asset": ""}}},
    {"key": "seed", "stackable": true, "mutable": {"Seen": false}}
  ]})";

// Parsed on the first call and shared from then on, so the benchmarks that call FilledLayer before
// their loop have paid for the parse before timing starts.
ItemCatalog::Pointer Catalog() {
    static ItemCatalog::Pointer catalog = ItemCatalog::Parse(BenchCatalog, "bench").Value();
    return catalog;
}

InventoryDataLayer FilledLayer() {
    InventorySystem inventory;
    inventory.InitializeEmpty(Catalog());
    inventory.SetBalance(123456);
    for (int i = 0; i < ItemCount; ++i) {
        auto plant = PropertyValue::AssetAddress("Templates/Plant" + std::to_string(i % 7));
        // Values vary with i so the records are not all alike: item 6 gets Age 6, LocationX 2.22,
        // Watered true, State READY and Templates/Plant6.
        inventory.CreateItem("plot", {{"Age", i},
                                      {"LocationX", i * 0.37},
                                      {"Watered", i % 2 == 0},
                                      {"State", i % 3 ? "GROWING" : "READY"},
                                      {"Plant", plant}});
    }
    // The layer is built from the serialized text, because the inventory it comes from is a local
    // that ends with this function.
    return InventoryDataLayer::FromJson(Catalog(), inventory.SerializeToJson().Value(), "bench").Value();
}

void SerializeInventory(benchmark::State& state) {
    InventoryDataLayer layer = FilledLayer();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string json = layer.ToJson();
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    // The layer is not changed in the loop, so the length of the last text stands for every
    // iteration.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SerializeInventory)->Unit(benchmark::kMicrosecond);

void ParseInventory(benchmark::State& state) {
    const std::string json = FilledLayer().ToJson();
    for (auto _ : state) {
        // The parsed layer is destroyed at the end of each pass, so freeing it is part of the
        // measured time.
        auto layer = InventoryDataLayer::FromJson(Catalog(), json, "bench");
        benchmark::DoNotOptimize(layer.Ok());
    }
    state.SetBytesProcessed(static_cast<int64_t>(json.size()) * state.iterations());
}
BENCHMARK(ParseInventory)->Unit(benchmark::kMicrosecond);

void CreateItems(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh inventory per pass keeps the item count from growing between iterations; setting
        // it up and tearing it down are timed too.
        InventorySystem inventory;
        inventory.InitializeEmpty(Catalog());
        for (int i = 0; i < ItemCount; ++i) {
            benchmark::DoNotOptimize(inventory.CreateItem("plot", {{"Age", i}}));
        }
    }
    // One iteration counts as 2,000 items, so 50 iterations report 100,000.
    state.SetItemsProcessed(state.iterations() * ItemCount);
}
BENCHMARK(CreateItems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
