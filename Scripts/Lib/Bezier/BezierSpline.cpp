#include "Scripts/Lib/Bezier/BezierSpline.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(BezierSpline);

void BezierSpline::Reflect(engine::TypeBuilder& type) { type.Field("points", &BezierSpline::points); }

int BezierSpline::CurveCount() const { return points.empty() ? 0 : static_cast<int>(points.size() - 1) / 3; }

glm::vec3 BezierSpline::GetLocalPoint(float t) const {
    if (points.empty()) return glm::vec3(0);
    const int count = CurveCount();
    if (count == 0 || t >= static_cast<float>(count)) return points.back();
    t = std::max(t, 0.0f);
    const int k = static_cast<int>(t);
    const float u = t - static_cast<float>(k);
    const float v = 1 - u;
    const size_t i = static_cast<size_t>(k) * 3;
    return v * v * v * points[i] + 3 * v * v * u * points[i + 1] + 3 * v * u * u * points[i + 2] +
           u * u * u * points[i + 3];
}

glm::vec3 BezierSpline::GetPoint(float t) const { return GetGameObject().GetTransform().TransformPoint(GetLocalPoint(t)); }
