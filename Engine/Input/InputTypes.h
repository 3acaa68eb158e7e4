#pragma once

#include <string_view>

namespace engine {

// The kinds of device the game knows. Bindings name them as layouts:
// "<Keyboard>", "<Mouse>", "<Gamepad>", "<Touchscreen>" ("<Pointer>" is
// either of the last two pointer kinds plus the mouse).
enum class InputDeviceKind { Keyboard, Mouse, Gamepad, Touchscreen };

enum class InputControlKind { Button, Axis, Vector2 };

// Button: started and performed when pressed, canceled when released.
// Value: started when it leaves zero, performed on every change, canceled back at zero.
// PassThrough: performed on every change of any bound control, no disambiguation.
enum class InputActionType { Button, Value, PassThrough };

enum class InputValueType { Float, Vector2 };

enum class InputActionPhase { Waiting, Started, Performed, Canceled };

enum class InputDeviceChange { Added, Removed, ConfigurationChanged };

std::string_view DeviceKindName(InputDeviceKind kind);
bool ParseDeviceKind(std::string_view name, InputDeviceKind& kind);
std::string_view PhaseName(InputActionPhase phase);
std::string_view DeviceChangeName(InputDeviceChange change);

}  // namespace engine
