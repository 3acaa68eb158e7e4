#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InventorySystem;
}

// Unlocked kitchen recipes ("recipeItem", keyed by "FoodKey") and pottery
// and crafting products ("potteryItem", "craftingItem", keyed by "ItemKey"),
// each a record of the item facility.
class ItemUnlocks {
public:
    enum class Outcome { Created, AlreadyUnlocked, Refused };

    // The key property of an unlock record kind; "" for any other definition.
    static std::string KeyProperty(std::string_view recordKind);

    // Creates the record with only its key property written, unless one
    // with that key exists. Refused (logged) for a kind that is not an
    // unlock kind or a key the catalog lacks.
    static Outcome Unlock(engine::InventorySystem& inventory, std::string_view key, std::string_view recordKind);
    static Outcome UnlockRecipe(engine::InventorySystem& inventory, std::string_view foodKey);
    static bool IsUnlocked(const engine::InventorySystem& inventory, std::string_view key, std::string_view recordKind);

    // Default records ("Default" true), all at once and without the test,
    // as the kitchen and the crafting station make them; the number made.
    static size_t CreateDefaults(engine::InventorySystem& inventory, std::string_view recordKind,
                                 const std::vector<std::string>& keys);

    // A default record for each of `keys` that has no record of the kind
    // yet: however many were unlocked before, every default ends up listed.
    // The number made.
    static size_t EnsureDefaults(engine::InventorySystem& inventory, std::string_view recordKind,
                                 const std::vector<std::string>& keys);

    // Every unlocked key once, in record order: a key recorded twice (a
    // default that was also unlocked earlier) still shows once in a menu.
    static std::vector<std::string> UnlockedKeys(const engine::InventorySystem& inventory, std::string_view recordKind);

private:
    static bool Acceptable(const engine::InventorySystem& inventory, std::string_view key, std::string_view recordKind);
};
