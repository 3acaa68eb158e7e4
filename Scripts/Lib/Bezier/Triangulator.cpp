#include "Scripts/Lib/Bezier/Triangulator.h"

#include <cmath>

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edges of the anticlockwise triangle abc.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float Triangulator::SignedArea2(const std::vector<glm::vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<int> Triangulator::Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<int> triangles;
    int n = static_cast<int>(polygon.size());
    // A closed sample list ends where it starts; that point is not a corner.
    if (n > 3 && polygon.front() == polygon.back()) --n;
    if (n < 3) return triangles;
    // Work anticlockwise; the triangles are turned back at the end.
    bool clockwise = SignedArea2(std::vector<glm::vec2>(polygon.begin(), polygon.begin() + n)) < 0;
    std::vector<int> left(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) left[static_cast<std::size_t>(i)] = clockwise ? n - 1 - i : i;

    auto isEar = [&](std::size_t prev, std::size_t at, std::size_t next) {
        const glm::vec2& a = polygon[static_cast<std::size_t>(left[prev])];
        const glm::vec2& b = polygon[static_cast<std::size_t>(left[at])];
        const glm::vec2& c = polygon[static_cast<std::size_t>(left[next])];
        if (Cross(a, b, c) <= 0) return false;  // reflex or flat corner
        for (std::size_t k = 0; k < left.size(); ++k) {
            if (k == prev || k == at || k == next) continue;
            const glm::vec2& p = polygon[static_cast<std::size_t>(left[k])];
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) return false;
        }
        return true;
    };

    std::size_t at = 0;
    std::size_t sinceClip = 0;
    while (left.size() > 3) {
        std::size_t count = left.size();
        std::size_t prev = (at + count - 1) % count, next = (at + 1) % count;
        if (isEar(prev, at, next)) {
            triangles.insert(triangles.end(), {left[prev], left[at], left[next]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            if (at >= left.size()) at = 0;
            sinceClip = 0;
            continue;
        }
        at = (at + 1) % count;
        // A full turn without an ear: the rest is degenerate (collinear or
        // touching points); clip the next corner so that every point is used.
        if (++sinceClip > count) {
            prev = (at + count - 1) % count;
            next = (at + 1) % count;
            triangles.insert(triangles.end(), {left[prev], left[at], left[next]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            if (at >= left.size()) at = 0;
            sinceClip = 0;
        }
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    if (clockwise) {
        for (std::size_t t = 0; t < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
    }
    return triangles;
}
