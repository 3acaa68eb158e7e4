/*
 * Works out an obtainable count as the smallest of the limits set by the wallet and by each need.
 */
#include "Scripts/inventory/ProductCount.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t Largest = std::numeric_limits<int>::max();

}  // namespace

int ProductCount::Clamp(std::int64_t count) { return static_cast<int>(std::clamp<std::int64_t>(count, 0, Largest)); }

std::int64_t ProductCount::ByNeed(std::int64_t available, std::int64_t quantity) {
    if (quantity <= 0) return Largest;  // needs nothing of it
    if (available < quantity) return 0;
    return available / quantity;
}

int ProductCount::Of(std::int64_t balance, std::int64_t cost, const std::vector<ItemCountList::Entry>& needs,
                     const HeldTotal& held) {
    std::int64_t n = cost <= 0 ? Largest : std::max<std::int64_t>(balance, 0) / cost;
    // With balance 50, cost 20 and 4 held of a need of 3, the wallet allows 2, the need 1, so the
    // result is 1. Without a `held` function every total counts as 0.
    for (const ItemCountList::Entry& need : needs) n = std::min(n, ByNeed(held ? held(need.Key) : 0, need.Quantity));
    return Clamp(n);
}
