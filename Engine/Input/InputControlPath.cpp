/*
 * Splits a binding's path into layout and control name, then resolves it against a device: the
 * kind must match before the name, alias or not, is looked up.
 */
#include "Engine/Input/InputControlPath.h"

#include "Engine/Input/InputControl.h"
#include "Engine/Input/InputDevice.h"

namespace engine {

std::optional<InputControlPath> InputControlPath::Parse(std::string_view text) {
    if (text.size() < 4 || text.front() != '<') {
        return std::nullopt;
    }
    // In "<Keyboard>/w" the close is at 9, so the layout is the 8 characters from 1 and the
    // control starts at 11; a path with nothing after the "/" is refused.
    auto close = text.find(">/");
    if (close == std::string_view::npos || close + 2 >= text.size()) {
        return std::nullopt;
    }
    InputControlPath path;
    path._text = std::string(text);
    path._layout = std::string(text.substr(1, close - 1));
    path._control = std::string(text.substr(close + 2));
    if (path._layout == "Pointer") {
        path._pointer = true;
    } else if (!ParseDeviceKind(path._layout, path._kind)) {
        return std::nullopt;
    }
    return path;
}

bool InputControlPath::MatchesKind(InputDeviceKind kind) const {
    if (_pointer) {
        return kind == InputDeviceKind::Mouse || kind == InputDeviceKind::Touchscreen;
    }
    return kind == _kind;
}

InputControl* InputControlPath::Resolve(InputDevice& device) const {
    if (!MatchesKind(device.Kind())) {
        return nullptr;
    }
    return device.Find(_control);
}

bool InputControlPath::Matches(const InputControl& control) const {
    // Compares addresses, so "<Gamepad>/a" matches the buttonSouth control of that very device.
    return Resolve(control.Device()) == &control;
}

}  // namespace engine
