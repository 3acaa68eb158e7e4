#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Navigation/NavMeshBuildSettings.h"
#include "Engine/Navigation/NavMeshSource.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace engine {

using NavObstacleRef = std::uint32_t;  // 0 names none

// A tiled navigation mesh built with Recast, kept in a Detour tile cache so
// that obstacles can be added and removed at run time: each change rebuilds
// only the tiles it touches.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Returns false (and logs) when the geometry yields no walkable surface.
    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings);
    bool Ready() const { return _navMesh != nullptr; }
    void Clear() { Release(); }
    const NavMeshBuildSettings& Settings() const { return _settings; }

    // Obstacles take effect at the next Update.
    NavObstacleRef AddBox(glm::vec3 center, glm::vec3 halfExtents, float yawRadians);
    NavObstacleRef AddCylinder(glm::vec3 bottomCenter, float radius, float height);
    void RemoveObstacle(NavObstacleRef ref);
    // Rebuilds the tiles that changed obstacles touch; true once all are done.
    bool Update();

    // The point of the mesh nearest to `point` within `reach` (horizontally)
    // and twice the agent height (vertically).
    bool FindNearest(glm::vec3 point, float reach, glm::vec3& onMesh) const;
    // Corner points of the shortest path, start and end included. False when
    // either end is off the mesh; a path that cannot reach `end` stops at the
    // reachable point nearest to it.
    bool FindPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners) const;
    static float Length(const std::vector<glm::vec3>& corners);

    dtNavMesh* Detour() const { return _navMesh; }
    dtNavMeshQuery* Query() const { return _query; }
    const dtQueryFilter& Filter() const;

private:
    struct Tiles;
    void Release();
    bool BuildTileLayers(const NavMeshSource& source, const Tiles& tiles, int tx, int tz);

    NavMeshBuildSettings _settings;
    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtTileCache* _tileCache = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    struct Callbacks;
    std::unique_ptr<Callbacks> _callbacks;
};

}  // namespace engine
