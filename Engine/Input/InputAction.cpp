/*
 * Turns control changes into the phases and value of one action. On a change, each binding active
 * under the group is read from the devices, the strongest reading wins, and it is compared with
 * the stored phase to decide what to raise. Pass-through actions skip that contest and report the
 * changed control directly. Raise is the one place that builds a context and emits it, and it
 * takes the value from the stored state, so that value must be set first.
 */
#include "Engine/Input/InputAction.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Input/InputControl.h"
#include "Engine/Input/InputDevice.h"

namespace engine {

InputAction::InputAction(const InputActionAsset::Action& definition, std::string mapName)
    : _definition(definition), _mapName(std::move(mapName)) {}

// A plain binding asks its single path; a composite counts as using the control when at least one
// of its parts matches.
bool InputAction::BindingUses(const InputActionAsset::Binding& binding, const InputControl& control) const {
    if (binding.path) {
        return binding.path->Matches(control);
    }
    return std::any_of(binding.parts.begin(), binding.parts.end(),
                       [&](const auto& part) { return part.path.Matches(control); });
}

bool InputAction::Uses(const InputControl& control, const std::string& group) const {
    return std::any_of(_definition.bindings.begin(), _definition.bindings.end(), [&](const auto& binding) {
        return (group.empty() || binding.InGroup(group)) && BindingUses(binding, control);
    });
}

// Takes the strongest control among the devices where the path resolves. The result has a null
// control when no device has one, which callers use to tell "absent" from "at rest".
InputAction::Reading InputAction::ReadPath(const InputControlPath& path, const std::vector<InputDevice*>& devices,
                                           const InputControl& changed) {
    Reading best;
    for (InputDevice* device : devices) {
        const InputControl* control = path.Resolve(*device);
        if (!control) {
            continue;
        }
        float magnitude = control->Magnitude();
        // On a tie the control that just changed drives the action, so the
        // context names what the player touched.
        if (!best.control || magnitude > best.magnitude || (magnitude == best.magnitude && control == &changed)) {
            best = {control->Value(), magnitude, control, control->Kind() == InputControlKind::Vector2};
        }
    }
    return best;
}

InputAction::Reading InputAction::ReadComposite(const InputActionAsset::Binding& binding,
                                                const std::vector<InputDevice*>& devices,
                                                const InputControl& changed) const {
    float up = 0, down = 0, left = 0, right = 0;
    Reading result;
    // Starts below zero so that a part at rest, with magnitude 0, can still supply the control.
    float strongest = -1;
    for (const auto& part : binding.parts) {
        Reading reading = ReadPath(part.path, devices, changed);
        if (!reading.control) {
            continue;
        }
        float& slot = part.part == "up" || part.part == "positive" ? up
                      : part.part == "down" || part.part == "negative" ? down
                      : part.part == "left" ? left
                                             : right;
        // Several paths may feed the same part; the strongest one counts, so two keys bound to
        // "up" do not add up to 2.
        slot = std::max(slot, reading.magnitude);
        // The changed control takes precedence over stronger parts, and once chosen it is not
        // replaced by another one.
        if (reading.control == &changed || (result.control != &changed && reading.magnitude > strongest)) {
            strongest = reading.magnitude;
            result.control = reading.control;
        }
    }
    if (binding.composite == "1DAxis") {
        // Opposite parts cancel out: positive 1 with negative 0.25 gives 0.75, and both fully held
        // give 0.
        result.value = {up - down, 0};
    } else {
        result.vector = true;
        result.value = {right - left, up - down};
        // Keeps diagonals from being stronger than straight directions: up and right both at 1
        // give (1, 1), length about 1.41, scaled to about (0.71, 0.71). Shorter vectors keep their
        // length.
        if (glm::length(result.value) > 1) {
            result.value = glm::normalize(result.value);
        }
    }
    result.magnitude = glm::length(result.value);
    return result;
}

InputAction::Reading InputAction::Read(const InputActionAsset::Binding& binding,
                                       const std::vector<InputDevice*>& devices, const InputControl& changed) const {
    if (binding.path) {
        return ReadPath(*binding.path, devices, changed);
    }
    return ReadComposite(binding, devices, changed);
}

// Fits a reading to the action's value type. A scalar read as Vector2 goes into x, and a vector
// read as a float becomes its length, so (0.6, 0.8) gives 1 and loses its direction. A scalar
// keeps its sign.
glm::vec2 InputAction::Shape(const Reading& reading) const {
    if (_definition.valueType == InputValueType::Vector2) {
        return reading.vector ? reading.value : glm::vec2(reading.value.x, 0);
    }
    return {reading.vector ? glm::length(reading.value) : reading.value.x, 0};
}

void InputAction::Raise(InputActionPhase phase, const InputControl* control, const Emit& emit) {
    _phase = phase;
    InputActionContext context;
    context.actionName = _definition.name;
    context.mapName = _mapName;
    context.phase = phase;
    context.valueType = _definition.valueType;
    context.value = _value;
    context.control = control;
    if (control) {
        context.controlPath = control->Path();
    }
    // Canceled exists only in the context. The action is already back to Waiting when the handler
    // runs, so Phase() does not report Canceled there.
    if (phase == InputActionPhase::Canceled) {
        _phase = InputActionPhase::Waiting;
    }
    emit(context);
}

void InputAction::OnControlChanged(const InputControl& changed, const std::vector<InputDevice*>& devices,
                                   const std::string& group, const Emit& emit) {
    Reading best;
    bool involved = false;
    for (const auto& binding : _definition.bindings) {
        if (!group.empty() && !binding.InGroup(group)) {
            continue;
        }
        bool uses = BindingUses(binding, changed);
        // The first matching binding raises Performed for any change, a return to zero included,
        // and ends the search. The phase then stays Performed until Cancel.
        if (_definition.type == InputActionType::PassThrough) {
            if (uses) {
                _value = Shape(Read(binding, devices, changed));
                Raise(InputActionPhase::Performed, &changed, emit);
                return;
            }
            continue;
        }
        // Bindings that do not use the changed control are still read, so releasing one key does
        // not end an action that another key still holds.
        involved = involved || uses;
        Reading reading = Read(binding, devices, changed);
        if (reading.control && (!best.control || reading.magnitude > best.magnitude ||
                                (reading.magnitude == best.magnitude && uses))) {
            best = reading;
        }
    }
    if (!involved) {
        return;
    }
    // Pressing and releasing have separate thresholds, so a trigger hovering near one of them does
    // not flicker. Once pressed, easing back to 0.4 changes nothing, while 0.3 is below
    // ReleasePoint and cancels. The value is the one taken at the press and is not updated while
    // held.
    if (_definition.type == InputActionType::Button) {
        if (_phase == InputActionPhase::Waiting && best.magnitude >= InputControl::PressPoint) {
            _value = Shape(best);
            Raise(InputActionPhase::Started, best.control, emit);
            Raise(InputActionPhase::Performed, best.control, emit);
        } else if (_phase != InputActionPhase::Waiting && best.magnitude < ReleasePoint) {
            _value = {0, 0};
            Raise(InputActionPhase::Canceled, &changed, emit);
        }
        return;
    }
    glm::vec2 value = best.magnitude > 0 ? Shape(best) : glm::vec2(0, 0);
    if (best.magnitude > 0) {
        // Compared before the stored value is overwritten; an action already under way performs
        // again only when its shaped value differs.
        bool changedValue = value != _value;
        _value = value;
        if (_phase == InputActionPhase::Waiting) {
            Raise(InputActionPhase::Started, best.control, emit);
            Raise(InputActionPhase::Performed, best.control, emit);
        } else if (changedValue) {
            Raise(InputActionPhase::Performed, best.control, emit);
        }
    } else if (_phase != InputActionPhase::Waiting) {
        _value = {0, 0};
        Raise(InputActionPhase::Canceled, &changed, emit);
    }
}

// With no control behind the cancellation, the context carries a null control. A waiting action
// raises nothing, so repeated calls are harmless.
void InputAction::Cancel(const Emit& emit) {
    if (_phase == InputActionPhase::Waiting) {
        return;
    }
    _value = {0, 0};
    Raise(InputActionPhase::Canceled, nullptr, emit);
}

}  // namespace engine
