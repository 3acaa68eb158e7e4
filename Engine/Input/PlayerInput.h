#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Input/InputUser.h"

namespace engine {

class TypeBuilder;

// The player's input on a game object: an actions asset, the current control
// scheme and the handlers of its action callbacks. Input flows while the
// component is enabled on an active object and its input is activated.
//
// Content fields: "actions" (address of an .inputactions.json file),
// "defaultActionMap", "defaultControlScheme", "autoSwitch".
class PlayerInput : public Component {
public:
    static void Reflect(TypeBuilder& type);

    PlayerInput() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetActions(std::shared_ptr<const InputActionAsset> asset);
    // Loads by address; false (logged) when the asset cannot be read.
    bool SetActions(const std::string& address);
    const std::shared_ptr<const InputActionAsset>& Actions() { return User().Actions(); }

    const std::string& CurrentControlScheme() { return User().CurrentControlScheme(); }
    bool SwitchCurrentControlScheme(std::string_view scheme) { return User().SwitchCurrentControlScheme(scheme); }

    InputActionEvent& OnActionTriggered() { return User().OnActionTriggered; }
    Event<const std::string&>& OnControlsChanged() { return User().OnControlsChanged; }

    void ActivateInput();
    void DeactivateInput();
    bool InputIsActive() { return User().InputIsActive() && IsActiveAndEnabled(); }

    InputActionMap* CurrentActionMap() { return User().CurrentActionMap(); }
    InputAction* FindAction(std::string_view name) { return User().FindAction(name); }
    InputUser& User();

private:
    AssetReference _actions;
    std::string _defaultActionMap = "Player";
    std::string _defaultControlScheme;
    bool _autoSwitch = true;
    bool _wantsInput = true;
    std::unique_ptr<InputUser> _user;
};

}  // namespace engine
