#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionEvent.h"
#include "Engine/Input/InputActionMap.h"

namespace engine {

class InputSystem;
class InputControl;

// One player's input: its own instance of an actions asset, the current
// control scheme (which bindings act), the current action map and the
// handlers of its action callbacks. The PlayerInput component wraps one.
class InputUser {
public:
    explicit InputUser(InputSystem* system = nullptr);
    ~InputUser();
    InputUser(const InputUser&) = delete;
    InputUser& operator=(const InputUser&) = delete;

    // Map enabled when actions are set.
    std::string DefaultActionMap = "Player";
    // Scheme chosen when actions are set; empty: the first whose devices are all connected.
    std::string DefaultControlScheme;
    // Input from a device outside the current scheme switches to a scheme that has it.
    bool AutoSwitch = true;

    // Replaces the actions (a null asset clears them). Callbacks of the old
    // maps end; the handlers stay subscribed.
    void SetActions(std::shared_ptr<const InputActionAsset> asset);
    const std::shared_ptr<const InputActionAsset>& Actions() const { return _asset; }

    const std::string& CurrentControlScheme() const { return _scheme; }
    // False, with a warning, when the actions have no such scheme.
    bool SwitchCurrentControlScheme(std::string_view scheme);

    InputActionMap* CurrentActionMap() const { return _current; }
    bool SwitchCurrentActionMap(std::string_view map);
    InputActionMap* FindActionMap(std::string_view map) const;
    // In the current map first, then in the others.
    InputAction* FindAction(std::string_view action) const;

    void ActivateInput();
    void DeactivateInput();
    bool InputIsActive() const { return _active; }

    // Every phase of every action of the current map.
    InputActionEvent OnActionTriggered;
    // Raised with the new scheme's name whenever the scheme changes after set-up.
    Event<const std::string&> OnControlsChanged;

private:
    void ChooseInitialScheme();
    void ApplyScheme();
    void EnableCurrent();
    void OnControl(const InputControl& control);

    InputSystem* _system;
    std::shared_ptr<const InputActionAsset> _asset;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<Subscription> _mapSubscriptions;
    InputActionMap* _current = nullptr;
    std::string _scheme;
    bool _active = true;
    Subscription _controlSubscription;
};

}  // namespace engine
