/*
 * Moves its object along a spline by a distance that grows or shrinks with each update,
 * alternating between walking and resting. Step does the walking and detects the ends; there it
 * turns the direction round and hands over to SetIdleState, which waits on a timer or sets off at
 * once. SetOff picks the way by the sign of the direction. Without a spline the walker stays where
 * it is.
 */
#include "Scripts/story/FollowPath.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Utils/Timer.h"

TEATIME_COMPONENT(FollowPath);

void FollowPath::Reflect(engine::TypeBuilder& type) {
    type.Field("Curve", &FollowPath::Curve)
        .Field("Speed", &FollowPath::Speed)
        .Field("IdleTime", &FollowPath::IdleTime)
        .Field("IdleAnimationState", &FollowPath::IdleAnimationState)
        .Field("PathAnimationState", &FollowPath::PathAnimationState)
        .Field("AllowRotation", &FollowPath::AllowRotation)
        .Field("RandomizedOffset", &FollowPath::RandomizedOffset)
        .Field("ApplyDirection", &FollowPath::ApplyDirection)
        .Field("OffsetRotation", &FollowPath::OffsetRotation);
}

void FollowPath::Start() {
    if (!Curve) Curve = engine::Ref<BezierSpline>(GetComponentInParent<BezierSpline>());
    BezierSpline* curve = Curve.Get();
    if (!curve) return;
    float length = curve->LinearLength();
    _pointOnPath = RandomizedOffset ? engine::Random::Range(EndMargin, length) : 0.0f;
    _endPoint = length - EndMargin;
    // Fetched before Step, because an end met there already plays the idle state.
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    Step();
    SetIdleState();
}

void FollowPath::Update() {
    if (_onPath) Step();
}

void FollowPath::Step() {
    BezierSpline* curve = Curve.Get();
    if (!curve) return;
    // With a spline length of 10 the end point is 9.9, and a walker that has got to 9.95 is put
    // back to 9.9 before it rests.
    if (_direction > 0 && _pointOnPath >= _endPoint) {
        _pointOnPath = _endPoint;
        _onPath = false;
        Flip(true);
        _direction = -1;
        _appliedDirection = ApplyDirection ? -1 : 1;
        SetIdleState();
        return;
    }
    // At -0.005 the walker still takes a normal step; at -0.02 it is put back to 0 and turns.
    if (_direction < 0 && _pointOnPath < -StartSlack) {
        _pointOnPath = 0;
        _onPath = false;
        Flip(false);
        _direction = 1;
        _appliedDirection = 1;
        SetIdleState();
        return;
    }
    auto [point, direction] = curve->GetLinearPointAndDirection(_pointOnPath);
    if (AllowRotation) {
        // With ApplyDirection the tangent is negated on the way back, so the walker faces where it
        // goes; otherwise it keeps facing along the spline.
        glm::vec3 look = direction * static_cast<float>(_appliedDirection);
        // Looking along the ground with the world's up leaves no roll; the pitch is replaced.
        float yaw = glm::degrees(std::atan2(look.x, look.z));
        // A look along negative x gives -90 degrees, which becomes 270.
        if (yaw < 0) yaw += 360;
        GetTransform().SetLocalEulerAngles(
            {90 + OffsetRotation.x, yaw + OffsetRotation.y, OffsetRotation.z});
    }
    GetTransform().SetPosition(curve->GetTransform().TransformPoint(point));
    // Advances after placing, so the new distance shows on the next step.
    _pointOnPath += engine::Time::DeltaTime() * Speed * static_cast<float>(_direction);
}

void FollowPath::SetIdleState() {
    if (IdleTime <= 0) {
        SetOff();
        return;
    }
    Play(IdleAnimationState);
    engine::Ref<FollowPath> self(this);
    Timer::Set(this, IdleTime)->OnEnd([self] {
        if (self) self->SetOff();
    });
}

void FollowPath::SetOff() {
    if (_direction < 0) {
        ReverseOnPath();
    } else {
        StartOnPath();
    }
}

void FollowPath::StartOnPath() {
    _onPath = true;
    Flip(false);
    Play(PathAnimationState);
}

void FollowPath::ReverseOnPath() {
    _onPath = true;
    Flip(true);
    Play(PathAnimationState);
}

void FollowPath::Flip(bool flipped) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetFlipX(flipped);
}

void FollowPath::Play(const std::string& state) {
    engine::Animator* animator = _animator.Get();
    if (animator && !state.empty()) animator->Play(state);
}
