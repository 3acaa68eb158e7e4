#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class InventorySystem;
}

// How the game reads items and records by key. The item of a key is the
// first item the facility holds of that definition; a record kind is one
// definition, and one record is the first whose text property matches.
// Keys the catalog lacks read as nothing held; nothing here throws.
class ItemRecords {
public:
    static engine::ItemPtr ItemOf(const engine::InventorySystem& inventory, std::string_view key);
    // Items of the definition (a stack counts once).
    static size_t CountOf(const engine::InventorySystem& inventory, std::string_view key);
    // Quantity over all items of the definition.
    static std::int64_t TotalOf(const engine::InventorySystem& inventory, std::string_view key);

    // Clears `out`, fills it with the records of the kind; the count.
    static size_t List(const engine::InventorySystem& inventory, std::string_view recordKind,
                       std::vector<engine::ItemPtr>& out);
    static engine::ItemPtr Find(const engine::InventorySystem& inventory, std::string_view recordKind,
                                std::string_view property, std::string_view value);

    // A forage spot's "LocationId": "x:" floor(x) "y:" floor(z); the second
    // number is the world z.
    static std::string LocationId(double x, double z);
    static engine::ItemPtr FindForageSpot(const engine::InventorySystem& inventory, double x, double z);
};
