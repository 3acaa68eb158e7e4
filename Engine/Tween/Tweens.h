#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"

namespace engine {

// Makes tweens on the bound TweenManager. They start on its next update.
class Tweens {
public:
    using Callback = TweenCore::Callback;

    // Tweens what `getter` reads to `end` over `duration` seconds, writing
    // through `setter`: float, glm::vec2, glm::vec3, Color, any TweenMath type.
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, std::decay_t<std::invoke_result_t<G>> end, double duration) {
        using T = std::decay_t<std::invoke_result_t<G>>;
        auto core = std::make_shared<ValueTween<T>>(std::forward<G>(getter), std::forward<S>(setter), std::move(end),
                                                    duration);
        TweenManager::Current().Add(core);
        return Tween(core);
    }

    // Tweens a value of its own from `from` to `to`, handing each step to `onValue`.
    template <class T>
    static Tween Value(T from, T to, double duration, std::function<void(T)> onValue) {
        auto value = std::make_shared<T>(from);
        return To([value] { return *value; },
                  [value, onValue = std::move(onValue)](T v) {
                      *value = v;
                      if (onValue) {
                          onValue(v);
                      }
                  },
                  std::move(to), duration);
    }

    // Moves by `by` over `duration`, applying only the change of each step, so
    // several such tweens on one property add up instead of overriding.
    template <class G, class S>
    static Tween BlendableBy(G getter, S setter, std::decay_t<std::invoke_result_t<G>> by, double duration) {
        using T = std::decay_t<std::invoke_result_t<G>>;
        using Math = TweenMath<T>;
        auto applied = std::make_shared<T>();
        return To([applied] { return *applied; },
                  [applied, getter = std::move(getter), setter = std::move(setter)](T offset) {
                      T step = Math::Sub(offset, *applied);
                      *applied = offset;
                      setter(Math::Add(getter(), step));
                  },
                  std::move(by), duration);
    }

    // A timer: `onComplete` runs after `seconds` of game time.
    static Tween Delay(double seconds, Callback onComplete) {
        return Dummy(seconds).SetEase(Ease::Linear).OnComplete(std::move(onComplete));
    }

    // The mode loop: an endless one-second tween of a dummy value whose update
    // runs `onFrame` once a frame until it is killed.
    static Tween EveryFrame(Callback onFrame) {
        return Dummy(1).SetEase(Ease::Linear).SetLoops(-1).OnUpdate(std::move(onFrame));
    }

    // A tween of a dummy value from 0 to 1; only its timing and callbacks count.
    static Tween Dummy(double duration) {
        return To([] { return 0.0f; }, [](float) {}, 1.0f, duration);
    }

    static Sequence CreateSequence() {
        auto core = std::make_shared<SequenceTween>();
        TweenManager::Current().Add(core);
        return Sequence(core);
    }

    static int Kill(const Object* target, bool complete = false) { return TweenManager::Current().Kill(target, complete); }
    static void KillAll(bool complete = false) { TweenManager::Current().KillAll(complete); }
};

}  // namespace engine
