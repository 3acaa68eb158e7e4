/*
 * Turns a sprite into textured quads for one camera's pass. Submit works out the corners and
 * texture coordinates once, may swap in a composed texture, and then adds the shadow, the outline
 * and the picture itself, whole or in swaying bands. Material effect flags switch multiplying,
 * shadow, outline and lighting, while wind depends on property values alone. Those values go
 * through the base class's lookups, so a property block overrides the material for one renderer.
 */
#include "Engine/Rendering/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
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
    // Starts inverted, so the first corner replaces both limits.
    glm::vec2 low(1e30f), high(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on each axis: i = 5 takes max.x, min.y and max.z.
        glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        glm::vec3 view = context.ToView(corner);
        if (view.z <= 0) return std::nullopt;
        glm::vec2 screen = context.ViewToScreen(view);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    // Rounds outwards so that partly covered pixels count: 10.4 to 20.2 gives x = 10 and a width
    // of 11.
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

// Reports each change once, since it stores the new values before returning true; the caller has
// to remake the bounds then. Comparing the sprite itself is enough, as a Sprite has no setter for
// its rectangle, pivot or scale.
bool SpriteRenderer::BoundsInputsChanged() {
    if (_boundsSprite == _sprite && _boundsUpright == _upright) return false;
    _boundsSprite = _sprite;
    _boundsUpright = _upright;
    return true;
}

// Asks this object first and then each parent up to the root, so the nearest level wins. A
// disabled mask is passed over and the search goes on one level up.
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
    // Depth is taken at the object's position, not at the quad's corners, so sprites sort by their
    // pivot.
    options.depth = context.ToView(GetTransform().Position()).z;
    if (_maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        SpriteMask* mask = FindMask();
        if (!mask || !mask->GetSprite()) return;
        // Uses the axes of the camera being drawn, whereas SpriteMask::GetBounds goes by the main
        // camera.
        Bounds bounds = SpriteGeometry::WorldBounds(*mask->GetSprite(), mask->GetTransform(), mask->Upright(),
                                                    context.SpriteAxes());
        options.clip = ScreenRect(context, bounds);
        // Without a rectangle the sprite is dropped; leaving the clip empty would draw it
        // unmasked.
        if (!options.clip) return;
    }

    glm::vec3 corners[4];
    SpriteGeometry::Corners(*_sprite, GetTransform(), _upright, context.SpriteAxes(), _flipX, _flipY, corners);
    glm::vec2 uv[4];
    SpriteGeometry::TextureCoordinates(*_sprite, uv);

    std::shared_ptr<const Texture> texture = _sprite->GetTexture();
    if (material.HasEffect(EffectMultiply)) {
        if (auto overlay = PropertyTexture("_MultiplyTex")) {
            PixelRect area = MultiplyArea(*texture);
            texture = context.GetRenderer().Multiplied(texture, overlay, area);
            // The composed picture holds the area alone.
            for (glm::vec2& point : uv) {
                // Rescales from the full texture to the composed picture. With a texture 256 wide
                // and an area at x = 64 of width 64, u = 0.375 is pixel 96 and becomes (96 - 64) /
                // 64 = 0.5. The size comes from the sprite's texture because `texture` already
                // points to the composed one.
                point = (point * glm::vec2(_sprite->GetTexture()->Width(), _sprite->GetTexture()->Height()) -
                         glm::vec2(area.x, area.y)) /
                        glm::vec2(std::max(area.width, 1), std::max(area.height, 1));
            }
        }
    }
    if (material.HasEffect(EffectShadow) && _upright) SubmitShadow(context, corners, uv, texture, options);
    // The outline has the same sorting order and depth as the picture, so only being submitted
    // earlier sets it behind.
    if (material.HasEffect(EffectOutline)) SubmitOutline(context, corners, uv, texture, options);

    Color color = _color * PropertyColor("_Color", Color::White());
    if (!material.HasEffect(EffectUnlit)) color = color * context.LightAt(GetTransform().Position());
    // Only the picture is skipped at zero alpha; the shadow and outline above go by their own
    // colours.
    if (color.a <= 0) return;
    if (SubmitSwaying(context, corners, uv, texture, Color32::From(color), options)) return;
    context.AddWorldQuad(texture, corners, uv, Color32::From(color), options);
}

