/*
 * Builds one player's action maps from an asset, enables only the current one and tells all of
 * them which binding group counts. SetActions rebuilds everything and enables the map last, if
 * input is active. Control changes from the input system reach OnControl, which may switch
 * schemes, while the maps' callbacks are passed on through the user's own event.
 */
#include "Engine/Input/InputUser.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

InputUser::InputUser(InputSystem* system) : _system(system ? system : InputSystem::Current()) {
    if (_system) {
        _controlSubscription = _system->OnControlChanged.Subscribe([this](const InputControl& control) {
            OnControl(control);
        });
    } else {
        Log::Warning("Player input created without an input system; it receives nothing");
    }
}

InputUser::~InputUser() = default;

void InputUser::SetActions(std::shared_ptr<const InputActionAsset> asset) {
    // Disabled while the forwarding subscriptions still exist, so whatever a map raises as it
    // stops can reach the handlers.
    for (auto& map : _maps) {
        map->Disable();
    }
    _mapSubscriptions.clear();
    _maps.clear();
    // Points into _maps, so it must not outlive the clear above.
    _current = nullptr;
    _asset = std::move(asset);
    if (!_asset) {
        _scheme.clear();
        return;
    }
    for (const auto& definition : _asset->Maps()) {
        auto map = std::make_unique<InputActionMap>(definition);
        // Handlers subscribe to the user's event and not to a map, which is how they survive a
        // change of asset.
        _mapSubscriptions.push_back(map->OnActionTriggered.Subscribe(
            [this](const InputActionContext& context) { OnActionTriggered.Raise(context); }));
        _maps.push_back(std::move(map));
    }
    _current = FindActionMap(DefaultActionMap);
    if (!_current && !_maps.empty()) {
        _current = _maps.front().get();
    }
    // Sets _scheme directly, so OnControlsChanged is not raised here. The group is in place before
    // the map starts to receive input.
    ChooseInitialScheme();
    ApplyScheme();
    EnableCurrent();
}

void InputUser::ChooseInitialScheme() {
    _scheme.clear();
    const auto& schemes = _asset->ControlSchemes();
    if (schemes.empty()) {
        return;
    }
    if (_asset->FindControlScheme(DefaultControlScheme)) {
        _scheme = DefaultControlScheme;
        return;
    }
    auto connected = [this](InputDeviceKind kind) { return _system && _system->FirstDevice(kind) != nullptr; };
    for (const auto& scheme : schemes) {
        // all_of is true for an empty list, so a scheme without devices has to be ruled out
        // separately. With schemes {Keyboard, Mouse} and {Gamepad} and only a keyboard present,
        // this pass finds nothing and the next one picks the first scheme.
        if (!scheme.devices.empty() && std::all_of(scheme.devices.begin(), scheme.devices.end(), connected)) {
            _scheme = scheme.name;
            return;
        }
    }
    for (const auto& scheme : schemes) {
        if (std::any_of(scheme.devices.begin(), scheme.devices.end(), connected)) {
            _scheme = scheme.name;
            return;
        }
    }
    _scheme = schemes.front().name;
}

void InputUser::ApplyScheme() {
    std::string group;
    if (_asset) {
        if (const auto* scheme = _asset->FindControlScheme(_scheme)) {
            group = scheme->bindingGroup;
        }
    }
    for (auto& map : _maps) {
        map->SetBindingGroup(group);
    }
}

void InputUser::EnableCurrent() {
    if (_active && _current) {
        _current->Enable(_system);
    }
}

bool InputUser::SwitchCurrentControlScheme(std::string_view scheme) {
    if (!_asset || !_asset->FindControlScheme(scheme)) {
        Log::Warning("Player input has no control scheme \"" + std::string(scheme) + "\"");
        return false;
    }
    if (_scheme == scheme) {
        return true;
    }
    _scheme = std::string(scheme);
    ApplyScheme();
    // A copy goes out because a handler may switch schemes again and change _scheme during the
    // call.
    std::string name = _scheme;
    OnControlsChanged.Raise(name);
    return true;
}

bool InputUser::SwitchCurrentActionMap(std::string_view name) {
    InputActionMap* map = FindActionMap(name);
    if (!map) {
        Log::Warning("Player input has no action map \"" + std::string(name) + "\"");
        return false;
    }
    // Asking for the current map leaves its actions undisturbed. While input is inactive only the
    // pointer moves, and ActivateInput enables the map later.
    if (map != _current) {
        if (_current) {
            _current->Disable();
        }
        _current = map;
        EnableCurrent();
    }
    return true;
}

InputActionMap* InputUser::FindActionMap(std::string_view name) const {
    for (const auto& map : _maps) {
        if (map->Name() == name) {
            return map.get();
        }
    }
    return nullptr;
}

InputAction* InputUser::FindAction(std::string_view name) const {
    if (_current) {
        if (InputAction* action = _current->FindAction(name)) {
            return action;
        }
    }
    for (const auto& map : _maps) {
        if (InputAction* action = map->FindAction(name)) {
            return action;
        }
    }
    return nullptr;
}

void InputUser::ActivateInput() {
    _active = true;
    EnableCurrent();
}

void InputUser::DeactivateInput() {
    _active = false;
    if (_current) {
        _current->Disable();
    }
}

void InputUser::OnControl(const InputControl& control) {
    // Zero magnitude is a release or a stick back at rest, which does not count as using the
    // device.
    if (!AutoSwitch || !_active || !_asset || control.Magnitude() == 0) {
        return;
    }
    InputDeviceKind kind = control.Device().Kind();
    const auto* current = _asset->FindControlScheme(_scheme);
    if (!current || current->Uses(kind)) {
        return;
    }
    for (const auto& scheme : _asset->ControlSchemes()) {
        if (scheme.Uses(kind)) {
            SwitchCurrentControlScheme(scheme.name);
            return;
        }
    }
}

}  // namespace engine
