/*
 * Builds a tiled Detour navigation mesh from walkable triangles and answers nearest-point and path
 * queries on it. Build lays a world-fixed grid over the ground, sorts triangles into tiles, and
 * for each tile with triangles either restores stored bytes found by hash or voxelises the
 * triangles into compressed layers and then polygons. The tile cache keeps the layers, so that
 * RebuildTile and the obstacle calls can remake single tiles later, while the nav mesh holds the
 * polygons that queries read. Obstacle changes are queued and reach the mesh through Update.
 * Methods that need the mesh test the raw Detour pointers, which are null until Build succeeds and
 * after Release.
 */
#include "Engine/Navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <glm/geometric.hpp>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

// Sizes the tile cache in Build, caps the layers taken in BuildTileLayers and bounds the search in
// DropTile, so the three stay in step through this one constant.
constexpr int kLayersPerTile = 4;
// Also the node limit given to the query at init, so it bounds the search itself as well as the
// length of the polygon list in FindPath.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;

// Layers live in memory only, so they are stored as they are.
struct PlainCompressor : dtTileCacheCompressor {
    // A plain copy cannot grow, so the worst case is the input size itself.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Refusing before the copy keeps a short destination from being overrun; decompress gets
        // the same check because it calls this method.
        if (bufferSize > maxCompressedSize) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        // Copying is its own inverse, so both directions share one body with the roles of the
        // buffers swapped.
        return compress(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
};

// Every polygon the builder keeps is ground the agents may walk.
struct WalkableFlags : dtTileCacheMeshProcess {
    // The default query filter accepts a polygon only if it shares a flag bit with the include
    // mask. Flags left at 0 would make the polygon invisible to FindNearest and FindPath, so each
    // one gets bit 1.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            polyFlags[i] = 1;
        }
    }
};

// Passes Recast errors to the engine log and drops its progress and warning messages. The base
// class is constructed with true because a disabled context would not forward messages to doLog.
class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        if (category == RC_LOG_ERROR) {
            Log::Error(std::string("Navigation mesh build: ") + message);
        }
    }
};

// Turns world-unit settings into voxel counts, rounding against the agent: height and radius go
// up, climb goes down. With cells of 0.25 both ways, a radius of 0.6 gives ceil(2.4) = 3, a height
// of 1.8 gives ceil(7.2) = 8 and a climb of 0.9 gives floor(3.6) = 3.
rcConfig TileConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The margin lets erosion and filtering at a tile's edge see the ground beyond it, so
    // neighbouring tiles agree along their seam. A radius of 3 cells gives a border of 6, and a
    // 48-cell tile is then voxelised as 48 + 2 * 6 = 60 cells square.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    return cfg;
}

}  // namespace

// The tile cache keeps raw pointers to these three objects, so they sit behind a unique_ptr at a
// fixed address and have to outlive the cache.
struct NavMesh::Callbacks {
    dtTileCacheAlloc alloc;
    PlainCompressor compressor;
    WalkableFlags process;
};

// The grid of one Build call, stored row by row along x: tile (tx, tz) is at (tz - firstZ) *
// across + (tx - firstX). With firstX -1, firstZ 0 and across 4, tile (1, 2) is entry 2 * 4 + 2 =
// 10.
struct NavMesh::Tiles {
    // Tiles sit on a grid fixed in the world, so a tile's place and contents
    // do not depend on what else is loaded.
    int firstX = 0;
    int firstZ = 0;
    int across = 0;
    int deep = 0;
    std::vector<std::vector<int>> triangles;  // per tile, indices of triangles touching it
};

