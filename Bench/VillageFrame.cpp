#include <benchmark/benchmark.h>

#include <filesystem>

#include "Bench/Village.h"

// One headless frame of the village with nothing moving: what the frame costs
// when nothing changed. The tenfold case shows how that cost grows with
// scenery and UI that stand still.

namespace {

void VillageFrame(benchmark::State& state, bool tenfold) {
    engine::Engine engine(bench::VillageOptions());
    if (!bench::OpenVillage(engine)) {
        state.SkipWithError("the village did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    if (tenfold) bench::TenfoldScenery();
    engine.StepFrames(10);
    for (auto _ : state) engine.Step();
}

void BM_VillageFrame(benchmark::State& state) { VillageFrame(state, false); }
void BM_VillageFrameTenfoldScenery(benchmark::State& state) { VillageFrame(state, true); }

BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VillageFrameTenfoldScenery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
