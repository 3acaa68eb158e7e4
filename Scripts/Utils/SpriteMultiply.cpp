/*
 * Init remembers the sprite's UV range and creates the property block; Refresh, run from both
 * Update and onGUI, stays idle until that block exists, then writes the second texture and the
 * range into it and switches the renderer on. OnEnable switches it off again.
 */
#include "Scripts/Utils/SpriteMultiply.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/SpriteShaderProperties.h"

TEATIME_COMPONENT(SpriteMultiply);

void SpriteMultiply::Reflect(engine::TypeBuilder& type) {
    type.Field("MultiplySprite", &SpriteMultiply::MultiplySprite).Message("Init", &SpriteMultiply::Init);
}

void SpriteMultiply::OnEnable() {
    _spr = GetComponent<engine::SpriteRenderer>();
    if (_spr) _spr->SetEnabled(false);
}

void SpriteMultiply::Start() { Init(); }

void SpriteMultiply::Init() {
    if (!_spr) _spr = GetComponent<engine::SpriteRenderer>();
    _sp = _spr ? _spr->GetSprite() : nullptr;
    _propertyBlock.emplace();
    if (!_sp) return;
    auto corners = _sp->UV();
    glm::vec4 limits = SpriteShaderProperties::UVLimitsOf({corners.begin(), corners.end()});
    // UVLimitsOf puts v before u, so the pairs are swapped: limits (0.5, 0.75, 0.1, 0.3) become
    // (0.1, 0.3, 0.5, 0.75).
    _minMax = {limits.z, limits.w, limits.x, limits.y};
}

void SpriteMultiply::Refresh() {
    if (!MultiplySprite || !_propertyBlock || !_spr) return;
    // Read back first, so values set by others on this renderer survive.
    _spr->GetPropertyBlock(*_propertyBlock);
    _propertyBlock->SetTexture("_MultiplyTex", MultiplySprite->GetTexture());
    _propertyBlock->SetVector("_SpriteUVMinMax", _minMax);
    _spr->SetPropertyBlock(*_propertyBlock);
    _spr->SetEnabled(true);
}
