/*
 * Plays a mask animation as a coroutine: StartAnimating launches Animate, which advances the frame
 * counter that OnEnable resets.
 */
#include "Scripts/Painting/SpriteMaskAnimator.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteMask.h"

TEATIME_COMPONENT(SpriteMaskAnimator);

void SpriteMaskAnimator::Reflect(engine::TypeBuilder& type) {
    type.Field("MaskFrames", &SpriteMaskAnimator::MaskFrames)
        .Field("OnComplete", &SpriteMaskAnimator::OnComplete)
        .Message("StartAnimating", &SpriteMaskAnimator::StartAnimating);
}

void SpriteMaskAnimator::OnEnable() {
    _sm = engine::Ref<engine::SpriteMask>(GetGameObject().GetComponent<engine::SpriteMask>());
    _frameNo = 0;
}

void SpriteMaskAnimator::StartAnimating() {
    engine::Log::Info("Mask animation starts on " + GetGameObject().Name());
    StartTask(Animate());
}

// The delay also follows the last frame, so three frames reach OnComplete after about 0.06 s. An
// empty list fires it without a delay.
engine::Task<> SpriteMaskAnimator::Animate() {
    while (_frameNo < static_cast<int>(MaskFrames.size())) {
        // A missing mask skips the drawing only; the timing and the completion event stay the
        // same.
        if (_sm) _sm->SetSprite(MaskFrames[static_cast<size_t>(_frameNo)]);
        ++_frameNo;
        co_await engine::Delay{FrameSeconds};
    }
    OnComplete.Invoke();
    co_await engine::NextFrame{};
}
