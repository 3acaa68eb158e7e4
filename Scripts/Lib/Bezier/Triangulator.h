#pragma once

#include <vector>

#include <glm/vec2.hpp>

// Ear clipping of a simple polygon (no holes, edges that do not cross), in
// either winding: n points give n - 2 triangles covering the same area. The
// triangles are wound like the polygon. A repeated closing point is dropped.
class Triangulator {
public:
    // Three indices into `polygon` a triangle; empty for fewer than three points.
    static std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);
    // Twice the signed area: positive when the points run anticlockwise.
    static float SignedArea2(const std::vector<glm::vec2>& polygon);
};
