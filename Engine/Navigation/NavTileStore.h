#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Tiles a navigation mesh built before, kept under a hash of everything that
// went into them (the settings, the tile's place and the triangles touching
// it), so that a scene coming back, or the ground around one that joined or
// left, is not built again. A tile unused for a while is forgotten.
class NavTileStore {
public:
    using Bytes = std::vector<unsigned char>;
    struct Tile {
        std::vector<Bytes> layers;    // the tile cache's height layers
        std::vector<Bytes> polygons;  // the navigation mesh tile of each layer, built without obstacles
        std::size_t Size() const;
    };

    // Starts a build; tiles found or kept until the next call count as in use.
    void BeginBuild();
    const Tile* Find(std::uint64_t hash);
    void Keep(std::uint64_t hash, Tile tile);
    // Forgets tiles no recent build used, oldest first once over the byte cap.
    void EndBuild();

    void Clear();
    std::size_t Count() const { return _tiles.size(); }
    std::size_t Size() const { return _bytes; }  // bytes kept

    static constexpr unsigned KeepBuilds = 16;
    static constexpr std::size_t MaxBytes = 64u << 20;

private:
    struct Entry {
        Tile tile;
        unsigned lastBuild = 0;
    };
    std::unordered_map<std::uint64_t, Entry> _tiles;
    std::size_t _bytes = 0;
    unsigned _build = 0;
};

}  // namespace engine
