#include "Scripts/inventory/InventoryUI.h"

#include "Engine/Core/Log.h"

void InventoryUI::Open() { engine::Log::Info("InventoryUI.Open: the inventory window is not built yet"); }
