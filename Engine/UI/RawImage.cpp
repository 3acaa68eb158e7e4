/*
 * Draws a texture as a single tinted quad and reports its pixel size to the layout. A missing
 * texture doesn't stop the quad from being added.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::RawImage, RawImage);

void RawImage::Reflect(TypeBuilder& type) {
    Graphic::Reflect(type);
    type.Field("texture", &RawImage::_texture);
}

void RawImage::Populate(const UiMeshContext& context) {
    const UiRect& rect = context.rect;
    if (rect.Empty() || context.tint.a <= 0) return;
    UiQuad quad;
    // Starts at (x, y) and goes along y first, so the first and third corners are opposite.
    quad.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.x, rect.y + rect.height),
                    glm::vec2(rect.x + rect.width, rect.y + rect.height), glm::vec2(rect.x + rect.width, rect.y)};
    quad.uvMin = _uvRect.Min();
    quad.uvMax = _uvRect.Max();
    quad.color = context.tint;
    quad.texture = _texture;
    context.Add(std::move(quad));
}

glm::vec2 RawImage::PreferredSize() {
    if (!_texture) return {-1, -1};
    // Counts only the part shown: a texture 256 wide with a UV width of 0.5 prefers 128.
    return {static_cast<float>(_texture->Width()) * _uvRect.width, static_cast<float>(_texture->Height()) * _uvRect.height};
}

}  // namespace engine
