/*
 * Turns a sprite, or a flat colour, into quads for the canvas. Populate chooses the sliced, filled
 * or simple way, and each ends in PopulateSimple, which adds at most one quad to the context. A
 * sliced image without a texture or border is drawn the simple way. Rectangles and texture
 * coordinates both start at the lower left.
 */
#include "Engine/UI/UIImage.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::UIImage, UIImage);

void UIImage::Reflect(TypeBuilder& type) {
    Graphic::Reflect(type);
    type.Field("sprite", &UIImage::_sprite)
        .Field("spriteBorder", &UIImage::_spriteBorder)
        .Field("type", &UIImage::_type)
        .Field("fillMethod", &UIImage::_fillMethod)
        .Field("fillOrigin", &UIImage::_fillOrigin)
        .Field("fillAmount", &UIImage::_fillAmount)
        .Field("preserveAspect", &UIImage::_preserveAspect)
        .Field("pixelsPerUnitMultiplier", &UIImage::_pixelsPerUnitMultiplier);
}

// A border given in content applies to a sprite that has none of its own
// (a whole image used as a frame).
void UIImage::Awake() {
    // Reflected values do not pass through SetFillAmount, so the range is enforced here as well.
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (_sprite && _spriteBorder != glm::vec4(0) && _sprite->Border() == glm::vec4(0)) {
        // Only this image's pointer changes; other holders of the old sprite keep it without a
        // border. If no sprite can be made, the old one stays.
        if (auto bordered = engine::Sprite::Create(_sprite->GetTexture(), _sprite->Rect(), _sprite->Pivot(),
                                                   _sprite->PixelsPerUnit(), _spriteBorder)) {
            _sprite = bordered;
        }
    }
}

bool UIImage::SetSpriteAddress(const std::string& address) {
    auto sprite = LoadSpriteByAddress(address);
    if (!sprite) return false;
    _sprite = std::move(sprite);
    return true;
}

void UIImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool UIImage::Textured() const { return _sprite && _sprite->GetTexture() && !_sprite->Rect().Empty(); }

UiRect UIImage::AspectRect(UiRect rect) const {
    if (!_preserveAspect || !Textured() || rect.Empty()) return rect;
    float aspect = static_cast<float>(_sprite->Rect().width) / static_cast<float>(_sprite->Rect().height);
    // A 200 by 100 sprite has aspect 2. In a 300 by 100 rectangle (3) the width becomes 200 and x
    // moves by 50; in a 100 by 100 one (1) the height becomes 50 and y moves by 25.
    if (rect.width / rect.height > aspect) {
        float width = rect.height * aspect;
        rect.x += (rect.width - width) * 0.5f;
        rect.width = width;
    } else {
        float height = rect.width / aspect;
        rect.y += (rect.height - height) * 0.5f;
        rect.height = height;
    }
    return rect;
}

void UIImage::PopulateSimple(const UiMeshContext& context, UiRect rect, glm::vec2 uvMin, glm::vec2 uvMax) const {
    // Drops parts without area, such as the outer cells of a sliced image whose border is 0 on
    // that side.
    if (rect.Empty()) return;
    UiQuad quad;
    quad.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.x, rect.y + rect.height),
                    glm::vec2(rect.x + rect.width, rect.y + rect.height), glm::vec2(rect.x + rect.width, rect.y)};
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.color = context.tint;
    if (Textured()) quad.texture = _sprite->GetTexture();
    context.Add(std::move(quad));
}

void UIImage::PopulateSliced(const UiMeshContext& context) const {
    const UiRect& rect = context.rect;
    const Texture& texture = *_sprite->GetTexture();
    glm::vec4 pixels = _sprite->Border();
    // With 100 reference pixels per unit, a sprite at 50 and a multiplier of 1, each border pixel
    // takes 2 canvas units, so a border of 8 pixels is 16 wide whatever the rectangle's size.
    float unitsPerPixel = context.referencePixelsPerUnit / (_sprite->PixelsPerUnit() * _pixelsPerUnitMultiplier);
    glm::vec4 border = pixels * unitsPerPixel;
    // Borders wider than the rectangle shrink together, as far as they must.
    float fitX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    float fitY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    // Borders are ordered left, bottom, right, top. Two of 30 in a width of 40 get fitX 40/60 and
    // become 20 each; the middle column is then empty.
    float xs[4] = {rect.x, rect.x + border.x * fitX, rect.x + rect.width - border.z * fitX, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + border.y * fitY, rect.y + rect.height - border.w * fitY, rect.y + rect.height};
    auto uv = _sprite->UV();
    float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // The texture is cut at the unscaled pixel border, so shrunken borders squeeze their part of
    // the picture and do not crop it. The division is by the whole texture's size because the
    // sprite may be only a part of it.
    float us[4] = {uv[0].x, uv[0].x + pixels.x / w, uv[3].x - pixels.z / w, uv[3].x};
    float vs[4] = {uv[0].y, uv[0].y + pixels.y / h, uv[3].y - pixels.w / h, uv[3].y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            UiRect cell = UiRect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            PopulateSimple(context, cell, {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
        }
    }
}

void UIImage::PopulateFilled(const UiMeshContext& context) const {
    UiRect rect = AspectRect(context.rect);
    glm::vec2 uvMin(0), uvMax(1);
    if (Textured()) {
        auto uv = _sprite->UV();
        uvMin = uv[0];
        uvMax = uv[3];
    }
    int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 low = rect.Min(), high = rect.Max();
    if (_fillOrigin == 0) {
        // Rectangle and texture coordinates are cut by the same fraction, so the picture is
        // uncovered and not squeezed. From 0 to 200 at 0.25, origin 0 draws 0 to 50 with the first
        // quarter of the texture; any other origin draws 150 to 200 with the last quarter.
        high[axis] = low[axis] + (high[axis] - low[axis]) * _fillAmount;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * _fillAmount;
    } else {
        low[axis] = high[axis] - (high[axis] - low[axis]) * _fillAmount;
        uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * _fillAmount;
    }
    PopulateSimple(context, UiRect::MinMax(low, high), uvMin, uvMax);
}

void UIImage::Populate(const UiMeshContext& context) {
    if (context.tint.a <= 0) return;
    // PopulateSliced uses the sprite and its texture unchecked, so Textured() must hold before the
    // call.
    if (_type == Type::Sliced && Textured() && _sprite->Border() != glm::vec4(0)) {
        PopulateSliced(context);
    } else if (_type == Type::Filled) {
        PopulateFilled(context);
    } else if (Textured()) {
        auto uv = _sprite->UV();
        PopulateSimple(context, AspectRect(context.rect), uv[0], uv[3]);
    } else {
        PopulateSimple(context, context.rect, glm::vec2(0), glm::vec2(1));
    }
}

glm::vec2 UIImage::PreferredSize() {
    if (!Textured()) return {-1, -1};
    // A 64 by 32 sprite at 50 pixels per unit and multiplier 1 gets scale 2 and prefers 128 by 64.
    float scale = 100.0f / (_sprite->PixelsPerUnit() * _pixelsPerUnitMultiplier);
    return glm::vec2(_sprite->Rect().width, _sprite->Rect().height) * scale;
}

}  // namespace engine
