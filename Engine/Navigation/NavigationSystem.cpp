/*
 * Keeps the navigation mesh in step with the walkable colliders and drives agents and obstacles
 * each frame. Changes take one of two paths: _dirty asks for a whole rebuild at the next
 * EnsureBuilt, while a collider that changes within the existing grid only puts the tiles it
 * touches in _queue. _footprints remembers the ground each walkable collider covered, so its tiles
 * can be found after it has moved or gone. A whole rebuild replaces both the queue and the
 * footprints.
 */
#include "Engine/Navigation/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/TerrainCollider.h"

namespace engine {

NavigationSystem::NavigationSystem() {
    Engine& engine = Engine::Current();
    _sceneLoaded = engine.Scenes().SceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { _dirty = true; });
    _sceneUnloaded = engine.Scenes().SceneUnloaded.Subscribe([this](Scene&) { _dirty = true; });
    _walkableChanged = engine.GetSystem<PhysicsSystem>().WalkableChanged.Subscribe(
        [this](Collider& collider, bool present) { WalkableChanged(collider, present); });
}

NavigationSystem& NavigationSystem::Current() { return Engine::Current().GetSystem<NavigationSystem>(); }

NavMeshBuildSettings NavigationSystem::ReadSettings(const nlohmann::json& section) {
    NavMeshBuildSettings settings;
    if (section.is_null()) {
        return settings;
    }
    if (!section.is_object()) {
        Log::Warning("Project settings: \"navigation\" is not an object; using the default agent size");
        return settings;
    }
    // A missing or non-numeric key leaves its default in place, so one bad entry does not cost the
    // others. The value is read as the field's own type, so a fractional tileSize of 64.7 becomes
    // 64.
    auto read = [&](const char* key, auto& value) {
        auto found = section.find(key);
        if (found == section.end()) {
            return;
        }
        if (!found->is_number()) {
            Log::Warning(std::string("Project settings: navigation.") + key + " is not a number; using the default");
            return;
        }
        value = found->get<std::remove_reference_t<decltype(value)>>();
    };
    read("agentRadius", settings.agentRadius);
    read("agentHeight", settings.agentHeight);
    read("agentMaxClimb", settings.agentMaxClimb);
    read("agentMaxSlope", settings.agentMaxSlope);
    read("cellSize", settings.cellSize);
    read("cellHeight", settings.cellHeight);
    read("tileSize", settings.tileSize);
    read("maxObstacles", settings.maxObstacles);
    return settings.Sanitised();
}

void NavigationSystem::Gather(Collider& collider, NavMeshSource& source, const NavGroundRect* clip) {
    Pose pose = collider.CurrentPose();
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&collider)) {
        if (auto data = terrain->Data()) {
            // Terrain takes the collider's centre, scaled but not rotated, into its position.
            // Colliders that are neither terrain nor mesh add nothing.
            pose.position += pose.scale * terrain->Center();
            source.AddHeightField(*data, pose, clip);
        }
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
        if (auto data = mesh->Data()) {
            source.AddMesh(*data, pose, clip);
        }
    }
}

bool NavigationSystem::Rebuild() {
    // Cleared before the work, so a build that fails or finds no ground is not tried again every
    // frame, only after the next change. The queued tiles go too, as the whole build covers them.
    _dirty = false;
    _queue.clear();
    _footprints.clear();
    ++_wholeBuilds;
    NavMeshSource source;
    for (Collider* collider : Engine::Current().GetSystem<PhysicsSystem>().Colliders()) {
        if (!collider->Walkable()) {
            continue;
        }
        const int first = source.VertexCount();
        Gather(*collider, source, nullptr);
        // A collider that gave no vertices still gets an entry; its footprint is inside out and
        // overlaps nothing.
        _footprints[collider] = source.Footprint(first);
    }
    if (source.Empty()) {
        if (_world.HasMesh()) {
            Log::Info("Navigation: no walkable ground is loaded; the navigation mesh is cleared");
        }
        _world.ClearMesh();
        return false;
    }
    NavMeshBuildSettings settings = ReadSettings(ProjectSettings::Current().Section("navigation"));
    return _world.Build(source, settings, _cover);
}

