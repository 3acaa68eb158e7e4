#include "Scripts/inventory/InventoryNotificationUI.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/online/AchievementTracker.h"

TEATIME_COMPONENT(InventoryNotificationUI);

InventoryNotificationUI* InventoryNotificationUI::_instance = nullptr;

void InventoryNotificationUI::Reflect(engine::TypeBuilder&) {}

InventoryNotificationUI* InventoryNotificationUI::Instance() { return _instance; }

// The facility keeps its listeners across loads of a save (it only drops them
// when it is made anew), so subscribing once is enough.
void InventoryNotificationUI::Start() {
    _instance = this;
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::Ref<InventoryNotificationUI> self(this);
    _added = inventory.OnItemAdded().Subscribe([self](const engine::ItemPtr& item) {
        if (item) AchievementTracker::Report("Inventory", item->Key(), static_cast<std::uint32_t>(item->Quantity()));
        if (self) self->OnInventoryChange.Raise();
    });
    _quantity = inventory.OnQuantityChanged().Subscribe([self](const engine::ItemPtr& item, std::int64_t previous) {
        if (self) self->QuantityChanged(item, previous);
    });
    _deleted = inventory.OnItemDeleted().Subscribe([self](const engine::ItemPtr&) {
        if (self) self->OnInventoryChange.Raise();
    });
}

void InventoryNotificationUI::QuantityChanged(const engine::ItemPtr& item, std::int64_t previous) {
    if (!item || item->Quantity() <= previous) return;
    AchievementTracker::Report("Inventory", item->Key(), static_cast<std::uint32_t>(item->Quantity() - previous));
    OnInventoryChange.Raise();
}

void InventoryNotificationUI::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
