// How long one frame of many live tweens takes.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Tweens;

// Endless yoyo tweens, so every one of them stays live through the run.
void TenThousandFloatTweens(benchmark::State& state) {
    TweenManager manager;
    TweenManager::Bind(&manager);
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        float* value = &values[i];
        Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 10.0f, 1.0 + i % 7 * 0.1)
            .SetEase(static_cast<Ease>(i % 16))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Bind(nullptr);
}
BENCHMARK(TenThousandFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with additive vector moves on shared positions (the pickup's case).
void TenThousandBlendableMoves(benchmark::State& state) {
    TweenManager manager;
    TweenManager::Bind(&manager);
    const int count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> positions(count / 3 + 1);
    for (int i = 0; i < count; ++i) {
        glm::vec3* p = &positions[i / 3];
        Tweens::BlendableBy([p] { return *p; }, [p](glm::vec3 v) { *p = v; }, glm::vec3(0, 0, 1), 0.5)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Bind(nullptr);
}
BENCHMARK(TenThousandBlendableMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten thousand one-frame timers made and finished every frame: the cost of churn.
void TimersMadeAndEndedEachFrame(benchmark::State& state) {
    TweenManager manager;
    TweenManager::Bind(&manager);
    const int count = static_cast<int>(state.range(0));
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Tweens::Delay(0.001, [&done] { ++done; });
        }
        manager.Update(1.0 / 60, 1.0 / 60);
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Bind(nullptr);
}
BENCHMARK(TimersMadeAndEndedEachFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
