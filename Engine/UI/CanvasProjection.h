#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class CanvasCamera;
class RectTransform;

// How the world space of a canvas maps to screen pixels: on the screen it is
// the screen itself (seen straight down the z axis); in world space, through
// its camera.
struct CanvasProjection {
    const CanvasCamera* camera = nullptr;
    bool worldSpace = false;

    static CanvasProjection Of(const Canvas* canvas);
    // False for a world-space canvas without a camera: it cannot be seen.
    bool Visible() const { return !worldSpace || camera; }
    glm::vec2 ToScreen(const glm::vec3& world) const;
    void Ray(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const;
    // Where the screen point's ray meets the rectangle's plane, in its local space.
    std::optional<glm::vec2> ToLocal(const RectTransform& rect, glm::vec2 screen) const;
};

}  // namespace engine
