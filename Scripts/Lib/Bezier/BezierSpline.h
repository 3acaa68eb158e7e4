#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A chain of cubic Bézier segments: 3N + 1 control points in local space.
class BezierSpline : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::vector<glm::vec3> points;

    int CurveCount() const;
    // t from 0 to CurveCount(); at or past the end, the last control point.
    glm::vec3 GetLocalPoint(float t) const;
    glm::vec3 GetPoint(float t) const;
};
