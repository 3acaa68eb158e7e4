#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Tween/TweenCore.h"

namespace engine {

// A handle to a tween. It never keeps the tween alive: once the tween is
// killed (by a call, by auto-kill at its end, or because its target or owner
// was destroyed) the handle reads inactive and every call on it does nothing.
// Setters return the handle so calls chain.
class Tween {
public:
    using Callback = TweenCore::Callback;

    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : _core(core) {}

    // Exists and was not killed (a completed tween without auto-kill still is).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // `count` < 0 loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is added to the start value taken when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    // Real time instead of game time (runs while the game is paused).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(const Object* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTarget(static_cast<const Object*>(target.Get()));
    }
    Tween& SetOwner(const Object* owner);
    template <class T>
    Tween& SetOwner(const Ref<T>& owner) {
        return SetOwner(static_cast<const Object*>(owner.Get()));
    }

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    // After every loop (each yoyo leg is one).
    Tween& OnStepComplete(Callback callback);
    // After the tween stops counting as playing.
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    // Runs from the end value to where the property is now (shown at once).
    Tween& From();
    // Runs from `start` (shown at once) to the end value; with SetRelative
    // before it, both are offsets from the current value. The type must be the
    // tween's own (From(0.5f), not From(0.5)). Defined in ValueTween.h.
    template <class T>
    Tween& From(const T& start);

    // Jumps to `seconds` since the start (delay included) without calling
    // back, and keeps playing from there (phase offsets of looping effects).
    Tween& Goto(double seconds);
    void Pause();
    void Play();
    void Restart();
    void Complete();
    void Kill(bool complete = false);

    double Duration() const;
    double Elapsed() const;
    int CompletedLoops() const;

    std::shared_ptr<TweenCore> Core() const { return _core.lock(); }
    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

private:
    template <class F>
    Tween& With(F&& f) {
        if (auto core = _core.lock(); core && !core->IsKilled() && core->LinksAlive()) {
            f(*core);
        }
        return *this;
    }

    std::weak_ptr<TweenCore> _core;
};

}  // namespace engine
