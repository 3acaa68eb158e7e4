#include "Scripts/shell/InteractableItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

void InteractableItem::Reflect(engine::TypeBuilder& type) {
    type.Message("OnPlayerEnter", &InteractableItem::OnPlayerEnter)
        .Message("OnPlayerExit", &InteractableItem::OnPlayerExit)
        .Message("OnPlayerInteract", &InteractableItem::OnPlayerInteract);
}

void InteractableItem::Awake() { GetGameObject().SetLayer(InteractionLayer); }
