/*
 * Binds the three player messages to virtual handlers, so a subclass's overrides answer them, and
 * sets the object's layer on waking.
 */
#include "Scripts/shell/InteractableItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/Constants.h"

void InteractableItem::Reflect(engine::TypeBuilder& type) {
    type.Message(Constants::InteractableMessages::PlayerEnter, &InteractableItem::OnPlayerEnter)
        .Message(Constants::InteractableMessages::PlayerExit, &InteractableItem::OnPlayerExit)
        .Message(Constants::InteractableMessages::PlayerInteract, &InteractableItem::OnPlayerInteract);
}

// A subclass with its own Awake must call this one too, or its object stays off the layer.
void InteractableItem::Awake() { GetGameObject().SetLayer(InteractionLayer); }
