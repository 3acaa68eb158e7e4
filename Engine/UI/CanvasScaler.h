#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Canvas;
class TypeBuilder;

// Sets the scale factor of the root canvas on its object before each frame
// is drawn: a constant factor, or the factor that makes a reference
// resolution fill the screen, matching its width, its height or a blend of
// the two (0 width, 1 height, taken on a logarithmic scale).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static void Reflect(TypeBuilder& type);

    CanvasScaler() = default;

    void OnEnable() override;
    void OnDisable() override;

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // The factor for a screen of that size.
    float FactorFor(glm::vec2 screen) const;
    void Handle();

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    glm::vec2 _referenceResolution{800, 600};
    float _matchWidthOrHeight = 0;
    Subscription _willRender;
    // The canvas on this object, found once rather than every frame.
    Ref<Canvas> _canvas;
    // The factor last worked out, and what from.
    struct FactorKey {
        glm::vec2 screen{0, 0};
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        float scaleFactor = 0;
        glm::vec2 referenceResolution{0, 0};
        float match = 0;
        bool operator==(const FactorKey&) const = default;
    };
    FactorKey _factorKey;
    float _factor = 0;
};

}  // namespace engine
