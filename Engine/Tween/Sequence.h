#pragma once

#include <memory>

#include "Engine/Tween/SequenceTween.h"
#include "Engine/Tween/Tween.h"

namespace engine {

// Handle to a sequence: tweens and callbacks placed on one timeline. The
// setters of Tween are repeated here so that chains keep the Sequence type.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTween>& core) : Tween(core), _sequence(core) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(double at, Callback callback);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);

    Sequence& SetEase(Ease ease) { return Same(Tween::SetEase(ease)); }
    Sequence& SetDelay(double seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { return Same(Tween::SetLoops(count, type)); }
    Sequence& SetAutoKill(bool autoKill) { return Same(Tween::SetAutoKill(autoKill)); }
    Sequence& SetUnscaled(bool unscaled = true) { return Same(Tween::SetUnscaled(unscaled)); }
    template <class T>
    Sequence& SetTarget(const Ref<T>& target) {
        return Same(Tween::SetTarget(target));
    }
    template <class T>
    Sequence& SetOwner(const Ref<T>& owner) {
        return Same(Tween::SetOwner(owner));
    }
    Sequence& OnUpdate(Callback callback) { return Same(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnStepComplete(Callback callback) { return Same(Tween::OnStepComplete(std::move(callback))); }
    Sequence& OnComplete(Callback callback) { return Same(Tween::OnComplete(std::move(callback))); }
    Sequence& OnKill(Callback callback) { return Same(Tween::OnKill(std::move(callback))); }

private:
    Sequence& Same(Tween&) { return *this; }
    template <class F>
    Sequence& WithSequence(F&& f) {
        if (auto core = _sequence.lock(); core && !core->IsKilled()) {
            f(*core);
        }
        return *this;
    }

    std::weak_ptr<SequenceTween> _sequence;
};

}  // namespace engine
