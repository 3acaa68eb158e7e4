/*
 * Reads typed values from the static properties and tags of catalog definitions. Three shared
 * readers, for text, integers and asset addresses, carry most getters and follow one rule: a
 * missing property quietly gives an empty or zero default, while one of the wrong kind gives the
 * same default and logs an error. RequiredToBuy departs from this, since its callers have to tell
 * "nothing required" from "unreadable".
 */
#include "Scripts/inventory/ItemStatics.h"

#include "Engine/Core/Log.h"
#include "Engine/Inventory/CurrencyDefinition.h"
#include "Engine/Inventory/ItemDefinition.h"
#include "Scripts/Constants.h"

namespace {

using Names = Constants::ItemStaticNames;

// The message names the property, its owner, what was found and what was wanted, so the catalog
// entry can be located from the log.
void WrongKind(std::string_view owner, std::string_view name, const engine::PropertyValue& value, const char* wanted) {
    engine::Log::Error("Catalog: " + std::string(name) + " of " + std::string(owner) + " is " + value.Describe() +
                       ", not " + wanted);
}

}  // namespace

// Takes a bare property map and the owner's key, so items and currencies can share it; the owner
// is used only in the error message.
std::string ItemStatics::TextOf(const engine::PropertyMap& map, std::string_view owner, std::string_view name) {
    const engine::PropertyValue* value = map.Find(name);
    if (!value) {
        return {};
    }
    if (!value->Is(engine::PropertyType::Text)) {
        WrongKind(owner, name, *value, "a text");
        return {};
    }
    return value->TextOrAddress();
}

// A zero result can mean absent, of the wrong kind or truly zero; the log alone marks the wrong
// kind.
std::int64_t ItemStatics::IntegerOf(const engine::ItemDefinition& definition, std::string_view name) {
    const engine::PropertyValue* value = definition.FindStaticProperty(name);
    if (!value) {
        return 0;
    }
    if (!value->Is(engine::PropertyType::Integer)) {
        WrongKind(definition.Key(), name, *value, "an integer");
        return 0;
    }
    // The dereference relies on the kind check above.
    return *value->AsInteger();
}

// Accepts only asset references; a plain text holding the same address is refused and logged.
std::string ItemStatics::AddressOf(const engine::ItemDefinition& definition, std::string_view name) {
    const engine::PropertyValue* value = definition.FindStaticProperty(name);
    if (!value) {
        return {};
    }
    if (!value->Is(engine::PropertyType::Asset)) {
        WrongKind(definition.Key(), name, *value, "an asset reference");
        return {};
    }
    return value->TextOrAddress();
}

// Despite its name, this property is stored as text, so it is read with TextOf and not with
// AddressOf as the template, recipe, plant and window are.
std::string ItemStatics::SpriteAddress(const engine::ItemDefinition& definition) {
    return TextOf(definition.StaticProperties(), definition.Key(), Names::SpriteAddress);
}

std::string ItemStatics::SpriteAddress(const engine::CurrencyDefinition& currency) {
    return TextOf(currency.StaticProperties(), currency.Key(), Names::SpriteAddress);
}

std::int64_t ItemStatics::SellCost(const engine::ItemDefinition& definition) { return IntegerOf(definition, Names::SellCost); }
std::int64_t ItemStatics::BuyCost(const engine::ItemDefinition& definition) { return IntegerOf(definition, Names::BuyCost); }

// An absent property gives an empty list, a wrong kind or malformed text gives none. Callers must
// test for none before using the entries, or an unreadable price would pass for no requirement.
std::optional<std::vector<ItemCountList::Entry>> ItemStatics::RequiredToBuy(const engine::ItemDefinition& definition) {
    const engine::PropertyValue* value = definition.FindStaticProperty(Names::RequiredToBuy);
    if (!value) {
        return std::vector<ItemCountList::Entry>{};
    }
    if (!value->Is(engine::PropertyType::Text)) {
        WrongKind(definition.Key(), Names::RequiredToBuy, *value, "a text");
        return std::nullopt;
    }
    // The source handed to Parse has the form "tomato.RequiredToBuy", so a logged parse error
    // points to the item.
    return ItemCountList::Parse(value->TextOrAddress(), definition.Key() + "." + Names::RequiredToBuy);
}

double ItemStatics::Order(const engine::ItemDefinition& definition) {
    const engine::PropertyValue* value = definition.FindStaticProperty(Names::Order);
    if (!value) {
        return 0;
    }
    // Any numeric kind is accepted here, unlike IntegerOf, so an item can be ordered between two
    // others with a fraction such as 1.5.
    if (!value->IsNumber()) {
        WrongKind(definition.Key(), Names::Order, *value, "a number");
        return 0;
    }
    return *value->AsNumber();
}

std::int64_t ItemStatics::PreparationTime(const engine::ItemDefinition& definition) {
    return IntegerOf(definition, Names::PreparationTime);
}
std::int64_t ItemStatics::TimeToHarvest(const engine::ItemDefinition& definition) {
    return IntegerOf(definition, Names::TimeToHarvest);
}
std::int64_t ItemStatics::WateringFrequency(const engine::ItemDefinition& definition) {
    return IntegerOf(definition, Names::WateringFrequency);
}
std::int64_t ItemStatics::TotalUses(const engine::ItemDefinition& definition) { return IntegerOf(definition, Names::TotalUses); }

std::string ItemStatics::ProduceKey(const engine::ItemDefinition& definition) {
    return TextOf(definition.StaticProperties(), definition.Key(), Names::ProduceKey);
}

std::string ItemStatics::PaintingKey(const engine::ItemDefinition& definition) {
    return TextOf(definition.StaticProperties(), definition.Key(), Names::PaintingKey);
}

std::vector<std::string> ItemStatics::PaintingReferences(const engine::ItemDefinition& definition) {
    std::vector<std::string> references;
    // Builds four property names by appending the digits 1 to 4 to the prefix. Missing or empty
    // ones are skipped, so positions close up: with only 1 and 3 set, the result has two entries
    // and index 1 holds the third reference.
    for (char digit = '1'; digit <= '4'; ++digit) {
        std::string key = TextOf(definition.StaticProperties(), definition.Key(), std::string(Names::RefPrefix) + digit);
        if (!key.empty()) {
            references.push_back(std::move(key));
        }
    }
    return references;
}

std::string ItemStatics::TemplateAddress(const engine::ItemDefinition& definition) {
    return AddressOf(definition, Names::TemplateAddress);
}
std::string ItemStatics::RecipeAddress(const engine::ItemDefinition& definition) { return AddressOf(definition, Names::Recipe); }
std::string ItemStatics::PlantAddress(const engine::ItemDefinition& definition) { return AddressOf(definition, Names::Plant); }
std::string ItemStatics::WindowAddress(const engine::ItemDefinition& definition) { return AddressOf(definition, Names::Window); }

bool ItemStatics::IsInternal(const engine::ItemDefinition& definition) {
    return definition.HasTag(Constants::ItemTags::Internal);
}

// Either tag alone keeps an item out of the grid; an item with neither is shown.
bool ItemStatics::IsShownInGrid(const engine::ItemDefinition& definition) {
    return !IsInternal(definition) && !definition.HasTag(Constants::ItemTags::GeneralItem);
}

bool ItemStatics::IsPainting(const engine::ItemDefinition& definition) {
    return definition.HasTag(Constants::ItemTags::Painting);
}
