#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class LineRenderer;
class TypeBuilder;
}  // namespace engine
class BezierSpline;

// Draws a spline through a line renderer, at once or growing from its start
// to its end in 0.3 s: the line from a speaker to the speech bubble. The
// spline is the one on the object or its parents, else in its children; the
// line renderer is in its children.
class BezierLineRenderer : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.3f;
    static void Reflect(engine::TypeBuilder& type);

    int PointDensity = 12;
    float AnimationSpeed = 1;

    // Grows the line from nothing to the whole spline (world points).
    void Animate();
    // Stops the growth and clears the line.
    void Hide();
    // The whole line at once, in the line's local space.
    void RenderLine();
    // Turns the drawn line into a mesh with a mesh collider.
    void BakeMesh();

    void Awake() override;
    void OnDestroy() override;

    // How far along the spline the line reaches, in segments.
    float PointOnLine() const { return _pointOnLine; }
    bool IsAnimating() const { return _animating.IsActive(); }
    const std::vector<glm::vec3>& Points() const { return _points; }

private:
    void Find();
    // False (logged once) when there is nothing to draw from.
    bool CanDraw();
    void DrawUpTo(float end);

    engine::Ref<BezierSpline> _spline;
    engine::Ref<engine::LineRenderer> _line;
    float _pointOnLine = 0;
    engine::Tween _animating;
    std::vector<glm::vec3> _points;
    bool _warned = false;
};
