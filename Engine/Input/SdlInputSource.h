#pragma once

#include <functional>
#include <map>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "Engine/Core/System.h"
#include "Engine/Input/InputBackend.h"

namespace engine {

class InputSystem;

// Feeds SDL2's events in a window to the input system: keys by scancode,
// the mouse, game controllers (buttons, sticks and triggers with dead zones),
// touch fingers, and the window's minimise and focus changes as app pause
// and resume. With `mouseAsTouch` (a phone platform run on the desktop) the
// mouse is a touch screen. It watches SDL's event queue, so the window loop
// keeps polling events as usual.
class SdlInputSource : public System, public InputBackend {
public:
    static constexpr float StickDeadZoneMin = 0.125f;
    static constexpr float StickDeadZoneMax = 0.925f;
    static constexpr float TriggerDeadZone = 0.05f;

    SdlInputSource() = default;
    ~SdlInputSource() override;
    int Order() const override { return -200; }

    // Adds the devices present now (as present at start) and starts watching
    // events. `input` null: the current input system.
    void Open(SDL_Window* window, bool mouseAsTouch, InputSystem* input = nullptr);
    // As above; the mouse is a touch screen when the game runs as a phone platform.
    void Open(SDL_Window* window) { Open(window, MouseActsAsTouch()); }
    static bool MouseActsAsTouch();
    void Close();
    bool IsOpen() const { return _input != nullptr; }

    // Translates one event. Called by the event watch; tests call it directly.
    void HandleEvent(const SDL_Event& event);

    // Where pause and resume go; by default the current engine's app pause.
    void SetPauseHandler(std::function<void(bool)> handler) { _pauseHandler = std::move(handler); }
    bool Paused() const { return _minimized || !_focused || _background; }

    void SetCursorVisible(bool visible) override;
    void WarpMouse(glm::vec2 position) override;

    static glm::vec2 ApplyStickDeadZone(glm::vec2 raw);
    // "a", "enter", "leftArrow", "space"...: the names bindings use for keys.
    static std::string KeyName(SDL_Scancode scancode, SDL_Keycode keycode);

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        int deviceId = 0;
        glm::vec2 leftStick{0, 0};
        glm::vec2 rightStick{0, 0};
        bool dpad[4] = {false, false, false, false};  // up, down, left, right
    };

    static int Watch(void* self, SDL_Event* event);
    glm::vec2 ScreenPoint(Uint32 windowId, float x, float y, bool normalized) const;
    int KeyboardId();
    int PointerId(bool touch);
    void OnKey(const SDL_KeyboardEvent& key);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
    void OnMouseButton(const SDL_MouseButtonEvent& button);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void Contact(int touchId, glm::vec2 position, bool down);
    void OnControllerAdded(int deviceIndex, bool presentAtStart);
    void OnControllerRemoved(SDL_JoystickID instance);
    void OnControllerButton(const SDL_ControllerButtonEvent& button);
    void OnControllerAxis(const SDL_ControllerAxisEvent& axis);
    void OnWindow(const SDL_WindowEvent& window);
    void SetPauseFlags(bool minimized, bool focused, bool background);

    InputSystem* _input = nullptr;
    SDL_Window* _window = nullptr;
    bool _mouseAsTouch = false;
    bool _watching = false;
    std::map<SDL_JoystickID, Controller> _controllers;
    SDL_FingerID _primaryFinger = -1;
    bool _mouseTouching = false;
    bool _minimized = false;
    bool _focused = true;
    bool _background = false;
    std::function<void(bool)> _pauseHandler;
};

}  // namespace engine
