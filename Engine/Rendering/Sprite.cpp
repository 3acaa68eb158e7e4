/*
 * Checks and holds the rectangle, pivot and scale of a sprite, and derives its size, corners and
 * texture coordinates from them on request. Create is the checked way in; the constructor stores
 * what it gets, while the methods divide by pixelsPerUnit and read the texture without looking.
 */
#include "Engine/Rendering/Sprite.h"

#include "Engine/Core/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const SpriteDefinition& definition)
    : _texture(std::move(texture)), _definition(definition) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const PixelRect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // A rectangle that sticks out of the image is cut by Intersect and so no longer equals itself.
    if (rect.Empty() || rect.Intersect(texture->GetImage().Bounds()) != rect) {
        Log::Error("Sprite.Create: the rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                   std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                   ") is not inside the texture of " + std::to_string(texture->Width()) + " x " +
                   std::to_string(texture->Height()));
        return nullptr;
    }
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite.Create: pixels per unit must be above 0");
        return nullptr;
    }
    SpriteDefinition definition;
    definition.rect = rect;
    definition.pivot = pivot;
    definition.pixelsPerUnit = pixelsPerUnit;
    definition.border = border;
    return std::make_shared<Sprite>(std::move(texture), definition);
}

glm::vec2 Sprite::WorldSize() const {
    return glm::vec2(_definition.rect.width, _definition.rect.height) / _definition.pixelsPerUnit;
}

// With 64 x 32 pixels at 32 per unit the size is 2 x 1; a pivot of (0.5, 0) gives corners (-1, 0)
// and (1, 1).
glm::vec2 Sprite::LocalMin() const { return -_definition.pivot * WorldSize(); }

glm::vec2 Sprite::LocalMax() const { return (glm::vec2(1.0f) - _definition.pivot) * WorldSize(); }

Bounds Sprite::LocalBounds() const {
    Bounds bounds;
    bounds.SetMinMax(glm::vec3(LocalMin(), 0.0f), glm::vec3(LocalMax(), 0.0f));
    return bounds;
}

std::array<glm::vec2, 4> Sprite::UV() const {
    float w = static_cast<float>(_texture->Width());
    float h = static_cast<float>(_texture->Height());
    const PixelRect& r = _definition.rect;
    float u0 = r.x / w, u1 = (r.x + r.width) / w;
    // Turns rows counted from the top into v counted from the bottom: rows 0 to 32 of 128 give v0
    // = 0.75 and v1 = 1.
    float v0 = 1.0f - (r.y + r.height) / h, v1 = 1.0f - r.y / h;
    return {glm::vec2(u0, v0), glm::vec2(u1, v0), glm::vec2(u0, v1), glm::vec2(u1, v1)};
}

}  // namespace engine
