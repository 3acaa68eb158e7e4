#include "App/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Log.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/UiSystem.h"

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
    auto& renderer = engine::Renderer::Current();
    if (_windowed) {
        renderer.AttachWindow(_window.Renderer());
        engine::UiSystem::Current().AttachWindow(_window);  // typed text for input fields
    } else if (!options.screenshot.empty()) {
        // Headless runs draw only when a picture of them is wanted.
        auto& screen = engine::Application::Screen();
        if (!renderer.CreateOffscreen(screen.width, screen.height)) engine::Log::Error("Could not draw off-screen");
    }
}

GameLoop::~GameLoop() { engine::Renderer::Current().DetachWindow(); }

std::string GameLoop::ScreenshotPath(long frame) const {
    std::string path = _options.screenshot;
    if (frame < 0) return path;
    auto dot = path.rfind(".png");
    std::string suffix = "-" + std::to_string(frame);
    return dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
}

void GameLoop::SaveScreenshots(bool atEnd) {
    if (_options.screenshot.empty()) return;
    auto& frames = _options.screenshotFrames;
    bool now = atEnd || std::find(frames.begin(), frames.end(), _frames) != frames.end();
    if (!now) return;
    std::string path = ScreenshotPath(atEnd ? -1 : _frames);
    if (engine::Renderer::Current().SaveScreenshot(path)) {
        engine::Log::Info("Screenshot saved to " + path);
    } else {
        engine::Log::Error("Could not save a screenshot to " + path);
    }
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
    double start = Now();
    if (_lastFrameStart == 0) _lastFrameStart = start;
    double elapsed = start - _lastFrameStart;
    _lastFrameStart = start;
    if (elapsed > LongestFrame) elapsed = LongestFrame;
    _window.PollEvents();
    _window.ApplyScreenSettings();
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
        SaveScreenshots(false);
    }
    SaveScreenshots(true);
    engine::Log::Info("teatime stopped after " + std::to_string(_frames) + " frames");
    return 0;
}
