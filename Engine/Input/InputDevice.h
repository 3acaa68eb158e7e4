#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputControl.h"
#include "Engine/Input/InputTypes.h"

namespace engine {

// A keyboard, mouse, gamepad or touch screen with the controls of its kind.
// Keyboards grow a control the first time a key is named; the other kinds
// have a fixed set.
class InputDevice {
public:
    InputDevice(int id, InputDeviceKind kind, std::string name, std::string description);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int Id() const { return _id; }
    InputDeviceKind Kind() const { return _kind; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    bool IsGamepad() const { return _kind == InputDeviceKind::Gamepad; }
    bool IsTouchscreen() const { return _kind == InputDeviceKind::Touchscreen; }
    bool IsPointer() const { return _kind == InputDeviceKind::Mouse || _kind == InputDeviceKind::Touchscreen; }
    // For log lines: "Gamepad1 (Xbox Controller)".
    std::string ToString() const;

    // Looks a control up by name or alias; null when the device has none.
    InputControl* Find(std::string_view name);
    const InputControl* Find(std::string_view name) const;
    // As Find, but a keyboard adds a key it has not seen yet.
    InputControl* Ensure(std::string_view name);
    // The pointer position of a mouse or touch screen; null for other kinds.
    InputControl* Position();
    std::vector<InputControl*> Controls() const;

private:
    void Add(std::string name, InputControlKind kind);
    std::string_view Resolve(std::string_view name) const;

    int _id;
    InputDeviceKind _kind;
    std::string _name;
    std::string _description;
    std::map<std::string, std::unique_ptr<InputControl>, std::less<>> _controls;
};

}  // namespace engine
