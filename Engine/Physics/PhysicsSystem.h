#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/System.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

class Collider;

// The engine's physics: one world per engine. Colliders bring their poses
// up to date before every query and on every fixed step; the fixed step then
// delivers trigger enter and exit to every component of both objects.
class PhysicsSystem : public System {
public:
    static PhysicsSystem& Current();

    int Order() const override { return -100; }
    void FixedStep() override;

    PhysicsWorld& World() { return _world; }
    void SyncTransforms();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Every collider in the world now, in the order they were enabled.
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // Raised when a collider marked walkable joins the world, leaves it
    // (`present` false) or changes shape, so that the navigation mesh can be
    // rebuilt where its ground lies.
    Event<Collider&, bool> WalkableChanged;

private:
    void Deliver(const TriggerEvent& event);

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    // Kept past a collider's removal until its exits have gone out.
    std::unordered_map<ColliderId, Ref<Collider>> _owners;
    std::vector<ColliderId> _departed;
};

// The queries the game uses, on the current engine's world. Each one first
// brings moved colliders up to date.
class Physics {
public:
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit = nullptr,
                        float maxDistance = PhysicsWorld::kInfinity, std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, RaycastHit* hits, int maxHits,
                               float maxDistance = PhysicsWorld::kInfinity, std::uint32_t layerMask = kAllLayers,
                               QueryTriggers triggers = QueryTriggers::Collide);
    static int SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits,
                                  int maxHits, float maxDistance = PhysicsWorld::kInfinity,
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** results, int maxResults,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine
