#pragma once

#include <string>

#include "Engine/Core/WiredEvent.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A usable object whose reactions are wired in content: entering, leaving
// and using it raise its events, using it only while its Lua condition
// holds (otherwise an alert and the false event).
class DynamicObject : public InteractableItem {
public:
    static constexpr float AlertSeconds = 3;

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

    // Actions that wired events reach.
    void OpenShop(const std::string& shopTag);
    void OpenPotteryShop();
    void OpenCraftingShop();

private:
    bool ConditionHolds() const;
};
