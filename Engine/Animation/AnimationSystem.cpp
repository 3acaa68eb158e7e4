/*
 * Steps the registered animators by the frame's delta time. Animators register in OnEnable and
 * leave in OnDisable; the list holds plain pointers, so an animator must leave before it is
 * destroyed.
 */
#include "Engine/Animation/AnimationSystem.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() { return Engine::Current().GetSystem<AnimationSystem>(); }

AnimationSystem* AnimationSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Update() {
    // Iterates over a copy because a step can enable or disable animators, for example through an
    // "active" curve. The search below skips those that have left.
    std::vector<Animator*> animators = _animators;
    float seconds = Time::DeltaTime();
    for (Animator* animator : animators) {
        if (std::find(_animators.begin(), _animators.end(), animator) != _animators.end()) animator->Step(seconds);
    }
}

void AnimationSystem::Register(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), &animator), _animators.end());
}

}  // namespace engine
