#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "Engine/Input/InputTypes.h"

namespace engine {

class InputControl;

// What an action callback receives: the action's name, its phase, its value
// and the control that drove it. Everything but `control` is a copy and may be
// kept; `control` is valid during the callback only.
struct InputActionContext {
    std::string actionName;
    std::string mapName;
    InputActionPhase phase = InputActionPhase::Waiting;
    InputValueType valueType = InputValueType::Float;
    glm::vec2 value{0, 0};
    std::string controlPath;  // "/Keyboard/e"; empty when no control drove it (a map disabled)
    const InputControl* control = nullptr;

    bool Started() const { return phase == InputActionPhase::Started; }
    bool Performed() const { return phase == InputActionPhase::Performed; }
    bool Canceled() const { return phase == InputActionPhase::Canceled; }
    float ReadFloat() const { return value.x; }
    glm::vec2 ReadVector2() const { return value; }
};

}  // namespace engine
