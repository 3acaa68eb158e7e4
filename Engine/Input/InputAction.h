#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionContext.h"

namespace engine {

class InputControl;
class InputDevice;

// The live state of one action of an enabled map: its phase, its value and
// the control that drives it. Evaluated each time a control changes.
class InputAction {
public:
    using Emit = std::function<void(const InputActionContext&)>;
    static constexpr float ReleasePoint = 0.375f;

    InputAction(const InputActionAsset::Action& definition, std::string mapName);

    const std::string& Name() const { return _definition.name; }
    const std::string& MapName() const { return _mapName; }
    InputActionType Type() const { return _definition.type; }
    InputValueType ValueType() const { return _definition.valueType; }
    InputActionPhase Phase() const { return _phase; }
    glm::vec2 Value() const { return _value; }
    const InputActionAsset::Action& Definition() const { return _definition; }
    // Whether a binding active under `group` (empty: every binding) names `control`.
    bool Uses(const InputControl& control, const std::string& group) const;

    void OnControlChanged(const InputControl& changed, const std::vector<InputDevice*>& devices,
                          const std::string& group, const Emit& emit);
    // Ends a started or performed action (map disabled, scheme switched).
    void Cancel(const Emit& emit);

private:
    struct Reading {
        glm::vec2 value{0, 0};
        float magnitude = 0;
        const InputControl* control = nullptr;
        bool vector = false;  // a 2-vector source: a vector control or a 2D composite
    };

    Reading Read(const InputActionAsset::Binding& binding, const std::vector<InputDevice*>& devices,
                 const InputControl& changed) const;
    Reading ReadComposite(const InputActionAsset::Binding& binding, const std::vector<InputDevice*>& devices,
                          const InputControl& changed) const;
    static Reading ReadPath(const InputControlPath& path, const std::vector<InputDevice*>& devices,
                            const InputControl& changed);
    bool BindingUses(const InputActionAsset::Binding& binding, const InputControl& control) const;
    glm::vec2 Shape(const Reading& reading) const;
    void Raise(InputActionPhase phase, const InputControl* control, const Emit& emit);

    InputActionAsset::Action _definition;
    std::string _mapName;
    InputActionPhase _phase = InputActionPhase::Waiting;
    glm::vec2 _value{0, 0};
};

}  // namespace engine
