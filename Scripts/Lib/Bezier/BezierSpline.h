#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A chain of cubic Bezier segments in the object's local space: 3N + 1
// control points for N segments, segment k on points 3k to 3k + 3. Lines,
// meshes, strokes and colliders are drawn from it; the path follower walks
// it at an even speed through GetLinearPointAndDirection.
class BezierSpline : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::vector<glm::vec3> points;
    // Samples per segment of the polyline that distances are measured on.
    int PointDensity = 12;

    // N = (points - 1) / 3; 0 for fewer than four points.
    int CurveCount() const;
    // t from 0 to N; below 0 the first point, at or above N the last.
    glm::vec3 GetLocalPoint(float t) const;
    glm::vec3 GetPoint(float t) const;

    // The point `distance` along the polyline of PointDensity samples a
    // segment, and the unit direction of the piece it lies on. The distance
    // wraps (floor modulo the total length): -0.01 is just before the end.
    // A spline with no length gives its first point and no direction.
    std::pair<glm::vec3, glm::vec3> GetLinearPointAndDirection(float distance) const;
    void GetLinearPointAndDirection(float distance, glm::vec3& point, glm::vec3& direction) const;
    // The polyline's length.
    float LinearLength() const;

    // How many samples t = i / density (i = 0, 1, ...) lie from 0 to `end`,
    // the end itself included when it is a multiple of 1 / density; none for
    // a negative end or a density below 1.
    static int SampleCount(float end, int density);
    static float SampleAt(int index, int density) { return static_cast<float>(index) / static_cast<float>(density); }

private:
    // Local samples with their running lengths, remade when the points change.
    void BuildTable() const;
    mutable std::vector<glm::vec3> _samples;
    mutable std::vector<float> _lengths;
    mutable std::vector<glm::vec3> _tableFrom;
    mutable int _tableDensity = 0;
};
