/*
 * Turns the input enums into fixed names and reads a device kind back from its name. The names are
 * views of string literals, so they stay valid for the whole run, and a value outside its enum
 * gives "Unknown".
 */
#include "Engine/Input/InputTypes.h"

namespace engine {

std::string_view DeviceKindName(InputDeviceKind kind) {
    switch (kind) {
        case InputDeviceKind::Keyboard: return "Keyboard";
        case InputDeviceKind::Mouse: return "Mouse";
        case InputDeviceKind::Gamepad: return "Gamepad";
        case InputDeviceKind::Touchscreen: return "Touchscreen";
    }
    return "Unknown";
}

// Compares with DeviceKindName, so both directions share one spelling. The match is exact: "Mouse"
// is found, "mouse" is not, and a failed search leaves `kind` as it was.
bool ParseDeviceKind(std::string_view name, InputDeviceKind& kind) {
    // A new kind has to join this list as well as the switch above, or its name cannot be parsed.
    for (auto candidate : {InputDeviceKind::Keyboard, InputDeviceKind::Mouse, InputDeviceKind::Gamepad,
                           InputDeviceKind::Touchscreen}) {
        if (DeviceKindName(candidate) == name) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

std::string_view PhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "Unknown";
}

std::string_view DeviceChangeName(InputDeviceChange change) {
    switch (change) {
        case InputDeviceChange::Added: return "Added";
        case InputDeviceChange::Removed: return "Removed";
        case InputDeviceChange::ConfigurationChanged: return "ConfigurationChanged";
    }
    return "Unknown";
}

}  // namespace engine
