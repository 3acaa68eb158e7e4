/*
 * Turns SDL events into values queued on the input system's devices. Open adds the devices, opens
 * the game controllers and registers an event watch; Watch then passes events to HandleEvent,
 * which picks a handler by type. The handlers find the device id, convert SDL's numbers to the
 * game's conventions and call Queue with a control name. Window and app events go to SetPauseFlags
 * instead, which reports pause and resume only on a change. All of this depends on _input, which
 * is null until Open succeeds and again after Close; HandleEvent does nothing meanwhile.
 */
#include "Engine/Input/SdlInputSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

namespace {

struct NamedKey {
    SDL_Scancode scancode;
    const char* name;
};

// KeyName searches this table after its range checks for letters, digits and F1 to F12, so those
// need no row here. Rows match by scancode, which is a position on the keyboard; a key without a
// row gets SDL's own name.
const NamedKey namedKeys[] = {
    {SDL_SCANCODE_RETURN, "enter"}, {SDL_SCANCODE_KP_ENTER, "numpadEnter"}, {SDL_SCANCODE_ESCAPE, "escape"},
    {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_SPACE, "space"}, {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_UP, "upArrow"}, {SDL_SCANCODE_DOWN, "downArrow"}, {SDL_SCANCODE_LEFT, "leftArrow"},
    {SDL_SCANCODE_RIGHT, "rightArrow"}, {SDL_SCANCODE_LSHIFT, "leftShift"}, {SDL_SCANCODE_RSHIFT, "rightShift"},
    {SDL_SCANCODE_LCTRL, "leftCtrl"}, {SDL_SCANCODE_RCTRL, "rightCtrl"}, {SDL_SCANCODE_LALT, "leftAlt"},
    {SDL_SCANCODE_RALT, "rightAlt"}, {SDL_SCANCODE_DELETE, "delete"}, {SDL_SCANCODE_INSERT, "insert"},
    {SDL_SCANCODE_HOME, "home"}, {SDL_SCANCODE_END, "end"}, {SDL_SCANCODE_PAGEUP, "pageUp"},
    {SDL_SCANCODE_PAGEDOWN, "pageDown"}, {SDL_SCANCODE_MINUS, "minus"}, {SDL_SCANCODE_EQUALS, "equals"},
    {SDL_SCANCODE_COMMA, "comma"}, {SDL_SCANCODE_PERIOD, "period"}, {SDL_SCANCODE_SLASH, "slash"},
    {SDL_SCANCODE_SEMICOLON, "semicolon"}, {SDL_SCANCODE_APOSTROPHE, "quote"}, {SDL_SCANCODE_GRAVE, "backquote"},
    {SDL_SCANCODE_LEFTBRACKET, "leftBracket"}, {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"},
    {SDL_SCANCODE_BACKSLASH, "backslash"},
};

struct NamedButton {
    SDL_GameControllerButton button;
    const char* name;
};

const NamedButton namedButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "buttonSouth"}, {SDL_CONTROLLER_BUTTON_B, "buttonEast"},
    {SDL_CONTROLLER_BUTTON_X, "buttonWest"}, {SDL_CONTROLLER_BUTTON_Y, "buttonNorth"},
    {SDL_CONTROLLER_BUTTON_START, "start"}, {SDL_CONTROLLER_BUTTON_BACK, "select"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftShoulder"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightShoulder"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "leftStickPress"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rightStickPress"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpad/up"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "dpad/down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpad/left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "dpad/right"},
};

// Sint16 is not symmetric: 32767 gives 1, but -32768 gives about -1.00003, which the clamp brings
// back to -1.
float AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlInputSource::~SdlInputSource() { Close(); }

bool SdlInputSource::MouseActsAsTouch() { return Application::IsMobile(); }

void SdlInputSource::Open(SDL_Window* window, bool mouseAsTouch, InputSystem* input) {
    // Opening again starts from a closed state, so the watch is not registered twice and old
    // controller handles are released.
    Close();
    _input = input ? input : InputSystem::Current();
    if (!_input) {
        Log::Error("SDL input opened with no input system; input is ignored");
        return;
    }
    _window = window;
    _mouseAsTouch = mouseAsTouch;
    _input->AddDevice(InputDeviceKind::Keyboard, "SDL keyboard", true);
    _input->AddDevice(mouseAsTouch ? InputDeviceKind::Touchscreen : InputDeviceKind::Mouse,
                      mouseAsTouch ? "Mouse as touch" : "SDL mouse", true);
    if (!mouseAsTouch && SDL_GetNumTouchDevices() > 0) {
        _input->AddDevice(InputDeviceKind::Touchscreen, "SDL touch", true);
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            OnControllerAdded(index, true);
        }
    }
    _input->SetBackend(this);
    // The watch is registered last, when the devices are in place. SDL keeps the raw `this`, so
    // the object must stay at its address until Close.
    SDL_AddEventWatch(&SdlInputSource::Watch, this);
    _watching = true;
}

