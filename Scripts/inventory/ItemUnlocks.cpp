/*
 * Keeps unlocks as inventory records, one record kind per sort of unlock, with the unlocked key
 * stored in a property that depends on the kind. KeyProperty picks that property and doubles as
 * the test for a valid kind. The creating methods pass Acceptable before they write, while
 * IsUnlocked and UnlockedKeys only read, and answer false or an empty list for an unknown kind
 * without logging.
 */
#include "Scripts/inventory/ItemUnlocks.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemRecords.h"

namespace {

using Kinds = Constants::ItemRecordKinds;
using Mutable = Constants::ItemMutableNames;

}  // namespace

// The empty result is what the other methods test to reject a kind, so a new unlock kind has to be
// added here first.
std::string ItemUnlocks::KeyProperty(std::string_view recordKind) {
    if (recordKind == Kinds::Recipe) {
        return Mutable::FoodKey;
    }
    if (recordKind == Kinds::Pottery || recordKind == Kinds::Crafting) {
        return Mutable::ItemKey;
    }
    return {};
}

// Checks the kind before the catalog, so each refusal logs its first cause only. The record kind
// must itself have a catalog definition, just like the key.
bool ItemUnlocks::Acceptable(const engine::InventorySystem& inventory, std::string_view key, std::string_view recordKind) {
    std::string what = "Unlock of '" + std::string(key) + "' as " + std::string(recordKind);
    if (KeyProperty(recordKind).empty()) {
        engine::Log::Error(what + " refused: not a recipe, pottery or crafting record kind");
        return false;
    }
    const engine::ItemCatalog* catalog = inventory.Catalog();
    if (!catalog) {
        engine::Log::Error(what + " refused: the item facility is not running");
        return false;
    }
    if (!catalog->FindDefinition(recordKind)) {
        engine::Log::Error(what + " refused: the catalog has no such record kind");
        return false;
    }
    if (!catalog->FindDefinition(key)) {
        engine::Log::Error(what + " refused: the catalog has no such item");
        return false;
    }
    return true;
}

ItemUnlocks::Outcome ItemUnlocks::Unlock(engine::InventorySystem& inventory, std::string_view key,
                                         std::string_view recordKind) {
    if (!Acceptable(inventory, key, recordKind)) {
        return Outcome::Refused;
    }
    std::string property = KeyProperty(recordKind);
    // Looked up only after Acceptable passed, so the property is not empty here.
    if (ItemRecords::Find(inventory, recordKind, property, key)) {
        return Outcome::AlreadyUnlocked;
    }
    engine::ItemPtr record = inventory.CreateItem(recordKind, {{property, key}});
    return record ? Outcome::Created : Outcome::Refused;
}

ItemUnlocks::Outcome ItemUnlocks::UnlockRecipe(engine::InventorySystem& inventory, std::string_view foodKey) {
    return Unlock(inventory, foodKey, Kinds::Recipe);
}

bool ItemUnlocks::IsUnlocked(const engine::InventorySystem& inventory, std::string_view key,
                             std::string_view recordKind) {
    std::string property = KeyProperty(recordKind);
    return !property.empty() && ItemRecords::Find(inventory, recordKind, property, key) != nullptr;
}

// A refused key is skipped and the rest still go on. Existing records are not looked for, so a key
// listed twice is recorded twice.
size_t ItemUnlocks::CreateDefaults(engine::InventorySystem& inventory, std::string_view recordKind,
                                   const std::vector<std::string>& keys) {
    size_t made = 0;
    std::string property = KeyProperty(recordKind);
    for (const std::string& key : keys) {
        if (Acceptable(inventory, key, recordKind) &&
            inventory.CreateItem(recordKind, {{property, key}, {Mutable::Default, true}})) {
            ++made;
        }
    }
    return made;
}

size_t ItemUnlocks::EnsureDefaults(engine::InventorySystem& inventory, std::string_view recordKind,
                                   const std::vector<std::string>& keys) {
    size_t made = 0;
    std::string property = KeyProperty(recordKind);
    for (const std::string& key : keys) {
        // Any record with the key counts, default or not. An unknown kind skips this lookup and is
        // then refused and logged by Acceptable, once per key.
        if (!property.empty() && ItemRecords::Find(inventory, recordKind, property, key)) continue;
        if (Acceptable(inventory, key, recordKind) &&
            inventory.CreateItem(recordKind, {{property, key}, {Mutable::Default, true}})) {
            ++made;
        }
    }
    return made;
}

std::vector<std::string> ItemUnlocks::UnlockedKeys(const engine::InventorySystem& inventory,
                                                   std::string_view recordKind) {
    std::vector<std::string> keys;
    std::string property = KeyProperty(recordKind);
    if (property.empty()) {
        return keys;
    }
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(inventory, recordKind, records);
    for (const engine::ItemPtr& record : records) {
        const engine::PropertyValue* key = record->Properties().Find(property);
        // Skips records whose key property is missing, not text or empty. Of records keyed "a",
        // "b", "a" the result is "a", "b", in order of first appearance.
        if (key && key->Is(engine::PropertyType::Text) && !key->TextOrAddress().empty() &&
            std::find(keys.begin(), keys.end(), key->TextOrAddress()) == keys.end()) {
            keys.push_back(key->TextOrAddress());
        }
    }
    return keys;
}
