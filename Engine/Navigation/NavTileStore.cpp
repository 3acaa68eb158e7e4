/*
 * Caches built tiles by hash and keeps a running byte total in _bytes. A build is bracketed by
 * BeginBuild and EndBuild; Find and Keep stamp a tile with the current build number, and EndBuild
 * drops tiles by the age of that stamp.
 */
#include "Engine/Navigation/NavTileStore.h"

#include <algorithm>

namespace engine {

std::size_t NavTileStore::Tile::Size() const {
    std::size_t total = 0;
    for (const auto* part : {&layers, &polygons}) {
        for (const Bytes& bytes : *part) total += bytes.size();
    }
    return total;
}

void NavTileStore::BeginBuild() { ++_build; }

const NavTileStore::Tile* NavTileStore::Find(std::uint64_t hash) {
    auto found = _tiles.find(hash);
    if (found == _tiles.end()) return nullptr;
    found->second.lastBuild = _build;
    return &found->second.tile;
}

void NavTileStore::Keep(std::uint64_t hash, Tile tile) {
    Entry& entry = _tiles[hash];
    // A new entry is empty and takes off nothing; a replaced one gives back its old bytes, so the
    // total stays exact.
    _bytes -= entry.tile.Size();
    entry.tile = std::move(tile);
    entry.lastBuild = _build;
    _bytes += entry.tile.Size();
}

void NavTileStore::EndBuild() {
    std::erase_if(_tiles, [&](const auto& item) {
        // A tile last used in build 4 survives the end of build 19 and goes at the end of build
        // 20, as 4 + 16 is no longer above 20.
        if (item.second.lastBuild + KeepBuilds > _build) return false;
        _bytes -= item.second.tile.Size();
        return true;
    });
    if (_bytes <= MaxBytes) return;
    std::vector<std::pair<unsigned, std::uint64_t>> byAge;
    for (const auto& [hash, entry] : _tiles) {
        // Tiles of the current build are spared, so the total can stay above the cap when they
        // alone exceed it.
        if (entry.lastBuild != _build) byAge.emplace_back(entry.lastBuild, hash);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, hash] : byAge) {
        if (_bytes <= MaxBytes) break;
        auto found = _tiles.find(hash);
        _bytes -= found->second.tile.Size();
        _tiles.erase(found);
    }
}

void NavTileStore::Clear() {
    _tiles.clear();
    _bytes = 0;
}

}  // namespace engine
