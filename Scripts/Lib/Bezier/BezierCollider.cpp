/*
 * Samples the spline on the same object in local space and hands the points, without their z, to
 * the edge collider beside it.
 */
#include "Scripts/Lib/Bezier/BezierCollider.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"

TEATIME_COMPONENT(BezierCollider);

void BezierCollider::Reflect(engine::TypeBuilder& type) { type.Field("pointDensity", &BezierCollider::pointDensity); }

void BezierCollider::UpdatePoints() {
    auto* spline = GetComponent<BezierSpline>();
    auto* edgeCollider = GetComponent<engine::EdgeCollider2D>();
    if (!spline || !edgeCollider) {
        engine::Log::Warning("BezierCollider on \"" + GetGameObject().Name() + "\" needs a spline and an edge collider");
        return;
    }
    // Each curve adds pointDensity samples and one more closes the end: 2 curves at density 12
    // give 25. Without curves or a positive density the count is 0, and the collider receives an
    // empty list.
    int samples = pointDensity > 0 && spline->CurveCount() > 0 ? pointDensity * spline->CurveCount() + 1 : 0;
    std::vector<glm::vec2> points;
    for (int i = 0; i < samples; ++i) {
        glm::vec3 p = spline->GetLocalPoint(BezierSpline::SampleAt(i, pointDensity));
        points.emplace_back(p.x, p.y);
    }
    edgeCollider->SetPoints(std::move(points));
}
