#pragma once

#include <memory>

#include "App/CommandLine.h"
#include "Engine/Core/Engine.h"
#include "Engine/Rendering/Window.h"

// Runs the engine frame by frame: in the window at real time, or headless in
// fixed steps of 1/60 s, until the player quits or a limit is reached.
class GameLoop {
public:
    explicit GameLoop(const CommandLine& options);
    ~GameLoop();
    int Run();

private:
    bool StartFirstScene();
    bool LimitReached() const;
    void RunWindowFrame();
    void RunHeadlessFrame();
    void SaveScreenshots(bool atEnd);
    std::string ScreenshotPath(long frame) const;

    CommandLine _options;
    engine::Engine _engine;
    engine::Window _window;
    bool _windowed = false;
    long _frames = 0;
    double _gameSeconds = 0;
    double _lastFrameStart = 0;
};