namespace {

// Folds one value into a running hash. The result of one call is fed to the next, so a chain of
// calls depends on the order of its values.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    std::uint64_t z = hash + value + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Packs the exact bit patterns of two floats, the first in the high half. memcpy reads them
// without breaking aliasing rules. Equality here is by bits, so 0.0 and -0.0 come out different.
std::uint64_t Bits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// Covers the settings that shape a tile's geometry. A new setting that changes what
// BuildTileLayers or the polygon step produces has to be mixed in here, or the store would hand
// back tiles built under the old value. maxObstacles is left out because it only sizes the tile
// cache.
std::uint64_t SettingsHash(const NavMeshBuildSettings& s) {
    std::uint64_t hash = Mix(0, Bits(s.agentRadius, s.agentHeight));
    hash = Mix(hash, Bits(s.agentMaxClimb, s.agentMaxSlope));
    hash = Mix(hash, Bits(s.cellSize, s.cellHeight));
    return Mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.tileSize)));
}

// One hash per triangle of its three corners, in order: a product per pair
// of coordinates, so the products do not wait on each other.
std::vector<std::uint64_t> TriangleHashes(const NavMeshSource& source) {
    const auto& v = source.Vertices();
    const auto& idx = source.Indices();
    std::vector<std::uint64_t> hashes(static_cast<size_t>(source.TriangleCount()));
    for (size_t t = 0; t < hashes.size(); ++t) {
        const float* a = &v[static_cast<size_t>(idx[t * 3]) * 3];
        const float* b = &v[static_cast<size_t>(idx[t * 3 + 1]) * 3];
        const float* c = &v[static_cast<size_t>(idx[t * 3 + 2]) * 3];
        // Each pair has its own multiplier, so swapping two pairs changes the result. Corner order
        // counts too: the same triangle listed from another corner hashes differently.
        std::uint64_t hash = (Bits(a[0], a[1]) * 0x9e3779b97f4a7c15ull) ^ (Bits(a[2], b[0]) * 0xc2b2ae3d27d4eb4full) ^
                             (Bits(b[1], b[2]) * 0x165667b19e3779f9ull) ^ (Bits(c[0], c[1]) * 0xd6e8feb86659fd93ull) ^
                             (Bits(c[2], 0) * 0xff51afd7ed558ccdull);
        // Multiplication carries changes upwards only; the shift brings the high bits back down
        // into the low ones.
        hashes[t] = hash ^ (hash >> 29);
    }
    return hashes;
}

// Rounds down without a call into the maths library.
int FloorToInt(float value) {
    int truncated = static_cast<int>(value);
    return truncated - (value < static_cast<float>(truncated) ? 1 : 0);
}

NavTileStore::Bytes Copy(const unsigned char* data, int size) { return NavTileStore::Bytes(data, data + size); }

// Detour releases tile data with dtFree when the free-data flag is set, so the bytes must come
// from dtAlloc and not from the vector. Returns null when the allocation fails; the caller owns
// the block until addTile accepts it.
unsigned char* DetourCopy(const NavTileStore::Bytes& bytes) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (data) std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

}  // namespace

NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()), _callbacks(std::make_unique<Callbacks>()) {}

// The body runs before the members are destroyed, so the tile cache is freed while the callbacks
// it points to still exist.
NavMesh::~NavMesh() { Release(); }

const dtQueryFilter& NavMesh::Filter() const { return *_filter; }

// Obstacles live inside the tile cache and go with it, hence the count is reset too. The tile
// store is left alone, which is what lets the next Build reuse tiles. Calling this with nothing
// built is harmless, as the Detour free functions accept null.
void NavMesh::Release() {
    _obstacleCount = 0;
    dtFreeNavMeshQuery(_query);
    dtFreeTileCache(_tileCache);
    dtFreeNavMesh(_navMesh);
    _query = nullptr;
    _tileCache = nullptr;
    _navMesh = nullptr;
}

