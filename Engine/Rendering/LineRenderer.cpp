/*
 * Turns a list of points into a flat strip of triangles, either queued for drawing or written into
 * a mesh. Both Submit and BakeMesh take world-space points from WorldPoints and pass them to
 * BuildRibbon, which widens them towards an eye position and reports how far along the line each
 * point lies. That fraction then drives the width, the colour and the texture coordinate, so the
 * three stay in step. The strip is rebuilt on each call and nothing is cached, so changes to the
 * points or widths show at the next call.
 */
#include "Engine/Rendering/LineRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/RenderContext.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::LineRenderer, LineRenderer);

void LineRenderer::Reflect(TypeBuilder& type) {
    RendererComponent::Reflect(type);
    type.Field("positions", &LineRenderer::_positions)
        .Field("widthMultiplier", &LineRenderer::_widthMultiplier)
        .Field("startWidth", &LineRenderer::_startWidth)
        .Field("endWidth", &LineRenderer::_endWidth)
        .Field("widthCurve", &LineRenderer::_widthCurve)
        .Field("startColor", &LineRenderer::_startColor)
        .Field("endColor", &LineRenderer::_endColor)
        .Field("colorGradient", &LineRenderer::_colorGradient)
        .Field("useWorldSpace", &LineRenderer::_useWorldSpace)
        .Field("loop", &LineRenderer::_loop);
}

// A negative count is taken as zero and empties the line. Shrinking drops points from the end, and
// growing keeps those already set.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0))); }

// An index out of range gives the origin, which a caller cannot tell from a real point there.
glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? _positions[index] : glm::vec3(0.0f);
}

// An index out of range is ignored and does not grow the list, so SetPositionCount has to make
// room first.
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < PositionCount()) _positions[index] = position;
}

void LineRenderer::SetWidths(float start, float end) {
    _startWidth = start;
    _endWidth = end;
    // WidthAt prefers a curve that has keys, so the old one must go or the two new widths would
    // have no effect.
    _widthCurve = AnimationCurve();
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
    _hasGradient = false;
}

// With no curve keys, widths 0.1 to 0.3 and a multiplier of 2, t = 0.5 gives 0.2 * 2 = 0.4. The
// multiplier scales the curve in the same way.
float LineRenderer::WidthAt(float t) const {
    float width = _widthCurve.Length() > 0 ? _widthCurve.Evaluate(t) : _startWidth + (_endWidth - _startWidth) * t;
    return width * _widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    // _hasGradient is set by SetColorGradient but is not a reflected field, so the key checks let
    // a gradient that was filled through Reflect count as well.
    if (_hasGradient || !_colorGradient.ColorKeys().empty() || !_colorGradient.AlphaKeys().empty()) {
        return _colorGradient.Evaluate(t);
    }
    return Color::Lerp(_startColor, _endColor, t);
}

// Works on a copy, so the stored positions keep their own space whatever the transform does.
std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> points = _positions;
    if (!_useWorldSpace) {
        glm::mat4 matrix = GetTransform().LocalToWorldMatrix();
        for (auto& point : points) point = glm::vec3(matrix * glm::vec4(point, 1));
    }
    // Repeating the first point closes the loop with an ordinary last segment. Two points are left
    // open, since closing them would only retrace the same segment.
    if (_loop && points.size() > 2) points.push_back(points.front());
    return points;
}

