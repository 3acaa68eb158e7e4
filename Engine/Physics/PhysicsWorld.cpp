/*
 * Stores colliders in reusable slots and answers ray, sphere and overlap queries and trigger
 * changes on them. An id map leads to the slot; Refresh derives a world-space shape from the
 * stored description and keeps the grid and the overall extent up to date. Queries share one path:
 * Candidates narrows the slots, Accepts filters them, the shape does the exact test and the hits
 * are sorted by distance. StepTriggers compares the pairs touching now with those of its previous
 * call.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

constexpr std::uint32_t kNoSlot = 0xffffffffu;

int CheckedLayer(int layer) {
    // Accepts shifts the layer mask by this number, and shifting a 32-bit value is defined only
    // for 0 to 31.
    if (layer < 0 || layer > 31) {
        Log::Warning("Collider layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
        return 0;
    }
    return layer;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Earlier(const RaycastHit& a, const RaycastHit& b) {
    // Equal distances fall back to the id, so the order of results does not depend on the order in
    // which slots were visited.
    return a.distance != b.distance ? a.distance < b.distance : a.colliderId < b.colliderId;
}

// How far a cast may usefully go: past the far side of everything there is.
float Reach(const geom::Aabb& extent, glm::vec3 origin, float radius, float maxDistance) {
    // An extent with min above max has not taken in any shape yet.
    if (extent.min.x > extent.max.x) {
        return 0;
    }
    // Distance to the farthest corner. With the extent from -10 to 10 on each axis and the origin
    // at zero, far is (10, 10, 10), so radius 1 limits the cast to about 18.3.
    glm::vec3 far = glm::max(glm::abs(extent.min - origin), glm::abs(extent.max - origin));
    return std::min(maxDistance, glm::length(far) + radius);
}

}  // namespace

PhysicsWorld::PhysicsWorld(float gridCellSize) : _grid(gridCellSize) {}

std::uint32_t PhysicsWorld::SlotOf(ColliderId id) const {
    auto it = _ids.find(id);
    return it == _ids.end() ? kNoSlot : it->second;
}

PhysicsWorld::Entry* PhysicsWorld::Find(ColliderId id) {
    std::uint32_t slot = SlotOf(id);
    return slot == kNoSlot ? nullptr : &_entries[slot];
}

const PhysicsWorld::Entry* PhysicsWorld::Find(ColliderId id) const {
    std::uint32_t slot = SlotOf(id);
    return slot == kNoSlot ? nullptr : &_entries[slot];
}

void PhysicsWorld::Refresh(std::uint32_t slot) {
    Entry& entry = _entries[slot];
    entry.shape = WorldShape::Build(entry.desc.shape, entry.desc.pose);
    if (!entry.shape.Valid()) {
        // Data not given yet is no fault; data given but malformed is.
        if (entry.desc.shape.heightField || entry.desc.shape.mesh) {
            Log::Warning("Collider " + std::to_string(entry.id) + " has malformed shape data; queries skip it");
        }
        // The entry stays in use but out of the grid. Accepts turns it away until a later SetShape
        // or SetPose builds a valid shape.
        _grid.Remove(slot);
        return;
    }
    _grid.Update(slot, entry.shape.Bounds());
    // The extent only grows; a collider that moves or leaves does not shrink it. For Reach it is
    // an upper bound, so a cast may go farther than needed.
    _extent.Include(entry.shape.Bounds().min);
    _extent.Include(entry.shape.Bounds().max);
}

ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& entry = _entries[slot];
    entry.desc = desc;
    entry.desc.layer = CheckedLayer(desc.layer);
    // Slots are reused but ids keep counting up, so an old id left in _touching does not come to
    // mean the slot's new collider.
    entry.id = _nextId++;
    entry.used = true;
    _ids[entry.id] = slot;
    Refresh(slot);
    return entry.id;
}

// An unknown id is ignored. The pairs in _touching are left alone, so the next StepTriggers
// reports exits for the removed collider.
void PhysicsWorld::Remove(ColliderId id) {
    std::uint32_t slot = SlotOf(id);
    if (slot == kNoSlot) {
        return;
    }
    _grid.Remove(slot);
    _entries[slot] = Entry{};
    _ids.erase(id);
    _freeSlots.push_back(slot);
}

bool PhysicsWorld::Contains(ColliderId id) const { return SlotOf(id) != kNoSlot; }

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    std::uint32_t slot = SlotOf(id);
    if (slot != kNoSlot) {
        _entries[slot].desc.pose = pose;
        Refresh(slot);
    }
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    std::uint32_t slot = SlotOf(id);
    if (slot != kNoSlot) {
        _entries[slot].desc.shape = shape;
        Refresh(slot);
    }
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    if (Entry* entry = Find(id)) {
        // No Refresh is needed here or in the next two setters: the layer and flags are read at
        // query time and play no part in the world shape or the grid.
        entry->desc.layer = CheckedLayer(layer);
    }
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    if (Entry* entry = Find(id)) {
        entry->desc.enabled = enabled;
    }
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    if (Entry* entry = Find(id)) {
        entry->desc.isTrigger = isTrigger;
    }
}

Collider* PhysicsWorld::Owner(ColliderId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->desc.owner : nullptr;
}

const ColliderDesc* PhysicsWorld::Desc(ColliderId id) const {
    const Entry* entry = Find(id);
    return entry ? &entry->desc : nullptr;
}

bool PhysicsWorld::Accepts(const Entry& entry, std::uint32_t layerMask, QueryTriggers triggers) const {
    return entry.used && entry.desc.enabled && entry.shape.Valid() && ((layerMask >> entry.desc.layer) & 1u) &&
           !(entry.desc.isTrigger && triggers == QueryTriggers::Ignore);
}

void PhysicsWorld::Candidates(const geom::Aabb& region, std::vector<std::uint32_t>& out) const {
    out.clear();
    // When Query returns false, each slot in use becomes a candidate. That costs more time, but
    // callers run their own exact tests on whatever comes back.
    if (_grid.Query(region, out)) {
        return;
    }
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        if (_entries[slot].used) {
            out.push_back(slot);
        }
    }
}

int PhysicsWorld::WriteSorted(std::vector<RaycastHit>& found, RaycastHit* hits, int maxHits) const {
    int count = std::min(static_cast<int>(found.size()), std::max(maxHits, 0));
    // Only the first count places are put in order: distances 4, 1 and 2 with room for two give 1
    // and 2.
    std::partial_sort(found.begin(), found.begin() + count, found.end(), Earlier);
    std::copy(found.begin(), found.begin() + count, hits);
    return count;
}

int PhysicsWorld::Cast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits, int maxHits,
                       float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) const {
    float length = glm::length(direction);
    // The negated comparisons also reject NaN, for which a plain comparison is false.
    if (!hits || maxHits <= 0 || !(length > 1e-8f) || !std::isfinite(length) || !(maxDistance >= 0) || !(radius >= 0) || !Finite(origin) ||
        !std::isfinite(radius)) {
        return 0;
    }
    glm::vec3 dir = direction / length;
    // A finite reach keeps the region finite: an infinite distance times a zero component of dir
    // would be NaN.
    float reach = Reach(_extent, origin, radius, maxDistance);
    geom::Aabb region{glm::min(origin, origin + dir * reach), glm::max(origin, origin + dir * reach)};
    // The scratch lists belong to the world and are shared with the overlap query, so a second
    // query must not run on the same world until this one is done.
    Candidates(region.Expanded(radius), _scratchSlots);
    std::vector<RaycastHit>& found = _scratchHits;
    found.clear();
    for (auto slot : _scratchSlots) {
        const Entry& entry = _entries[slot];
        if (!Accepts(entry, layerMask, triggers)) {
            continue;
        }
        if (radius > 0) {
            // A sphere that already touches the shape has no entry time, so it is reported at
            // distance 0 with a normal facing back along the cast.
            if (auto touching = entry.shape.ClosestPoint(origin, radius)) {
                found.push_back(RaycastHit{entry.desc.owner, entry.id, *touching, -dir, 0.0f});
                continue;
            }
        } else if (entry.shape.Contains(origin)) {
            // A ray that starts inside a shape ignores that shape, even where it would leave it.
            continue;
        }
        if (auto cast = entry.shape.CastAlong(origin, dir, radius, reach)) {
            found.push_back(RaycastHit{entry.desc.owner, entry.id, cast->point, cast->normal, cast->distance});
        }
    }
    return WriteSorted(found, hits, maxHits);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) const {
    RaycastHit nearest;
    int count = Cast(origin, 0, direction, &nearest, 1, maxDistance, layerMask, triggers);
    if (count > 0 && hit) {
        *hit = nearest;
    }
    return count > 0;
}

int PhysicsWorld::RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, RaycastHit* hits, int maxHits,
                                  float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) const {
    return Cast(origin, 0, direction, hits, maxHits, maxDistance, layerMask, triggers);
}

int PhysicsWorld::SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit* hits,
                                     int maxHits, float maxDistance, std::uint32_t layerMask,
                                     QueryTriggers triggers) const {
    return Cast(origin, radius, direction, hits, maxHits, maxDistance, layerMask, triggers);
}

int PhysicsWorld::OverlapSphereNonAlloc(glm::vec3 center, float radius, ColliderId* results, int maxResults,
                                        std::uint32_t layerMask, QueryTriggers triggers) const {
    if (!results || maxResults <= 0 || !(radius >= 0) || !std::isfinite(radius) || !Finite(center)) {
        return 0;
    }
    Candidates(geom::Aabb{center, center}.Expanded(radius), _scratchSlots);
    std::vector<RaycastHit>& found = _scratchHits;
    found.clear();
    for (auto slot : _scratchSlots) {
        const Entry& entry = _entries[slot];
        if (!Accepts(entry, layerMask, triggers)) {
            continue;
        }
        if (auto point = entry.shape.ClosestPoint(center, radius)) {
            // Stored as a hit so that Earlier can order it by the distance from the centre to the
            // closest point. When more overlap than fit, the farthest are dropped.
            found.push_back(RaycastHit{entry.desc.owner, entry.id, *point, {}, glm::length(*point - center)});
        }
    }
    int count = std::min(static_cast<int>(found.size()), maxResults);
    std::partial_sort(found.begin(), found.begin() + count, found.end(), Earlier);
    for (int i = 0; i < count; ++i) {
        results[i] = found[i].colliderId;
    }
    return count;
}

int PhysicsWorld::OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** results, int maxResults,
                                        std::uint32_t layerMask, QueryTriggers triggers) const {
    if (!results || maxResults <= 0) {
        return 0;
    }
    std::vector<ColliderId> ids(static_cast<size_t>(maxResults));
    int count = OverlapSphereNonAlloc(center, radius, ids.data(), maxResults, layerMask, triggers);
    for (int i = 0; i < count; ++i) {
        results[i] = Owner(ids[i]);
    }
    return count;
}

const std::vector<TriggerEvent>& PhysicsWorld::StepTriggers() {
    std::vector<std::pair<ColliderId, ColliderId>> touching;
    std::vector<std::uint32_t> nearby;
    for (std::uint32_t slot = 0; slot < _entries.size(); ++slot) {
        const Entry& trigger = _entries[slot];
        // Pairs are sought from triggers only, so two colliders that are not triggers never make
        // an event.
        if (!trigger.used || !trigger.desc.isTrigger || !trigger.desc.enabled || !trigger.shape.Valid()) {
            continue;
        }
        Candidates(trigger.shape.Bounds(), nearby);
        for (auto otherSlot : nearby) {
            const Entry& other = _entries[otherSlot];
            if (otherSlot == slot || !Accepts(other, kAllLayers, QueryTriggers::Collide)) {
                continue;
            }
            // A pair of triggers is found from both sides; keep it once.
            if (other.desc.isTrigger && other.id < trigger.id) {
                continue;
            }
            if (trigger.shape.Overlaps(other.shape)) {
                touching.emplace_back(std::min(trigger.id, other.id), std::max(trigger.id, other.id));
            }
        }
    }
    // set_difference needs both lists sorted; _touching was sorted by the call that stored it.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    _events.clear();
    std::vector<std::pair<ColliderId, ColliderId>> changed;
    // Pairs that ended come first, as exits. Going from (1,2), (1,3) to (1,3), (2,3), the exit is
    // (1,2) and the enter is (2,3).
    std::set_difference(_touching.begin(), _touching.end(), touching.begin(), touching.end(),
                        std::back_inserter(changed));
    for (auto [a, b] : changed) {
        _events.push_back(TriggerEvent{a, b, false});
    }
    changed.clear();
    std::set_difference(touching.begin(), touching.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(changed));
    for (auto [a, b] : changed) {
        _events.push_back(TriggerEvent{a, b, true});
    }
    _touching = std::move(touching);
    return _events;
}

}  // namespace engine