// Voxelises one tile and appends its compressed layers to out, without touching the tile cache or
// the mesh. The triangle list must not be empty, because low and high would keep their starting
// values; both Build and RebuildTile skip empty lists first.
bool NavMesh::BuildTileLayers(const NavMeshSource& source, const std::vector<int>& triangles, int tx, int tz,
                              NavTileStore::Tile& out) {
    rcConfig cfg = TileConfig(_settings);
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    std::vector<int> tris;
    tris.reserve(triangles.size() * 3);
    float low = 1e30f, high = -1e30f;
    const float* verts = source.Vertices().data();
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) {
            int index = source.Indices()[static_cast<size_t>(t * 3 + k)];
            tris.push_back(index);
            low = std::min(low, verts[index * 3 + 1]);
            high = std::max(high, verts[index * 3 + 1]);
        }
    }
    // The voxel rows start on a lattice fixed in the world, so a tile is
    // built the same whatever the height of the rest of the ground.
    cfg.bmin[0] = tx * tileWorld - border;
    // Snaps down to a whole number of cells: with low 1.1 and a cell height of 0.25, floor(4.4) *
    // 0.25 gives 1.0.
    cfg.bmin[1] = std::floor(low / cfg.ch) * cfg.ch;
    cfg.bmin[2] = tz * tileWorld - border;
    cfg.bmax[0] = (tx + 1) * tileWorld + border;
    // Leaves an agent's height of room in the voxel volume above the highest corner.
    cfg.bmax[1] = high + _settings.agentHeight;
    cfg.bmax[2] = (tz + 1) * tileWorld + border;
    const int count = static_cast<int>(triangles.size());
    // Area 0 means not walkable to Recast. The marking step below changes it for triangles within
    // the slope limit; steeper ones are still rasterised and so still act as obstructions.
    std::vector<unsigned char> areas(triangles.size(), 0);

    BuildLog log;
    // The Recast free functions serve as deleters, so the early returns below release whatever was
    // allocated.
    std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid(rcAllocHeightfield(), rcFreeHeightField);
    std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> compact(rcAllocCompactHeightfield(),
                                                                                       rcFreeCompactHeightfield);
    std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> layers(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    if (!solid || !compact || !layers ||
        !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, verts, source.VertexCount(), tris.data(), count,
                            areas.data());
    if (!rcRasterizeTriangles(&log, verts, source.VertexCount(), tris.data(), areas.data(), count, *solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // This filter has to run before the ledge filter: it makes low steps walkable again, and run
    // afterwards it could undo what the ledge filter rejected.
    rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);
    // The steps run in this order and stop at the first failure. Erosion pulls the walkable area
    // back by the agent's radius before the layers are cut, so that a path for the agent's centre
    // keeps its body clear of walls and edges.
    if (!rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&log, cfg.walkableRadius, *compact) ||
        !rcBuildHeightfieldLayers(&log, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) {
        return false;
    }
    // Layers past the fourth are left out, since the tile cache is sized for kLayersPerTile at
    // each grid place.
    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps these sizes and bounds in one byte each, so a layer may be at most 255
        // cells on a side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&_callbacks->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size))) {
            return false;
        }
        // The block comes from Detour's allocator; the bytes are copied into the store's own
        // vector and the block is given back at once.
        out.layers.push_back(Copy(data, size));
        dtFree(data);
    }
    return true;
}

// Builds a tile from nothing and records both halves in out. The layers must be in the tile cache
// before buildNavMeshTilesAt, which makes polygons from the layers it finds at that place.
bool NavMesh::BuildTile(const NavMeshSource& source, const std::vector<int>& triangles, int tx, int tz,
                        NavTileStore::Tile& out) {
    if (!BuildTileLayers(source, triangles, tx, tz, out) || !AddLayers(out)) return false;
    _tileCache->buildNavMeshTilesAt(tx, tz, _navMesh);
    for (int i = 0; i < static_cast<int>(out.layers.size()); ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(_navMesh)->getTileAt(tx, tz, i);
        // A layer that yields no polygons gets an empty entry, so polygons[i] still belongs to
        // layers[i]; AddBuilt skips such entries.
        out.polygons.push_back(tile && tile->header ? Copy(tile->data, tile->dataSize) : NavTileStore::Bytes{});
    }
    return true;
}

