#pragma once

#include <glm/glm.hpp>

#include "Engine/UI/UiRect.h"

namespace engine {

// What a canvas needs of a camera: where its picture lands on the screen and
// how screen points and world points map to each other. Screen points are
// pixels with the origin at the lower left, as pointer positions are.
class CanvasCamera {
public:
    virtual ~CanvasCamera() = default;
    virtual UiRect PixelRect() const = 0;
    virtual glm::vec3 WorldToScreenPoint(const glm::vec3& world) const = 0;
    virtual void ScreenPointToRay(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const = 0;
};

}  // namespace engine
