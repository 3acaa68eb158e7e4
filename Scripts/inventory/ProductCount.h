#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/inventory/ItemCountList.h"

// How many of a good the player can get now: from a 64-bit balance and
// 64-bit held totals, clamped into a 32-bit count (never wrapped). Free
// with nothing consumed is the largest 32-bit count.
class ProductCount {
public:
    using HeldTotal = std::function<std::int64_t(const std::string& key)>;

    // `cost` 0 or less is free: the wallet sets no limit.
    static int Of(std::int64_t balance, std::int64_t cost, const std::vector<ItemCountList::Entry>& needs,
                  const HeldTotal& held);
    // The limit set by one need alone; 0 when short.
    static std::int64_t ByNeed(std::int64_t available, std::int64_t quantity);
    static int Clamp(std::int64_t count);
};
