#include "Scripts/shell/DynamicObject.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"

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
        .Field("OnFalseInteraction", &DynamicObject::OnFalseInteraction);
}

// An empty condition always holds; without the conversation system a
// condition cannot be asked and does not hold.
bool DynamicObject::ConditionHolds() const {
    if (Conditions.empty()) return true;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->System().Lua().IsTrue(Conditions);
}

void DynamicObject::OnPlayerEnter() {
    if (!ConditionOnTrigger || ConditionHolds()) OnPlayerTrigger.Invoke();
}

void DynamicObject::OnPlayerExit() { OnPlayerTriggerExit.Invoke(); }

void DynamicObject::OnPlayerInteract() {
    if (ConditionHolds()) {
        OnPlayerInteracted.Invoke();
        return;
    }
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance(); manager && !FalseAlertMessage.empty()) {
        manager->ShowAlert(FalseAlertMessage, 3);
    }
    OnFalseInteraction.Invoke();
}