bool NavMesh::AddLayers(const NavTileStore::Tile& tile) {
    for (const auto& layer : tile.layers) {
        unsigned char* data = DetourCopy(layer);
        // On success the free-data flag hands the block to the tile cache. On failure ownership
        // stays here, so it is freed; dtFree accepts the null of a failed allocation.
        if (!data ||
            dtStatusFailed(_tileCache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// A stored tile goes back as it was built: its polygons need no building
// again, and its layers stay in the tile cache for the obstacles.
bool NavMesh::AddBuilt(const NavTileStore::Tile& tile) {
    if (!AddLayers(tile)) return false;
    for (const auto& polygons : tile.polygons) {
        if (polygons.empty()) continue;
        unsigned char* data = DetourCopy(polygons);
        if (!data ||
            dtStatusFailed(_navMesh->addTile(data, static_cast<int>(polygons.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// Replaces any earlier mesh, even when it then returns false for empty or oversized ground. The
// tile store carries over between calls, so unchanged tiles come back without being voxelised.
bool NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings, const NavGroundRect& cover) {
    Release();
    _lastBuild = {};
    _tileWork = {};
    _settings = settings.Sanitised();
    if (source.Empty()) {
        Log::Warning("Navigation mesh: the loaded scenes have no walkable geometry; agents cannot move");
        return false;
    }
    rcConfig cfg = TileConfig(_settings);
    const int ts = _settings.tileSize;
    const float tileWorld = static_cast<float>(ts) * _settings.cellSize;
    const float border = static_cast<float>(cfg.borderSize) * _settings.cellSize;
    float bmin[3], bmax[3];
    rcCalcBounds(source.Vertices().data(), source.VertexCount(), bmin, bmax);
    // The rectangle's y is world z. Widening the grid beyond the present geometry matters later,
    // because RebuildTile refuses tiles outside it.
    if (!cover.Empty()) {
        bmin[0] = std::min(bmin[0], cover.min.x);
        bmin[2] = std::min(bmin[2], cover.min.y);
        bmax[0] = std::max(bmax[0], cover.max.x);
        bmax[2] = std::max(bmax[2], cover.max.y);
    }
    Tiles tiles;
    // Floor keeps negative ground on the right tile. With tiles 12 units wide, x from -5 to 30
    // gives a first tile of -1 and a last of 2, so across is 2 - (-1) + 1 = 4.
    tiles.firstX = static_cast<int>(std::floor(bmin[0] / tileWorld));
    tiles.firstZ = static_cast<int>(std::floor(bmin[2] / tileWorld));
    tiles.across = static_cast<int>(std::floor(bmax[0] / tileWorld)) - tiles.firstX + 1;
    tiles.deep = static_cast<int>(std::floor(bmax[2] / tileWorld)) - tiles.firstZ + 1;
    if (static_cast<long>(tiles.across) * tiles.deep > 16384) {
        Log::Error("Navigation mesh: the walkable area is too large to build (" + std::to_string(tiles.across) +
                   " x " + std::to_string(tiles.deep) + " tiles)");
        return false;
    }

    tiles.triangles.resize(static_cast<size_t>(tiles.across * tiles.deep));
    const float perTile = 1.0f / tileWorld;
    const auto& v = source.Vertices();
    const auto& idx = source.Indices();
    for (int t = 0; t < source.TriangleCount(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* p = &v[static_cast<size_t>(idx[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], p[0]);
            hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]);
            hi[1] = std::max(hi[1], p[2]);
        }
        // Returns an index within the grid, clamped so that bounds widened by the border stay
        // inside it. TrianglesTouching repeats this arithmetic in world tile numbers; if the two
        // differed, a tile rebuilt alone would get another hash than in a full build.
        auto cell = [&](float value, int first, int limit) {
            return std::clamp(FloorToInt(value * perTile) - first, 0, limit - 1);
        };
        // A triangle joins each tile whose bordered square its bounding box reaches. With 12-unit
        // tiles and a border of 1.5, one spanning x 11 to 13 widens to 9.5 to 14.5 and goes to
        // tiles 0 and 1.
        int x0 = cell(lo[0] - border, tiles.firstX, tiles.across), x1 = cell(hi[0] + border, tiles.firstX, tiles.across);
        int z0 = cell(lo[1] - border, tiles.firstZ, tiles.deep), z1 = cell(hi[1] + border, tiles.firstZ, tiles.deep);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                tiles.triangles[static_cast<size_t>(z * tiles.across + x)].push_back(t);
            }
        }
    }

    dtTileCacheParams cacheParams{};
    cacheParams.cs = _settings.cellSize;
    cacheParams.ch = _settings.cellHeight;
    cacheParams.width = ts;
    cacheParams.height = ts;
    // The tile cache takes the agent's size in world units, unlike rcConfig, which counts cells.
    cacheParams.walkableHeight = _settings.agentHeight;
    cacheParams.walkableRadius = _settings.agentRadius;
    cacheParams.walkableClimb = _settings.agentMaxClimb;
    cacheParams.maxSimplificationError = cfg.maxSimplificationError;
    cacheParams.maxTiles = tiles.across * tiles.deep * kLayersPerTile;
    cacheParams.maxObstacles = _settings.maxObstacles;

    // A 32-bit Detour polygon reference shares 22 bits between tile and polygon numbers here,
    // leaving 10 for the salt that exposes stale references. A grid of 100 places needs 400
    // layers, rounded up to 512: 9 tile bits, and 13 bits or 8192 polygons per tile. The cap of 14
    // keeps 8 bits, or 256 polygons.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(cacheParams.maxTiles)))), 14);
    dtNavMeshParams meshParams{};
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);

    _tileCache = dtAllocTileCache();
    _navMesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    if (!_tileCache || !_navMesh || !_query ||
        dtStatusFailed(_tileCache->init(&cacheParams, &_callbacks->alloc, &_callbacks->compressor,
                                        &_callbacks->process)) ||
        dtStatusFailed(_navMesh->init(&meshParams)) || dtStatusFailed(_query->init(_navMesh, kMaxPathPolys))) {
        Log::Error("Navigation mesh: could not set up the mesh");
        Release();
        return false;
    }
    // Kept for GridCovers and TrianglesTouching, which must work on the same grid after this call
    // has ended.
    _firstX = tiles.firstX;
    _firstZ = tiles.firstZ;
    _across = tiles.across;
    _deep = tiles.deep;
    const std::vector<std::uint64_t> triangleHashes = TriangleHashes(source);
    _store.BeginBuild();
    for (int z = 0; z < tiles.deep; ++z) {
        for (int x = 0; x < tiles.across; ++x) {
            const std::vector<int>& triangles = tiles.triangles[static_cast<size_t>(z * tiles.across + x)];
            if (triangles.empty()) continue;
            const int tx = tiles.firstX + x, tz = tiles.firstZ + z;
            const std::uint64_t hash = TileHash({tx, tz}, triangles, triangleHashes);
            bool ok;
            if (const NavTileStore::Tile* built = _store.Find(hash)) {
                ok = AddBuilt(*built);
                ++_lastBuild.reused;
            } else {
                NavTileStore::Tile tile;
                ok = BuildTile(source, triangles, tx, tz, tile);
                if (ok) _store.Keep(hash, std::move(tile));
                ++_lastBuild.built;
            }
            // A failed tile is logged and the loop goes on, so Build can still succeed with the
            // remaining tiles.
            if (!ok) {
                Log::Error("Navigation mesh: tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed to build");
            }
        }
    }
    _store.EndBuild();
    int polygons = 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* mesh = _navMesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) {
            polygons += tile->header->polyCount;
        }
    }
    if (polygons == 0) {
        Log::Warning("Navigation mesh: the walkable geometry is too small or too steep for an agent");
        Release();
        return false;
    }
    return true;
}

// Identifies a tile's input by settings, place and the corner positions of its triangles in list
// order. Vertex and triangle numbers are not part of it, so geometry added elsewhere leaves the
// hash unchanged. The place belongs in it because stored layers carry their tile coordinates in
// the header.
std::uint64_t NavMesh::TileHash(TileCoord tile, const std::vector<int>& triangles,
                                const std::vector<std::uint64_t>& triangleHashes) const {
    std::uint64_t hash =
        Mix(Mix(SettingsHash(_settings), static_cast<std::uint32_t>(tile.x)), static_cast<std::uint32_t>(tile.z));
    for (int t : triangles) hash = hash * 0x100000001b3ull + triangleHashes[static_cast<size_t>(t)];
    return Mix(hash, triangles.size());
}

// The ground square without its border; the vectors' y is world z. With 48 cells of 0.25 a tile is
// 12 units wide, so tile (-1, 2) covers x from -12 to 0 and z from 24 to 36.
NavGroundRect NavMesh::TileArea(TileCoord tile) const {
    const float tileWorld = static_cast<float>(_settings.tileSize) * _settings.cellSize;
    return {glm::vec2(tile.x, tile.z) * tileWorld, glm::vec2(tile.x + 1, tile.z + 1) * tileWorld};
}

// Geometry within this wider square can influence the tile, because the border is voxelised along
// with it.
NavGroundRect NavMesh::TileReach(TileCoord tile) const {
    return TileArea(tile).Grown(static_cast<float>(TileConfig(_settings).borderSize) * _settings.cellSize);
}

bool NavMesh::GridCovers(TileCoord tile) const {
    return tile.x >= _firstX && tile.x < _firstX + _across && tile.z >= _firstZ && tile.z < _firstZ + _deep;
}

// Widens the rectangle by the border, so it also lists neighbours that merely read the changed
// ground in their margin. An inverted rectangle gives no tiles. The result is not clipped to the
// grid; RebuildTile returns false for places outside.
std::vector<NavMesh::TileCoord> NavMesh::TilesTouching(const NavGroundRect& rect) const {
    std::vector<TileCoord> tiles;
    if (rect.min.x > rect.max.x || rect.min.y > rect.max.y) return tiles;
    const float tileWorld = static_cast<float>(_settings.tileSize) * _settings.cellSize;
    const float border = static_cast<float>(TileConfig(_settings).borderSize) * _settings.cellSize;
    const float perTile = 1.0f / tileWorld;
    int x0 = FloorToInt((rect.min.x - border) * perTile), x1 = FloorToInt((rect.max.x + border) * perTile);
    int z0 = FloorToInt((rect.min.y - border) * perTile), z1 = FloorToInt((rect.max.y + border) * perTile);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) tiles.push_back({x, z});
    }
    return tiles;
}

// The same test as the full build's, so that a tile rebuilt alone reads
// exactly the triangles, in the same order, that a full build gives it.
std::vector<int> NavMesh::TrianglesTouching(const NavMeshSource& source, TileCoord tile) const {
    const float tileWorld = static_cast<float>(_settings.tileSize) * _settings.cellSize;
    const float border = static_cast<float>(TileConfig(_settings).borderSize) * _settings.cellSize;
    const float perTile = 1.0f / tileWorld;
    const auto& v = source.Vertices();
    const auto& idx = source.Indices();
    std::vector<int> triangles;
    for (int t = 0; t < source.TriangleCount(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* p = &v[static_cast<size_t>(idx[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], p[0]);
            hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]);
            hi[1] = std::max(hi[1], p[2]);
        }
        // Clamping before the comparison gives edge tiles the same triangles as in Build: on a
        // grid of tiles -1 to 2, a box ending in tile 3 counts as ending in tile 2.
        auto cell = [&](float value, int first, int limit) {
            return std::clamp(FloorToInt(value * perTile), first, first + limit - 1);
        };
        if (cell(lo[0] - border, _firstX, _across) <= tile.x && tile.x <= cell(hi[0] + border, _firstX, _across) &&
            cell(lo[1] - border, _firstZ, _deep) <= tile.z && tile.z <= cell(hi[1] + border, _firstZ, _deep)) {
            triangles.push_back(t);
        }
    }
    return triangles;
}

