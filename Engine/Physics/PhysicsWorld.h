#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Physics/BroadPhaseGrid.h"
#include "Engine/Physics/ColliderShape.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Physics/WorldShape.h"

namespace engine {

struct ColliderDesc {
    ColliderShape shape;
    Pose pose;
    int layer = 0;  // 0 to 31
    bool isTrigger = false;
    bool enabled = true;
    Collider* owner = nullptr;
};

// Two colliders began or stopped touching; at least one is a trigger. `a` is
// the older of the two.
struct TriggerEvent {
    ColliderId a = 0;
    ColliderId b = 0;
    bool entered = false;
};

// Colliders and the queries on them. Queries never allocate for the caller:
// they write at most maxHits results into the caller's buffer and return how
// many they wrote.
//
// Order of results: ascending distance; equal distances in ascending
// ColliderId (the order colliders were added). When more colliders qualify
// than the buffer holds, the nearest ones are kept. Each collider gives at
// most one hit per query.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(float gridCellSize = 8.0f);

    ColliderId Add(const ColliderDesc& desc);
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    void SetPose(ColliderId id, const Pose& pose);
    void SetShape(ColliderId id, const ColliderShape& shape);
    void SetLayer(ColliderId id, int layer);
    void SetEnabled(ColliderId id, bool enabled);
    void SetTrigger(ColliderId id, bool isTrigger);
    Collider* Owner(ColliderId id) const;
    const ColliderDesc* Desc(ColliderId id) const;
    size_t Count() const { return _ids.size(); }

    // A ray that starts inside a sphere, box or capsule does not hit it.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
    int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, RaycastHit* hits, int maxHits,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide) const;
    // Colliders that the sphere already overlaps at origin are hits at
    // distance 0, with the collider's point nearest to origin and the normal
    // facing back along the cast.
    int SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits, int maxHits,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide) const;
    // Ordered by distance from center to the collider, then by id.
    int OverlapSphereNonAlloc(glm::vec3 center, float radius, ColliderId* results, int maxResults,
                              std::uint32_t layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide) const;
    int OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** results, int maxResults,
                              std::uint32_t layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide) const;

    // Finds the pairs touching now and returns what changed since the last
    // call: exits first, then entries, each in id order. A collider that is
    // disabled or removed leaves its pairs with an exit.
    const std::vector<TriggerEvent>& StepTriggers();

private:
    struct Entry {
        ColliderDesc desc;
        WorldShape shape;
        ColliderId id = 0;
        bool used = false;
    };

    std::uint32_t SlotOf(ColliderId id) const;
    Entry* Find(ColliderId id);
    const Entry* Find(ColliderId id) const;
    void Refresh(std::uint32_t slot);
    bool Accepts(const Entry& entry, std::uint32_t layerMask, QueryTriggers triggers) const;
    void Candidates(const geom::Aabb& region, std::vector<std::uint32_t>& out) const;
    int Cast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits, int maxHits, float maxDistance,
             std::uint32_t layerMask, QueryTriggers triggers) const;
    int WriteSorted(std::vector<RaycastHit>& found, RaycastHit* hits, int maxHits) const;

    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _freeSlots;
    std::unordered_map<ColliderId, std::uint32_t> _ids;
    BroadPhaseGrid _grid;
    geom::Aabb _extent = geom::Aabb::Empty();
    ColliderId _nextId = 1;
    std::vector<std::pair<ColliderId, ColliderId>> _touching;
    std::vector<TriggerEvent> _events;
    mutable std::vector<std::uint32_t> _scratchSlots;
    mutable std::vector<RaycastHit> _scratchHits;
};

}  // namespace engine
