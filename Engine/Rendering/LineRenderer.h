#pragma once

#include <vector>

#include "Engine/Rendering/Gradient.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/RendererComponent.h"

namespace engine {

class Mesh;

// A ribbon through a list of points that turns to face the camera. Points
// are world positions with `useWorldSpace`, else in the object's space. The
// width at a point is widthMultiplier times the width curve (or startWidth
// to endWidth) along the line; the colour comes from the gradient (or
// startColor to endColor).
class LineRenderer : public RendererComponent {
public:
    static void Reflect(TypeBuilder& type);

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    const std::vector<glm::vec3>& Positions() const { return _positions; }

    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float width) { _widthMultiplier = width; }
    void SetWidths(float start, float end);
    void SetColors(const Color& start, const Color& end);
    void SetColorGradient(Gradient gradient) { _colorGradient = std::move(gradient); _hasGradient = true; }
    void SetWidthCurve(AnimationCurve curve) { _widthCurve = std::move(curve); }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Writes the ribbon as the main camera sees it (flat, facing up, without
    // one) into `mesh`, in the line's own space unless `useTransform` takes
    // it to world space.
    void BakeMesh(Mesh& mesh, bool useTransform = false) const;

    Bounds GetBounds(const Camera* camera = nullptr) const override;
    void Submit(RenderContext& context) override;

private:
    std::vector<glm::vec3> WorldPoints() const;
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // Two vertices a point, sideways from the line as seen from `eye`
    // (or across the ground when there is no eye).
    void BuildRibbon(const std::vector<glm::vec3>& points, const glm::vec3* eye, std::vector<glm::vec3>& vertices,
                     std::vector<int>& indices, std::vector<float>& along) const;

    std::vector<glm::vec3> _positions;
    float _widthMultiplier = 1;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    AnimationCurve _widthCurve;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    Gradient _colorGradient;
    bool _hasGradient = false;
    bool _useWorldSpace = true;
    bool _loop = false;
};

}  // namespace engine
