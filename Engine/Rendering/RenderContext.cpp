/*
 * Projects world-space quads and triangles to pixels for one camera and passes them to a render
 * queue. The constructor captures the camera's pose, its projection and the sum of the
 * position-independent lights, and the other methods work from that snapshot. Geometry goes from
 * world to view space, is cut at the near plane where needed, and is then projected to the screen.
 * Quads wholly in front skip the cutting, while the rest join the triangle path.
 */
#include "Engine/Rendering/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Renderer.h"

namespace engine {

namespace {

// Scales channels to 0..1 so that clipping can blend them between vertices.
glm::vec4 ToVec(Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

Color32 ToColor32(const glm::vec4& c) {
    return Color32::From(Color(c.x, c.y, c.z, c.w));
}

// Drops the vertical part and restores unit length: (3, 5, 4) becomes (0.6, 0, 0.8). An almost
// vertical vector has no usable heading, so the fallback replaces it and the division by near zero
// is avoided.
glm::vec3 Flatten(glm::vec3 v, glm::vec3 fallback) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : fallback;
}

}  // namespace

RenderContext::RenderContext(Renderer& renderer, const Camera& camera, RenderQueue& queue, int width, int height)
    : _renderer(renderer), _camera(camera), _queue(queue), _width(width), _height(height) {
    const Transform& transform = camera.GetTransform();
    glm::quat rotation = transform.Rotation();
    _position = transform.Position();
    _right = rotation * glm::vec3(1, 0, 0);
    _up = rotation * glm::vec3(0, 1, 0);
    _forward = rotation * glm::vec3(0, 0, 1);
    _uprightRight = Flatten(_right, {1, 0, 0});
    _uprightForward = Flatten(_forward, glm::cross(_uprightRight, glm::vec3(0, 1, 0)) * -1.0f);
    // The transpose of a rotation matrix is its inverse, so this turns world directions into
    // camera axes.
    _toView = glm::transpose(glm::mat3_cast(rotation));
    _orthographic = camera.Orthographic();
    _near = camera.NearClipPlane();
    _far = camera.FarClipPlane();
    float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    // Half the visible height: in world units for orthographic cameras, per unit of depth for
    // perspective ones. A 90 degree field of view gives 1, so at depth 5 the view reaches 5 units
    // up and down.
    float halfHeight = _orthographic ? camera.OrthographicSize() : std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    _half = {halfHeight * aspect, halfHeight};

    glm::vec3 sum(0.0f);
    for (Light* light : renderer.Lights()) {
        if (!light->IsActiveAndEnabled()) continue;
        _hasLights = true;
        _pointLights = _pointLights || light->Type() == LightType::Point;
        if (light->Type() == LightType::Directional) {
            Color c = light->GetColor();
            sum += glm::vec3(c.r, c.g, c.b) * light->Intensity();
        }
    }
    Color ambient = renderer.AmbientLight();
    sum += glm::vec3(ambient.r, ambient.g, ambient.b);
    // Left unclamped, because LightAt adds the point lights before it limits the total.
    _baseLight = {sum.x, sum.y, sum.z, 1};
}

glm::vec3 RenderContext::ToView(const glm::vec3& world) const { return _toView * (world - _position); }

// Perspective divides by depth, so callers here pass points at or beyond the near plane. With a
// half width of 1 and 800 pixels, x = 2 at depth 4 lands at 0.75, pixel 600. The minus sign for y
// puts row 0 at the top.
glm::vec2 RenderContext::ViewToScreen(const glm::vec3& view) const {
    float scale = _orthographic ? 1.0f : view.z;
    float x = 0.5f + 0.5f * view.x / (_half.x * scale);
    float y = 0.5f - 0.5f * view.y / (_half.y * scale);
    return {x * _width, y * _height};
}

float RenderContext::PixelsPerUnitAt(float depth) const {
    // The lower bound keeps depths at or behind the camera from giving an infinite or negative
    // scale.
    float scale = _orthographic ? 1.0f : std::max(depth, 1e-4f);
    return 0.5f * _height / (_half.y * scale);
}

Color RenderContext::LightAt(const glm::vec3& world) const {
    // With no active light in the scene, objects keep their full colour and ambient light is
    // ignored.
    if (!_hasLights) return Color::White();
    glm::vec3 sum(_baseLight.r, _baseLight.g, _baseLight.b);
    for (Light* light : _renderer.Lights()) {
        if (!light->IsActiveAndEnabled() || light->Type() != LightType::Point || light->Range() <= 0) continue;
        float distance = glm::length(world - light->GetTransform().Position());
        // Fades linearly to zero at the range: 4 units away with a range of 10 leaves 0.6. Lights
        // with no range were skipped above, so the divisor is positive.
        float falloff = std::max(0.0f, 1.0f - distance / light->Range());
        Color c = light->GetColor();
        sum += glm::vec3(c.r, c.g, c.b) * light->Intensity() * falloff;
    }
    sum = glm::clamp(sum, glm::vec3(0.0f), glm::vec3(1.0f));
    return {sum.x, sum.y, sum.z, 1};
}

// Keeps a single unbroken span of rows. After 10 to 20, adding 20 to 30 gives 10 to 30, but 40 to
// 50 is then ignored, since joining it would claim the uncovered rows between.
void RenderContext::CoverRows(int top, int bottom) {
    if (bottom <= top) return;
    if (_coveredBottom <= _coveredTop) {
        _coveredTop = top;
        _coveredBottom = bottom;
    } else if (top <= _coveredBottom && bottom >= _coveredTop) {
        _coveredTop = std::min(_coveredTop, top);
        _coveredBottom = std::max(_coveredBottom, bottom);
    }
}

void RenderContext::AddWorldQuad(const std::shared_ptr<const Texture>& texture, const glm::vec3 (&corners)[4],
                                 const glm::vec2 (&uv)[4], Color32 color, const DrawOptions& options) {
    glm::vec3 view[4];
    bool inFront = true;
    for (int i = 0; i < 4; ++i) {
        view[i] = ToView(corners[i]);
        inFront = inFront && view[i].z >= _near;
    }
    if (inFront) {
        glm::vec2 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = ViewToScreen(view[i]);
        _queue.AddQuad(texture, screen, uv, color, options);
        return;
    }
    // Corners 1 and 2 form the shared diagonal, so corner 3 lies opposite corner 0.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    AddWorldTriangles(texture, corners, uv, {}, color, indices, options);
}

// Cuts one triangle at the near plane, keeping the inside corners and adding a point where an edge
// crosses. One plane leaves at most four corners, which is the size of `polygon`.
void RenderContext::EmitClipped(const ClipVertex (&triangle)[3], std::vector<RenderVertex>& vertices,
                                std::vector<int>& indices) {
    ClipVertex polygon[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& a = triangle[i];
        const ClipVertex& b = triangle[(i + 1) % 3];
        bool aIn = a.view.z >= _near, bIn = b.view.z >= _near;
        if (aIn) polygon[count++] = a;
        if (aIn != bIn) {
            // The corners lie on different sides, so the divisor is not zero. With near 1 and
            // depths 0.5 and 2.5, t is 0.25.
            float t = (_near - a.view.z) / (b.view.z - a.view.z);
            polygon[count++] = {glm::mix(a.view, b.view, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t)};
        }
    }
    if (count < 3) return;
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        vertices.push_back({ViewToScreen(polygon[i].view), ToColor32(polygon[i].color), polygon[i].uv});
    }
    // Splits the convex outline into a fan: four corners give 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void RenderContext::AddWorldTriangles(const std::shared_ptr<const Texture>& texture,
                                      std::span<const glm::vec3> positions, std::span<const glm::vec2> uv,
                                      std::span<const Color32> colors, Color32 color, std::span<const int> indices,
                                      const DrawOptions& options, bool backToFront) {
    if (indices.size() < 3) return;
    _scratchVertices.clear();
    _scratchIndices.clear();
    // Leftover indices that do not fill a triangle are dropped: 8 indices make 2 triangles.
    size_t triangles = indices.size() / 3;
    _triangleOrder.resize(triangles);
    std::iota(_triangleOrder.begin(), _triangleOrder.end(), 0);
    std::vector<glm::vec3> view(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) view[i] = ToView(positions[i]);
    if (backToFront) {
        _triangleDepth.resize(triangles);
        for (size_t t = 0; t < triangles; ++t) {
            // The sum of three depths sorts the same way as their average, so no division is
            // needed.
            _triangleDepth[t] = view[indices[t * 3]].z + view[indices[t * 3 + 1]].z + view[indices[t * 3 + 2]].z;
        }
        // Stable, so triangles of equal depth keep the order of the index list.
        std::stable_sort(_triangleOrder.begin(), _triangleOrder.end(),
                         [this](int a, int b) { return _triangleDepth[a] > _triangleDepth[b]; });
    }
    for (int t : _triangleOrder) {
        ClipVertex triangle[3];
        bool anyIn = false, allIn = true;
        for (int k = 0; k < 3; ++k) {
            int index = indices[t * 3 + k];
            triangle[k].view = view[index];
            // Both lists may be shorter than the positions: missing coordinates become zero and
            // missing colours take `color`.
            triangle[k].uv = index < static_cast<int>(uv.size()) ? uv[index] : glm::vec2(0.0f);
            triangle[k].color = ToVec(index < static_cast<int>(colors.size()) ? colors[index] : color);
            bool in = triangle[k].view.z >= _near;
            anyIn = anyIn || in;
            allIn = allIn && in;
        }
        // A triangle wholly nearer than the near plane adds nothing; if that holds for all of
        // them, the queue is not called.
        if (!anyIn) continue;
        if (allIn) {
            int base = static_cast<int>(_scratchVertices.size());
            for (int k = 0; k < 3; ++k) {
                _scratchVertices.push_back({ViewToScreen(triangle[k].view), ToColor32(triangle[k].color), triangle[k].uv});
                _scratchIndices.push_back(base + k);
            }
        } else {
            EmitClipped(triangle, _scratchVertices, _scratchIndices);
        }
    }
    if (!_scratchIndices.empty()) _queue.AddTriangles(texture, _scratchVertices, _scratchIndices, options);
}

}  // namespace engine
