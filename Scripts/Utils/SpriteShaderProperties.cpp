/*
 * Keeps the renderer's shader values in step with the sprite, the outline and the wind settings.
 * Awake finds the renderer and its sprite, Start measures the sprite and writes the first values,
 * and later changes come through AnimationUpdate, SpriteChanged or the outline fader's callback.
 * MaterialUpdate is the one place that writes to the renderer, and it writes the whole set from
 * the members, so a new value has to be in its member before that call.
 */
#include "Scripts/Utils/SpriteShaderProperties.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(SpriteShaderProperties);

void SpriteShaderProperties::Reflect(engine::TypeBuilder& type) {
    type.Field("OutlineColour1", &SpriteShaderProperties::OutlineColour1)
        .Field("ShadowPivot", &SpriteShaderProperties::ShadowPivot)
        .Field("ShadowScale", &SpriteShaderProperties::ShadowScale)
        .Field("WindEnabled", &SpriteShaderProperties::WindEnabled)
        .Field("WindIntensity", &SpriteShaderProperties::WindIntensity)
        .Field("WindSpeed", &SpriteShaderProperties::WindSpeed)
        .Field("WindTurbulence", &SpriteShaderProperties::WindTurbulence)
        .Field("WindTurbulenceSpeed", &SpriteShaderProperties::WindTurbulenceSpeed)
        .Field("WindSpriteRigidity", &SpriteShaderProperties::WindSpriteRigidity)
        .Message("EnableOutline", &SpriteShaderProperties::EnableOutline)
        .Message("DisableOutline", &SpriteShaderProperties::DisableOutline)
        .Message("SpriteChanged", &SpriteShaderProperties::SpriteChanged);
}

glm::vec4 SpriteShaderProperties::UVLimitsOf(const std::vector<glm::vec2>& uv) {
    // The range starts inverted, so an empty list gives (1, 0, 1, 0). Points (0.25, 0.5) and (0.5,
    // 0.75) give (0.5, 0.75, 0.25, 0.5).
    glm::vec2 lowest(1), highest(0);
    for (const glm::vec2& point : uv) {
        lowest = glm::min(lowest, point);
        highest = glm::max(highest, point);
    }
    return {lowest.y, highest.y, lowest.x, highest.x};
}

void SpriteShaderProperties::Awake() {
    _spr = GetComponent<engine::SpriteRenderer>();
    if (_spr) _sp = _spr->GetSprite();
}

void SpriteShaderProperties::Start() {
    if (_sp) GetSpriteUV();
    // Full wind needs both the setting and a sprite; otherwise the factor is 0.001.
    _windFactor = WindEnabled && _sp ? 1.0f : 0.001f;
    MaterialUpdate();
    if (GetComponentInParent<engine::Animator>()) {
        PlayerController::AddLateUpdateBehaviour(this);
        _registered = true;
    }
}

void SpriteShaderProperties::OnDestroy() {
    // The flag pairs the removal with an earlier add: Start may not have run, or may have found no
    // animator.
    if (_registered) PlayerController::RemoveLateUpdateBehaviour(this);
    _registered = false;
    // The fader's callback calls MaterialUpdate on this object, so a fade must not outlive it.
    _outline.Stop();
}

void SpriteShaderProperties::GetSpriteUV() {
    if (!_sp) return;
    auto corners = _sp->UV();
    _uv.assign(corners.begin(), corners.end());
    glm::vec3 size = _sp->LocalBounds().Size();
    _boundsSize = {size.x, size.y, size.z, 0};
    _minMaxUV = UVLimitsOf(_uv);
}

void SpriteShaderProperties::AnimationUpdate() {
    if (IsDestroyed() || !_spr) return;
    const std::shared_ptr<engine::Sprite>& now = _spr->GetSprite();
    // Sprites are compared by pointer, so a frame without a change ends here. A null is remembered
    // too: the old limits stay, and the next sprite differs from it and is measured.
    if (now == _sp) return;
    _sp = now;
    if (!_sp) return;
    GetSpriteUV();
    MaterialUpdate();
}

void SpriteShaderProperties::SpriteChanged() {
    if (!_spr) _spr = GetComponent<engine::SpriteRenderer>();
    if (!_spr || !_spr->GetSprite()) {
        // Without a sprite the limits and bounds stay those of the last one.
        engine::Log::Warning("SpriteChanged on \"" + GetGameObject().Name() + "\" without a sprite: limits kept");
        return;
    }
    _sp = _spr->GetSprite();
    GetSpriteUV();
    // Raises the factor as well, for a sprite that came or a wind that was enabled after Start.
    // Without wind the new limits wait in the members for the next MaterialUpdate.
    if (WindEnabled) {
        _windFactor = 1;
        MaterialUpdate();
    }
}

void SpriteShaderProperties::MaterialUpdate() {
    if (!_spr) return;
    _spr->GetPropertyBlock(_propertyBlock);
    // Taken from the fader itself, because its callback drops the colour it is handed.
    const engine::Color& outline = _outline.Colour();
    _propertyBlock.SetVector("_ShadowPivot", {ShadowPivot.x, ShadowPivot.y, ShadowScale.x, ShadowScale.y});
    _propertyBlock.SetVector("_BoundsSize", _boundsSize);
    _propertyBlock.SetVector("_OutlineColor", {outline.r, outline.g, outline.b, outline.a});
    _propertyBlock.SetVector("_UVLimits", _minMaxUV);
    _propertyBlock.SetFloat("_VStart", WindSpriteRigidity);
    _propertyBlock.SetFloat("_Intensity", WindIntensity);
    _propertyBlock.SetFloat("_Speed", WindSpeed);
    _propertyBlock.SetFloat("_Turbulence", WindTurbulence);
    _propertyBlock.SetFloat("_TurbulenceSpeed", WindTurbulenceSpeed);
    _propertyBlock.SetFloat("_WindFactor", _windFactor);
    _spr->SetPropertyBlock(_propertyBlock);
}

void SpriteShaderProperties::EnableOutline() { _outline.Enable(OutlineColour1); }

void SpriteShaderProperties::DisableOutline() { _outline.Disable(); }
