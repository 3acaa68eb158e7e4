#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Navigation/NavMeshBuildSettings.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavTileStore.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace engine {

using NavObstacleRef = std::uint32_t;  // 0 names none

// A tiled navigation mesh built with Recast, kept in a Detour tile cache so
// that obstacles can be added and removed at run time: each change rebuilds
// only the tiles it touches. Tiles lie on a grid fixed in the world, and a
// rebuild takes back every tile whose triangles and settings are those of a
// recent build instead of building it again: a scene that joins or leaves
// costs only the tiles it touches, and one that comes back costs none.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Returns false (and logs) when the geometry yields no walkable surface.
    // The tile grid covers the ground and `cover`, so that ground joining
    // later within `cover` can be built tile by tile.
    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings, const NavGroundRect& cover = {});

    struct TileCoord {
        int x = 0;
        int z = 0;
        bool operator==(const TileCoord&) const = default;
    };
    // The tiles whose build reads ground within `rect` (their borders included).
    std::vector<TileCoord> TilesTouching(const NavGroundRect& rect) const;
    bool GridCovers(TileCoord tile) const;
    // The ground a tile's build reads: the tile and its border.
    NavGroundRect TileReach(TileCoord tile) const;
    NavGroundRect TileArea(TileCoord tile) const;
    // Builds one tile again from `source`, which holds at least every
    // walkable triangle within its reach: its layers are rasterised again and
    // swapped in the tile cache, and its polygons (obstacles cut) in the mesh.
    // Ground known from before is taken back from the store.
    bool RebuildTile(const NavMeshSource& source, TileCoord tile);
    struct BuildCounts {
        int built = 0;   // tiles rasterised for this build
        int reused = 0;  // tiles taken back from an earlier build
    };
    const BuildCounts& LastBuild() const { return _lastBuild; }
    // Tiles built alone (RebuildTile) since the last full build.
    const BuildCounts& TilesSinceBuild() const { return _tileWork; }
    const NavTileStore& Store() const { return _store; }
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
    bool BuildTileLayers(const NavMeshSource& source, const std::vector<int>& triangles, int tx, int tz,
                         NavTileStore::Tile& out);
    bool BuildTile(const NavMeshSource& source, const std::vector<int>& triangles, int tx, int tz,
                   NavTileStore::Tile& out);
    bool AddLayers(const NavTileStore::Tile& tile);
    bool AddBuilt(const NavTileStore::Tile& tile);
    std::vector<int> TrianglesTouching(const NavMeshSource& source, TileCoord tile) const;
    std::uint64_t TileHash(TileCoord tile, const std::vector<int>& triangles,
                           const std::vector<std::uint64_t>& triangleHashes) const;
    void DropTile(TileCoord tile);

    NavMeshBuildSettings _settings;
    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtTileCache* _tileCache = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    struct Callbacks;
    std::unique_ptr<Callbacks> _callbacks;
    NavTileStore _store;
    BuildCounts _lastBuild;
    BuildCounts _tileWork;
    // The tile grid of the last full build.
    int _firstX = 0, _firstZ = 0, _across = 0, _deep = 0;
    // Obstacles standing: a tile built while any stand is not kept, as its
    // polygons have them cut out.
    int _obstacleCount = 0;
};

}  // namespace engine