void NavigationSystem::CoverGround(const NavGroundRect& rect) {
    // The cover only ever grows. Without a mesh it simply waits for the next Rebuild, which passes
    // it on.
    NavGroundRect grown = _cover.United(rect);
    if (grown.min == _cover.min && grown.max == _cover.max) return;
    _cover = grown;
    if (!_world.HasMesh()) return;
    for (auto tile : _world.Mesh().TilesTouching(_cover)) {
        // One tile beyond the grid is enough to need a whole build, since the grid is fixed when
        // the mesh is built.
        if (!_world.Mesh().GridCovers(tile)) {
            _dirty = true;
            return;
        }
    }
}

void NavigationSystem::Queue(const NavGroundRect& ground) {
    for (NavMesh::TileCoord tile : _world.Mesh().TilesTouching(ground)) {
        if (!_world.Mesh().GridCovers(tile)) {
            // Beyond the grid the mesh was made for: only a whole build has room.
            _dirty = true;
            return;
        }
        // Old and new ground often share tiles, and each should be rebuilt once.
        if (std::find(_queue.begin(), _queue.end(), tile) == _queue.end()) _queue.push_back(tile);
    }
}

void NavigationSystem::WalkableChanged(Collider& collider, bool present) {
    // A pending whole build gathers every collider anyway, so tracking single tiles would be
    // wasted.
    if (_dirty || !_world.HasMesh()) {
        _dirty = true;
        return;
    }
    auto known = _footprints.find(&collider);
    if (known != _footprints.end()) {
        // The old ground is queued before its entry is replaced; otherwise a moved collider would
        // leave its former surface in the mesh.
        Queue(known->second);
        _footprints.erase(known);
    }
    if (_footprints.empty() && !present) {
        // The last ground went: the mesh is cleared as a whole.
        _dirty = true;
        return;
    }
    if (present) {
        NavMeshSource own;
        // Gathered without a clip, because the footprint must span the whole collider.
        Gather(collider, own, nullptr);
        NavGroundRect footprint = own.Footprint();
        _footprints[&collider] = footprint;
        Queue(footprint);
    }
}

void NavigationSystem::RebuildQueuedTiles(double budgetSeconds) {
    if (_queue.empty() || !_world.HasMesh()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto& colliders = Engine::Current().GetSystem<PhysicsSystem>().Colliders();
    // At least one tile is done per call, even when the budget is zero or a single tile exceeds
    // it, so the queue always shrinks. The clock is read only between tiles.
    do {
        NavMesh::TileCoord tile = _queue.front();
        _queue.pop_front();
        const NavGroundRect reach = _world.Mesh().TileReach(tile);
        // One cell more than the build reads, so no triangle it reads is clipped away.
        const NavGroundRect clip = reach.Grown(_world.Mesh().Settings().cellSize * 4);
        NavMeshSource source;
        for (Collider* collider : colliders) {
            if (!collider->Walkable()) continue;
            auto footprint = _footprints.find(collider);
            // Compares footprints first, so colliders far from the tile are skipped without
            // reading their triangles.
            if (footprint == _footprints.end() || !footprint->second.Overlaps(clip)) continue;
            Gather(*collider, source, &clip);
        }
        _world.RebuildTile(source, tile);
    } while (!_queue.empty() && std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds);
}

// Does the whole rebuild only; queued tiles wait for Update. Agents call this as well, so the
// rebuild can happen in the middle of a frame.
void NavigationSystem::EnsureBuilt() {
    if (_dirty) {
        Rebuild();
    }
}

// The order matters: the ground is brought up to date, then obstacles send their poses, so the
// world's step sees both, and agents copy their positions last, once the step has moved them.
void NavigationSystem::Update() {
    EnsureBuilt();
    RebuildQueuedTiles(_tileBudget);
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->SyncPose();
    }
    _world.Update(Time::DeltaTime());
    // Iterates over a copy, as an agent registered or removed during the loop would change _agents
    // and invalidate its iterators.
    std::vector<NavMeshAgent*> agents = _agents;
    for (NavMeshAgent* agent : agents) {
        agent->FollowAgent();
    }
}

// The lists hold plain pointers and own nothing, so a component has to unregister before it is
// destroyed; both kinds do so from OnDisable, which their OnDestroy calls.
void NavigationSystem::Register(NavMeshAgent& agent) { _agents.push_back(&agent); }
void NavigationSystem::Unregister(NavMeshAgent& agent) { std::erase(_agents, &agent); }
void NavigationSystem::Register(NavMeshObstacle& obstacle) { _obstacles.push_back(&obstacle); }
void NavigationSystem::Unregister(NavMeshObstacle& obstacle) { std::erase(_obstacles, &obstacle); }

}  // namespace engine
