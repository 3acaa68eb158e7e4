/*
 * Works out a root canvas's scale factor and pushes it into the canvas, once on enabling and then
 * on each WillRenderCanvases event. Handle reuses the last positive factor while the screen size
 * and the settings match the remembered key. Disabling ends the subscription and puts a root
 * canvas back to 1.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiSystem.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::CanvasScaler, CanvasScaler);

void CanvasScaler::Reflect(TypeBuilder& type) {
    type.Field("uiScaleMode", &CanvasScaler::_scaleMode)
        .Field("scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight);
}

void CanvasScaler::OnEnable() {
    Handle();
    Ref<CanvasScaler> self(this);
    _willRender = UiSystem::Current().WillRenderCanvases.Subscribe(self, [self] {
        if (self) self->Handle();
    });
}

void CanvasScaler::OnDisable() {
    _willRender.Reset();
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) canvas->SetScaleFactor(1);
}

float CanvasScaler::FactorFor(glm::vec2 screen) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float byWidth = std::log2(screen.x / _referenceResolution.x);
    float byHeight = std::log2(screen.y / _referenceResolution.y);
    float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // With reference 800x600, screen 1600x600 and match 0.5, byWidth is 1 and byHeight is 0, so
    // the factor is 2^0.5, about 1.41.
    return std::pow(2.0f, byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Handle() {
    if (!_canvas) _canvas = GetComponent<Canvas>();
    Canvas* canvas = _canvas.Get();
    if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace) return;
    FactorKey key{canvas->PixelRect().Size(), _scaleMode, _scaleFactor, _referenceResolution, _matchWidthOrHeight};
    if (_factor <= 0 || !(key == _factorKey)) {
        _factorKey = key;
        _factor = FactorFor(key.screen);
    }
    // Written even when the factor is reused, so a value set on the canvas from elsewhere is
    // replaced at the next event.
    canvas->SetScaleFactor(_factor);
}

}  // namespace engine
