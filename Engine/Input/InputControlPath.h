#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Input/InputTypes.h"

namespace engine {

class InputControl;
class InputDevice;

// A binding's control path: "<Layout>/control", for instance "<Keyboard>/w",
// "<Gamepad>/dpad/up", "<Touchscreen>/primaryTouch/press". "<Pointer>" stands
// for the mouse and the touch screen alike ("position", "press").
class InputControlPath {
public:
    static std::optional<InputControlPath> Parse(std::string_view text);

    const std::string& Text() const { return _text; }
    const std::string& Layout() const { return _layout; }
    const std::string& ControlName() const { return _control; }

    bool MatchesKind(InputDeviceKind kind) const;
    bool Matches(const InputControl& control) const;
    // The control this path names on `device`, if the device is of a matching kind.
    InputControl* Resolve(InputDevice& device) const;

private:
    std::string _text;
    std::string _layout;
    std::string _control;
    bool _pointer = false;
    InputDeviceKind _kind = InputDeviceKind::Keyboard;
};

}  // namespace engine
