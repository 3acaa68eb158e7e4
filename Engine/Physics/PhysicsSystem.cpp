/*
 * Keeps the list of live colliders, carries their transforms into the physics world and turns the
 * world's trigger events into component callbacks. Each static query on Physics syncs first and
 * then asks the current engine's world. A fixed step syncs, lets the world compare touching pairs,
 * delivers the events and only then forgets the owners of colliders that left.
 */
#include "Engine/Physics/PhysicsSystem.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Current() { return Engine::Current().GetSystem<PhysicsSystem>(); }

void PhysicsSystem::Register(Collider& collider) {
    _colliders.push_back(&collider);
    // The id is the key here, so a collider needs its world id before it registers.
    _owners[collider.Id()] = Ref<Collider>(&collider);
    if (collider.Walkable()) {
        // Raised last, so listeners already find the collider in the list.
        WalkableChanged.Raise(collider, true);
    }
}

void PhysicsSystem::Unregister(Collider& collider) {
    std::erase(_colliders, &collider);
    // The owner entry outlives the list entry, because the world reports the exits of a removed
    // collider on its next step.
    _departed.push_back(collider.Id());
    if (collider.Walkable()) {
        WalkableChanged.Raise(collider, false);
    }
}

void PhysicsSystem::SyncTransforms() {
    for (Collider* collider : _colliders) {
        collider->SyncPose();
    }
}

namespace {

void SendTrigger(GameObject& target, Collider& other, bool entered) {
    if (!target.ActiveInHierarchy()) {
        return;
    }
    // A handler may add or remove components, which would upset a loop over the live list, so the
    // calls run over a copy.
    std::vector<Component*> components;
    for (const auto& component : target.Components()) {
        components.push_back(component.get());
    }
    for (Component* component : components) {
        if (component->IsDestroyed()) {
            continue;
        }
        // An exception derived from std::exception costs only the handler that threw it; the next
        // component is still called.
        try {
            if (entered) {
                component->OnTriggerEnter(other);
            } else {
                component->OnTriggerExit(other);
            }
        } catch (const std::exception& error) {
            Log::Exception(std::string(entered ? "OnTriggerEnter" : "OnTriggerExit") + " of " + target.Name() +
                           ": " + error.what());
        }
    }
}

}  // namespace

void PhysicsSystem::Deliver(const TriggerEvent& event) {
    auto a = _owners.find(event.a);
    auto b = _owners.find(event.b);
    if (a == _owners.end() || b == _owners.end()) {
        return;
    }
    // Copies, since a handler that registers a collider can rehash _owners and invalidate both
    // iterators.
    Ref<Collider> first = a->second, second = b->second;
    // A destroyed collider has nothing left to hand to the other side.
    if (!first || !second) {
        return;
    }
    SendTrigger(first->GetGameObject(), *second, event.entered);
    // The first side's handlers may have destroyed either collider.
    if (first && second) {
        SendTrigger(second->GetGameObject(), *first, event.entered);
    }
}

void PhysicsSystem::FixedStep() {
    SyncTransforms();
    // A copy, as StepTriggers returns a reference to a list that its next call rewrites.
    std::vector<TriggerEvent> events = _world.StepTriggers();
    for (const TriggerEvent& event : events) {
        Deliver(event);
    }
    for (ColliderId id : _departed) {
        _owners.erase(id);
    }
    _departed.clear();
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    // Without this, a collider moved since the last sync would be tested at its old pose.
    system.SyncTransforms();
    return system.World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, RaycastHit* hits, int maxHits,
                             float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    return system.World().RaycastNonAlloc(origin, direction, hits, maxHits, maxDistance, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits, int maxHits,
                                float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    return system.World().SphereCastNonAlloc(origin, radius, direction, hits, maxHits, maxDistance, layerMask,
                                             triggers);
}

int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** results, int maxResults,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    return system.World().OverlapSphereNonAlloc(center, radius, results, maxResults, layerMask, triggers);
}

}  // namespace engine
