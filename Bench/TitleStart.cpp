#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/MenuScreen.h"
#include "Scripts/shell/SceneNames.h"

// From a new engine (what the process makes first) to the title menu taking
// input: the settings read, the start-up, the slot looked at, the buttons up.
namespace {

void BM_StartToInteractiveTitle(benchmark::State& state) {
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Error);
    auto data = std::filesystem::temp_directory_path() / "teatime-bench-title";
    std::filesystem::create_directories(data);
    int frames = 0;
    for (auto _ : state) {
        engine::EngineOptions options;
        options.dataPath = data.string();
        engine::Engine engine(options);
        MenuScreen::ResetForTests();
        SaveLoadSystem::ResetPlatformSaveLoad();
        engine.Scenes().LoadSceneAsync(SceneNames::Title);
        MenuScreen* menu = nullptr;
        for (frames = 0; frames < 600 && !(menu && menu->ButtonsShown()); ++frames) {
            engine.Step();
            if (engine::GameObject* object = engine::GameObject::Find("Menu")) menu = object->GetComponent<MenuScreen>();
        }
        if (!menu || !menu->ButtonsShown()) state.SkipWithError("the title never took input");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToInteractiveTitle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
