#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Canvas;
class TypeBuilder;
}  // namespace engine

// Sets the scale factor of the screen-space root canvas on its object from
// the screen's pixel density and width, so that the UI keeps a readable
// physical size on dense screens and shrinks on narrow windows. It follows
// every change of screen size, just before canvases are drawn. A canvas
// carries this scaler or the engine's CanvasScaler, not both.
class CustomCanvasScaler : public engine::Component {
public:
    static constexpr float DefaultMinScreenWidth = 800;

    static void Reflect(engine::TypeBuilder& type);

    float scaleFactor() const { return m_ScaleFactor; }
    void setScaleFactor(float value);
    float FallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float DPIFactor() const { return m_DPIFactor; }
    void SetDPIFactor(float value);
    float BaseScale() const { return m_BaseScale; }
    void SetBaseScale(float value);
    // The density used in the last computation.
    float ScreenDPI() const { return screenDPI; }

    // Pixels; at or below 0 the factor could not be computed, so 800 is used.
    float MinScreenWidth = DefaultMinScreenWidth;

    // The factor for a screen `width` pixels wide at `dpi` (0: unknown).
    float FactorFor(float width, float dpi);

    void OnEnable() override;
    void OnDisable() override;
    virtual void Handle();

protected:
    void Apply(float factor);

    float m_ScaleFactor = 1;
    float screenDPI = 0;
    float m_FallbackScreenDPI = 200;
    float m_BaseScale = 1;
    float m_DPIFactor = 1;
    engine::Ref<engine::Canvas> m_Canvas;
    float m_PrevScaleFactor = 1;

private:
    engine::Subscription _willRender;
    bool _warnedWidth = false;
};
