/*
 * Computes a canvas scale from pixel density and width and writes it when it changes. OnEnable
 * subscribes Handle to the canvas render event; each pass reads the display size and density, runs
 * FactorFor and passes the result through Apply. OnDisable ends the subscription and sets the
 * scale back to 1.
 */
#include "Scripts/Utils/CustomCanvasScaler.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/UiSystem.h"

TEATIME_COMPONENT(CustomCanvasScaler);

void CustomCanvasScaler::Reflect(engine::TypeBuilder& type) {
    type.Field("m_FallbackScreenDPI", &CustomCanvasScaler::m_FallbackScreenDPI)
        .Field("m_BaseScale", &CustomCanvasScaler::m_BaseScale)
        .Field("m_DPIFactor", &CustomCanvasScaler::m_DPIFactor)
        .Field("MinScreenWidth", &CustomCanvasScaler::MinScreenWidth);
}

void CustomCanvasScaler::setScaleFactor(float value) { m_ScaleFactor = std::max(value, 0.01f); }
void CustomCanvasScaler::SetDPIFactor(float value) { m_DPIFactor = std::max(value, 0.01f); }
void CustomCanvasScaler::SetBaseScale(float value) { m_BaseScale = std::max(value, 0.1f); }

void CustomCanvasScaler::OnEnable() {
    m_Canvas = GetComponent<engine::Canvas>();
    if (GetComponent<engine::CanvasScaler>()) {
        engine::Log::Warning("\"" + GetGameObject().Name() +
                             "\" carries both scalers; CustomCanvasScaler leaves its canvas to CanvasScaler");
        // With the reference cleared, Handle returns early and OnDisable leaves the scale alone.
        m_Canvas = {};
        return;
    }
    Handle();
    engine::Ref<CustomCanvasScaler> self(this);
    _willRender = engine::Canvas::WillRenderCanvases().Subscribe(self, [self] {
        if (self) self->Handle();
    });
}

void CustomCanvasScaler::OnDisable() {
    _willRender.Reset();
    if (m_Canvas) Apply(1);
}

// With the default fields, 1920 pixels at 96 dpi give 1 + 96 / 1920 = 1.05. Below the minimum
// width the divisor stays at 800 and the shortfall is subtracted: 400 pixels at 200 dpi give 1 +
// 0.25 - 0.5 = 0.75. The result never drops below 0.01.
float CustomCanvasScaler::FactorFor(float width, float dpi) {
    screenDPI = dpi == 0 ? m_FallbackScreenDPI : dpi;
    float minimum = MinScreenWidth;
    // Written as a negation so that NaN is replaced by the default as well.
    if (!(minimum > 0)) {
        if (!_warnedWidth) {
            engine::Log::Warning("CustomCanvasScaler on \"" + GetGameObject().Name() +
                                 "\": MinScreenWidth must be above 0; 800 is used");
            _warnedWidth = true;
        }
        minimum = DefaultMinScreenWidth;
    }
    const float wide = std::max(width, minimum);
    return std::max(m_BaseScale + screenDPI * m_DPIFactor / wide - (wide - width) / minimum, 0.01f);
}

void CustomCanvasScaler::Handle() {
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == engine::RenderMode::WorldSpace) return;
    engine::UiSystem* ui = engine::UiSystem::Find();
    // Without a UI system the density is passed as 0, which selects the fallback value.
    setScaleFactor(FactorFor(canvas->RenderingDisplaySize().x, ui ? ui->ScreenDpi() : 0));
    Apply(m_ScaleFactor);
}

// Only a change reaches the canvas: setting its factor marks the layout.
void CustomCanvasScaler::Apply(float factor) {
    if (factor == m_PrevScaleFactor) return;
    m_PrevScaleFactor = factor;
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetScaleFactor(factor);
}
