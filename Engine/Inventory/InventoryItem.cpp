/*
 * Holds one item's mutable properties and guards the reads and writes to them. The property set is
 * copied from the definition's defaults at construction, and later calls only look up slots in it,
 * so a name the definition lacks fails instead of being added. GetProperty hands its failure back
 * without logging, while the typed getters share one helper that logs. SetProperty checks
 * everything before it assigns, then moves the revision counter that InventorySystem compares to
 * decide whether its file is out of date.
 */
#include "Engine/Inventory/InventoryItem.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/PropertyJson.h"

namespace engine {

// Defaults are read through the member, because the parameter has already been moved from. This
// relies on _definition being declared before _properties, and on a non-null definition.
InventoryItem::InventoryItem(std::string id, std::shared_ptr<const ItemDefinition> definition)
    : _id(std::move(id)), _definition(std::move(definition)), _properties(_definition->MutableDefaults()) {}

std::string InventoryItem::Describe() const { return "item '" + _id + "' of '" + Key() + "'"; }

InventoryResult<PropertyValue> InventoryItem::GetProperty(std::string_view name) const {
    if (const PropertyValue* value = _properties.Find(name)) {
        return *value;
    }
    return InventoryResult<PropertyValue>::Failure(Describe() + " has no mutable property '" + std::string(name) +
                                                   "'");
}

template <class T>
std::optional<T> InventoryItem::Typed(std::string_view name, std::optional<T> (PropertyValue::*read)() const,
                                      const char* kind) const {
    const PropertyValue* value = _properties.Find(name);
    if (!value) {
        Log::Error(Describe() + " has no mutable property '" + std::string(name) + "'");
        return std::nullopt;
    }
    std::optional<T> result = (value->*read)();
    if (!result) {
        Log::Error(Describe() + ": property '" + std::string(name) + "' is " + PropertyTypeName(value->Type()) +
                   ", read as " + kind);
    }
    return result;
}

std::optional<std::int64_t> InventoryItem::GetInteger(std::string_view name) const {
    return Typed(name, &PropertyValue::AsInteger, "integer");
}

std::optional<double> InventoryItem::GetReal(std::string_view name) const {
    return Typed(name, &PropertyValue::AsReal, "real");
}

std::optional<double> InventoryItem::GetNumber(std::string_view name) const {
    return Typed(name, &PropertyValue::AsNumber, "number");
}

std::optional<bool> InventoryItem::GetBool(std::string_view name) const {
    return Typed(name, &PropertyValue::AsBool, "bool");
}

std::optional<std::string> InventoryItem::GetText(std::string_view name) const {
    return Typed(name, &PropertyValue::AsText, "text");
}

std::optional<std::string> InventoryItem::GetAssetAddress(std::string_view name) const {
    return Typed(name, &PropertyValue::AsAssetAddress, "asset");
}

InventoryResult<void> InventoryItem::SetProperty(std::string_view name, PropertyValue value) {
    // Logs and returns the same message, so a caller such as InventorySystem::CreateItem need not
    // log again.
    auto refuse = [&](const std::string& why) {
        std::string message = "Cannot set '" + std::string(name) + "' on " + Describe() + ": " + why;
        Log::Error(message);
        return InventoryResult<void>::Failure(std::move(message));
    };
    if (_discarded) {
        return refuse("the item has been deleted");
    }
    PropertyValue* slot = _properties.Find(name);
    if (!slot) {
        return refuse("the definition declares no such mutable property");
    }
    if (auto real = value.AsReal(); real && !std::isfinite(*real)) {
        return refuse("a real must be finite");
    }
    // Fitting finishes before the slot is touched, so a refused value leaves the old one in place
    // and the slot keeps its declared type.
    auto fitted = PropertyJson::Fit(std::move(value), slot->Type());
    if (!fitted) {
        return refuse(fitted.Error());
    }
    *slot = std::move(fitted).Value();
    // The pointer is empty until a layer shares its counter. Writing an equal value counts as a
    // change too.
    if (_revision) ++*_revision;
    return {};
}

}  // namespace engine