// Clears a place in both structures, the compressed layers and the mesh polygons. The null
// out-parameters are fine because the tiles were added with the free-data flags, so Detour frees
// their bytes itself.
void NavMesh::DropTile(TileCoord tile) {
    dtCompressedTileRef layers[kLayersPerTile * 2];
    const int count = _tileCache->getTilesAt(tile.x, tile.z, layers, kLayersPerTile * 2);
    for (int i = 0; i < count; ++i) _tileCache->removeTile(layers[i], nullptr, nullptr);
    for (int layer = 0; layer < kLayersPerTile; ++layer) {
        if (dtTileRef ref = _navMesh->getTileRefAt(tile.x, tile.z, layer)) _navMesh->removeTile(ref, nullptr, nullptr);
    }
}

// Remakes one tile from the current source on the grid of the last Build. A tile that no triangle
// reaches any more is simply left empty, which counts as success. A failure after DropTile also
// leaves the place empty, but returns false.
bool NavMesh::RebuildTile(const NavMeshSource& source, TileCoord tile) {
    if (!_tileCache || !GridCovers(tile)) return false;
    DropTile(tile);
    const std::vector<int> triangles = TrianglesTouching(source, tile);
    if (triangles.empty()) return true;
    const std::uint64_t hash = TileHash(tile, triangles, TriangleHashes(source));
    // The pointer is used up to AddLayers below, and Keep runs only when nothing was found, so the
    // store is not changed while the pointer is in use.
    const NavTileStore::Tile* known = _store.Find(hash);
    NavTileStore::Tile built;
    if (known) {
        ++_tileWork.reused;
    } else {
        ++_tileWork.built;
        if (!BuildTileLayers(source, triangles, tile.x, tile.z, built)) {
            Log::Error("Navigation mesh: tile " + std::to_string(tile.x) + "," + std::to_string(tile.z) +
                       " failed to build");
            return false;
        }
    }
    if (!AddLayers(known ? *known : built)) return false;
    // Built from its layers with the standing obstacles cut out.
    _tileCache->buildNavMeshTilesAt(tile.x, tile.z, _navMesh);
    // Stored polygons are put back as they are by AddBuilt, so they have to describe bare ground.
    // With obstacles standing, the polygons might have holes, and the tile is not stored.
    if (!known && _obstacleCount == 0) {
        for (int i = 0; i < static_cast<int>(built.layers.size()); ++i) {
            const dtMeshTile* mt = static_cast<const dtNavMesh*>(_navMesh)->getTileAt(tile.x, tile.z, i);
            built.polygons.push_back(mt && mt->header ? Copy(mt->data, mt->dataSize) : NavTileStore::Bytes{});
        }
        _store.Keep(hash, std::move(built));
    }
    return true;
}

