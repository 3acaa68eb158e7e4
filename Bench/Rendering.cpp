/*
 * Measures how long software-drawn frames take, for scattered sprites, for the loaded village and
 * for a bare SDL copy as the lower bound. The engine benchmarks create an Engine, give its
 * renderer an off-screen target, set up a scene and then time one Engine::Step per iteration. Draw
 * call and triangle counters are read after the loop and describe the last frame alone, while fps
 * is iterations divided by the measured time. When setup fails, a benchmark reports an error
 * instead of a time.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"

#include <SDL.h>

#include "Bench/Village.h"

namespace {

using namespace engine;

// An unset and an empty TEATIME_CONTENT are treated alike: both fall back to "Content", which is
// resolved against the working directory.
std::string ContentRoot() {
    const char* root = std::getenv("TEATIME_CONTENT");
    return root && *root ? root : "Content";
}

// A village's worth of sprites in front of a perspective camera: `count`
// sprites scattered over 40 m by 30 m, from one sheet or from several.
void DrawSprites(benchmark::State& state, int width, int height, bool mixedSheets) {
    EngineOptions options;
    options.contentRoot = ContentRoot();
    // The engine has to exist before Renderer::Current() is asked for, and it stays alive until
    // the function returns, which keeps the renderer reference usable for the counters at the end.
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
        // With mixed sheets, neighbours in creation order use different images, and the sorting
        // order below cycles through 0 to 2 independently, so sprite 5 takes sheet 1 at order 2.
        // Otherwise index 0 gives all sprites the same image.
        sprite->SetSprite(LoadSpriteByAddress(sheets[mixedSheets ? i % 4 : 0]));
        sprite->SetSortingOrder(i % 3);
    }
    // One frame runs untimed, which keeps work done only on the first frame out of the
    // measurement.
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
// A quarter of the pixels of the 720p run with the same sprites, so comparing the two at 2000
// separates the cost per pixel from the cost per sprite.
void MixedSheets360p(benchmark::State& state) { DrawSprites(state, 640, 360, true); }

BENCHMARK(OneSheet720p)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedSheets720p)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedSheets360p)->Arg(2000)->Unit(benchmark::kMillisecond);

// The village as the player sees it, drawn by SDL's software renderer at 1280 x 720.
void BM_Village720p(benchmark::State& state) {
    Engine engine(bench::VillageOptions());
    // The reported screen size is set to match the off-screen target before the village is opened.
    // The condition below stops at the first failure, so the village is opened only once there is
    // a target to draw on.
    Application::Screen().width = 1280;
    Application::Screen().height = 720;
    if (!Renderer::Current().CreateOffscreen(1280, 720) || !bench::OpenVillage(engine)) {
        state.SkipWithError("the village did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    for (auto _ : state) engine.Step();
    const auto& frame = Renderer::Current().LastFrame();
    state.counters["drawCalls"] = frame.drawCalls;
    state.counters["triangles"] = frame.triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Village720p)->Unit(benchmark::kMillisecond);

// The floor to compare with: one texture the size of the screen copied over
// it, the least a software frame can cost.
void BM_FullScreenCopy720p(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Each object needs the one before it, so a null texture stands for a failure at any of the
    // three steps.
    SDL_Texture* texture = target ? SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1280, 720)
                                  : nullptr;
    if (!texture) {
        state.SkipWithError("no software renderer");
    } else {
        // With blending on, the copy goes through alpha blending instead of a straight overwrite.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (auto _ : state) {
            SDL_RenderCopy(target, texture, nullptr, nullptr);
            // SDL may queue the copy, so the flush makes the drawing happen inside the iteration
            // that is timed.
            SDL_RenderFlush(target);
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    // The order matters: destroying a renderer also frees its textures, and the renderer draws
    // into the surface, so the surface goes last. The checks cover a setup that stopped halfway.
    if (texture) SDL_DestroyTexture(texture);
    if (target) SDL_DestroyRenderer(target);
    if (surface) SDL_FreeSurface(surface);
}
BENCHMARK(BM_FullScreenCopy720p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
