/*
 * Opens or shuts a gate when the player uses it and its Lua condition holds. Start remembers the
 * sprite's first flip state, OnPlayerInteract sets the new look and the obstacle from it and the
 * content fields, and _activated then keeps the outline from returning when the player comes near.
 */
#include "Scripts/shell/GateItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/SpriteShaderProperties.h"

TEATIME_COMPONENT(GateItem);

void GateItem::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("Conditions", &GateItem::Conditions)
        .Field("Obstacle", &GateItem::Obstacle)
        .Field("Type", &GateItem::Type)
        .Field("ReplacementSprite", &GateItem::ReplacementSprite)
        .Field("ReplacementSpriteOrder", &GateItem::ReplacementSpriteOrder)
        .Field("AlertMessageOverride", &GateItem::AlertMessageOverride)
        .Field("NormallyOpen", &GateItem::NormallyOpen);
}

void GateItem::Start() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // Use sets the opposite of this stored value, not of the current one. A sprite that starts
        // with flip false goes to true and stays true on a second use.
        _initFlipState = Type == GateType::VFlip ? sprite->FlipY() : sprite->FlipX();
    }
    _activated = false;
}

void GateItem::Outline(bool on) {
    auto* effects = GetComponent<SpriteShaderProperties>();
    if (!effects) return;
    if (on) {
        effects->EnableOutline();
    } else {
        effects->DisableOutline();
    }
}

void GateItem::OnPlayerEnter() {
    // Once the gate has been used with success, coming near no longer highlights it, though using
    // it still works.
    if (!_activated) Outline(true);
}

void GateItem::OnPlayerExit() { Outline(false); }

void GateItem::OnPlayerInteract() {
    // Runs before the condition is tested, so a normally open gate clears its obstacle even when
    // the use is then refused. If the condition holds, the obstacle is switched on again below.
    if (NormallyOpen && Obstacle) Obstacle->SetActive(false);
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // An empty condition needs no dialogue manager; a written one fails without it, and then no
    // alert can be shown either.
    bool holds = Conditions.empty() || (manager && manager->System().Lua().IsTrue(Conditions));
    if (!holds) {
        if (manager) manager->ShowAlert(AlertMessageOverride.empty() ? ClosedAlert : AlertMessageOverride);
        return;
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        switch (Type) {
            case GateType::SpriteChange:
                sprite->SetSprite(ReplacementSprite);
                sprite->SetSortingOrder(ReplacementSpriteOrder);
                break;
            case GateType::VFlip:
                sprite->SetFlipY(!_initFlipState);
                break;
            case GateType::HFlip:
                sprite->SetFlipX(!_initFlipState);
                break;
        }
    }
    // A normally closed gate frees the path when it opens; a normally open one blocks it when it shuts.
    if (Obstacle) Obstacle->SetActive(NormallyOpen);
    _activated = true;
    Outline(false);
}