// Queues a box turned about the vertical axis; the mesh changes in a later Update. Returns 0 when
// there is no mesh or no room, a value RemoveObstacle ignores.
NavObstacleRef NavMesh::AddBox(glm::vec3 center, glm::vec3 halfExtents, float yawRadians) {
    if (!_tileCache) {
        return 0;
    }
    dtObstacleRef ref = 0;
    float c[3] = {center.x, center.y, center.z};
    float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtStatus status = _tileCache->addBoxObstacle(c, h, yawRadians, &ref);
    // Detour reports this detail when its request queue is full. Update works the queue off, after
    // which a second attempt can succeed.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        Update();
        status = _tileCache->addBoxObstacle(c, h, yawRadians, &ref);
    }
    if (dtStatusFailed(status)) {
        Log::Warning("Navigation mesh: no room for another obstacle");
        return 0;
    }
    ++_obstacleCount;
    return ref;
}

// Works as AddBox does, but the position is the centre of the cylinder's base, not its middle.
NavObstacleRef NavMesh::AddCylinder(glm::vec3 bottomCenter, float radius, float height) {
    if (!_tileCache) {
        return 0;
    }
    dtObstacleRef ref = 0;
    float p[3] = {bottomCenter.x, bottomCenter.y, bottomCenter.z};
    dtStatus status = _tileCache->addObstacle(p, radius, height, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        Update();
        status = _tileCache->addObstacle(p, radius, height, &ref);
    }
    if (dtStatusFailed(status)) {
        Log::Warning("Navigation mesh: no room for another obstacle");
        return 0;
    }
    ++_obstacleCount;
    return ref;
}

