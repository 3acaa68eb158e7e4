/*
 * Ties a component to an agent of the navigation world through _id, where 0 means the component
 * has none. Enabling takes an id and disabling gives it back; in between, requests go to the
 * world, and FollowAgent copies the resulting position and heading onto the transform. Calls that
 * start or change movement run EnsureBuilt first, so a pending whole rebuild happens before the
 * world is asked.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Navigation/NavigationSystem.h"

namespace engine {

TEATIME_COMPONENT(NavMeshAgent);

void NavMeshAgent::Reflect(TypeBuilder& type) {
    type.Field("speed", &NavMeshAgent::_speed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("updateRotation", &NavMeshAgent::_updateRotation)
        .Field("avoidance", &NavMeshAgent::_avoidance);
}

// _updateRotation is not passed on, because only FollowAgent uses it.
NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams params;
    params.speed = _speed;
    params.acceleration = _acceleration;
    params.stoppingDistance = _stoppingDistance;
    params.avoidOthers = _avoidance;
    return params;
}

void NavMeshAgent::OnEnable() {
    NavigationSystem& system = NavigationSystem::Current();
    // The mesh comes first, so the agent is placed against ground that is up to date.
    system.EnsureBuilt();
    _id = system.World().AddAgent(GetTransform().Position(), Params());
    system.Register(*this);
}

void NavMeshAgent::OnDisable() {
    // OnDestroy calls this too, so after an earlier disable the zero id ends it here and nothing
    // is removed twice.
    if (_id == 0) {
        return;
    }
    NavigationSystem& system = NavigationSystem::Current();
    system.Unregister(*this);
    system.World().RemoveAgent(_id);
    _id = 0;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

bool NavMeshAgent::Usable(const char* operation) const {
    if (_id == 0) {
        Log::Warning(std::string("NavMeshAgent on '") + GetGameObject().Name() + "' is not active; " + operation +
                     " is ignored");
        return false;
    }
    return true;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!Usable("SetDestination")) {
        return false;
    }
    NavigationSystem& system = NavigationSystem::Current();
    system.EnsureBuilt();
    if (!system.World().SetDestination(_id, target)) {
        return false;
    }
    // Stored only once the world accepts the target, so a refused request leaves Destination() at
    // the last accepted one.
    _destination = target;
    return true;
}

bool NavMeshAgent::HasPath() const { return _id != 0 && NavigationSystem::Current().World().HasPath(_id); }

void NavMeshAgent::ResetPath() {
    if (_id != 0) {
        NavigationSystem::Current().World().ResetPath(_id);
    }
}

// Like the other queries here, it answers with a neutral value and no log line while there is no
// agent.
float NavMeshAgent::RemainingDistance() const {
    return _id == 0 ? 0.0f : NavigationSystem::Current().World().RemainingDistance(_id);
}

glm::vec3 NavMeshAgent::Velocity() const {
    return _id == 0 ? glm::vec3(0.0f) : NavigationSystem::Current().World().Velocity(_id);
}

void NavMeshAgent::SetVelocity(glm::vec3 velocity) {
    if (_id != 0) {
        NavigationSystem& system = NavigationSystem::Current();
        system.EnsureBuilt();
        system.World().SetVelocity(_id, velocity);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    // Kept even without an agent: the next OnEnable hands it over through Params.
    _speed = speed;
    if (_id != 0) {
        NavigationSystem::Current().World().SetSpeed(_id, speed);
    }
}

bool NavMeshAgent::IsOnNavMesh() const { return _id != 0 && NavigationSystem::Current().World().IsOnNavMesh(_id); }

void NavMeshAgent::Move(glm::vec3 offset) {
    if (!Usable("Move")) {
        return;
    }
    NavigationSystem& system = NavigationSystem::Current();
    system.EnsureBuilt();
    system.World().Move(_id, offset);
    // Brings the transform along now; otherwise it would lag behind the agent until the next
    // system update.
    FollowAgent();
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!Usable("Warp")) {
        return false;
    }
    NavigationSystem& system = NavigationSystem::Current();
    system.EnsureBuilt();
    if (!system.World().Warp(_id, position)) {
        return false;
    }
    FollowAgent();
    return true;
}

void NavMeshAgent::FollowAgent() {
    if (_id == 0) {
        return;
    }
    NavigationWorld& world = NavigationSystem::Current().World();
    // Off the mesh the object keeps its own position and rotation.
    if (!world.IsOnNavMesh(_id)) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(world.Position(_id));
    glm::vec3 velocity = world.Velocity(_id);
    // Only the heading on the ground counts, so walking up a slope does not tilt the object. The
    // length test below also keeps a zero vector out of normalize: a velocity of (0, 3, 0)
    // flattens to zero and the rotation stays.
    velocity.y = 0;
    if (_updateRotation && glm::length(velocity) > 0.1f) {
        transform.SetRotation(Transform::LookRotation(glm::normalize(velocity)));
    }
}

}  // namespace engine
