/*
 * Turns control changes passed on by the input system into phases of this map's actions. Enable
 * registers the map, after which each change runs through the actions in order, until Disable
 * cancels what is in progress and unregisters. Callbacks may disable or destroy the map, so
 * Disable, CancelAll and OnControlChanged hold a copy of the shared _alive flag and test it before
 * touching members again.
 */
#include "Engine/Input/InputActionMap.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

InputActionMap::InputActionMap(const InputActionAsset::Map& definition) : _name(definition.name) {
    for (const auto& action : definition.actions) {
        _actions.push_back(std::make_unique<InputAction>(action, _name));
    }
}

InputActionMap::~InputActionMap() {
    *_alive = false;
    if (_system) {
        _system->Unregister(this);
    }
}

std::unique_ptr<InputActionMap> InputActionMap::Create(const InputActionAsset& asset, std::string_view mapName) {
    const auto* definition = asset.FindMap(mapName);
    if (!definition) {
        Log::Error("Input actions " + asset.Name() + " have no map \"" + std::string(mapName) + "\"");
        return nullptr;
    }
    return std::make_unique<InputActionMap>(*definition);
}

// An enabled map keeps its system even when another is passed; Disable it first to move it.
void InputActionMap::Enable(InputSystem* system) {
    if (_system) {
        return;
    }
    system = system ? system : InputSystem::Current();
    if (!system) {
        Log::Warning("Input map \"" + _name + "\" enabled without an input system; it receives nothing");
        return;
    }
    _system = system;
    _system->Register(this);
}

void InputActionMap::Disable() {
    if (!_system) {
        return;
    }
    // CancelAll may run a callback that destroys this map or disables it, which leaves _system
    // null; either way the work below is already done.
    auto alive = _alive;
    CancelAll();
    if (*alive && _system) {
        _system->Unregister(this);
        _system = nullptr;
    }
}

void InputActionMap::SetBindingGroup(std::string group) {
    if (group == _group) {
        return;
    }
    CancelAll();
    _group = std::move(group);
}

InputAction* InputActionMap::FindAction(std::string_view name) {
    for (auto& action : _actions) {
        if (action->Name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionMap::CancelAll() {
    auto alive = _alive;
    auto emit = [this](const InputActionContext& context) { OnActionTriggered.Raise(context); };
    for (auto& action : _actions) {
        action->Cancel(emit);
        if (!*alive) {
            return;
        }
    }
}

void InputActionMap::OnControlChanged(const InputControl& control, const std::vector<InputDevice*>& devices) {
    // A listener may disable or even destroy this map while it is notified.
    auto alive = _alive;
    auto emit = [this](const InputActionContext& context) { OnActionTriggered.Raise(context); };
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->OnControlChanged(control, devices, _group, emit);
        // Once the map is disabled, the remaining actions must not see the change, or they could
        // start again after being canceled.
        if (!*alive || !_system) {
            return;
        }
    }
}

}  // namespace engine
