/*
 * Drives the image's colour from the outline fader: the fader reports each change to
 * MaterialUpdate, which copies its colour to the Graphic, so enabling and disabling only steer the
 * fader.
 */
#include "Scripts/Utils/UISpriteShaderProperties.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Graphic.h"

TEATIME_COMPONENT(UISpriteShaderProperties);

void UISpriteShaderProperties::Reflect(engine::TypeBuilder& type) {
    type.Field("OutlineColour1", &UISpriteShaderProperties::OutlineColour1)
        .Message("EnableOutline", &UISpriteShaderProperties::EnableOutline)
        .Message("DisableOutline", &UISpriteShaderProperties::DisableOutline);
}

void UISpriteShaderProperties::Awake() {
    _spr = GetComponent<engine::Graphic>();
    // Applies the fader's starting colour now, since the image would otherwise keep its own.
    MaterialUpdate();
}

void UISpriteShaderProperties::OnDestroy() { _outline.Stop(); }

void UISpriteShaderProperties::MaterialUpdate() {
    if (_spr) _spr->SetColor(_outline.Colour());
}

void UISpriteShaderProperties::EnableOutline() { _outline.Enable(OutlineColour1); }

void UISpriteShaderProperties::DisableOutline() { _outline.Disable(); }
