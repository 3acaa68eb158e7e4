#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Rendering/RenderQueue.h"
#include "Engine/Rendering/SpriteGeometry.h"

namespace engine {

class Camera;
class Renderer;

// What a renderer needs while it submits to one camera's pass: the camera's
// frame, projection to screen pixels, near-plane clipping and the lights.
class RenderContext {
public:
    RenderContext(Renderer& renderer, const Camera& camera, RenderQueue& queue, int width, int height);

    const Camera& GetCamera() const { return _camera; }
    Renderer& GetRenderer() const { return _renderer; }
    RenderQueue& Queue() const { return _queue; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    glm::vec3 CameraPosition() const { return _position; }
    glm::vec3 CameraRight() const { return _right; }
    glm::vec3 CameraUp() const { return _up; }
    glm::vec3 CameraForward() const { return _forward; }
    // The camera's right and forward flattened onto the ground, for things
    // that stand upright and turn only about the vertical axis.
    glm::vec3 UprightRight() const { return _uprightRight; }
    glm::vec3 UprightForward() const { return _uprightForward; }
    // What upright sprites span: parallel to the image plane.
    UprightAxes SpriteAxes() const { return {_right, _up}; }

    glm::vec3 ToView(const glm::vec3& world) const;
    // Screen pixels from the top left; only for points in front of the near plane.
    glm::vec2 ViewToScreen(const glm::vec3& view) const;
    // Screen pixels one world unit spans at a view depth.
    float PixelsPerUnitAt(float depth) const;

    // The tint that lights give a point: white when the scene has no light.
    Color LightAt(const glm::vec3& world) const;
    // Without point lights, LightAt is the same everywhere.
    bool LightVaries() const { return _pointLights; }

    // Queues world-space triangles (uv from the texture's top left) with a
    // colour each or one for all, clipped at the near plane. With
    // `backToFront`, the triangles are drawn farthest first.
    void AddWorldTriangles(const std::shared_ptr<const Texture>& texture, std::span<const glm::vec3> positions,
                           std::span<const glm::vec2> uv, std::span<const Color32> colors, Color32 color,
                           std::span<const int> indices, const DrawOptions& options, bool backToFront = false);
    // Screen rows [top, bottom) that an opaque draw fills from side to side,
    // so the camera's clear may leave them alone. Kept as one band.
    void CoverRows(int top, int bottom);
    int CoveredTop() const { return _coveredTop; }
    int CoveredBottom() const { return _coveredBottom; }

    // A quad from world corners bottom-left, bottom-right, top-left, top-right.
    void AddWorldQuad(const std::shared_ptr<const Texture>& texture, const glm::vec3 (&corners)[4],
                      const glm::vec2 (&uv)[4], Color32 color, const DrawOptions& options);

private:
    struct ClipVertex {
        glm::vec3 view;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void EmitClipped(const ClipVertex (&triangle)[3], std::vector<RenderVertex>& vertices, std::vector<int>& indices);

    Renderer& _renderer;
    const Camera& _camera;
    RenderQueue& _queue;
    int _width, _height;
    bool _orthographic;
    float _near, _far;
    glm::vec2 _half;
    glm::vec3 _position, _right, _up, _forward, _uprightRight, _uprightForward;
    glm::mat3 _toView;
    Color _baseLight;
    bool _hasLights = false;
    bool _pointLights = false;
    int _coveredTop = 0, _coveredBottom = 0;
    std::vector<RenderVertex> _scratchVertices;
    std::vector<int> _scratchIndices;
    std::vector<int> _triangleOrder;
    std::vector<float> _triangleDepth;
};

}  // namespace engine
