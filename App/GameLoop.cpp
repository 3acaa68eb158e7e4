/*
 * Sets up the engine, the online services and, where one can be opened, a window, then steps
 * frames until a limit or a failure ends the run. The constructor decides between window and
 * headless, and _windowed holds the outcome for the rest of the run. Run checks the screenshot
 * path, starts the first scene, and then per frame steps the engine, counts the frame, looks at
 * the scene load and saves a picture if one is due. A failure leaves its reason in _error and
 * makes Run return 1.
 */
#include "App/GameLoop.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/UiSystem.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"

namespace {
constexpr double HeadlessStep = 1.0 / 60.0;
// Caps the game time of one window frame: after a stall of 3 s the engine is stepped by 0.1 s, not
// 3, and the time counted towards --seconds grows by 0.1 too.
constexpr double LongestFrame = 0.1;

engine::EngineOptions ToEngineOptions(const CommandLine& options) {
    engine::EngineOptions engineOptions;
    engineOptions.contentRoot = options.contentDir;
    engineOptions.dataPath = options.dataDir;
    engineOptions.platform = options.platform;
    // The engine starts headless whatever was asked, since no window exists yet; the constructor
    // corrects this with SetHeadless once it knows whether one opened.
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    return engineOptions;
}

double Now() { return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

GameLoop::GameLoop(const CommandLine& options) : _options(options), _engine(ToEngineOptions(options)) {
    // Needs the engine, which the initialiser list has already built, for its content root.
    _online.Start(options.backendUrl);
    if (!options.headless) {
        std::string why;
        _windowed = _window.Open("teatime", why);
        if (!_windowed) std::printf("No display available (%s); running headless.\n", why.c_str());
    }
    _engine.App().SetHeadless(!_windowed);
    if (_windowed) OpenWindowInput(_engine, _window.Handle());
    auto& renderer = engine::Renderer::Current();
    if (_windowed) {
        renderer.AttachWindow(_window.Renderer());
        engine::UiSystem::Current().AttachWindow(_window);  // typed text for input fields
    } else if (options.dpi) {
        engine::UiSystem::Current().SetScreenDpi(static_cast<float>(*options.dpi));
    }
    if (!_windowed && !options.screenshot.empty()) {
        // Headless runs draw only when a picture of them is wanted.
        auto& screen = engine::Application::Screen();
        if (!renderer.CreateOffscreen(screen.width, screen.height)) engine::Log::Error("Could not draw off-screen");
    }
}

// The input system starts first, so that it ends after the source that
// writes into it as it closes.
void GameLoop::OpenWindowInput(engine::Engine& engine, SDL_Window* window) {
    auto& input = engine.GetSystem<engine::InputSystem>();
    engine.GetSystem<engine::SdlInputSource>().Open(window, engine::SdlInputSource::MouseActsAsTouch(), &input);
}

// Runs before the members are destroyed, so the renderer lets go of the window while _window still
// exists.
GameLoop::~GameLoop() { engine::Renderer::Current().DetachWindow(); }

// A negative frame stands for the picture at the end and gives the plain name. With shot.png,
// frame 120 gives shot-120.png; a name without .png gets the suffix at its end, as in shot-120.
std::string GameLoop::ScreenshotPath(long frame) const {
    std::string path = _options.screenshot;
    if (frame < 0) return path;
    auto dot = path.rfind(".png");
    std::string suffix = "-" + std::to_string(frame);
    return dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
}

bool GameLoop::SaveScreenshots(bool atEnd) {
    if (_options.screenshot.empty()) return true;
    auto& frames = _options.screenshotFrames;
    // Run has counted the frame already, so 1 means the first frame stepped.
    bool now = atEnd || std::find(frames.begin(), frames.end(), _frames) != frames.end();
    if (!now) return true;
    std::string path = ScreenshotPath(atEnd ? -1 : _frames);
    if (!engine::Renderer::Current().SaveScreenshot(path)) {
        _error = "could not save a screenshot to " + path;
        return false;
    }
    engine::Log::Info("Screenshot saved to " + path);
    return true;
}

// Asked before the run, so that a picture that cannot be written does not
// turn up as a failure only at its end.
bool GameLoop::ScreenshotWritable() {
    if (_options.screenshot.empty()) return true;
    namespace fs = std::filesystem;
    fs::path path(_options.screenshot);
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        _error = "cannot write the screenshot " + _options.screenshot + ": no folder " + folder.string();
        return false;
    }
    bool folderWritable = access(folder.c_str(), W_OK) == 0;
    bool exists = fs::exists(path, ignored);
    if (exists && fs::is_directory(path, ignored)) {
        _error = "cannot write the screenshot " + _options.screenshot + ": it is a folder";
        return false;
    }
    // An existing file needs its own write permission; a new one needs the folder's.
    if (exists ? access(path.c_str(), W_OK) != 0 : !folderWritable) {
        _error = "cannot write the screenshot " + _options.screenshot + ": permission denied";
        return false;
    }
    return true;
}

bool GameLoop::StartFirstScene() {
    std::string scene = _options.scene;
    if (scene.empty()) {
        const auto& scenes = _engine.Settings().Scenes();
        if (scenes.empty()) {
            _error = "the project settings list no scene to start with";
            return false;
        }
        scene = scenes.front();
    }
    if (!_engine.Settings().IsSceneListed(scene)) {
        _error = "scene '" + scene + "' is not in the project's scene list";
        return false;
    }
    // A content scene needs the base scene under it (player, camera, HUD):
    // it starts as a game continued in that scene.
    if (_engine.Settings().IsSceneListed(SceneNames::Base) && scene != SceneNames::Base &&
        scene != SceneNames::Title && SceneController::SceneToLoad(scene) == scene) {
        // The scene asked for is handed over in StartScene while the base scene is loaded;
        // _firstScene then names the base scene, so a load error does too.
        SceneController::StartScene = scene;
        scene = SceneNames::Base;
    }
    _firstScene = scene;
    _firstSceneLoad = _engine.Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    return true;
}

// The scene reader has logged where the file is wrong; the run ends here
// rather than going on with an empty world.
bool GameLoop::FirstSceneFailed() const {
    // Result is read only after the load has completed without a fault; while it is still loading
    // the answer is false.
    return _firstSceneLoad && _firstSceneLoad->IsCompleted() && !_firstSceneLoad->IsFaulted() &&
           !_firstSceneLoad->Result();
}

bool GameLoop::LimitReached() const {
    if (engine::Application::QuitRequested()) return true;
    if (_options.frames && _frames >= *_options.frames) return true;
    // Headless time is a sum of 1/60 steps and may end a hair below a whole number. With --seconds
    // 1 the margin lets 60 steps count as 1 s instead of running a 61st.
    if (_options.seconds && _gameSeconds + 1e-9 >= *_options.seconds) return true;
    return false;
}

void GameLoop::RunWindowFrame() {
    double start = Now();
    // Zero marks the first frame, which is stepped with no elapsed time.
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

int GameLoop::Fail(std::string error) {
    // An empty text keeps the reason that the failing helper has already stored.
    if (!error.empty()) _error = std::move(error);
    return 1;
}

int GameLoop::Run() {
    if (!ScreenshotWritable() || !StartFirstScene()) return Fail({});
    // The limit is tested before a frame, so --frames 0 runs none and still saves the end picture.
    while (!LimitReached()) {
        if (_windowed) {
            RunWindowFrame();
        } else {
            RunHeadlessFrame();
        }
        ++_frames;
        if (FirstSceneFailed()) return Fail("the first scene '" + _firstScene + "' could not be loaded");
        if (!SaveScreenshots(false)) return Fail({});
    }
    if (!SaveScreenshots(true)) return Fail({});
    engine::Log::Info("teatime stopped after " + std::to_string(_frames) + " frames");
    return 0;
}
