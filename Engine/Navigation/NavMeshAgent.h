#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace engine {

class TypeBuilder;

// Walks its object over the navigation mesh: to a destination along a path,
// or steered by a velocity. Joins the crowd where its object stands when
// enabled and leaves it when disabled.
class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    static void Reflect(TypeBuilder& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // False, with a log line, when the agent is disabled, there is no mesh,
    // or the point is off the mesh.
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const { return _destination; }
    // True while a path is being followed; false once arrived.
    bool HasPath() const;
    void ResetPath();
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float StoppingDistance() const { return _stoppingDistance; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    bool IsOnNavMesh() const;
    // Moves by `offset` along the mesh at once.
    void Move(glm::vec3 offset);
    bool Warp(glm::vec3 position);

    // Called by the navigation system after each step.
    void FollowAgent();

private:
    bool Usable(const char* operation) const;
    NavAgentParams Params() const;

    float _speed = 3.5f;
    float _acceleration = 40.0f;
    float _stoppingDistance = 0.1f;
    bool _updateRotation = true;
    bool _avoidance = true;
    NavAgentId _id = 0;
    glm::vec3 _destination{0.0f};
};

}  // namespace engine
