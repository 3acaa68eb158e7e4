/*
 * Places a sprite's quad in the world and finds the matching texture coordinates. Facing supplies
 * the axes that Corners spans for upright sprites, and WorldBounds wraps a box around those
 * corners. Corners and TextureCoordinates list their points in the same order, which callers rely
 * on when pairing them by index.
 */
#include "Engine/Rendering/SpriteGeometry.h"

#include <utility>

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

void SpriteGeometry::Corners(const Sprite& sprite, const Transform& transform, bool upright,
                             const UprightAxes& axes, bool flipX, bool flipY, glm::vec3 (&out)[4]) {
    glm::vec2 min = sprite.LocalMin(), max = sprite.LocalMax();
    // Mirrored about the pivot: each corner keeps its texture coordinate.
    if (flipX) {
        min.x = -min.x;
        max.x = -max.x;
    }
    if (flipY) {
        min.y = -min.y;
        max.y = -max.y;
    }
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {min.x, max.y}, {max.x, max.y}};
    if (upright) {
        // Only position, scale and the given axes count here; the object's own rotation has no
        // effect on an upright sprite.
        glm::vec3 position = transform.Position();
        glm::vec3 scale = transform.LossyScale();
        for (int i = 0; i < 4; ++i) {
            out[i] = position + axes.right * (local[i].x * scale.x) + axes.up * (local[i].y * scale.y);
        }
    } else {
        glm::mat4 matrix = transform.LocalToWorldMatrix();
        for (int i = 0; i < 4; ++i) out[i] = glm::vec3(matrix * glm::vec4(local[i], 0, 1));
    }
}

Bounds SpriteGeometry::WorldBounds(const Sprite& sprite, const Transform& transform, bool upright,
                                   const UprightAxes& axes) {
    glm::vec3 corners[4];
    Corners(sprite, transform, upright, axes, false, false, corners);
    // Begins as a point on the first corner, so the box does not stretch to the world origin.
    Bounds bounds(corners[0], glm::vec3(0.0f));
    for (int i = 1; i < 4; ++i) bounds.Encapsulate(corners[i]);
    return bounds;
}

UprightAxes SpriteGeometry::Facing(const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return {};
    glm::quat rotation = camera->GetTransform().Rotation();
    return {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0)};
}

void SpriteGeometry::TextureCoordinates(const Sprite& sprite, glm::vec2 (&out)[4]) {
    const auto& texture = sprite.GetTexture();
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const PixelRect& r = sprite.Rect();
    float u0 = r.x / w, u1 = (r.x + r.width) / w;
    // Rows keep counting from the top here, unlike in Sprite::UV: rows 0 to 32 of 128 give top = 0
    // and bottom = 0.25, where UV has 1 and 0.75.
    float top = r.y / h, bottom = (r.y + r.height) / h;
    out[0] = {u0, bottom};
    out[1] = {u1, bottom};
    out[2] = {u0, top};
    out[3] = {u1, top};
}

}  // namespace engine
