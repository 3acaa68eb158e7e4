/*
 * Outlines the signpost between the player's entering and leaving, if it has a
 * SpriteShaderProperties component, and opens the map when the player uses it.
 */
#include "Scripts/shell/MapSignpost.h"

#include "Engine/Core/TypeRegistry.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/shell/MapUI.h"

TEATIME_COMPONENT(MapSignpost);

void MapSignpost::Reflect(engine::TypeBuilder& type) { InteractableItem::Reflect(type); }

void MapSignpost::OnPlayerEnter() {
    if (auto* effects = GetComponent<SpriteShaderProperties>()) effects->EnableOutline();
}

void MapSignpost::OnPlayerExit() {
    if (auto* effects = GetComponent<SpriteShaderProperties>()) effects->DisableOutline();
}

void MapSignpost::OnPlayerInteract() { MapUI::Open(); }
