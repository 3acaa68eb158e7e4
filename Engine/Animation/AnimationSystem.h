#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Core/System.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame, after the Update hooks, so
// parameters set in Update take effect in the same frame.
class AnimationSystem : public System {
public:
    static AnimationSystem& Current();
    static AnimationSystem* Find();

    void Update() override;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t AnimatorCount() const { return _animators.size(); }

private:
    std::vector<Animator*> _animators;
};

}  // namespace engine
