#pragma once

#include <functional>
#include <utility>

#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenCore.h"

namespace engine {

// Arithmetic a tweened value needs. Floats and glm vectors use their
// operators; other value types specialise this.
template <class T>
struct TweenMath {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Lerp(const T& start, const T& change, float t) { return start + change * t; }
};

template <>
struct TweenMath<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Lerp(const Color& s, const Color& c, float t) {
        return {s.r + c.r * t, s.g + c.g * t, s.b + c.b * t, s.a + c.a * t};
    }
};

// A tween of one value read through a getter and written through a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Math = TweenMath<T>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endSetting(std::move(end)) {
        _duration = duration > 0 ? duration : 0;
    }

    // From the end value back to where the property is now.
    bool StartFromEnd() override {
        if (!CanFixEnds()) {
            return false;
        }
        T now = _getter();
        return FixEnds(_relative ? Math::Add(now, _endSetting) : _endSetting, now);
    }

    // From `from` to the end value (both taken from the current value when relative).
    bool StartFrom(const T& from) {
        if (!CanFixEnds()) {
            return false;
        }
        T now = _getter();
        return FixEnds(_relative ? Math::Add(now, from) : from, _relative ? Math::Add(now, _endSetting) : _endSetting);
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        if (_fixedEnds) {
            return;
        }
        _start = _getter ? _getter() : T{};
        _end = _relative ? Math::Add(_start, _endSetting) : _endSetting;
        _change = Math::Sub(_end, _start);
    }

    void Render(int loop, double position, bool) override {
        if (_setter) {
            _setter(Math::Lerp(_start, _change, EasedRatio(loop, position)));
        }
    }

    void Rewind() override { Render(0, 0, false); }

private:
    bool CanFixEnds() const { return !IsStarted() && _getter && _setter; }

    // The start shows at once, as the tween's first frame will show it.
    bool FixEnds(const T& start, const T& end) {
        _start = start;
        _end = end;
        _change = Math::Sub(_end, _start);
        _fixedEnds = true;
        _setter(_start);
        return true;
    }

    Getter _getter;
    Setter _setter;
    T _endSetting;
    T _start{};
    T _end{};
    T _change{};
    bool _fixedEnds = false;
};

template <class T>
Tween& Tween::From(const T& start) {
    auto core = _core.lock();
    auto* value = dynamic_cast<ValueTween<T>*>(core.get());
    if (!value) {
        Log::Warning("From: the start value's type does not match the tween");
    } else if (!value->IsKilled()) {
        value->StartFrom(start);
    }
    return *this;
}

}  // namespace engine
