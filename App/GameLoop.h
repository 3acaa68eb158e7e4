#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/CommandLine.h"
#include "App/OnlineServices.h"
#include "Engine/Core/Engine.h"
#include "Engine/Rendering/Window.h"

struct SDL_Window;

// Runs the engine frame by frame: in the window at real time, or headless in
// fixed steps of 1/60 s, until the player quits or a limit is reached.
class GameLoop {
public:
    explicit GameLoop(const CommandLine& options);
    ~GameLoop();
    // 0 when the run ended as asked; otherwise 1, and Error() says why in one line.
    int Run();
    const std::string& Error() const { return _error; }
    // Keys, mouse, pads and touch from the window, and pausing when it is
    // minimised or loses focus.
    static void OpenWindowInput(engine::Engine& engine, SDL_Window* window);

private:
    bool StartFirstScene();
    bool FirstSceneFailed() const;
    bool ScreenshotWritable();
    bool LimitReached() const;
    void RunWindowFrame();
    void RunHeadlessFrame();
    bool SaveScreenshots(bool atEnd);
    std::string ScreenshotPath(long frame) const;
    int Fail(std::string error);

    CommandLine _options;
    engine::Engine _engine;
    engine::Window _window;
    // After the engine: it ends first, while the main loop it answers on still exists.
    OnlineServices _online;
    bool _windowed = false;
    long _frames = 0;
    double _gameSeconds = 0;
    double _lastFrameStart = 0;
    std::string _firstScene;
    std::optional<engine::Promise<bool>> _firstSceneLoad;
    std::string _error;
};
