#include "Scripts/shell/DynamicObject.h"

#include "Engine/Core/TypeRegistry.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/ShopUI.h"

TEATIME_COMPONENT(DynamicObject);

void DynamicObject::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("OnPlayerInteracted", &DynamicObject::OnPlayerInteracted)
        .Message("OpenShop", &DynamicObject::OpenShop)
        .Message("OpenPotteryShop", &DynamicObject::OpenPotteryShop)
        .Message("OpenCraftingShop", &DynamicObject::OpenCraftingShop);
}

void DynamicObject::OpenShop(const std::string& shopTag) { ShopUI::Open(shopTag); }

void DynamicObject::OpenPotteryShop() { PotteryUI::Open(PotteryUI::PotteryTemplate, "potteryItem", "PotteryShop"); }

void DynamicObject::OpenCraftingShop() { PotteryUI::Open(PotteryUI::CraftingTemplate, "craftingItem", "CraftingShop"); }
