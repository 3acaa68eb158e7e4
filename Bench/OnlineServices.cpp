#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "App/OnlineServices.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Scripts/online/CustomLogHandler.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/MenuScreen.h"
#include "Scripts/shell/SceneNames.h"

// What the online services cost the game: the start to the interactive
// title with the embedded backend (its start, the sign-in over loopback)
// beside the same start with no backend at all, and a frame that logs an
// error through the telemetry handler beside one through the default handler.
namespace {

std::filesystem::path DataFolder(const char* name) {
    auto data = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(data);
    return data;
}

// A player who chose the language at an earlier start: the title comes up
// without asking for it.
void ChooseLanguage(const std::filesystem::path& data) {
    engine::EngineOptions options;
    options.dataPath = data.string();
    engine::Engine engine(options);
    engine.Tasks().Start(SavedSettings::Init());
    for (int i = 0; i < 100 && !SavedSettings::Initialized(); ++i) engine.Step();
    SavedSettings::SetString("SetLanguage", "en");
    engine.Tasks().Start(SavedSettings::SaveAsync());
    for (int i = 0; i < 100 && SavedSettings::SaveRequired(); ++i) engine.Step();
}

void RunTitle(benchmark::State& state, bool withBackend) {
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Error);
    auto data = DataFolder(withBackend ? "teatime-bench-online-title" : "teatime-bench-offline-title");
    ChooseLanguage(data);
    for (auto _ : state) {
        engine::EngineOptions options;
        options.dataPath = data.string();
        engine::Engine engine(options);
        OnlineServices online;
        if (withBackend) online.Start("");
        MenuScreen::ResetForTests();
        SaveLoadSystem::ResetPlatformSaveLoad();
        OnlinePlayer::ResetForTests();
        engine.Scenes().LoadSceneAsync(SceneNames::Title);
        MenuScreen* menu = nullptr;
        // Frames at real time, as in the window: the sign-in answers in real time.
        auto last = std::chrono::steady_clock::now();
        auto deadline = last + std::chrono::seconds(20);
        while (!(menu && menu->ButtonsShown()) && std::chrono::steady_clock::now() < deadline) {
            auto now = std::chrono::steady_clock::now();
            engine.Step(std::min(0.1, std::max(1e-4, std::chrono::duration<double>(now - last).count())));
            last = now;
            if (engine::GameObject* object = engine::GameObject::Find("Menu")) menu = object->GetComponent<MenuScreen>();
        }
        if (!menu || !menu->ButtonsShown()) state.SkipWithError("the title never took input");
        if (withBackend && !OnlinePlayer::IsLoggedIn()) state.SkipWithError("the title came up signed out");
        if (engine::GameObject* handler = engine::GameObject::Find(CustomLogHandler::ObjectName)) {
            engine::GameObject::Destroy(handler);
            engine.Step();
        }
    }
}

void BM_StartToInteractiveTitleWithEmbeddedBackend(benchmark::State& state) { RunTitle(state, true); }
void BM_StartToInteractiveTitleWithoutBackend(benchmark::State& state) { RunTitle(state, false); }
BENCHMARK(BM_StartToInteractiveTitleWithEmbeddedBackend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToInteractiveTitleWithoutBackend)->Unit(benchmark::kMillisecond);

void RunErrorFrames(benchmark::State& state, bool telemetry) {
    engine::EngineOptions options;
    options.dataPath = DataFolder("teatime-bench-online-errors").string();
    engine::Engine engine(options);
    OnlineServices online;
    online.Start("");
    // The default handler writes to stderr; it goes nowhere here, as it
    // would go to a log nobody reads on a device.
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Log);
    if (telemetry) {
        CustomLogHandler::Create();
        engine.Step();
    }
    for (auto _ : state) {
        engine::Log::Error("The watering can has no water left");
        engine.Step();
    }
    if (engine::GameObject* handler = engine::GameObject::Find(CustomLogHandler::ObjectName)) {
        engine::GameObject::Destroy(handler);
        engine.Step();
    }
    dup2(saved, STDERR_FILENO);
    close(null);
    close(saved);
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Error);
}

void BM_ErrorEveryFrameThroughTelemetry(benchmark::State& state) { RunErrorFrames(state, true); }
void BM_ErrorEveryFrameThroughDefaultHandler(benchmark::State& state) { RunErrorFrames(state, false); }
BENCHMARK(BM_ErrorEveryFrameThroughTelemetry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ErrorEveryFrameThroughDefaultHandler)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
