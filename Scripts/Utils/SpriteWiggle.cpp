/*
 * Play starts an endless tween that lasts one frame of the animation, and the end of each loop
 * puts the next sprite of the list on the renderer. Start completes the list before the first
 * play, OnDisable kills the tween, and a later OnEnable starts it anew when PlayOnAwake is set.
 */
#include "Scripts/Utils/SpriteWiggle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"

TEATIME_COMPONENT(SpriteWiggle);

void SpriteWiggle::Reflect(engine::TypeBuilder& type) {
    type.Field("Frequency", &SpriteWiggle::Frequency)
        .Field("Sprites", &SpriteWiggle::Sprites)
        .Field("PlayOnAwake", &SpriteWiggle::PlayOnAwake)
        .Message("Play", &SpriteWiggle::Play);
}

void SpriteWiggle::Start() {
    _started = true;
    _renderer = GetComponent<engine::SpriteRenderer>();
    // The renderer's own sprite becomes frame 0, ahead of the listed ones.
    if (_renderer && _renderer->GetSprite()) Sprites.insert(Sprites.begin(), _renderer->GetSprite());
    if (PlayOnAwake) Play();
}

// The first enabling comes before Start, which plays once the list is whole.
void SpriteWiggle::OnEnable() {
    if (PlayOnAwake && _started) Play();
}

void SpriteWiggle::OnDisable() { _tween.Kill(); }

void SpriteWiggle::Play() {
    // Written as a negation so that NaN is turned away along with zero and negatives, before the
    // division.
    if (!(Frequency > 0)) {
        engine::Log::Warning("SpriteWiggle on \"" + GetGameObject().Name() + "\": a frequency of " +
                             std::to_string(Frequency) + " does not wiggle");
        return;
    }
    // A Frequency of 2 and a draw of 0.5 give 0.5 + 0.025 = 0.525 seconds a frame.
    double period = 1.0 / Frequency + engine::Random::Value() / 20.0;
    if (Sprites.size() < 2) return;
    _tween.Kill();
    if (!_renderer) _renderer = GetComponent<engine::SpriteRenderer>();
    // A fresh count for this run, kept alive by the callback: with three sprites the steps show 0,
    // 1, 2, 0.
    auto loops = std::make_shared<std::size_t>(0);
    engine::Ref<SpriteWiggle> self(this);
    _tween = engine::Tweens::Dummy(period)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1)
                 .SetOwner(this)
                 .OnStepComplete([self, loops] {
                     if (!self || !self->_renderer || self->Sprites.empty()) return;
                     self->_renderer->SetSprite(self->Sprites[*loops % self->Sprites.size()]);
                     ++*loops;
                 });
}
