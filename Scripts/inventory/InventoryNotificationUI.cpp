#include "Scripts/inventory/InventoryNotificationUI.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"

TEATIME_COMPONENT(InventoryNotificationUI);

InventoryNotificationUI* InventoryNotificationUI::_instance = nullptr;

void InventoryNotificationUI::Reflect(engine::TypeBuilder&) {}

InventoryNotificationUI* InventoryNotificationUI::Instance() { return _instance; }

void InventoryNotificationUI::Awake() { _instance = this; }

// The facility keeps its listeners across loads of a save (it only drops them
// when it is made anew), so subscribing once is enough.
void InventoryNotificationUI::Start() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::Ref<InventoryNotificationUI> self(this);
    _added = inventory.OnItemAdded().Subscribe([self](const engine::ItemPtr&) {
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
    if (item && item->Quantity() > previous) OnInventoryChange.Raise();
}

void InventoryNotificationUI::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
