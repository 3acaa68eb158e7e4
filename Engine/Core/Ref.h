#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Core/Object.h"

namespace engine {

// A weak handle to an object or component. It reads as empty once its target
// is destroyed (at once, not at the end of the frame). Game code keeps Refs,
// never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _life = static_cast<const Object*>(target)->Life();
            _target = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    bool Alive() const { return _life && !_life->destroyed; }
    // True when the Ref was set to something, alive or not.
    bool WasSet() const { return static_cast<bool>(_life); }
    void Reset() {
        _life.reset();
        _target = nullptr;
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a._life == b._life; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    const ObjectLife* Identity() const { return _life.get(); }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _target = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Identity()); }
};
