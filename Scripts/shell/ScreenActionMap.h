#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputActionMapReference.h"

namespace engine {
class InputActionMap;
}

// The own input of a small screen that works over any other screen: it takes
// no handler from the player, but enables a map of its own (the Switch's on
// the Switch) and hears each performed action by name until disabled.
class ScreenActionMap {
public:
    ScreenActionMap();
    ScreenActionMap(const ScreenActionMap&) = delete;
    ScreenActionMap& operator=(const ScreenActionMap&) = delete;
    ~ScreenActionMap();

    // The map the platform selects: `onSwitch` on the Switch (when set), else `everywhere`.
    static const engine::InputActionMapReference& Select(const engine::InputActionMapReference& everywhere,
                                                         const engine::InputActionMapReference& onSwitch);

    // False (logged by the map reference) when the selected map cannot be had.
    bool Enable(const engine::InputActionMapReference& everywhere, const engine::InputActionMapReference& onSwitch,
                std::function<void(const std::string& action)> onPerformed);
    void Disable();
    engine::InputActionMap* Map() const { return _map.get(); }
    bool Enabled() const;

private:
    std::unique_ptr<engine::InputActionMap> _map;
    engine::Subscription _triggered;
};
