/*
 * Draws a spline through a line renderer, either growing over time or complete at once, and can
 * bake the line into a mesh with a collider. Animate tweens _pointOnLine from 0 to the curve count
 * and redraws world-space points through DrawUpTo, while RenderLine sets all points at once in
 * local space. Animate, RenderLine and Hide each kill the running tween first, so it cannot draw
 * over what they set.
 */
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"

TEATIME_COMPONENT(BezierLineRenderer);

void BezierLineRenderer::Reflect(engine::TypeBuilder& type) {
    type.Field("PointDensity", &BezierLineRenderer::PointDensity)
        .Field("AnimationSpeed", &BezierLineRenderer::AnimationSpeed)
        .Message("Animate", &BezierLineRenderer::Animate)
        .Message("Hide", &BezierLineRenderer::Hide);
}

// Looks only for what is still missing, so it is cheap to repeat and picks up components added
// after Awake. A spline on a parent wins over one on a child.
void BezierLineRenderer::Find() {
    if (!_spline) {
        BezierSpline* spline = GetComponentInParent<BezierSpline>();
        if (!spline) spline = GetComponentInChildren<BezierSpline>(true);
        _spline = spline;
    }
    if (!_line) _line = GetComponentInChildren<engine::LineRenderer>(true);
}

void BezierLineRenderer::Awake() {
    Find();
    // Room for the full line: 2 curves at density 10 need 21 points. The max matters because a
    // negative product would turn into a huge size in the cast.
    if (_spline) _points.reserve(static_cast<std::size_t>(std::max(PointDensity, 0) * _spline->CurveCount() + 1));
}

void BezierLineRenderer::OnDestroy() { _animating.Kill(); }

bool BezierLineRenderer::CanDraw() {
    Find();
    if (_spline && _line && _spline->CurveCount() > 0 && PointDensity > 0) return true;
    // Warns once per component, however often drawing is tried, and names the first reason that
    // applies.
    if (!_warned) {
        _warned = true;
        std::string why = !_spline ? "no spline"
                          : !_line ? "no line renderer"
                          : PointDensity <= 0 ? "a point density below 1"
                                              : "a spline of fewer than four control points";
        engine::Log::Warning("BezierLineRenderer on \"" + GetGameObject().Name() + "\" draws nothing: " + why);
    }
    return false;
}

// Uses _spline and _line unchecked, so callers must have made sure of both.
void BezierLineRenderer::DrawUpTo(float end) {
    // clear keeps the capacity, so redrawing during the animation can reuse the storage reserved
    // in Awake.
    _points.clear();
    int count = BezierSpline::SampleCount(end, PointDensity);
    for (int i = 0; i < count; ++i) _points.push_back(_spline->GetPoint(BezierSpline::SampleAt(i, PointDensity)));
    _line->SetPositions(_points);
}

void BezierLineRenderer::Animate() {
    _animating.Kill();
    _pointOnLine = 0;
    if (!CanDraw()) return;
    _line->SetUseWorldSpace(true);
    float end = static_cast<float>(_spline->CurveCount());
    // The tween's callbacks test this reference before use, as they could run when the component
    // is gone.
    engine::Ref<BezierLineRenderer> self(this);
    _animating = engine::Tweens::To([self] { return self ? self->_pointOnLine : 0.0f; },
                                    [self](float value) {
                                        if (!self) return;
                                        self->_pointOnLine = value;
                                        if (self->_spline && self->_line) self->DrawUpTo(value);
                                    },
                                    end, GrowSeconds)
                     .SetEase(engine::Ease::OutQuad)
                     .SetOwner(this);
    // Shows the start of the line now, so that a line drawn earlier does not stay visible until
    // the first tween update.
    DrawUpTo(0);
}

void BezierLineRenderer::Hide() {
    _animating.Kill();
    _points.clear();
    // Hiding needs only the line, so it also works where CanDraw would refuse for lack of a
    // spline.
    Find();
    if (_line) _line->SetPositionCount(0);
}

void BezierLineRenderer::RenderLine() {
    _animating.Kill();
    if (!CanDraw()) return;
    _points = {};
    _pointOnLine = static_cast<float>(_spline->CurveCount());
    int count = BezierSpline::SampleCount(_pointOnLine, PointDensity);
    for (int i = 0; i < count; ++i) _points.push_back(_spline->GetLocalPoint(BezierSpline::SampleAt(i, PointDensity)));
    // Must match the points: GetLocalPoint goes with false here, as GetPoint goes with true in
    // Animate.
    _line->SetUseWorldSpace(false);
    _line->SetPositions(_points);
}

// Bakes the positions the line holds at this moment and does not draw them itself, so the line has
// to be drawn first.
void BezierLineRenderer::BakeMesh() {
    Find();
    if (!_line) {
        engine::Log::Warning("BezierLineRenderer.BakeMesh: no line renderer under \"" + GetGameObject().Name() + "\"");
        return;
    }
    auto mesh = std::make_shared<engine::Mesh>("LineMesh");
    _line->BakeMesh(*mesh, false);
    engine::MeshFilter* filter = GetComponentInChildren<engine::MeshFilter>(true);
    // A child is created only when no mesh filter is found, so baking again replaces the mesh on
    // the existing one.
    if (!filter) {
        engine::GameObject* child = engine::GameObject::Create("LineMesh");
        child->GetTransform().SetParent(&GetTransform(), false);
        filter = child->AddComponent<engine::MeshFilter>();
    }
    filter->SetMesh(mesh);
    // One collider on the mesh's object, holding the new shape.
    auto* collider = filter->GetGameObject().GetComponent<engine::MeshCollider>();
    if (!collider) collider = filter->GetGameObject().AddComponent<engine::MeshCollider>();
    collider->SetMesh(mesh->Vertices(), mesh->Triangles());
}
