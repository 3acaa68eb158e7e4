#pragma once

#include <functional>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"

// The hover outline's colour over time, shared by the sprite and UI outline
// components: off (alpha 0), fading in over 0.3 s, pulsing towards a
// brighter, fainter colour and back every second, fading out over 0.3 s.
// Enabling while it fades out (or disabling while it fades in) goes on from
// the alpha it has reached, so the two fades never run together.
class OutlineFader {
public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float PulseSeconds = 1.0f;

    // `write` is called with every new colour; the tweens die with `owner`.
    OutlineFader(const engine::Object* owner, std::function<void(const engine::Color&)> write)
        : _owner(owner), _write(std::move(write)) {}

    void Enable(const engine::Color& outline);
    void Disable();
    void Stop();

    const engine::Color& Colour() const { return _colour; }
    static engine::Color PulseColour(const engine::Color& outline);

    bool FadingIn() const { return _outlineTween.IsActive(); }
    bool Pulsing() const { return _pulseTween.IsActive(); }
    bool FadingOut() const { return _disableOutlineTween.IsActive(); }

private:
    void Set(const engine::Color& colour);

    const engine::Object* _owner;
    std::function<void(const engine::Color&)> _write;
    engine::Color _colour = engine::Color::Clear();
    engine::Tween _outlineTween;
    engine::Tween _pulseTween;
    engine::Tween _disableOutlineTween;
};
