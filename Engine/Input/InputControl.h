#pragma once

#include <cstdint>

#include <string>

#include <glm/vec2.hpp>

#include "Engine/Input/InputTypes.h"

namespace engine {

class InputDevice;

// One button, axis or 2-vector of a device. Scalars keep their value in x.
class InputControl {
public:
    static constexpr float PressPoint = 0.5f;

    InputControl(InputDevice& device, std::string name, InputControlKind kind);

    const std::string& Name() const { return _name; }
    InputControlKind Kind() const { return _kind; }
    InputDevice& Device() const { return *_device; }
    // "/Keyboard/w", "/Gamepad1/leftStick": the device's name, then the control's.
    std::string Path() const;

    glm::vec2 Value() const { return _value; }
    float Scalar() const { return _value.x; }
    float Magnitude() const;
    bool IsButton() const { return _kind == InputControlKind::Button; }
    bool IsPressed() const { return Magnitude() >= PressPoint; }

    void SetValue(glm::vec2 value) { _value = value; }

    // The input update in which the button last went down (0: never), kept
    // by the input system; InputSystem::WasPressedThisFrame compares it.
    std::int64_t PressedInUpdate() const { return _pressedInUpdate; }
    void SetPressedInUpdate(std::int64_t update) { _pressedInUpdate = update; }

private:
    InputDevice* _device;
    std::string _name;
    InputControlKind _kind;
    glm::vec2 _value{0, 0};
    std::int64_t _pressedInUpdate = 0;
};

}  // namespace engine
