#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class Mesh;
class TypeBuilder;
}  // namespace engine

// Fills the area a spline encloses, seen from above, with a flat mesh for
// the mesh filter on the object (and its mesh collider, if any). Made when
// content is prepared, not while the game runs.
class BezierMeshRenderer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    int PointDensity = 12;
    bool FlipNormals = false;

    // The mesh "BezierMesh"; null (logged) without a spline, a filter or a segment.
    std::shared_ptr<engine::Mesh> RenderMesh();

private:
    float _pointOnLine = 0;
    std::vector<glm::vec3> _points;
    std::vector<glm::vec2> _points2D;
};
