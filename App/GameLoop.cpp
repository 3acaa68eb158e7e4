#include "App/GameLoop.h"

#include <SDL.h>

#include <cstdio>

#include "Engine/Core/Log.h"
#include "Engine/Input/SdlInputSource.h"

namespace {
constexpr double HeadlessStep = 1.0 / 60.0;
constexpr double LongestFrame = 0.1;

engine::EngineOptions ToEngineOptions(const CommandLine& options) {
    engine::EngineOptions engineOptions;
    engineOptions.contentRoot = options.contentDir;
    engineOptions.dataPath = options.dataDir;
    engineOptions.platform = options.platform;
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    return engineOptions;
}

double Now() { return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

GameLoop::GameLoop(const CommandLine& options) : _options(options), _engine(ToEngineOptions(options)) {
    if (!options.headless) {
        std::string why;
        _windowed = _window.Open("teatime", why);
        if (!_windowed) std::printf("No display available (%s); running headless.\n", why.c_str());
    }
    _engine.App().SetHeadless(!_windowed);
    // Keys, mouse, pads and touch, and pausing when the window is minimised or loses focus.
    if (_windowed) _engine.GetSystem<engine::SdlInputSource>().Open(_window.Handle());
}

bool GameLoop::StartFirstScene() {
    std::string scene = _options.scene;
    if (scene.empty()) {
        const auto& scenes = _engine.Settings().Scenes();
        if (scenes.empty()) {
            engine::Log::Error("The project settings list no scene to start with");
            return false;
        }
        scene = scenes.front();
    }
    if (!_engine.Settings().IsSceneListed(scene)) {
        engine::Log::Error("Scene '" + scene + "' is not in the project's scene list");
        return false;
    }
    _engine.Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    return true;
}

bool GameLoop::LimitReached() const {
    if (engine::Application::QuitRequested()) return true;
    if (_options.frames && _frames >= *_options.frames) return true;
    if (_options.seconds && _gameSeconds + 1e-9 >= *_options.seconds) return true;
    return false;
}

void GameLoop::RunWindowFrame() {
    static double last = Now();
    double start = Now();
    double elapsed = start - last;
    last = start;
    if (elapsed > LongestFrame) elapsed = LongestFrame;
    _window.PollEvents();
    _window.ApplyScreenSettings();
    SDL_SetRenderDrawColor(_window.Renderer(), 24, 28, 36, 255);
    SDL_RenderClear(_window.Renderer());
    _engine.Step(elapsed);
    _window.Present();
    _window.LimitFrameRate(start);
    _gameSeconds += elapsed;
}

void GameLoop::RunHeadlessFrame() {
    _engine.Step(HeadlessStep);
    _gameSeconds += HeadlessStep;
}

int GameLoop::Run() {
    if (!StartFirstScene()) return 1;
    while (!LimitReached()) {
        if (_windowed) {
            RunWindowFrame();
        } else {
            RunHeadlessFrame();
        }
        ++_frames;
    }
    engine::Log::Info("teatime stopped after " + std::to_string(_frames) + " frames");
    return 0;
}
