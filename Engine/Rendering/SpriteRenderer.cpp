#include "Engine/Rendering/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/RenderContext.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteGeometry.h"
#include "Engine/Rendering/SpriteMask.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::SpriteRenderer, SpriteRenderer);

namespace {

// The screen rectangle (from the top left) that a box covers, or nothing
// when part of it is behind the camera.
std::optional<PixelRect> ScreenRect(const RenderContext& context, const Bounds& bounds) {
    glm::vec3 min = bounds.Min(), max = bounds.Max();
    glm::vec2 low(1e30f), high(-1e30f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        glm::vec3 view = context.ToView(corner);
        if (view.z <= 0) return std::nullopt;
        glm::vec2 screen = context.ViewToScreen(view);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    int x = static_cast<int>(std::floor(low.x)), y = static_cast<int>(std::floor(low.y));
    return PixelRect{x, y, static_cast<int>(std::ceil(high.x)) - x, static_cast<int>(std::ceil(high.y)) - y};
}

}  // namespace

void SpriteRenderer::Reflect(TypeBuilder& type) {
    RendererComponent::Reflect(type);
    type.Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("flipX", &SpriteRenderer::_flipX)
        .Field("flipY", &SpriteRenderer::_flipY)
        .Field("upright", &SpriteRenderer::_upright)
        .Field("maskInteraction", &SpriteRenderer::_maskInteraction);
}

Bounds SpriteRenderer::GetBounds(const Camera* camera) const {
    if (!_sprite) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
    return SpriteGeometry::WorldBounds(*_sprite, GetTransform(), _upright, SpriteGeometry::Facing(camera));
}

bool SpriteRenderer::BoundsInputsChanged() {
    if (_boundsSprite == _sprite && _boundsUpright == _upright) return false;
    _boundsSprite = _sprite;
    _boundsUpright = _upright;
    return true;
}

SpriteMask* SpriteRenderer::FindMask() const {
    for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
        if (auto* mask = node->GetGameObject().GetComponentInChildren<SpriteMask>()) {
            if (mask->Enabled()) return mask;
        }
    }
    return nullptr;
}

void SpriteRenderer::Submit(RenderContext& context) {
    if (!_sprite || !_sprite->GetTexture()) return;
    const Material& material = *SharedMaterial();
    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    options.depth = context.ToView(GetTransform().Position()).z;
    if (_maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        SpriteMask* mask = FindMask();
        if (!mask || !mask->GetSprite()) return;
        Bounds bounds = SpriteGeometry::WorldBounds(*mask->GetSprite(), mask->GetTransform(), mask->Upright(),
                                                    context.SpriteAxes());
        options.clip = ScreenRect(context, bounds);
        if (!options.clip) return;
    }

    glm::vec3 corners[4];
    SpriteGeometry::Corners(*_sprite, GetTransform(), _upright, context.SpriteAxes(), _flipX, _flipY, corners);
    glm::vec2 uv[4];
    SpriteGeometry::TextureCoordinates(*_sprite, uv);

    std::shared_ptr<const Texture> texture = _sprite->GetTexture();
    if (material.HasEffect(EffectMultiply)) {
        if (auto overlay = PropertyTexture("_MultiplyTex")) {
            texture = context.GetRenderer().Multiplied(texture, overlay, _sprite->Rect());
        }
    }
    if (material.HasEffect(EffectShadow) && _upright) SubmitShadow(context, corners, uv, texture, options);
    if (material.HasEffect(EffectOutline)) SubmitOutline(context, corners, uv, texture, options);

    Color color = _color * PropertyColor("_Color", Color::White());
    if (!material.HasEffect(EffectUnlit)) color = color * context.LightAt(GetTransform().Position());
    if (color.a <= 0) return;
    context.AddWorldQuad(texture, corners, uv, Color32::From(color), options);
}

void SpriteRenderer::SubmitShadow(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                  const std::shared_ptr<const Texture>& texture, DrawOptions options) const {
    Color shadow = PropertyColor("_ShadowColor", Color(0, 0, 0, 0.35f));
    if (shadow.a <= 0) return;
    glm::vec4 light = PropertyVector("_Light", glm::vec4(0, 0.6f, 0, 0));
    float groundY = GetTransform().Position().y + 0.01f;
    float height = glm::dot(corners[2] - corners[0], context.CameraUp());
    glm::vec3 lean = context.UprightForward() * (height * light.y) + context.UprightRight() * (height * light.x * 0.25f);
    glm::vec3 ground[4];
    for (int i = 0; i < 2; ++i) ground[i] = {corners[i].x, groundY, corners[i].z};
    for (int i = 2; i < 4; ++i) ground[i] = glm::vec3(corners[i - 2].x, groundY, corners[i - 2].z) + lean;
    options.depth += 0.01f;
    context.AddWorldQuad(context.GetRenderer().Silhouette(texture), ground, uv, Color32::From(shadow), options);
}

void SpriteRenderer::SubmitOutline(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                   const std::shared_ptr<const Texture>& texture, const DrawOptions& options) const {
    Color outline = PropertyColor("_OutlineColor", Color::Clear());
    if (outline.a <= 0) return;
    glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    float step = PropertyFloat("_OutlineWidth", 1.0f) / _sprite->PixelsPerUnit();
    glm::vec3 right = (corners[1] - corners[0]);
    glm::vec3 up = (corners[2] - corners[0]);
    right = glm::length(right) > 0 ? glm::normalize(right) * (step * scale.x) : glm::vec3(0.0f);
    up = glm::length(up) > 0 ? glm::normalize(up) * (step * scale.y) : glm::vec3(0.0f);
    auto silhouette = context.GetRenderer().Silhouette(texture);
    const glm::vec3 offsets[4] = {right, -right, up, -up};
    for (const glm::vec3& offset : offsets) {
        glm::vec3 moved[4];
        for (int i = 0; i < 4; ++i) moved[i] = corners[i] + offset;
        context.AddWorldQuad(silhouette, moved, uv, Color32::From(outline), options);
    }
}

}  // namespace engine
