/*
 * A value type that stores a corner and a size and derives its other corners, centre and tests
 * from them.
 */
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle with y up: (x, y) is its lower-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Left and lower edges count as inside, right and upper ones do not, so a point on the edge
    // shared by two neighbours hits just one.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    UiRect Intersect(const UiRect& other) const {
        glm::vec2 lo = glm::max(Min(), other.Min());
        glm::vec2 hi = glm::min(Max(), other.Max());
        // Raising hi to lo gives disjoint rectangles zero size, not a negative one: 0..10 against
        // 20..30 has lo 20 and hi 10, so the width is 0.
        return MinMax(lo, glm::max(lo, hi));
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
