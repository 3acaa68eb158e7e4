/*
 * Builds a control's path from its device's name and reduces its value to one size, so a vector
 * (3, 4) gives 5 and an axis at -0.7 gives 0.7, which IsPressed counts as pressed.
 */
#include "Engine/Input/InputControl.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Input/InputDevice.h"

namespace engine {

InputControl::InputControl(InputDevice& device, std::string name, InputControlKind kind)
    : _device(&device), _name(std::move(name)), _kind(kind) {}

std::string InputControl::Path() const { return "/" + _device->Name() + "/" + _name; }

float InputControl::Magnitude() const {
    return _kind == InputControlKind::Vector2 ? glm::length(_value) : std::fabs(_value.x);
}

}  // namespace engine
