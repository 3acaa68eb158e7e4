#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace engine {

class Collider;
class NavMeshAgent;
class NavMeshObstacle;

// The engine's navigation: one mesh built from the walkable terrain and mesh
// colliders of the loaded scenes. A scene loading or unloading builds it
// whole (at most once a frame; known tiles are taken back). A walkable
// collider coming, going or changing shape on its own rebuilds only the
// tiles its ground touches, queued and spent a few each frame under a time
// budget, so ground streamed in and out never stalls a frame. Agents move
// once a frame, after the Update hooks, and carry their objects with them.
class NavigationSystem : public System {
public:
    NavigationSystem();
    static NavigationSystem& Current();

    int Order() const override { return -50; }
    void Update() override;

    NavigationWorld& World() { return _world; }
    // Rebuilds now when something asked for a rebuild since the last one.
    void EnsureBuilt();
    void RequestRebuild() { _dirty = true; }
    bool Rebuild();

    // Ground that may join later (streamed terrain): the tile grid covers it
    // from the first build on, so that it joins tile by tile. Growing it
    // past a built grid asks for a whole build.
    void CoverGround(const NavGroundRect& rect);
    const NavGroundRect& CoveredGround() const { return _cover; }
    // Seconds of tile rebuilds spent a frame at most (one tile always goes).
    void SetTileBudget(double seconds) { _tileBudget = seconds; }
    double TileBudget() const { return _tileBudget; }
    size_t PendingTiles() const { return _queue.size(); }
    // Spends the budget on queued tiles; the frame does it before agents move.
    void RebuildQueuedTiles(double budgetSeconds);
    int WholeBuilds() const { return _wholeBuilds; }

    // The "navigation" section of the project settings; bad values are logged
    // and replaced with defaults.
    static NavMeshBuildSettings ReadSettings(const nlohmann::json& section);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

private:
    void WalkableChanged(Collider& collider, bool present);
    void Queue(const NavGroundRect& ground);
    // The walkable ground of one collider, clipped to `clip` when given.
    static void Gather(Collider& collider, NavMeshSource& source, const NavGroundRect* clip);

    NavigationWorld _world;
    NavGroundRect _cover;
    // The footprint of every walkable collider as last built, so that one
    // leaving or changing shape rebuilds the ground it stood on.
    std::unordered_map<const Collider*, NavGroundRect> _footprints;
    std::deque<NavMesh::TileCoord> _queue;
    double _tileBudget = 0.004;
    int _wholeBuilds = 0;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
    Subscription _sceneLoaded;
    Subscription _sceneUnloaded;
    Subscription _walkableChanged;
    bool _dirty = true;
};

}  // namespace engine
