/*
 * Converts between screen pixels, canvas world space and a rectangle's local space. A camera is
 * looked up only for world-space canvases; for the other modes, ScreenSpaceCamera included, and
 * for a null canvas, world x and y are taken as pixels directly.
 */
#include "Engine/UI/CanvasProjection.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

CanvasProjection CanvasProjection::Of(const Canvas* canvas) {
    CanvasProjection projection;
    if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) {
        projection.worldSpace = true;
        projection.camera = canvas->Camera();
    }
    return projection;
}

glm::vec2 CanvasProjection::ToScreen(const glm::vec3& world) const {
    if (worldSpace && camera) return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

void CanvasProjection::Ray(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const {
    if (worldSpace && camera) {
        camera->ScreenPointToRay(screen, origin, direction);
        return;
    }
    origin = {screen.x, screen.y, -100000.0f};
    direction = {0, 0, 1};
}

std::optional<glm::vec2> CanvasProjection::ToLocal(const RectTransform& rect, glm::vec2 screen) const {
    glm::vec3 origin, direction;
    Ray(screen, origin, direction);
    const Transform& transform = rect.GetTransform();
    glm::vec3 normal = transform.Forward();
    float facing = glm::dot(normal, direction);
    // A ray nearly parallel to the plane has no usable meeting point, and the division below would
    // blow up.
    if (std::fabs(facing) < 1e-6f) return std::nullopt;
    // For an unrotated overlay rectangle at z 0 the ray starts at z -100000 and facing is 1, so
    // the distance is 100000 and the hit is the pixel itself at z 0.
    float distance = glm::dot(transform.Position() - origin, normal) / facing;
    glm::vec3 hit = origin + direction * distance;
    return glm::vec2(transform.InverseTransformPoint(hit));
}

}  // namespace engine
