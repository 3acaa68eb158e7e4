/*
 * Makes its own instance of an input action map and passes the name of each performed action to
 * one callback. Enable picks the map for the platform, instantiates it, subscribes and only then
 * turns it on; the destructor turns it off.
 */
#include "Scripts/shell/ScreenActionMap.h"

#include "Engine/Core/Application.h"
#include "Engine/Input/InputActionMap.h"

ScreenActionMap::ScreenActionMap() = default;

ScreenActionMap::~ScreenActionMap() { Disable(); }

const engine::InputActionMapReference& ScreenActionMap::Select(const engine::InputActionMapReference& everywhere,
                                                               const engine::InputActionMapReference& onSwitch) {
    bool onTheSwitch = engine::Application::GetPlatform() == engine::Platform::Switch;
    return onTheSwitch && !onSwitch.Empty() ? onSwitch : everywhere;
}

bool ScreenActionMap::Enable(const engine::InputActionMapReference& everywhere,
                             const engine::InputActionMapReference& onSwitch,
                             std::function<void(const std::string& action)> onPerformed) {
    // A second Enable turns off the map still held before the next line replaces it.
    Disable();
    _map = Select(everywhere, onSwitch).Instantiate();
    if (!_map) return false;
    _triggered = _map->OnActionTriggered.Subscribe([onPerformed](const engine::InputActionContext& context) {
        if (context.Performed() && onPerformed) onPerformed(context.actionName);
    });
    _map->Enable();
    return true;
}

void ScreenActionMap::Disable() {
    // Null until an Enable succeeds. The map is kept after disabling, so Map() still returns it.
    if (_map) _map->Disable();
}

bool ScreenActionMap::Enabled() const { return _map && _map->Enabled(); }
