#pragma once

#include <cstdint>
#include <string>

// Moves counts of a key into and out of the inventory for the windows that
// trade and cook. The player's item helpers hold one item per call for a
// thing that is no stack, whatever the count, so a count above 1 of such a
// thing is moved one call per item here.
class ItemTransfer {
public:
    // Adds `count` of `key`; the number of items that arrived.
    static std::int64_t Give(const std::string& key, std::int64_t count);
    // Takes `count` of `key` (less when less is held); the number taken.
    static std::int64_t Take(const std::string& key, std::int64_t count);
};
