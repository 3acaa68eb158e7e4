/*
 * Puts an axis-aligned square in the local xy plane round each spline sample and hands them to the
 * filter as one mesh. Start fetches the components and makes the mesh; UpdateMesh can be called
 * again, or earlier, since it fetches whatever is missing and refills the same mesh.
 */
#include "Scripts/Lib/Bezier/BezierStroke.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"

TEATIME_COMPONENT(BezierStroke);

void BezierStroke::Reflect(engine::TypeBuilder& type) {
    type.Field("PointDensity", &BezierStroke::PointDensity).Field("Thickness", &BezierStroke::Thickness);
}

void BezierStroke::Start() {
    _spline = GetComponent<BezierSpline>();
    _mf = GetComponent<engine::MeshFilter>();
    _mesh = std::make_shared<engine::Mesh>("BezierStroke");
    UpdateMesh();
}

void BezierStroke::UpdateMesh() {
    if (!_spline) _spline = GetComponent<BezierSpline>();
    if (!_mf) _mf = GetComponent<engine::MeshFilter>();
    if (!_mesh) _mesh = std::make_shared<engine::Mesh>("BezierStroke");
    // Cleared before the check, so that a missing spline or filter leaves an empty mesh, not the
    // old squares.
    _mesh->Clear();
    if (!_spline || !_mf) {
        engine::Log::Warning("BezierStroke on \"" + GetGameObject().Name() + "\" needs a spline and a mesh filter");
        return;
    }
    // Neighbouring segments share a sample, hence a single + 1: density 4 on two segments gives 9.
    int samples = PointDensity > 0 && _spline->CurveCount() > 0 ? PointDensity * _spline->CurveCount() + 1 : 0;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(samples) * 4);
    float h = Thickness / 2;
    for (int i = 0; i < samples; ++i) {
        glm::vec3 p = _spline->GetLocalPoint(BezierSpline::SampleAt(i, PointDensity));
        // Index of this square's first corner, read before the insert. The third square has v = 8
        // and triangles 8 9 10 and 9 11 10, both wound the same way.
        int v = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{p.x - h, p.y - h, 0}, {p.x - h, p.y + h, 0}, {p.x + h, p.y - h, 0},
                                         {p.x + h, p.y + h, 0}});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUV(std::move(uv));
    _mesh->SetTriangles(std::move(triangles));
    _mesh->RecalculateBounds();
    _mf->SetMesh(_mesh);
}