// Removal is queued as well, so the ground opens again with a later Update. A full queue is
// handled by updating and asking once more.
void NavMesh::RemoveObstacle(NavObstacleRef ref) {
    if (!_tileCache || ref == 0) {
        return;
    }
    if (dtStatusDetail(_tileCache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
        Update();
        _tileCache->removeObstacle(ref);
    }
    _obstacleCount = std::max(0, _obstacleCount - 1);
}

// One Detour update rebuilds at most one tile, hence the loop; the limit of 256 bounds the work of
// a single call. False means either a failure, which is logged, or work left over that another
// call can continue. Without a mesh there is nothing to do, so the answer is true.
bool NavMesh::Update() {
    if (!_tileCache) {
        return true;
    }
    bool upToDate = false;
    for (int i = 0; i < 256 && !upToDate; ++i) {
        if (dtStatusFailed(_tileCache->update(0, _navMesh, &upToDate))) {
            Log::Error("Navigation mesh: rebuilding tiles around obstacles failed");
            return false;
        }
    }
    return upToDate;
}

bool NavMesh::FindNearest(glm::vec3 point, float reach, glm::vec3& onMesh) const {
    if (!_query) {
        return false;
    }
    float center[3] = {point.x, point.y, point.z};
    // These are half sizes of the search box: reach sideways, and twice the agent's height both up
    // and down.
    float extents[3] = {reach, _settings.agentHeight * 2, reach};
    float nearest[3];
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, leaving the reference at 0, so
    // both are checked. onMesh is written only when a point was found.
    if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &ref, nearest)) || ref == 0) {
        return false;
    }
    onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

