#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/UiRect.h"

namespace engine {

// One textured or coloured quad of the UI, in screen pixels (origin lower
// left), in drawing order. A quad without a texture is a flat colour.
struct UiQuad {
    std::array<glm::vec2, 4> corners;  // lower-left, upper-left, upper-right, lower-right
    glm::vec2 uvMin{0, 0};             // texture coordinates, (0, 0) the texture's lower left
    glm::vec2 uvMax{1, 1};
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    bool clipped = false;
    UiRect clip;                       // screen pixels, when clipped
    int sortingOrder = 0;

    bool AxisAligned() const {
        return corners[0].x == corners[1].x && corners[2].x == corners[3].x && corners[0].y == corners[3].y &&
               corners[1].y == corners[2].y;
    }
};

// Everything the UI draws in one frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