// Chooses the texels the overlay is stretched over: the sprite's rectangle, unless limits are
// given. Limits (0.25, 0.5, 0.5, 1) on a 256 x 256 texture give x = 64, y = 0, width 64 and height
// 128.
PixelRect SpriteRenderer::MultiplyArea(const Texture& texture) const {
    if (!FindProperty("_SpriteUVMinMax")) return _sprite->Rect();
    // (lowest u, highest u, lowest v, highest v), v up from the bottom.
    glm::vec4 limits = PropertyVector("_SpriteUVMinMax", glm::vec4(0, 1, 0, 1));
    float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    int x0 = static_cast<int>(std::lround(limits.x * w)), x1 = static_cast<int>(std::lround(limits.y * w));
    int y0 = static_cast<int>(std::lround((1 - limits.w) * h)), y1 = static_cast<int>(std::lround((1 - limits.z) * h));
    // Taking the minimum and the absolute difference accepts limits given in reverse order.
    PixelRect area{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return area.Empty() ? _sprite->Rect() : area;
}

// Sideways shift in world units, proportional to the width. Factor 0.5, intensity 0.1, width 2,
// weight 1 and a wave of 1 give 0.1.
float SpriteRenderer::WindOffset(float weight, double time) const {
    float factor = PropertyFloat("_WindFactor", 0);
    float t = static_cast<float>(time);
    // The phase follows the world x position, so sprites standing apart do not sway in step.
    float phase = GetTransform().Position().x;
    float wave = std::sin(t * PropertyFloat("_Speed", 1) + phase) +
                 PropertyFloat("_Turbulence", 0) * std::sin(t * PropertyFloat("_TurbulenceSpeed", 1) + 1.7f * phase);
    glm::vec4 bounds = PropertyVector("_BoundsSize", glm::vec4(_sprite->WorldSize(), 0, 0));
    return factor * PropertyFloat("_Intensity", 0) * bounds.x * weight * wave;
}

// Returns false without drawing when there is no wind, which tells Submit to add the plain quad.
// Otherwise it covers the whole sprite with bands, and Submit must not draw it again.
bool SpriteRenderer::SubmitSwaying(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                   const std::shared_ptr<const Texture>& texture, Color32 color,
                                   const DrawOptions& options) const {
    // 0.001 is "no wind": the factor a sprite without wind is given.
    if (PropertyFloat("_WindFactor", 0) <= 0.001f || PropertyFloat("_Intensity", 0) == 0) return false;
    // The v range that counts: the atlas rectangle's, from SpriteUV's limits when given.
    glm::vec4 limits = PropertyVector("_UVLimits", glm::vec4(0, 1, 0, 1));
    if (FindProperty("_SpriteVMinMax")) {
        glm::vec4 v = PropertyVector("_SpriteVMinMax", glm::vec4(0, 1, 0, 0));
        limits.x = v.x;
        limits.y = v.y;
    }
    // UV counts v from the bottom, as the limits do; the `uv` parameter counts from the top and
    // serves only for the quads.
    auto spriteUV = _sprite->UV();
    float vLow = std::min(spriteUV[0].y, spriteUV[2].y), vHigh = std::max(spriteUV[0].y, spriteUV[2].y);
    float range = limits.y - limits.x;
    float still = std::clamp(PropertyFloat("_VStart", 0), 0.0f, 1.0f);
    // Bands of whole texel rows: each is drawn as its own quad, shifted by
    // the wind at its middle, so an upright sprite stays a few scaled copies
    // (a staircase of rows) instead of triangles.
    constexpr int Bands = 8;
    int texels = std::max(1, _sprite->Rect().height);
    auto fractionOfV = [&](float v) { return vHigh > vLow ? (v - vLow) / (vHigh - vLow) : 0.0f; };
    float stillTop = std::clamp(fractionOfV(limits.x + still * range), 0.0f, 1.0f);
    // Rows at the foot that stay put. If the limits match the sprite's own v range, 32 rows with
    // _VStart 0.25 keep 8 still, and the other 24 split into bands of 3, with edges 0, 8, 11, 14
    // and so on to 32.
    int stillRows = static_cast<int>(std::lround(stillTop * static_cast<float>(texels)));
    std::vector<int> edges{0};
    if (stillRows > 0) edges.push_back(stillRows);
    int moving = texels - stillRows;
    for (int k = 1; k <= Bands && moving > 0; ++k) {
        int edge = stillRows + static_cast<int>(std::lround(static_cast<float>(moving) * static_cast<float>(k) / Bands));
        // On short sprites rounding repeats an edge; skipping it avoids bands without rows. Four
        // moving rows make four bands, not eight.
        if (edge > edges.back()) edges.push_back(edge);
    }
    double time = Time::TimeSinceStart();
    glm::vec3 side = corners[1] - corners[0];
    glm::vec3 sideways = glm::length(side) > 0 ? glm::normalize(side) : context.CameraRight();
    // Shifts are whole screen pixels, as the copies land on them anyway, and
    // neighbouring bands that shift alike are drawn as one.
    float pixels = context.PixelsPerUnitAt(options.depth);
    // Shift of the band between edges k - 1 and k, so k starts at 1. The weight grows from 0 at
    // the end of the still part to 1 at the upper limit.
    auto shiftOf = [&](std::size_t k) {
        float f0 = static_cast<float>(edges[k - 1]) / static_cast<float>(texels);
        float f1 = static_cast<float>(edges[k]) / static_cast<float>(texels);
        float middle = vLow + 0.5f * (f0 + f1) * (vHigh - vLow);
        float normalised = range != 0 ? (middle - limits.x) / range : 0.5f * (f0 + f1);
        // The still rows get weight 0 outright, and the lower bound on the divisor avoids dividing
        // by zero when _VStart is 1.
        float weight = k == 1 && stillRows > 0 ? 0.0f : (normalised - still) / std::max(1 - still, 1e-4f);
        float offset = WindOffset(std::clamp(weight, 0.0f, 1.0f), time);
        // At 50 pixels per unit an offset of 0.033 is 1.65 pixels, rounded to 2, and so becomes
        // 0.04.
        return pixels > 0 ? std::round(offset * pixels) / pixels : offset;
    };
    std::size_t from = 0;
    // There are at least two edges, 0 and the full row count, because texels is at least 1; band 1
    // therefore exists.
    float shift = shiftOf(1);
    for (std::size_t k = 1; k < edges.size(); ++k) {
        bool last = k + 1 == edges.size();
        // The last band has no successor, and asking for one would read past the edges.
        float next = last ? 0.0f : shiftOf(k + 1);
        // Exact comparison works because equal whole pixel counts divided by the same scale give
        // identical floats.
        if (!last && next == shift) continue;
        float f0 = static_cast<float>(edges[from]) / static_cast<float>(texels);
        float f1 = static_cast<float>(edges[k]) / static_cast<float>(texels);
        glm::vec3 moved = sideways * shift;
        // f0 and f1 run from the foot (0) to the top (1), and the texture coordinates below use
        // the same fractions, so the bands join without skipping or repeating rows.
        glm::vec3 band[4] = {glm::mix(corners[0], corners[2], f0) + moved, glm::mix(corners[1], corners[3], f0) + moved,
                             glm::mix(corners[0], corners[2], f1) + moved, glm::mix(corners[1], corners[3], f1) + moved};
        glm::vec2 bandUV[4] = {glm::mix(uv[0], uv[2], f0), glm::mix(uv[1], uv[3], f0), glm::mix(uv[0], uv[2], f1),
                               glm::mix(uv[1], uv[3], f1)};
        context.AddWorldQuad(texture, band, bandUV, color, options);
        from = k;
        shift = next;
    }
    return true;
}

// Lays the silhouette on the ground as a slanted quad. The options are taken by value, so the
// depth change below does not reach the outline or the picture.
void SpriteRenderer::SubmitShadow(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                  const std::shared_ptr<const Texture>& texture, DrawOptions options) const {
    Color shadow = PropertyColor("_ShadowColor", Color(0, 0, 0, 0.35f));
    if (shadow.a <= 0) return;
    glm::vec4 light = PropertyVector("_Light", glm::vec4(0, 0.6f, 0, 0));
    float groundY = GetTransform().Position().y + 0.01f;
    float height = glm::dot(corners[2] - corners[0], context.CameraUp());
    // A height of 2 with the default light leans the far edge 1.2 units along UprightForward and
    // none sideways.
    glm::vec3 lean = context.UprightForward() * (height * light.y) + context.UprightRight() * (height * light.x * 0.25f);
    glm::vec3 ground[4];
    for (int i = 0; i < 2; ++i) ground[i] = {corners[i].x, groundY, corners[i].z};
    // The far edge starts from the bottom corners as well, so the shadow stays attached to the
    // sprite's base.
    for (int i = 2; i < 4; ++i) ground[i] = glm::vec3(corners[i - 2].x, groundY, corners[i - 2].z) + lean;
    if (FindProperty("_ShadowPivot")) {
        // (pivot x, pivot y, scale x, scale y): the shadow's foot moves by the
        // pivot (sideways, away on the ground) and is scaled about it.
        glm::vec4 pivot = PropertyVector("_ShadowPivot", glm::vec4(0, 0, 1, 1));
        glm::vec3 foot = GetTransform().Position();
        foot.y = groundY;
        glm::vec3 right = context.UprightRight(), forward = context.UprightForward();
        for (glm::vec3& corner : ground) {
            glm::vec3 from = corner - foot;
            // Splits the corner's distance from the foot into right and forward parts to scale
            // each alone. A pivot of (0.5, 0, 1, 0.5) moves the shadow half a unit right and
            // halves its length.
            corner = foot + right * (pivot.x + glm::dot(from, right) * pivot.z) +
                     forward * (pivot.y + glm::dot(from, forward) * pivot.w);
        }
    }
    // Slightly farther than the sprite, so that sorting farthest first puts the shadow underneath
    // at the same sorting order.
    options.depth += 0.01f;
    context.AddWorldQuad(context.GetRenderer().Silhouette(texture), ground, uv, Color32::From(shadow), options);
}

// Draws four tinted silhouettes, shifted right, left, up and down, whose edges show around the
// picture added after them. The fallback colour is clear, so nothing appears until a colour is
// set.
void SpriteRenderer::SubmitOutline(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                   const std::shared_ptr<const Texture>& texture, const DrawOptions& options) const {
    Color outline = PropertyColor("_OutlineColor", Color::Clear());
    if (outline.a <= 0) return;
    // Only the size of the scale matters here, as the directions come from the corners.
    glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    // Converts the width from sprite pixels to world units: 1 pixel at 32 per unit is 0.03125.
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
