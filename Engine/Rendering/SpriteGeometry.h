#pragma once

#include <glm/glm.hpp>

#include "Engine/Rendering/Bounds.h"

namespace engine {

class Camera;
class Sprite;
class Transform;

// Where a sprite's quad stands in the world. Upright sprites sit at their
// object's position, scaled by its scale, turned about the vertical axis to
// face the camera (`right` is the camera's right on the ground); the others
// lie in their object's local x-y plane.
struct SpriteGeometry {
    // Corners bottom-left, bottom-right, top-left, top-right; a flip mirrors
    // them about the pivot.
    static void Corners(const Sprite& sprite, const Transform& transform, bool upright, const glm::vec3& right,
                        bool flipX, bool flipY, glm::vec3 (&out)[4]);
    static Bounds WorldBounds(const Sprite& sprite, const Transform& transform, bool upright, const glm::vec3& right);
    // The camera's right on the ground; the main camera's when null, world x without one.
    static glm::vec3 UprightRight(const Camera* camera);
    // Texture coordinates (from the top left) of the corners.
    static void TextureCoordinates(const Sprite& sprite, glm::vec2 (&out)[4]);
};

}  // namespace engine
