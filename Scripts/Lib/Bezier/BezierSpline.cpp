/*
 * Evaluates the cubic chain in local space and, for even speed, measures distances on a polyline
 * of samples taken from it. The polyline and its running lengths are a cache that BuildTable
 * checks on each distance query, so a change to the public points or density needs no call from
 * outside. GetPoint and the linear queries apply the object's transform only to their results.
 */
#include "Scripts/Lib/Bezier/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(BezierSpline);

void BezierSpline::Reflect(engine::TypeBuilder& type) {
    type.Field("points", &BezierSpline::points).Field("PointDensity", &BezierSpline::PointDensity);
}

int BezierSpline::CurveCount() const {
    if (points.size() < 4) return 0;
    return static_cast<int>((points.size() - 1) / 3);
}

glm::vec3 BezierSpline::GetLocalPoint(float t) const {
    int count = CurveCount();
    if (count == 0) return points.empty() ? glm::vec3(0.0f) : points.front();
    int k = 0;
    float u = 1;
    // At the end u stays 1 on the last segment, as flooring t would pick a segment that does not
    // exist. With 7 points, t = 2 gives k = 1, u = 1, which is points[6].
    if (t >= static_cast<float>(count)) {
        k = count - 1;
    } else {
        t = std::max(t, 0.0f);
        k = static_cast<int>(std::floor(t));
        u = t - static_cast<float>(k);
    }
    const glm::vec3* p = &points[static_cast<std::size_t>(3 * k)];
    float v = 1 - u;
    return v * v * v * p[0] + 3 * v * v * u * p[1] + 3 * v * u * u * p[2] + u * u * u * p[3];
}

glm::vec3 BezierSpline::GetPoint(float t) const { return GetTransform().TransformPoint(GetLocalPoint(t)); }

int BezierSpline::SampleCount(float end, int density) {
    if (end < 0 || density < 1) return 0;
    // The small allowance keeps an end that is a whole number of steps.
    return static_cast<int>(std::floor(end * static_cast<float>(density) + 1e-4f)) + 1;
}

void BezierSpline::BuildTable() const {
    int density = std::max(PointDensity, 1);
    // Compared by value, because anyone can edit the points without notice.
    if (_tableDensity == density && _tableFrom == points && !_samples.empty()) return;
    _tableFrom = points;
    _tableDensity = density;
    _samples.clear();
    _lengths.clear();
    int count = SampleCount(static_cast<float>(CurveCount()), density);
    float running = 0;
    for (int i = 0; i < std::max(count, 1); ++i) {
        glm::vec3 p = GetLocalPoint(SampleAt(i, density));
        if (!_samples.empty()) running += glm::distance(_samples.back(), p);
        _samples.push_back(p);
        _lengths.push_back(running);
    }
}

// In local units: the object's scale is not applied.
float BezierSpline::LinearLength() const {
    BuildTable();
    return _lengths.back();
}

void BezierSpline::GetLinearPointAndDirection(float distance, glm::vec3& point, glm::vec3& direction) const {
    BuildTable();
    float total = _lengths.back();
    direction = glm::vec3(0.0f);
    // Also keeps the modulo below from dividing by zero.
    if (!(total > 0)) {
        point = GetTransform().TransformPoint(_samples.front());
        return;
    }
    // With a total of 10, -0.01 gives 9.99 and 23 gives 3.
    float d = distance - total * std::floor(distance / total);
    // The piece [i - 1, i] whose running length reaches d.
    auto at = std::lower_bound(_lengths.begin() + 1, _lengths.end(), d);
    // The search starts at the second entry, so i - 1 is valid; the min covers a d that rounding
    // puts past the last length. For lengths 0, 2, 5 and d = 3, i is 2 and f is 1/3.
    std::size_t i = std::min(static_cast<std::size_t>(at - _lengths.begin()), _lengths.size() - 1);
    float from = _lengths[i - 1], span = _lengths[i] - from;
    float f = span > 0 ? (d - from) / span : 0;
    glm::vec3 local = glm::mix(_samples[i - 1], _samples[i], f);
    point = GetTransform().TransformPoint(local);
    glm::vec3 piece = GetTransform().TransformPoint(_samples[i]) - GetTransform().TransformPoint(_samples[i - 1]);
    if (glm::length(piece) > 0) direction = glm::normalize(piece);
}

std::pair<glm::vec3, glm::vec3> BezierSpline::GetLinearPointAndDirection(float distance) const {
    std::pair<glm::vec3, glm::vec3> result;
    GetLinearPointAndDirection(distance, result.first, result.second);
    return result;
}
