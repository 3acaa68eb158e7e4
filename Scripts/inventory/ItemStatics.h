#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/inventory/ItemCountList.h"

namespace engine {
class CurrencyDefinition;
class ItemDefinition;
class PropertyMap;
}

// Typed reads of the catalog's static properties and the tags the game
// tests. A missing property gives the empty value (text "", number 0); one
// of the wrong kind does too, with a logged error naming the definition.
class ItemStatics {
public:
    static std::string SpriteAddress(const engine::ItemDefinition& definition);
    static std::string SpriteAddress(const engine::CurrencyDefinition& currency);
    static std::int64_t SellCost(const engine::ItemDefinition& definition);
    static std::int64_t BuyCost(const engine::ItemDefinition& definition);
    // Free in the shop: no "BuyCost", or 0 or less.
    static bool IsFree(const engine::ItemDefinition& definition) { return BuyCost(definition) <= 0; }
    // Nothing required when the property is missing; none when it is
    // malformed (the item then cannot be bought or made).
    static std::optional<std::vector<ItemCountList::Entry>> RequiredToBuy(const engine::ItemDefinition& definition);
    static double Order(const engine::ItemDefinition& definition);
    static std::int64_t PreparationTime(const engine::ItemDefinition& definition);
    static std::int64_t TimeToHarvest(const engine::ItemDefinition& definition);
    static std::int64_t WateringFrequency(const engine::ItemDefinition& definition);
    static std::int64_t TotalUses(const engine::ItemDefinition& definition);
    static std::string ProduceKey(const engine::ItemDefinition& definition);
    static std::string PaintingKey(const engine::ItemDefinition& definition);
    // "Ref1" to "Ref4", empty ones left out.
    static std::vector<std::string> PaintingReferences(const engine::ItemDefinition& definition);
    // Asset references, as addresses.
    static std::string TemplateAddress(const engine::ItemDefinition& definition);
    static std::string RecipeAddress(const engine::ItemDefinition& definition);
    static std::string PlantAddress(const engine::ItemDefinition& definition);
    static std::string WindowAddress(const engine::ItemDefinition& definition);

    static bool IsInternal(const engine::ItemDefinition& definition);
    // Neither "Internal" nor "GeneralItem": the inventory grid shows it.
    static bool IsShownInGrid(const engine::ItemDefinition& definition);
    // A painting idea; a key without the tag but with "PaintingKey" is a reference.
    static bool IsPainting(const engine::ItemDefinition& definition);

private:
    static std::string TextOf(const engine::PropertyMap& map, std::string_view owner, std::string_view name);
    static std::int64_t IntegerOf(const engine::ItemDefinition& definition, std::string_view name);
    static std::string AddressOf(const engine::ItemDefinition& definition, std::string_view name);
};
