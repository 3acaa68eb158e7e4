#pragma once

#include <glm/glm.hpp>

#include "Engine/Rendering/Bounds.h"

namespace engine {

class Camera;
class Sprite;
class Transform;

// The directions an upright sprite spans: the camera's right and up, so that
// it stands parallel to the image plane and is drawn as an upright rectangle.
struct UprightAxes {
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
};

// Where a sprite's quad stands in the world. Upright sprites keep their
// pivot (their foot) at their object's position, scaled by its scale, and
// face the camera; the others lie in their object's local x-y plane.
struct SpriteGeometry {
    // Corners bottom-left, bottom-right, top-left, top-right; a flip mirrors
    // them about the pivot.
    static void Corners(const Sprite& sprite, const Transform& transform, bool upright, const UprightAxes& axes,
                        bool flipX, bool flipY, glm::vec3 (&out)[4]);
    static Bounds WorldBounds(const Sprite& sprite, const Transform& transform, bool upright,
                              const UprightAxes& axes);
    // Facing `camera`; the main camera when null, world x and y without one.
    static UprightAxes Facing(const Camera* camera);
    // Texture coordinates (from the top left) of the corners.
    static void TextureCoordinates(const Sprite& sprite, glm::vec2 (&out)[4]);
};

}  // namespace engine
