#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine
class BezierSpline;

// A walker that goes to and fro along a spline, resting IdleTime at each end
// with its sprite flipped on the way back. An end only turns the walker while
// it walks towards that end, so setting off from a resting place always
// leaves it.
class FollowPath : public engine::Component {
public:
    static constexpr float EndMargin = 0.1f;
    static constexpr float StartSlack = 0.01f;

    static void Reflect(engine::TypeBuilder& type);

    // Empty: the spline among the object's parents.
    engine::Ref<BezierSpline> Curve;
    float Speed = 1;
    float IdleTime = 0;
    std::string IdleAnimationState;
    std::string PathAnimationState;
    bool AllowRotation = false;
    bool RandomizedOffset = false;
    bool ApplyDirection = false;
    glm::vec3 OffsetRotation{0};

    float PointOnPath() const { return _pointOnPath; }
    float EndPoint() const { return _endPoint; }
    bool OnPath() const { return _onPath; }
    int Direction() const { return _direction; }

    void Start() override;
    void Update() override;

private:
    void Step();
    void SetIdleState();
    void SetOff();
    void StartOnPath();
    void ReverseOnPath();
    void Flip(bool flipped);
    void Play(const std::string& state);

    float _pointOnPath = 0;
    float _endPoint = 0;
    bool _onPath = false;
    int _direction = 1;
    int _appliedDirection = 1;
    engine::Ref<engine::Animator> _animator;
};
