#include "Scripts/inventory/InventoryNotificationUI.h"

InventoryNotificationUI* InventoryNotificationUI::Instance() { return nullptr; }

void InventoryNotificationUI::SetPaused(bool) {}