// The three outputs are cleared first and stay empty for fewer than two points. Otherwise n points
// give 2n vertices, n values in `along` and 6(n - 1) indices. A null `eye` lays the strip flat,
// facing up.
void LineRenderer::BuildRibbon(const std::vector<glm::vec3>& points, const glm::vec3* eye,
                               std::vector<glm::vec3>& vertices, std::vector<int>& indices,
                               std::vector<float>& along) const {
    vertices.clear();
    indices.clear();
    along.clear();
    size_t n = points.size();
    if (n < 2) return;
    std::vector<float> lengths(n, 0.0f);
    for (size_t i = 1; i < n; ++i) lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
    // Points at x = 0, 1 and 3 have lengths 0, 1 and 3, so t is 0, 0.333 and 1. When all points
    // coincide the total becomes 1, which avoids dividing by zero and leaves every t at 0.
    float total = lengths.back() > 0 ? lengths.back() : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction from the previous to the next neighbour, which smooths
        // the bend; the ends have just one neighbour and use that segment. Coinciding neighbours
        // give no direction, hence the fixed x axis below.
        glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        if (glm::length(tangent) < 1e-6f) tangent = {1, 0, 0};
        glm::vec3 facing = eye ? *eye - points[i] : glm::vec3(0, 1, 0);
        glm::vec3 side = glm::cross(tangent, facing);
        // The cross product vanishes where the line runs straight at the eye. The z axis is tried
        // next, then a fixed side for a line along z, because normalizing a zero vector would
        // yield NaN.
        if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(0, 0, 1));
        if (glm::length(side) < 1e-6f) side = {0, 1, 0};
        float t = lengths[i] / total;
        side = glm::normalize(side) * (WidthAt(t) * 0.5f);
        vertices.push_back(points[i] - side);
        vertices.push_back(points[i] + side);
        along.push_back(t);
        if (i + 1 < n) {
            int v = static_cast<int>(i * 2);
            // Two triangles join this pair of vertices to the next: segment 0 uses 0, 1, 2 and 2,
            // 1, 3, and segment 1 uses 2, 3, 4 and 4, 3, 5. The last point starts no segment.
            for (int index : {v, v + 1, v + 2, v + 2, v + 1, v + 3}) indices.push_back(index);
        }
    }
}

void LineRenderer::BakeMesh(Mesh& mesh, bool useTransform) const {
    std::vector<glm::vec3> points = WorldPoints();
    Camera* camera = Camera::Main();
    glm::vec3 eye = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<float> along;
    BuildRibbon(points, camera ? &eye : nullptr, vertices, indices, along);
    // The ribbon is built in world space because the eye is there, so a line with local points is
    // taken back through the inverse transform afterwards.
    bool toLocal = !useTransform && !_useWorldSpace;
    if (toLocal) {
        glm::mat4 inverse = GetTransform().WorldToLocalMatrix();
        for (auto& v : vertices) v = glm::vec3(inverse * glm::vec4(v, 1));
    }
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Both vertices of a point share one entry, so vertices 6 and 7 read along[3]. Even ones
        // lie on the v = 0 edge, odd ones on v = 1.
        float t = along[i / 2];
        uv.push_back({t, i % 2 == 0 ? 0.0f : 1.0f});
        colors.push_back(ColorAt(t));
    }
    mesh.Clear();
    // The moves come last because the loop above still needs the vertex count.
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(indices));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
}

Bounds LineRenderer::GetBounds(const Camera*) const {
    std::vector<glm::vec3> points = WorldPoints();
    if (points.empty()) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
    Bounds bounds(points.front(), glm::vec3(0.0f));
    float widest = std::max({std::abs(_startWidth), std::abs(_endWidth), 0.0f}) * std::abs(_widthMultiplier);
    for (const auto& point : points) bounds.Encapsulate(point);
    // The points alone make a box without thickness. Widths 0.1 and 0.3 with a multiplier of 2
    // grow the extents by 0.6 on each axis.
    bounds.extents += glm::vec3(widest);
    return bounds;
}

void LineRenderer::Submit(RenderContext& context) {
    if (_widthMultiplier == 0) return;
    std::vector<glm::vec3> points = WorldPoints();
    glm::vec3 eye = context.CameraPosition();
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<float> along;
    BuildRibbon(points, &eye, vertices, indices, along);
    if (indices.empty()) return;
    Color tint = PropertyColor("_Color", Color::White());
    // Light is sampled once, at the centre of the bounds, so the whole line gets the same light
    // however long it is. The sorting depth below uses that centre too.
    if (!SharedMaterial()->HasEffect(EffectUnlit)) tint = tint * context.LightAt(GetBounds().center);
    std::vector<Color32> colors;
    std::vector<glm::vec2> uv;
    for (size_t i = 0; i < vertices.size(); ++i) {
        float t = along[i / 2];
        colors.push_back(Color32::From(ColorAt(t) * tint));
        uv.push_back({t, i % 2 == 0 ? 0.0f : 1.0f});
    }
    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    options.depth = context.ToView(GetBounds().center).z;
    context.AddWorldTriangles(PropertyTexture("_MainTex"), vertices, uv, colors, Color32{}, indices, options);
}

}  // namespace engine
