#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Physics/Geometry.h"

namespace engine {

// A uniform grid over the ground plane (x and z). The world is flat and
// wide, so height is left to the narrow phase. Entries too large for a few
// dozen cells live on a list that every query visits.
class BroadPhaseGrid {
public:
    explicit BroadPhaseGrid(float cellSize);

    void Insert(std::uint32_t slot, const geom::Aabb& bounds);
    void Update(std::uint32_t slot, const geom::Aabb& bounds);
    void Remove(std::uint32_t slot);
    // Appends each entry whose cells meet `region` once. Returns false, and
    // appends nothing, when the region spans too many cells to be worth it.
    bool Query(const geom::Aabb& region, std::vector<std::uint32_t>& out) const;

private:
    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool large = false;
        bool present = false;
        bool operator==(const Range&) const = default;
    };

    Range RangeOf(const geom::Aabb& bounds) const;
    static std::uint64_t Key(int x, int z);
    void Add(std::uint32_t slot, const Range& range);
    void Drop(std::uint32_t slot, const Range& range);
    void Mark(std::uint32_t slot, std::vector<std::uint32_t>& out) const;

    float _cellSize;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _large;
    std::vector<Range> _ranges;
    mutable std::vector<std::uint32_t> _stamps;
    mutable std::uint32_t _stamp = 0;
};

}  // namespace engine
