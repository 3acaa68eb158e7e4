/*
 * Samples the spline in its local space, drops the y of each sample to get an outline in x and z,
 * and has Triangulator cut that outline into triangles. The mesh takes the full 3D points with
 * those indices, which fit because the 3D and 2D lists are filled in step. A collider gets the
 * same points and triangles.
 */
#include "Scripts/Lib/Bezier/BezierMeshRenderer.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Lib/Bezier/Triangulator.h"

TEATIME_COMPONENT(BezierMeshRenderer);

void BezierMeshRenderer::Reflect(engine::TypeBuilder& type) {
    type.Field("PointDensity", &BezierMeshRenderer::PointDensity).Field("FlipNormals", &BezierMeshRenderer::FlipNormals);
}

std::shared_ptr<engine::Mesh> BezierMeshRenderer::RenderMesh() {
    auto* spline = GetComponentInParent<BezierSpline>();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!spline || !filter || spline->CurveCount() == 0) {
        engine::Log::Warning("BezierMeshRenderer on \"" + GetGameObject().Name() +
                             "\" needs a spline of four or more control points and a mesh filter");
        return nullptr;
    }
    _pointOnLine = static_cast<float>(spline->CurveCount());
    _points.clear();
    _points2D.clear();
    // One segment at density 12 gives 13 samples, t = 0, 1/12, ... 1. A density below 1 gives
    // none, and the mesh is then empty.
    int count = BezierSpline::SampleCount(_pointOnLine, PointDensity);
    for (int i = 0; i < count; ++i) {
        glm::vec3 p = spline->GetLocalPoint(BezierSpline::SampleAt(i, PointDensity));
        _points.push_back(p);
        _points2D.emplace_back(p.x, p.z);
    }
    std::vector<int> triangles = Triangulator::Triangulate(_points2D);
    // Reversing the whole list turns each triple round: 0 1 2 3 4 5 becomes 5 4 3 2 1 0.
    if (FlipNormals) std::reverse(triangles.begin(), triangles.end());
    auto mesh = std::make_shared<engine::Mesh>("BezierMesh");
    mesh->SetVertices(_points);
    mesh->SetTriangles(triangles);
    mesh->SetUV(_points2D);
    mesh->RecalculateBounds();
    filter->SetMesh(mesh);
    if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetMesh(_points, triangles);
    return mesh;
}
