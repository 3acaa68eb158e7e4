#pragma once

#include <string>

#include "Engine/Core/WiredEvent.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A usable world object whose reactions are wired in content: using it
// raises OnPlayerInteracted, whose calls reach its public actions (or any
// other object's). Only the actions that open the shop and the two
// stations are here yet; the condition gate and the other actions are not.
class DynamicObject : public InteractableItem {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::WiredEvent OnPlayerInteracted;

    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override { OnPlayerInteracted.Invoke(); }

    void OpenShop(const std::string& shopTag);
    void OpenPotteryShop();
    void OpenCraftingShop();
};
