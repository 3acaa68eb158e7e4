#pragma once

#include <string>

#include "Engine/Core/Event.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The game's desktop window: an SDL2 window with a renderer, the screen
// settings applied from Application::Screen, and window events passed on.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when a display could be opened; false (and why) when not, so the
    // caller can run headless instead.
    bool Open(const std::string& title, std::string& why);
    bool IsOpen() const { return _window != nullptr; }
    void Close();

    // Reads every pending window event: closing asks the application to quit,
    // and every event is raised on SdlEvent. Pausing on minimise and focus loss
    // is the input source's, which watches the same events.
    void PollEvents();
    void ApplyScreenSettings();
    void Present();
    // Waits out the rest of the frame when vsync is off and a frame rate is set.
    void LimitFrameRate(double frameStartSeconds);

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    int Width() const;
    int Height() const;
    // The diagonal pixel density of the display the window is on, as SDL
    // reports it; 0 when it is unknown (or no window is open).
    float DisplayDpi() const;

    Event<const SDL_Event&> SdlEvent;

    // Whether this process can reach a display at all.
    static bool DisplayAvailable();

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _fullScreen = false;
    bool _vSync = true;
    bool _neverSleep = false;
};

}  // namespace engine
