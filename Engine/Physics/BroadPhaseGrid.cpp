#include "Engine/Physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr long kMaxCellsPerEntry = 64;
constexpr long kMaxCellsPerQuery = 4096;

int CellOf(float coordinate, float cellSize) {
    float cell = std::floor(coordinate / cellSize);
    if (std::isnan(cell)) {
        return 0;
    }
    return static_cast<int>(std::clamp(cell, -1.0e9f, 1.0e9f));
}

long CellCount(int x0, int z0, int x1, int z1) {
    return (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1);
}

}  // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize) : _cellSize(cellSize > 0 ? cellSize : 8.0f) {}

std::uint64_t BroadPhaseGrid::Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

BroadPhaseGrid::Range BroadPhaseGrid::RangeOf(const geom::Aabb& bounds) const {
    Range range;
    range.present = true;
    range.x0 = CellOf(bounds.min.x, _cellSize);
    range.z0 = CellOf(bounds.min.z, _cellSize);
    range.x1 = CellOf(bounds.max.x, _cellSize);
    range.z1 = CellOf(bounds.max.z, _cellSize);
    range.large = CellCount(range.x0, range.z0, range.x1, range.z1) > kMaxCellsPerEntry;
    return range;
}

void BroadPhaseGrid::Add(std::uint32_t slot, const Range& range) {
    if (range.large) {
        _large.push_back(slot);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z) {
            _cells[Key(x, z)].push_back(slot);
        }
    }
}

void BroadPhaseGrid::Drop(std::uint32_t slot, const Range& range) {
    if (range.large) {
        std::erase(_large, slot);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z) {
            auto it = _cells.find(Key(x, z));
            if (it == _cells.end()) {
                continue;
            }
            std::erase(it->second, slot);
            if (it->second.empty()) {
                _cells.erase(it);
            }
        }
    }
}

void BroadPhaseGrid::Insert(std::uint32_t slot, const geom::Aabb& bounds) {
    if (slot >= _ranges.size()) {
        _ranges.resize(slot + 1);
        _stamps.resize(slot + 1, 0);
    }
    Remove(slot);
    _ranges[slot] = RangeOf(bounds);
    Add(slot, _ranges[slot]);
}

void BroadPhaseGrid::Update(std::uint32_t slot, const geom::Aabb& bounds) {
    if (slot >= _ranges.size() || !_ranges[slot].present) {
        Insert(slot, bounds);
        return;
    }
    Range next = RangeOf(bounds);
    if (next == _ranges[slot]) {
        return;
    }
    Drop(slot, _ranges[slot]);
    _ranges[slot] = next;
    Add(slot, next);
}

void BroadPhaseGrid::Remove(std::uint32_t slot) {
    if (slot >= _ranges.size() || !_ranges[slot].present) {
        return;
    }
    Drop(slot, _ranges[slot]);
    _ranges[slot] = Range{};
}

void BroadPhaseGrid::Mark(std::uint32_t slot, std::vector<std::uint32_t>& out) const {
    if (_stamps[slot] != _stamp) {
        _stamps[slot] = _stamp;
        out.push_back(slot);
    }
}

bool BroadPhaseGrid::Query(const geom::Aabb& region, std::vector<std::uint32_t>& out) const {
    Range range = RangeOf(region);
    if (CellCount(range.x0, range.z0, range.x1, range.z1) > kMaxCellsPerQuery) {
        return false;
    }
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0);
        _stamp = 1;
    }
    for (auto slot : _large) {
        Mark(slot, out);
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z) {
            auto it = _cells.find(Key(x, z));
            if (it == _cells.end()) {
                continue;
            }
            for (auto slot : it->second) {
                Mark(slot, out);
            }
        }
    }
    return true;
}

}  // namespace engine
