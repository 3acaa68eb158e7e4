/*
 * Forwards a canvas's screen and world conversions to a renderer camera held through a Ref, which
 * is looked up again on every call. Without a camera the answers fall back to an empty rectangle
 * and a mapping where world x and y are screen pixels.
 */
#include "Engine/UI/CameraCanvasView.h"

namespace engine {

UiRect CameraCanvasView::PixelRect() const {
    Camera* camera = _camera.Get();
    if (!camera) return {};
    return {0, 0, static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
}

glm::vec3 CameraCanvasView::WorldToScreenPoint(const glm::vec3& world) const {
    Camera* camera = _camera.Get();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void CameraCanvasView::ScreenPointToRay(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const {
    Camera* camera = _camera.Get();
    if (!camera) {
        origin = {screen, -1};
        direction = {0, 0, 1};
        return;
    }
    Ray ray = camera->ScreenPointToRay({screen, 0});
    origin = ray.origin;
    direction = ray.direction;
}

}  // namespace engine
