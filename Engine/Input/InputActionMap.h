#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionAsset.h"

namespace engine {

class InputSystem;
class InputControl;
class InputDevice;

// One instance of a map of an asset. Each instance has its own enabled state
// and action phases, so several screens can each enable their own copy of the
// same map and all receive the same input.
class InputActionMap {
public:
    explicit InputActionMap(const InputActionAsset::Map& definition);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    // Null, with a logged error, when the asset has no such map.
    static std::unique_ptr<InputActionMap> Create(const InputActionAsset& asset, std::string_view mapName);

    const std::string& Name() const { return _name; }
    // Starts listening to `system` (the current one when null). Enabling an
    // enabled map changes nothing.
    void Enable(InputSystem* system = nullptr);
    // Stops listening; actions in progress are canceled first.
    void Disable();
    bool Enabled() const { return _system != nullptr; }

    // Only bindings of this group (a control scheme's binding group) act; empty: all.
    void SetBindingGroup(std::string group);
    const std::string& BindingGroup() const { return _group; }

    InputAction* FindAction(std::string_view name);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    // Every phase of every action of this map.
    Event<const InputActionContext&> OnActionTriggered;

    // Called by the input system.
    void OnControlChanged(const InputControl& control, const std::vector<InputDevice*>& devices);
    void ForgetSystem() { _system = nullptr; }

private:
    void CancelAll();

    std::string _name;
    std::string _group;
    std::vector<std::unique_ptr<InputAction>> _actions;
    InputSystem* _system = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
