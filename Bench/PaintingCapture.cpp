#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Painting/PaintingCapture.h"

namespace {

using namespace engine;

std::string ContentRoot() {
    const char* root = std::getenv("TEATIME_CONTENT");
    return root && *root ? root : "Content";
}

// The reveal's capture frame: the painting's framed square (most of the
// screen's height) read back and encoded as PNG, against a 16.7 ms frame.
void BM_CaptureFrame(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    EngineOptions options;
    options.contentRoot = ContentRoot();
    Engine engine(options);
    if (!Renderer::Current().CreateOffscreen(width, height)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject* frame = GameObject::Create("Mask");
    frame->GetTransform().SetLocalScale({10, 10, 1});
    auto* mask = frame->AddComponent<SpriteMask>();
    mask->SetSprite(LoadSpriteByAddress("Sprites/Paintings/Parts.png[mask]"));
    const char* parts[] = {"background", "red", "green", "blue", "yellow", "purple"};
    for (int i = 0; i < 6; ++i) {
        GameObject* part = GameObject::Create(parts[i]);
        part->GetTransform().SetPosition({i == 0 ? 0.0f : -4.0f + 1.6f * i, i == 0 ? 0.0f : 1.0f * (i % 3), 0});
        part->GetTransform().SetLocalScale(glm::vec3(i == 0 ? 10.0f : 2.0f));
        auto* sprite = part->AddComponent<SpriteRenderer>();
        sprite->SetSprite(LoadSpriteByAddress(std::string("Sprites/Paintings/Parts.png[") + parts[i] + "]"));
        sprite->SetSortingOrder(i);
    }
    engine.Step();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string png = PaintingCapture::CapturePng(*mask, *camera);
        bytes = png.size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CaptureFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
