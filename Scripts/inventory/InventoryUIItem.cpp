/*
 * Registers the component and reflects InventoryKey alone; Item is left out.
 */
#include "Scripts/inventory/InventoryUIItem.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(InventoryUIItem);

void InventoryUIItem::Reflect(engine::TypeBuilder& type) { type.Field("InventoryKey", &InventoryUIItem::InventoryKey); }
