#pragma once

#include <glm/glm.hpp>

#include "Engine/UI/UiRect.h"

namespace engine {

class RectTransform;

// Conversions between screen points and rectangles, with the projection of
// the rectangle's own canvas (a canvas on the screen needs no camera).
class RectTransformUtility {
public:
    // False when the point's ray misses the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
    static glm::vec2 WorldToScreenPoint(const RectTransform& rect, const glm::vec3& world);
    // The rectangle's bounds on the screen, in pixels.
    static UiRect ScreenRect(const RectTransform& rect);
};

}  // namespace engine
