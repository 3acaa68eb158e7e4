/*
 * Wraps an InputUser, made on first use, in a component and ties its activity to the component's.
 * Awake loads the asset named in the content, enabling and disabling start and stop the input, and
 * _wantsInput remembers whether the game wants input at all.
 */
#include "Engine/Input/PlayerInput.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

TEATIME_COMPONENT(PlayerInput);

void PlayerInput::Reflect(TypeBuilder& type) {
    type.Field("actions", &PlayerInput::_actions)
        .Field("defaultActionMap", &PlayerInput::_defaultActionMap)
        .Field("defaultControlScheme", &PlayerInput::_defaultControlScheme)
        .Field("autoSwitch", &PlayerInput::_autoSwitch);
}

// The settings are copied once, on the first call, so later changes to these fields do not reach
// the user.
InputUser& PlayerInput::User() {
    if (!_user) {
        _user = std::make_unique<InputUser>();
        _user->DefaultActionMap = _defaultActionMap;
        _user->DefaultControlScheme = _defaultControlScheme;
        _user->AutoSwitch = _autoSwitch;
        // Nothing flows until the component is enabled.
        if (!IsActiveAndEnabled()) {
            _user->DeactivateInput();
        }
    }
    return *_user;
}

void PlayerInput::Awake() {
    // Actions given by code before Awake win over the content field.
    if (!_actions.Empty() && !User().Actions()) {
        SetActions(_actions.address);
    }
}

void PlayerInput::OnEnable() {
    // A call to DeactivateInput stays in force when the component is disabled and enabled again.
    if (_wantsInput) {
        User().ActivateInput();
    }
}

void PlayerInput::OnDisable() {
    if (_user) {
        _user->DeactivateInput();
    }
}

void PlayerInput::OnDestroy() {
    if (_user) {
        _user->DeactivateInput();
        _user->OnActionTriggered.Clear();
    }
}

void PlayerInput::SetActions(std::shared_ptr<const InputActionAsset> asset) { User().SetActions(std::move(asset)); }

bool PlayerInput::SetActions(const std::string& address) {
    InputSystem* system = InputSystem::Current();
    auto asset = system ? system->LoadActions(address) : nullptr;
    // Having no input system counts as a failed load too; the previous actions and their map carry
    // on.
    if (!asset) {
        Log::Error("Player input on \"" + Name() + "\" keeps its actions: \"" + address + "\" could not be used");
        return false;
    }
    SetActions(asset);
    return true;
}

void PlayerInput::ActivateInput() {
    _wantsInput = true;
    if (IsActiveAndEnabled()) {
        User().ActivateInput();
    }
}

void PlayerInput::DeactivateInput() {
    _wantsInput = false;
    User().DeactivateInput();
}

}  // namespace engine
