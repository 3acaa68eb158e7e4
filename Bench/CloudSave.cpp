/*
 * Measures how long one phone save takes in wall time, once in local mode and once in cloud mode.
 * Save sets up the engine, the player mode, the record and the store, then starts one save task
 * per iteration and steps the engine until the task reports that it is done. Both benchmarks share
 * this path and differ only in the flag they pass.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Engine/Core/Engine.h"
#include "Engine/Online/LocalSavedGamesService.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveLoadForAndroid.h"

namespace {

constexpr size_t SaveBytes = 200 * 1024;

// Empties the folder first, so saves left by an earlier run can't affect this one.
std::string Folder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    return options;
}

// One save of a 200 KB record through the phone's store, stepping frames
// until it is done (the saved games answer a frame after each call).
void Save(benchmark::State& state, bool cloud) {
    engine::Engine engine(Options());
    OnlinePlayer::PlayAsForTests(!cloud, "p1");
    std::string payload = "{\"items\":[";
    while (payload.size() < SaveBytes) payload += "{\"key\":\"tomato\",\"quantity\":12},";
    // The loop leaves a comma at the end; the empty object after it keeps the text valid JSON.
    payload += "{}]}";
    SaveLoadFileSystem::GameAccess game;
    // Holds the payload by reference, so `payload` must outlive the store.
    game.buildRecord = [&payload] {
        SaveData record;
        record.InventoryJson = payload;
        return record;
    };
    std::string data = Folder("teatime-bench-phone");
    auto service = std::make_shared<engine::LocalSavedGamesService>(Folder("teatime-bench-saved-games"), "player",
                                                                    "phone-a");
    SaveLoadForAndroid store(data, game, service);
    int frames = 0;
    for (auto _ : state) {
        bool done = false;
        // The store and the flag are parameters, not captures, so the coroutine's own frame keeps
        // the references.
        auto save = [](SaveLoadForAndroid& into, bool& finished) -> engine::Task<> {
            co_await into.SaveToSlot(0, std::nullopt);
            finished = true;
        };
        engine.Tasks().Start(save(store, done));
        while (!done) {
            engine.Step();
            ++frames;
        }
    }
    // Averaged over the iterations: 300 frames in 100 saves are reported as 3.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    OnlinePlayer::ResetForTests();
}

void BM_PhoneSaveLocalMode(benchmark::State& state) { Save(state, false); }
void BM_PhoneSaveCloudMode(benchmark::State& state) { Save(state, true); }

}  // namespace

BENCHMARK(BM_PhoneSaveLocalMode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PhoneSaveCloudMode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
