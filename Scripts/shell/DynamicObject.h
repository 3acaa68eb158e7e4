#pragma once

#include <string>

#include "Engine/Core/WiredEvent.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A usable object whose reactions are wired in content, gated by a Lua
// condition. Only the gate and the events are here so far; the actions that
// the events would call (shops, close-ups, scripts, showing parts) are not.
class DynamicObject : public InteractableItem {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string Conditions;
    std::string FalseAlertMessage;
    bool ConditionOnTrigger = false;
    engine::WiredEvent OnPlayerTrigger;
    engine::WiredEvent OnPlayerTriggerExit;
    engine::WiredEvent OnPlayerInteracted;
    engine::WiredEvent OnDetailClosed;
    engine::WiredEvent OnFalseInteraction;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

private:
    bool ConditionHolds() const;
};
