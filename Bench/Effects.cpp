/*
 * Measures, with Google Benchmark, what wind on sprites and a typewriter effect on UI text cost
 * per frame in the software renderer. Every benchmark builds its own engine and off-screen target,
 * fills a scene, steps one frame untimed and then times further steps. The tree scenes draw their
 * positions from the same fixed seed, so swaying and still runs show the same layout. One
 * benchmark alternates both wind settings within an iteration and keeps its own clock, because its
 * result is a ratio. If no off-screen renderer can be created, a run is reported as skipped.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MaterialProperties.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/TextEffect.h"

namespace {

using namespace engine;

std::string ContentRoot() {
    // getenv gives null for an unset variable; an empty value is treated the same, and both fall
    // back to a path relative to the working directory.
    const char* root = std::getenv("TEATIME_CONTENT");
    return root && *root ? root : "Content";
}

EngineOptions Options() {
    EngineOptions options;
    options.contentRoot = ContentRoot();
    return options;
}

// 500 trees before a perspective camera at 1280 x 720 (software renderer),
// swaying in the wind (a strip of rows each) or standing still (one copy each).
void Trees(benchmark::State& state, bool wind) {
    Engine engine(Options());
    if (!Renderer::Current().CreateOffscreen(1280, 720)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 9, -14});
    cameraObject->GetTransform().SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<Camera>()->SetFieldOfView(60);
    // The fixed seed gives the same 500 positions on every call. The braces below evaluate left to
    // right, so x is drawn before z for each tree.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-20, 20), deep(0, 30);
    auto sprite = LoadSpriteByAddress("Sprites/Tree.png[tree]");
    for (int i = 0; i < 500; ++i) {
        GameObject* object = GameObject::Create("Tree");
        object->GetTransform().SetPosition({across(random), 0, deep(random)});
        object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        auto* effects = object->AddComponent<SpriteShaderProperties>();
        // This flag is the only difference between the two tree benchmarks; the strengths and
        // speeds below are set in both.
        effects->WindEnabled = wind;
        effects->WindIntensity = 0.06f;
        effects->WindSpeed = 1.6f;
        effects->WindTurbulence = 0.3f;
        effects->WindTurbulenceSpeed = 3.1f;
        effects->WindSpriteRigidity = 0.3f;
    }
    // The first frame runs before the loop, so work done only once at the start stays out of the
    // timing.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Read after the loop, these describe the last frame alone, not a sum over the iterations.
    state.counters["triangles"] = Renderer::Current().LastFrame().triangles;
    state.counters["drawCalls"] = Renderer::Current().LastFrame().drawCalls;
}

void BM_SwayingTrees720p(benchmark::State& state) { Trees(state, true); }
void BM_StillTrees720p(benchmark::State& state) { Trees(state, false); }
BENCHMARK(BM_SwayingTrees720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillTrees720p)->Unit(benchmark::kMillisecond);

// The same 500 trees, each iteration one frame swaying and one standing
// still (the wind factor switched between them), so that both are measured
// under the same load of a shared machine; the ratio is swaying over still.
void BM_SwayOverStill720p(benchmark::State& state) {
    Engine engine(Options());
    if (!Renderer::Current().CreateOffscreen(1280, 720)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 9, -14});
    cameraObject->GetTransform().SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<Camera>()->SetFieldOfView(60);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-20, 20), deep(0, 30);
    auto sprite = LoadSpriteByAddress("Sprites/Tree.png[tree]");
    std::vector<SpriteRenderer*> trees;
    for (int i = 0; i < 500; ++i) {
        GameObject* object = GameObject::Create("Tree");
        object->GetTransform().SetPosition({across(random), 0, deep(random)});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        // Writes the block directly instead of adding SpriteShaderProperties, with the same five
        // numbers as in Trees, so that the loop below can switch the wind by changing a single
        // value.
        MaterialPropertyBlock block;
        block.SetFloat("_Intensity", 0.06f);
        block.SetFloat("_Speed", 1.6f);
        block.SetFloat("_Turbulence", 0.3f);
        block.SetFloat("_TurbulenceSpeed", 3.1f);
        block.SetFloat("_VStart", 0.3f);
        block.SetVector("_UVLimits", {0, 1, 0, 1});
        renderer->SetPropertyBlock(block);
        trees.push_back(renderer);
    }
    // Reads each tree's block before changing it, so the values set above are written back along
    // with the new factor.
    auto wind = [&](float factor) {
        MaterialPropertyBlock block;
        for (SpriteRenderer* tree : trees) {
            tree->GetPropertyBlock(block);
            block.SetFloat("_WindFactor", factor);
            tree->SetPropertyBlock(block);
        }
    };
    engine.Step();
    double swaying = 0, still = 0;
    for (auto _ : state) {
        // Switched before the clock is read, so walking the 500 property blocks does not count as
        // part of the swaying frame.
        wind(1);
        auto start = std::chrono::steady_clock::now();
        engine.Step();
        auto middle = std::chrono::steady_clock::now();
        // Still means a factor of 0.001 here, not 0 and not a disabled effect as in Trees.
        wind(0.001f);
        // A second reading keeps this switch out of the still time. With middle at 10.0 ms,
        // resumed at 10.4 and end at 14.4, the still frame counts 4.0 ms, not 4.4. The library's
        // own time per iteration does include both frames and both switches.
        auto resumed = std::chrono::steady_clock::now();
        engine.Step();
        auto end = std::chrono::steady_clock::now();
        swaying += std::chrono::duration<double, std::milli>(middle - start).count();
        still += std::chrono::duration<double, std::milli>(end - resumed).count();
    }
    // Sums become means per iteration: 300 ms swaying and 200 ms still over 50 iterations give 6,
    // 4 and a ratio of 1.5. The ratio is 0 if no still time was gathered.
    double frames = static_cast<double>(state.iterations());
    state.counters["swaying_ms"] = swaying / frames;
    state.counters["still_ms"] = still / frames;
    state.counters["ratio"] = still > 0 ? swaying / still : 0;
}
BENCHMARK(BM_SwayOverStill720p)->Unit(benchmark::kMillisecond);

// One speech line on a screen canvas (800 x 600, software renderer): typing
// out (restarted whenever it has shown in full) against standing still.
void SpeechLine(benchmark::State& state, bool typing) {
    Engine engine(Options());
    if (!Renderer::Current().CreateOffscreen(800, 600)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* line = GameObject::Create("Line");
    line->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    line->AddComponent<RectTransform>()->SetSizeDelta({480, 120});
    auto* text = line->AddComponent<UIText>();
    text->SetText("Good morning! The kettle is on, and the first leaves of the season came up the hill today.");
    // The effect is attached in both cases, so the still line differs only in never being started.
    auto* effect = line->AddComponent<TextEffect>();
    engine.Step();
    if (typing) effect->StartAnimation();
    for (auto _ : state) {
        engine.Step();
        // Checked after every step, so the line never stays finished for a whole run. The restart
        // is inside the timed loop and counts towards the mean.
        if (typing && !effect->IsPlaying()) effect->StartAnimation();
    }
}

void BM_SpeechLineTyping(benchmark::State& state) { SpeechLine(state, true); }
void BM_SpeechLineStill(benchmark::State& state) { SpeechLine(state, false); }
BENCHMARK(BM_SpeechLineTyping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpeechLineStill)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main(), which runs the benchmarks registered above, so this file links as a program of
// its own.
BENCHMARK_MAIN();
