#include "Scripts/shell/DynamicObject.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/ShopUI.h"

TEATIME_COMPONENT(DynamicObject);

void DynamicObject::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("Conditions", &DynamicObject::Conditions)
        .Field("FalseAlertMessage", &DynamicObject::FalseAlertMessage)
        .Field("ConditionOnTrigger", &DynamicObject::ConditionOnTrigger)
        .Field("OnPlayerTrigger", &DynamicObject::OnPlayerTrigger)
        .Field("OnPlayerTriggerExit", &DynamicObject::OnPlayerTriggerExit)
        .Field("OnPlayerInteracted", &DynamicObject::OnPlayerInteracted)
        .Field("OnDetailClosed", &DynamicObject::OnDetailClosed)
        .Field("OnFalseInteraction", &DynamicObject::OnFalseInteraction)
        .Message("OpenShop", &DynamicObject::OpenShop)
        .Message("OpenPotteryShop", &DynamicObject::OpenPotteryShop)
        .Message("OpenCraftingShop", &DynamicObject::OpenCraftingShop);
}

bool DynamicObject::ConditionHolds() const {
    if (Conditions.empty()) return true;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->System().Lua().IsTrue(Conditions);
}

void DynamicObject::OnPlayerEnter() {
    if (!ConditionOnTrigger || ConditionHolds()) OnPlayerTrigger.Invoke();
}

void DynamicObject::OnPlayerExit() {
    OnPlayerTriggerExit.Invoke();
}

void DynamicObject::OnPlayerInteract() {
    if (ConditionHolds()) {
        OnPlayerInteracted.Invoke();
        return;
    }
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        if (!FalseAlertMessage.empty()) manager->ShowAlert(FalseAlertMessage, AlertSeconds);
    }
    OnFalseInteraction.Invoke();
}

void DynamicObject::OpenShop(const std::string& shopTag) { ShopUI::Open(shopTag); }

void DynamicObject::OpenPotteryShop() { PotteryUI::Open(PotteryUI::PotteryTemplate, "potteryItem", "PotteryShop"); }

void DynamicObject::OpenCraftingShop() { PotteryUI::Open(PotteryUI::CraftingTemplate, "craftingItem", "CraftingShop"); }