// Can be called more than once: the parts are guarded by their own state or have nothing to do
// when empty. The watch goes first, so that no event reaches the handlers while the controllers
// are closed and _input is cleared.
void SdlInputSource::Close() {
    if (_watching) {
        SDL_DelEventWatch(&SdlInputSource::Watch, this);
        _watching = false;
    }
    for (auto& [instance, controller] : _controllers) {
        SDL_GameControllerClose(controller.handle);
    }
    _controllers.clear();
    if (_input) {
        _input->SetBackend(nullptr);
    }
    _input = nullptr;
}

// SDL calls this as an event is added to its queue, before the window loop polls it. The return
// value of a watch is ignored, so the event stays in the queue.
int SdlInputSource::Watch(void* self, SDL_Event* event) {
    static_cast<SdlInputSource*>(self)->HandleEvent(*event);
    return 0;
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    if (!_input) {
        return;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEWHEEL:
            // SDL can make mouse events out of touches, marked SDL_TOUCH_MOUSEID; those are
            // dropped. The precise values keep the fractions of a notch that smooth-scrolling
            // devices send.
            if (!_mouseAsTouch && event.wheel.which != SDL_TOUCH_MOUSEID) {
                _input->Queue(PointerId(false), "scroll", glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: OnFinger(event.tfinger); break;
        // `which` is a device index in the added event but an instance id in the removed and
        // remapped ones. Indexes can shift as devices come and go, so _controllers is keyed by
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(event.cdevice.which, false); break;
        case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMAPPED:
            if (auto found = _controllers.find(event.cdevice.which); found != _controllers.end()) {
                _input->ReportConfigurationChanged(found->second.deviceId);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: OnControllerAxis(event.caxis); break;
        case SDL_WINDOWEVENT: OnWindow(event.window); break;
        // A phone may suspend the app before its loop polls again, so these two have to be handled
        // inside the watch. Only the background flag changes here.
        case SDL_APP_WILLENTERBACKGROUND: SetPauseFlags(_minimized, _focused, true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPauseFlags(_minimized, _focused, false); break;
        default: break;
    }
}

// Letters, digits and table keys go by scancode, so the name follows the key's position: on a
// French layout the key printed A sits where a US keyboard has Q, and gives "q". The result is
// empty when SDL has no name either or when folding leaves nothing; OnKey then drops the key.
std::string SdlInputSource::KeyName(SDL_Scancode scancode, SDL_Keycode keycode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return std::string(1, static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
    }
    if (scancode == SDL_SCANCODE_0) {
        return "0";
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        // F5 comes 4 after F1, so 1 + 4 gives "f5". F13 and up do not follow F12 in SDL's
        // numbering; they reach the fallback, where "F13" becomes "f13".
        return "f" + std::to_string(1 + scancode - SDL_SCANCODE_F1);
    }
    for (const auto& key : namedKeys) {
        if (key.scancode == scancode) {
            return key.name;
        }
    }
    // Keys without a name of ours go by SDL's name of the key, folded: "Volume Up" -> "volumeup".
    std::string name = SDL_GetKeyName(keycode);
    if (name.empty()) {
        name = SDL_GetScancodeName(scancode);
    }
    std::string folded;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded;
}

// Works on the stick's length, not on each axis, so the direction is kept. Lengths from 0.125 to
// 0.925 are stretched to 0 to 1: raw (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5, so (0.5, 0).
// Output therefore starts at 0 without a jump. Beyond 0.925 the length stays 1, so the corner (1,
// 1) becomes about (0.71, 0.71).
glm::vec2 SdlInputSource::ApplyStickDeadZone(glm::vec2 raw) {
    float magnitude = glm::length(raw);
    if (magnitude < StickDeadZoneMin) {
        return {0, 0};
    }
    float scaled = std::min((magnitude - StickDeadZoneMin) / (StickDeadZoneMax - StickDeadZoneMin), 1.0f);
    return raw / magnitude * scaled;
}

// Normalized input is a fraction of the window, as SDL gives for fingers; otherwise x and y are
// already in window units. In an 800 by 600 window the finger point (0.25, 0.25) becomes (200,
// 150) and then, flipped, (200, 450).
glm::vec2 SdlInputSource::ScreenPoint(Uint32 windowId, float x, float y, bool normalized) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    window = window ? window : _window;
    int width = Application::Screen().width;
    int height = Application::Screen().height;
    if (window) {
        SDL_GetWindowSize(window, &width, &height);
    }
    if (normalized) {
        x *= static_cast<float>(width);
        y *= static_cast<float>(height);
    }
    // SDL counts from the top; the game's screen points count from the bottom.
    return {x, static_cast<float>(height) - y};
}

int SdlInputSource::KeyboardId() {
    InputDevice* keyboard = _input->FirstDevice(InputDeviceKind::Keyboard);
    return (keyboard ? *keyboard : _input->AddDevice(InputDeviceKind::Keyboard, "SDL keyboard")).Id();
}

int SdlInputSource::PointerId(bool touch) {
    auto kind = touch ? InputDeviceKind::Touchscreen : InputDeviceKind::Mouse;
    InputDevice* device = _input->FirstDevice(kind);
    return (device ? *device : _input->AddDevice(kind, touch ? "SDL touch" : "SDL mouse")).Id();
}

void SdlInputSource::OnKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) {
        return;
    }
    std::string name = KeyName(key.keysym.scancode, key.keysym.sym);
    if (!name.empty()) {
        _input->Queue(KeyboardId(), name, key.state == SDL_PRESSED ? 1.0f : 0.0f);
    }
}

void SdlInputSource::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return;  // SDL's copy of a finger; the finger itself arrives as touch
    }
    glm::vec2 point = ScreenPoint(motion.windowID, static_cast<float>(motion.x), static_cast<float>(motion.y), false);
    glm::vec2 delta(static_cast<float>(motion.xrel), -static_cast<float>(motion.yrel));
    if (_mouseAsTouch) {
        int id = PointerId(true);
        _input->Queue(id, "primaryTouch/position", point);
        // The position follows the mouse even with no button down, but a delta is sent only during
        // a contact.
        if (_mouseTouching) {
            _input->Queue(id, "primaryTouch/delta", delta);
        }
        return;
    }
    int id = PointerId(false);
    _input->Queue(id, "position", point);
    _input->Queue(id, "delta", delta);
}

