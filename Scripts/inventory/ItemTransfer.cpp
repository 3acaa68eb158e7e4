/*
 * Moves counts through the player's item helpers and reports how many items really moved. A stack,
 * or a key without a definition, goes in one call; a thing that is no stack goes one item per
 * call.
 */
#include "Scripts/inventory/ItemTransfer.h"

#include <algorithm>

#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/PlayerController.h"

namespace {

const engine::ItemDefinition* DefinitionOf(const std::string& key) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    return catalog ? catalog->FindDefinition(key) : nullptr;
}

}  // namespace

std::int64_t ItemTransfer::Give(const std::string& key, std::int64_t count) {
    if (count <= 0) return 0;
    const engine::ItemDefinition* definition = DefinitionOf(key);
    if (!definition || definition->IsStackable()) return PlayerController::AddToInventory(key, count) ? count : 0;
    std::int64_t given = 0;
    // Stops at the first refusal, so the result counts only what arrived.
    for (std::int64_t i = 0; i < count && PlayerController::AddToInventory(key, 1); ++i) ++given;
    return given;
}

std::int64_t ItemTransfer::Take(const std::string& key, std::int64_t count) {
    if (count <= 0) return 0;
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // Read before the deduction, which changes the total. Asking for 5 while 3 are held reports 3
    // if the call succeeds.
    std::int64_t held = ItemRecords::TotalOf(inventory, key);
    const engine::ItemDefinition* definition = DefinitionOf(key);
    if (!definition || definition->IsStackable()) {
        return PlayerController::DeductFromInventory(key, count, false) ? std::min(count, held) : 0;
    }
    std::int64_t taken = 0;
    for (std::int64_t i = 0; i < count && PlayerController::DeductFromInventory(key, 1, false); ++i) ++taken;
    return taken;
}
