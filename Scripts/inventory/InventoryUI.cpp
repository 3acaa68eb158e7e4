#include "Scripts/inventory/InventoryUI.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"

void InventoryUI::Open() { engine::Log::Info("InventoryUI.Open: the inventory window is not built yet"); }

void InventoryUI::OpenForAction(const std::string& category, const std::string& actionName,
                                std::function<void(InventoryUIItem&)> onAction, bool, std::function<void()> onClose) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::ItemPtr chosen;
    if (const engine::ItemCatalog* catalog = inventory.Catalog()) {
        std::vector<engine::ItemPtr> items;
        if (const engine::ItemTag* tag = catalog->FindTag(category)) inventory.ListItems(*tag, items);
        if (!items.empty()) chosen = items.front();
        if (!chosen) chosen = ItemRecords::ItemOf(inventory, category);
    }
    engine::Log::Info("InventoryUI.OpenForAction(" + category + ", " + actionName +
                      "): the inventory window is not built yet; " + (chosen ? "the first item is chosen" : "nothing to choose"));
    if (!chosen || !onAction) {
        if (onClose) onClose();
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create("InventoryUIItem");
    auto* widget = holder->AddComponent<InventoryUIItem>();
    widget->InventoryKey = chosen->Key();
    widget->Item = chosen;
    onAction(*widget);
    engine::GameObject::Destroy(holder);
}
