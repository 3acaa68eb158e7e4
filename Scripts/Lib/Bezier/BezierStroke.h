#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/MeshFilter.h"

namespace engine {
class Mesh;
class TypeBuilder;
}  // namespace engine
class BezierSpline;

// A row of small squares along a spline (a trail of footprints, stitches),
// built once on the first frame for the mesh filter on the object.
class BezierStroke : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    int PointDensity = 4;
    float Thickness = 0.1f;

    // Four vertices and two triangles for each of the density x N + 1 samples.
    void UpdateMesh();
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return _mesh; }

    void Start() override;

private:
    engine::Ref<BezierSpline> _spline;
    engine::Ref<engine::MeshFilter> _mf;
    std::shared_ptr<engine::Mesh> _mesh;
};
