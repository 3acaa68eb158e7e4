/*
 * Drives one colour through three tweens and reports each change through the write callback.
 * Enable chains the fade-in to an endless pulse, and Disable replaces either with a fade-out. The
 * callbacks capture this, so the fader must stay at its address while a tween runs.
 */
#include "Scripts/Utils/OutlineFader.h"

#include "Engine/Tween/Tweens.h"

// Channels are not clamped: 0.5 becomes 0.6, and 1.0 becomes 1.2.
engine::Color OutlineFader::PulseColour(const engine::Color& outline) {
    return {outline.r * 1.2f, outline.g * 1.2f, outline.b * 1.2f, 0.8f};
}

void OutlineFader::Set(const engine::Color& colour) {
    _colour = colour;
    if (_write) _write(_colour);
}

void OutlineFader::Stop() {
    _outlineTween.Kill();
    _pulseTween.Kill();
    _disableOutlineTween.Kill();
}

void OutlineFader::Enable(const engine::Color& outline) {
    // All three stop, the fade-out too: left running it would fight the fade-in.
    Stop();
    // The new hue applies at once but the alpha carries over: interrupted at 0.4, the fade goes on
    // from 0.4 without a jump.
    Set(outline.WithAlpha(_colour.a));
    engine::Color pulse = PulseColour(outline);
    _outlineTween = engine::Tweens::To([this] { return _colour.a; }, [this](float a) { Set(_colour.WithAlpha(a)); },
                                       1.0f, FadeSeconds)
                        .SetOwner(_owner)
                        .OnComplete([this, pulse] {
                            _pulseTween = engine::Tweens::To([this] { return _colour; },
                                                             [this](engine::Color c) { Set(c); }, pulse, PulseSeconds)
                                              .SetLoops(-1, engine::LoopType::Yoyo)
                                              .SetEase(engine::Ease::InOutSine)
                                              .SetOwner(_owner);
                        });
}

void OutlineFader::Disable() {
    Stop();
    // Only alpha changes, so the hue the pulse had reached stays during the fade.
    _disableOutlineTween = engine::Tweens::To([this] { return _colour.a; },
                                              [this](float a) { Set(_colour.WithAlpha(a)); }, 0.0f, FadeSeconds)
                               .SetOwner(_owner);
}
