/*
 * Measures the engine's frame loop with 10,000 small components, next to a bare loop of virtual
 * calls, and also message sending and scene loading. Each benchmark builds its own engine, so
 * objects do not carry over from one to the next. The scene benchmark writes its own content
 * folder and loads from that.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

namespace {

// Does almost nothing per update, so the times show the cost of the calls around it.
class Spinner : public engine::Component {
public:
    // These names are what the scene file's "speed" field and SendMessage("Nudge") refer to;
    // renaming one here means changing it there.
    static void Reflect(engine::TypeBuilder& type) { type.Field("speed", &Spinner::speed).Message("Nudge", &Spinner::Nudge); }
    void Update() override { angle += speed; }
    void Nudge() { angle += 1; }
    float speed = 0.5f;
    float angle = 0;
};

constexpr int ComponentCount = 10000;

engine::EngineOptions QuietOptions(const std::string& content = "Content") {
    engine::EngineOptions options;
    options.contentRoot = content;
    options.loadProjectSettings = false;
    return options;
}

void BM_FrameHooks10k(benchmark::State& state) {
    engine::Engine engine(QuietOptions());
    for (int i = 0; i < ComponentCount; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    // One frame runs untimed, so that first-frame work stays out of the result.
    engine.Step();
    for (auto _ : state) engine.GetWorld().RunUpdate();
}
BENCHMARK(BM_FrameHooks10k);

// The baseline: a plain loop of virtual calls over the same components.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
    engine::Engine engine(QuietOptions());
    std::vector<engine::Component*> components;
    for (int i = 0; i < ComponentCount; ++i) {
        components.push_back(engine::GameObject::Create("Spinner")->AddComponent<Spinner>());
    }
    engine.Step();
    for (auto _ : state) {
        for (engine::Component* component : components) component->Update();
        // Makes the compiler treat the updated angles as read, so it can't drop the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_WholeFrame10k(benchmark::State& state) {
    engine::Engine engine(QuietOptions());
    for (int i = 0; i < ComponentCount; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_WholeFrame10k);

void BM_SendMessage(benchmark::State& state) {
    engine::Engine engine(QuietOptions());
    auto* object = engine::GameObject::Create("Target");
    object->AddComponent<Spinner>();
    for (auto _ : state) object->SendMessage("Nudge");
}
BENCHMARK(BM_SendMessage);

void BM_LoadScene1000(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() / "teatime-bench-content";
    std::filesystem::create_directories(root / "Scenes");
    {
        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i) {
            // Lays the objects out in rows of 40: number 85 stands at x = 5, z = 2.
            objects.push_back({{"name", "Thing" + std::to_string(i)},
                               {"position", {i % 40, 0, i / 40}},
                               {"components", {{{"type", "Spinner"}, {"fields", {{"speed", 0.25}}}}}}});
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the engine reads it.
        std::ofstream(root / "Scenes/Big.scene") << nlohmann::json{{"objects", objects}}.dump();
        std::ofstream(root / "ProjectSettings.json") << R"({"scenes": ["Scenes/Big"]})";
    }
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Warning);
    engine::EngineOptions options = QuietOptions(root.string());
    // Needed here, unlike in the other benchmarks, because the settings file lists the scene.
    options.loadProjectSettings = true;
    engine::Engine engine(options);
    for (auto _ : state) {
        engine.Scenes().LoadSceneAsync("Scenes/Big");
        engine.Step();
        // Keeps the removal of the old objects out of the load time.
        state.PauseTiming();
        engine.Step();  // the previous copy's objects go at the end of this frame
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Ties the type to the name "Spinner", by which the scene file asks for it.
TEATIME_COMPONENT(Spinner);
BENCHMARK_MAIN();
