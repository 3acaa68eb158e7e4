#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiSoftwareRenderer.h"
#include "Engine/UI/UiSystem.h"

// The UI test screen (a window, a button, a slider, a dropdown, a scroll view
// with texts in eight languages) on an 800 x 600 screen, off screen.

namespace {

engine::EngineOptions Options() {
    engine::EngineOptions options;
    const char* content = std::getenv("TEATIME_CONTENT");
    options.contentRoot = content ? content : "Content";
    return options;
}

struct Screen {
    engine::Engine engine{Options()};
    engine::UiSystem& ui = engine::UiSystem::Current();
    engine::GameObject* root = nullptr;
    engine::EventSystem* events = nullptr;

    Screen() {
        ui.SetScreenSize({800, 600});
        root = engine::AssetLoader::Current().InstantiateNow("Tests/UI/UiTest.template");
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine.Step();
    }
    bool Ready(benchmark::State& state) {
        if (root) return true;
        state.SkipWithError("the UI test screen did not load (run from the repository, or set TEATIME_CONTENT)");
        return false;
    }
};

// Layout groups and size fitters of the whole screen, as run once a frame.
void BM_UiLayout(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    for (auto _ : state) screen.ui.UpdateLayout();
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

// Walking the canvases and making every quad; text pictures are kept.
void BM_UiBuildDrawList(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    engine::UiDrawList list;
    for (auto _ : state) {
        screen.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole UI frame into an 800 x 600 image: the before-render event, layout,
// quads and software drawing (the headless path).
void BM_UiFrameSoftware(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    engine::Image target(800, 600, engine::Pixel{0, 0, 0, 255});
    for (auto _ : state) screen.ui.DrawTo(target);
}
BENCHMARK(BM_UiFrameSoftware)->Unit(benchmark::kMicrosecond);

// The same with one text changing every frame, so its picture is made again.
void BM_UiFrameSoftwareChangingText(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    auto* title = screen.root->GetTransform().Find("Window/Title")->GetGameObject().GetComponent<engine::UIText>();
    engine::Image target(800, 600, engine::Pixel{0, 0, 0, 255});
    int frame = 0;
    for (auto _ : state) {
        title->SetText("Tea Time " + std::to_string(frame++ % 1000));
        screen.ui.DrawTo(target);
    }
}
BENCHMARK(BM_UiFrameSoftwareChangingText)->Unit(benchmark::kMicrosecond);

// A whole engine frame on the renderer's 800 x 600 off-screen target: the UI
// in its overlay pass (no world objects).
void BM_UiFrameRenderer(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    if (!engine::Renderer::Current().CreateOffscreen(800, 600)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    screen.engine.Step();
    for (auto _ : state) screen.engine.Step();
}
BENCHMARK(BM_UiFrameRenderer)->Unit(benchmark::kMicrosecond);

// Every raycast target under a point of the scroll view, front to back.
void BM_UiRaycastAll(benchmark::State& state) {
    Screen screen;
    if (!screen.Ready(state)) return;
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        screen.events->RaycastAll({560, 300}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
