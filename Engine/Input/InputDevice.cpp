/*
 * Gives a device the controls of its kind at construction and looks them up by name. Each lookup
 * first turns an alias into the stored name, then searches the map. Keyboards start with anyKey
 * alone and gain other keys through Ensure, which the input system calls as it applies queued
 * changes. Controls are held by unique_ptr and point back to their device, so their addresses stay
 * fixed while a keyboard grows and last as long as the device.
 */
#include "Engine/Input/InputDevice.h"

#include <utility>

namespace engine {

namespace {

const char* const gamepadButtons[] = {
    "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "start", "select",
    "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress",
    "dpad/up", "dpad/down", "dpad/left", "dpad/right",
};

// Aliases count for one kind only: "press" is leftButton on a mouse but primaryTouch/press on a
// touch screen. Each name must be one the constructor adds, or the lookup finds nothing.
struct Alias {
    InputDeviceKind kind;
    std::string_view alias;
    std::string_view name;
};

// Short names that bindings may use for the common controls.
const Alias aliases[] = {
    {InputDeviceKind::Touchscreen, "position", "primaryTouch/position"},
    {InputDeviceKind::Touchscreen, "press", "primaryTouch/press"},
    {InputDeviceKind::Touchscreen, "tap", "primaryTouch/tap"},
    {InputDeviceKind::Touchscreen, "delta", "primaryTouch/delta"},
    {InputDeviceKind::Mouse, "press", "leftButton"},
    {InputDeviceKind::Gamepad, "a", "buttonSouth"},
    {InputDeviceKind::Gamepad, "b", "buttonEast"},
    {InputDeviceKind::Gamepad, "x", "buttonWest"},
    {InputDeviceKind::Gamepad, "y", "buttonNorth"},
};

}  // namespace

InputDevice::InputDevice(int id, InputDeviceKind kind, std::string name, std::string description)
    : _id(id), _kind(kind), _name(std::move(name)), _description(std::move(description)) {
    switch (kind) {
        case InputDeviceKind::Keyboard:
            Add("anyKey", InputControlKind::Button);
            break;
        case InputDeviceKind::Mouse:
            // A mouse and a touch screen must both have a position: InputSystem::PointerPosition
            // reads it unconditionally.
            Add("position", InputControlKind::Vector2);
            Add("delta", InputControlKind::Vector2);
            Add("scroll", InputControlKind::Vector2);
            Add("leftButton", InputControlKind::Button);
            Add("rightButton", InputControlKind::Button);
            Add("middleButton", InputControlKind::Button);
            break;
        case InputDeviceKind::Gamepad:
            for (const char* button : gamepadButtons) {
                Add(button, InputControlKind::Button);
            }
            Add("leftStick", InputControlKind::Vector2);
            Add("rightStick", InputControlKind::Vector2);
            // The dpad is a vector beside its four buttons; nothing here derives one from the
            // other, so each takes its own value.
            Add("dpad", InputControlKind::Vector2);
            Add("leftTrigger", InputControlKind::Axis);
            Add("rightTrigger", InputControlKind::Axis);
            break;
        case InputDeviceKind::Touchscreen:
            Add("primaryTouch/position", InputControlKind::Vector2);
            Add("primaryTouch/delta", InputControlKind::Vector2);
            Add("primaryTouch/press", InputControlKind::Button);
            Add("primaryTouch/tap", InputControlKind::Button);
            break;
    }
}

std::string InputDevice::ToString() const {
    return _description.empty() ? _name : _name + " (" + _description + ")";
}

void InputDevice::Add(std::string name, InputControlKind kind) {
    auto control = std::make_unique<InputControl>(*this, name, kind);
    _controls.emplace(std::move(name), std::move(control));
}

std::string_view InputDevice::Resolve(std::string_view name) const {
    for (const auto& alias : aliases) {
        if (alias.kind == _kind && alias.alias == name) {
            return alias.name;
        }
    }
    // Returned as the caller's own view, so the result must not outlive the text passed in.
    return name;
}

InputControl* InputDevice::Find(std::string_view name) {
    auto it = _controls.find(Resolve(name));
    return it == _controls.end() ? nullptr : it->second.get();
}

const InputControl* InputDevice::Find(std::string_view name) const {
    auto it = _controls.find(Resolve(name));
    return it == _controls.end() ? nullptr : it->second.get();
}

InputControl* InputDevice::Ensure(std::string_view name) {
    if (auto* control = Find(name)) {
        return control;
    }
    if (_kind != InputDeviceKind::Keyboard || name.empty()) {
        return nullptr;
    }
    // Any non-empty name a keyboard is asked for becomes a button, so a misspelt key yields a new
    // control rather than null.
    Add(std::string(name), InputControlKind::Button);
    return Find(name);
}

InputControl* InputDevice::Position() {
    switch (_kind) {
        case InputDeviceKind::Mouse: return Find("position");
        case InputDeviceKind::Touchscreen: return Find("primaryTouch/position");
        default: return nullptr;
    }
}

// The map is sorted, so controls come in name order; the list is a snapshot of pointers the device
// still owns.
std::vector<InputControl*> InputDevice::Controls() const {
    std::vector<InputControl*> result;
    for (const auto& [name, control] : _controls) {
        result.push_back(control.get());
    }
    return result;
}

}  // namespace engine