void SdlInputSource::OnMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    bool down = button.state == SDL_PRESSED;
    glm::vec2 point = ScreenPoint(button.windowID, static_cast<float>(button.x), static_cast<float>(button.y), false);
    if (_mouseAsTouch) {
        if (button.button == SDL_BUTTON_LEFT && down != _mouseTouching) {
            _mouseTouching = down;
            Contact(PointerId(true), point, down);
        }
        return;
    }
    const char* name = button.button == SDL_BUTTON_LEFT     ? "leftButton"
                       : button.button == SDL_BUTTON_RIGHT  ? "rightButton"
                       : button.button == SDL_BUTTON_MIDDLE ? "middleButton"
                                                            : nullptr;
    if (name) {
        int id = PointerId(false);
        _input->Queue(id, "position", point);
        _input->Queue(id, name, down ? 1.0f : 0.0f);
    }
}

// The tap control changes before the press control at both ends of a
// contact, so "Tap" callbacks come before "Press" callbacks.
void SdlInputSource::Contact(int touchId, glm::vec2 position, bool down) {
    _input->Queue(touchId, "primaryTouch/position", position);
    _input->Queue(touchId, "primaryTouch/tap", down ? 1.0f : 0.0f);
    _input->Queue(touchId, "primaryTouch/press", down ? 1.0f : 0.0f);
}

void SdlInputSource::OnFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's copy of the mouse
    }
    glm::vec2 point = ScreenPoint(finger.windowID, finger.x, finger.y, true);
    int id = PointerId(true);
    if (finger.type == SDL_FINGERDOWN) {
        // A negative _primaryFinger means no contact. The first finger down becomes the primary
        // one and others are ignored until it lifts. A second finger still resting then does not
        // take over; only a new touch does.
        if (_primaryFinger < 0) {
            _primaryFinger = finger.fingerId;
            Contact(id, point, true);
        }
    } else if (finger.fingerId == _primaryFinger) {
        if (finger.type == SDL_FINGERUP) {
            _primaryFinger = -1;
            Contact(id, point, false);
        } else {
            _input->Queue(id, "primaryTouch/position", point);
            // ScreenPoint converts points, not distances, so the delta is the difference of two
            // points. With dy 0.1 in a window 600 high: (600 - 60) - 600 = -60, which is downwards
            // for the game.
            _input->Queue(id, "primaryTouch/delta", ScreenPoint(finger.windowID, finger.dx, finger.dy, true) -
                                                        ScreenPoint(finger.windowID, 0, 0, true));
        }
    }
}

