#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// Names one collider in a PhysicsWorld; 0 names none. Ids grow with every
// collider added and are never reused, so they also give the stable order
// that breaks ties between equally distant hits.
using ColliderId = std::uint32_t;

// Every layer; a mask has bit n set to include layer n.
constexpr std::uint32_t kAllLayers = 0xffffffffu;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    // The component that owns the collider, or null for one added without an owner.
    Collider* collider = nullptr;
    ColliderId colliderId = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

}  // namespace engine