// Finds a corridor of polygons first, then pulls it straight into corner points. Both ends must
// lie near the mesh, within 2 units sideways. Corners from an earlier call are cleared even when
// this one fails.
bool NavMesh::FindPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!_query) {
        return false;
    }
    const float extents[3] = {2, _settings.agentHeight * 2, 2};
    float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    float sOn[3], eOn[3];
    dtPolyRef startRef = 0, endRef = 0;
    _query->findNearestPoly(s, extents, _filter.get(), &startRef, sOn);
    _query->findNearestPoly(e, extents, _filter.get(), &endRef, eOn);
    if (!startRef || !endRef) {
        return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    _query->findPath(startRef, endRef, sOn, eOn, _filter.get(), polys, &polyCount, kMaxPathPolys);
    if (polyCount == 0) {
        return false;
    }
    // An unreachable goal still yields the corridor that came nearest to it. The end is then moved
    // onto the last polygon reached, so the result is true with a path that stops short; callers
    // who need the exact goal must compare the last corner.
    if (polys[polyCount - 1] != endRef) {
        _query->closestPointOnPoly(polys[polyCount - 1], eOn, eOn, nullptr);
    }
    float straight[kMaxCorners * 3];
    int cornerCount = 0;
    // The corners include the start and the end point. A path with more than kMaxCorners is cut
    // off at that number.
    _query->findStraightPath(sOn, eOn, polys, polyCount, straight, nullptr, nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return cornerCount > 0;
}

// Sums the straight pieces in three dimensions, so climbs count too. Corners (0,0,0), (3,0,4) and
// (3,2,4) give 5 + 2 = 7; an empty list or a single corner gives 0.
float NavMesh::Length(const std::vector<glm::vec3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        total += glm::length(corners[i] - corners[i - 1]);
    }
    return total;
}

}  // namespace engine
