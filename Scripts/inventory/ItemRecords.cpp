/*
 * Looks up held items by catalog key. Each query first turns the key into a definition through the
 * inventory's current catalog, then asks the inventory about that definition. Forage spots build
 * on this: a position becomes a text id, and Find searches the records for it.
 */
#include "Scripts/inventory/ItemRecords.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"

namespace {

// Null both when no catalog is present and when the key is unknown; callers turn that into null or
// zero.
const engine::ItemDefinition* DefinitionOf(const engine::InventorySystem& inventory, std::string_view key) {
    const engine::ItemCatalog* catalog = inventory.Catalog();
    return catalog ? catalog->FindDefinition(key) : nullptr;
}

// Positions far outside the world, or not numbers at all, still give a
// readable id rather than an undefined conversion.
std::string FloorText(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Forage spot position is not a number; its id uses 0");
        return "0";
    }
    constexpr double limit = 1e15;
    // The limit is far inside the 64-bit range, so the cast is defined. Floor rounds down, not
    // toward zero: -0.5 gives "-1".
    return std::to_string(static_cast<std::int64_t>(std::floor(std::fmax(-limit, std::fmin(limit, value)))));
}

}  // namespace

engine::ItemPtr ItemRecords::ItemOf(const engine::InventorySystem& inventory, std::string_view key) {
    const engine::ItemDefinition* definition = DefinitionOf(inventory, key);
    return definition ? inventory.FirstItem(*definition) : nullptr;
}

size_t ItemRecords::CountOf(const engine::InventorySystem& inventory, std::string_view key) {
    const engine::ItemDefinition* definition = DefinitionOf(inventory, key);
    return definition ? inventory.CountItems(*definition) : 0;
}

std::int64_t ItemRecords::TotalOf(const engine::InventorySystem& inventory, std::string_view key) {
    const engine::ItemDefinition* definition = DefinitionOf(inventory, key);
    return definition ? inventory.TotalQuantity(*definition) : 0;
}

size_t ItemRecords::List(const engine::InventorySystem& inventory, std::string_view recordKind,
                         std::vector<engine::ItemPtr>& out) {
    // Clearing comes before the lookup, so an unknown kind leaves no records from an earlier call.
    out.clear();
    const engine::ItemDefinition* definition = DefinitionOf(inventory, recordKind);
    return definition ? inventory.ListItems(*definition, out) : 0;
}

engine::ItemPtr ItemRecords::Find(const engine::InventorySystem& inventory, std::string_view recordKind,
                                  std::string_view property, std::string_view value) {
    const engine::ItemDefinition* definition = DefinitionOf(inventory, recordKind);
    // An undeclared property ends the search before any records are listed.
    if (!definition || !definition->DeclaresProperty(property)) {
        return nullptr;
    }
    std::vector<engine::ItemPtr> records;
    inventory.ListItems(*definition, records);
    for (const engine::ItemPtr& record : records) {
        const engine::PropertyValue* held = record->Properties().Find(property);
        // The kind is tested first because TextOrAddress also serves asset references, whose
        // address must not count as a text match.
        if (held && held->Is(engine::PropertyType::Text) && held->TextOrAddress() == value) {
            return record;
        }
    }
    return nullptr;
}

// (3.7, -0.5) gives "x:3y:-1". Positions within the same one-unit square share an id, so a second
// spot there cannot be told apart.
std::string ItemRecords::LocationId(double x, double z) { return "x:" + FloorText(x) + "y:" + FloorText(z); }

engine::ItemPtr ItemRecords::FindForageSpot(const engine::InventorySystem& inventory, double x, double z) {
    return Find(inventory, Constants::ItemRecordKinds::Forage, Constants::ItemMutableNames::LocationId, LocationId(x, z));
}
