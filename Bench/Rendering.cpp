#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace {

using namespace engine;

std::string ContentRoot() {
    const char* root = std::getenv("TEATIME_CONTENT");
    return root && *root ? root : "Content";
}

// A village's worth of sprites in front of a perspective camera: `count`
// sprites scattered over 40 m by 30 m, from one sheet or from several.
void DrawSprites(benchmark::State& state, int width, int height, bool mixedSheets) {
    EngineOptions options;
    options.contentRoot = ContentRoot();
    Engine engine(options);
    Renderer& renderer = Renderer::Current();
    if (!renderer.CreateOffscreen(width, height)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 9, -14});
    cameraObject->GetTransform().SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<Camera>()->SetFieldOfView(60);

    const char* sheets[] = {"Sprites/Rez.png[walk_0]", "Sprites/Tree.png[tree]", "Sprites/Teapot.png[teapot]",
                            "Sprites/Boat.png[boat]"};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-20, 20), deep(0, 30);
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        object->GetTransform().SetPosition({across(random), 0, deep(random)});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(LoadSpriteByAddress(sheets[mixedSheets ? i % 4 : 0]));
        sprite->SetSortingOrder(i % 3);
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    const auto& frame = renderer.LastFrame();
    state.counters["drawn"] = frame.renderersDrawn;
    state.counters["drawCalls"] = frame.drawCalls;
    state.counters["triangles"] = frame.triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void OneSheet720p(benchmark::State& state) { DrawSprites(state, 1280, 720, false); }
void MixedSheets720p(benchmark::State& state) { DrawSprites(state, 1280, 720, true); }
void MixedSheets360p(benchmark::State& state) { DrawSprites(state, 640, 360, true); }

BENCHMARK(OneSheet720p)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedSheets720p)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedSheets360p)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