void SdlInputSource::OnControllerAdded(int deviceIndex, bool presentAtStart) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (_controllers.count(instance)) {
        return;  // SDL announces the controllers that were there when we opened
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("Game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    InputDevice& device = _input->AddDevice(InputDeviceKind::Gamepad, name ? name : "Game controller", presentAtStart);
    // The handle stays open because SDL sends button and axis events only for opened controllers;
    // Close or OnControllerRemoved releases it.
    _controllers[instance] = Controller{handle, device.Id()};
}

void SdlInputSource::OnControllerRemoved(SDL_JoystickID instance) {
    auto found = _controllers.find(instance);
    if (found == _controllers.end()) {
        return;
    }
    int deviceId = found->second.deviceId;
    SDL_GameControllerClose(found->second.handle);
    _controllers.erase(found);
    _input->RemoveDevice(deviceId);
}

void SdlInputSource::OnControllerButton(const SDL_ControllerButtonEvent& button) {
    auto found = _controllers.find(button.which);
    if (found == _controllers.end()) {
        return;
    }
    Controller& controller = found->second;
    bool down = button.state == SDL_PRESSED;
    for (const auto& named : namedButtons) {
        if (named.button == button.button) {
            _input->Queue(controller.deviceId, named.name, down ? 1.0f : 0.0f);
        }
    }
    // SDL numbers the D-pad buttons up, down, left, right in a row, so this is an index from 0 to
    // 3, and other buttons fall outside. The four states are remembered because the vector needs
    // them together: right and up give (1, 1), left and right cancel to 0.
    int dpad = button.button - SDL_CONTROLLER_BUTTON_DPAD_UP;
    if (dpad >= 0 && dpad < 4) {
        controller.dpad[dpad] = down;
        glm::vec2 value(float(controller.dpad[3]) - float(controller.dpad[2]),
                        float(controller.dpad[0]) - float(controller.dpad[1]));
        _input->Queue(controller.deviceId, "dpad", value);
    }
}

// An event carries one axis, but the dead zone needs both, so the raw x and y are stored per
// controller and the whole stick is sent each time. Triggers need no stored state and return
// early.
void SdlInputSource::OnControllerAxis(const SDL_ControllerAxisEvent& axis) {
    auto found = _controllers.find(axis.which);
    if (found == _controllers.end()) {
        return;
    }
    Controller& controller = found->second;
    float value = AxisValue(axis.value);
    switch (axis.axis) {
        // SDL's sticks point down for positive y; the game's point up.
        case SDL_CONTROLLER_AXIS_LEFTX: controller.leftStick.x = value; break;
        case SDL_CONTROLLER_AXIS_LEFTY: controller.leftStick.y = -value; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: controller.rightStick.x = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: controller.rightStick.y = -value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // A trigger is cut off, not stretched: raw 1000 is about 0.03 and gives 0, while raw
            // 16384 gives about 0.5 unchanged.
            _input->Queue(controller.deviceId,
                          axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "leftTrigger" : "rightTrigger",
                          value < TriggerDeadZone ? 0.0f : value);
            return;
        default: return;
    }
    bool left = axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY;
    _input->Queue(controller.deviceId, left ? "leftStick" : "rightStick",
                  ApplyStickDeadZone(left ? controller.leftStick : controller.rightStick));
}

void SdlInputSource::OnWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: SetPauseFlags(true, _focused, _background); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPauseFlags(false, _focused, _background); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPauseFlags(_minimized, false, _background); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPauseFlags(_minimized, true, _background); break;
        default: break;
    }
}

// Callers change one flag and pass the others through. Minimizing and then losing focus reports a
// single pause, and restoring the window does not resume until focus returns too. The flags are
// stored before the handler runs, so Paused() is already up to date inside it.
void SdlInputSource::SetPauseFlags(bool minimized, bool focused, bool background) {
    bool was = Paused();
    _minimized = minimized;
    _focused = focused;
    _background = background;
    bool now = Paused();
    if (was == now) {
        return;
    }
    if (_pauseHandler) {
        _pauseHandler(now);
    } else if (Engine::HasCurrent()) {
        Engine::Current().SetApplicationPaused(now);
    }
}

void SdlInputSource::SetCursorVisible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// The reverse of ScreenPoint: in a window 600 high, y 450 from the bottom goes to SDL as 150 from
// the top.
void SdlInputSource::WarpMouse(glm::vec2 position) {
    if (!_window) {
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    SDL_WarpMouseInWindow(_window, static_cast<int>(std::lround(position.x)),
                          static_cast<int>(std::lround(height - position.y)));
}

}  // namespace engine
