/*
 * Owns the SDL window and its renderer, and keeps them in step with the shared settings in
 * Application::Screen. Open creates both and then runs ApplyScreenSettings, which compares the
 * settings with the values last applied and calls SDL just for those that differ. It also writes
 * the real window size back, and that is what Width and Height report. Close undoes Open and may
 * be called again without effect, as the destructor does.
 */
#include "Engine/Rendering/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These two SDL drivers show nothing on a screen, so they count as no display even when
    // DISPLAY is set.
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing.
    return (x11 && *x11) || (wayland && *wayland);
}

bool Window::Open(const std::string& title, std::string& why) {
    if (!DisplayAvailable()) {
        why = "no display found";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    auto& screen = Application::Screen();
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The message is copied before the shutdown call, which could replace SDL's last error.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _vSync = screen.vSync;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | (_vSync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Falls back to software drawing when no accelerated renderer can be made.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        why = SDL_GetError();
        // Close copes with the missing renderer: it destroys the window and shuts the video
        // subsystem down.
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // SDL keeps the display awake from the start; the setting decides instead.
    _neverSleep = !screen.neverSleep;
    // _neverSleep now holds the opposite of the setting, so the comparison inside finds a
    // difference and makes the screen saver call this first time.
    ApplyScreenSettings();
    return true;
}

void Window::Close() {
    // The renderer goes before the window it draws to.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _renderer = nullptr;
    _window = nullptr;
}

void Window::ApplyScreenSettings() {
    if (!_window) return;
    auto& screen = Application::Screen();
    if (screen.fullScreen != _fullScreen) {
        _fullScreen = screen.fullScreen;
        SDL_SetWindowFullscreen(_window, _fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (screen.vSync != _vSync) {
        _vSync = screen.vSync;
        SDL_RenderSetVSync(_renderer, _vSync ? 1 : 0);
    }
    if (screen.neverSleep != _neverSleep) {
        _neverSleep = screen.neverSleep;
        if (_neverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    SDL_GetWindowSize(_window, &screen.width, &screen.height);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quit is requested before the event is raised, so SdlEvent listeners run after the
        // request.
        if (event.type == SDL_QUIT) Application::Quit();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        SdlEvent.Raise(event);
    }
}

void Window::Present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

void Window::LimitFrameRate(double frameStartSeconds) {
    int rate = Application::Screen().targetFrameRate;
    if (_vSync || rate <= 0) return;
    double frame = 1.0 / rate;
    // frameStartSeconds must come from this same performance counter, in seconds, or the
    // difference means nothing.
    double elapsed = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()) - frameStartSeconds;
    // At a rate of 50 a frame lasts 20 ms; with 12.5 ms used, the remaining 7.5 is cut to a delay
    // of 7.
    if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0));
}

int Window::Width() const { return Application::Screen().width; }

float Window::DisplayDpi() const {
    if (!_window) return 0;
    const int display = SDL_GetWindowDisplayIndex(_window);
    float diagonal = 0;
    // Written as a negated comparison so that a NaN density is rejected along with zero and
    // negative ones.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return 0;
    return diagonal;
}
int Window::Height() const { return Application::Screen().height; }

}  // namespace engine
