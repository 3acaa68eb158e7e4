/*
 * Finds the canvas among a rectangle's parents on each call, and uses that canvas's projection to
 * carry points between the screen, the world and the rectangle's local space. No state is kept
 * between calls. The hit test builds on the point conversion, and the screen bounds come from
 * projecting the four world corners.
 */
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasProjection.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

namespace {
CanvasProjection ProjectionOf(const RectTransform& rect) {
    return CanvasProjection::Of(rect.GetComponentInParent<Canvas>());
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec2& local) {
    rect.Sync();
    auto point = ProjectionOf(rect).ToLocal(rect, screenPoint);
    if (!point) return false;
    local = *point;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    // The conversion must come first: on a miss `local` is never written, and the short circuit
    // keeps it from being read.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.Rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, const glm::vec3& world) {
    return ProjectionOf(rect).ToScreen(world);
}

UiRect RectTransformUtility::ScreenRect(const RectTransform& rect) {
    CanvasProjection projection = ProjectionOf(rect);
    auto corners = rect.WorldCorners();
    // Starting from a real corner keeps the screen's origin out of the bounds.
    glm::vec2 low = projection.ToScreen(corners[0]), high = low;
    for (auto& corner : corners) {
        glm::vec2 screen = projection.ToScreen(corner);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return UiRect::MinMax(low, high);
}

}  // namespace engine
