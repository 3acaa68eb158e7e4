#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Rendering/Bounds.h"
#include "Engine/Rendering/Texture.h"

namespace engine {

// A rectangle of a texture drawn as a quad: its pivot is the point that sits
// at the object's position, and pixelsPerUnit sets its size in the world.
class Sprite : public Asset {
public:
    Sprite(std::shared_ptr<Texture> texture, const SpriteDefinition& definition);

    // Null (logged) when the rectangle is not inside the texture or the
    // pixels per unit are not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const PixelRect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          glm::vec4 border = glm::vec4(0.0f));

    const std::string& Name() const { return _definition.name; }
    void SetName(std::string name) { _definition.name = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Pixels, origin at the texture's top left.
    const PixelRect& Rect() const { return _definition.rect; }
    glm::vec2 Pivot() const { return _definition.pivot; }
    float PixelsPerUnit() const { return _definition.pixelsPerUnit; }
    glm::vec4 Border() const { return _definition.border; }
    const SpriteDefinition& Definition() const { return _definition; }

    // Width and height in world units.
    glm::vec2 WorldSize() const;
    // Corners relative to the pivot in world units: min (left, bottom), max.
    glm::vec2 LocalMin() const;
    glm::vec2 LocalMax() const;
    Bounds LocalBounds() const;
    // Texture coordinates of the corners, u right and v up from the
    // texture's bottom left: bottom-left, bottom-right, top-left, top-right.
    std::array<glm::vec2, 4> UV() const;

private:
    std::shared_ptr<Texture> _texture;
    SpriteDefinition _definition;
};

}  // namespace engine
