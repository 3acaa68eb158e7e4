#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"

namespace engine {

class TypeBuilder;

// A two-dimensional chain of edges through `points` (local space). It only
// keeps its points: nothing queries it yet.
class EdgeCollider2D : public Component {
public:
    static void Reflect(TypeBuilder& type);

    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points) { _points = std::move(points); }
    float EdgeRadius() const { return _edgeRadius; }
    int PointCount() const { return static_cast<int>(_points.size()); }

private:
    std::vector<glm::vec2> _points;
    float _edgeRadius = 0;
};

}  // namespace engine
