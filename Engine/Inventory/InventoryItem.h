#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Inventory/InventoryResult.h"
#include "Engine/Inventory/ItemDefinition.h"
#include "Engine/Inventory/PropertyMap.h"

namespace engine {

class InventoryItem;
using ItemPtr = std::shared_ptr<InventoryItem>;

// One item held in a data layer: a stack (stackable definitions) or a single
// thing. Holders keep an ItemPtr; once the item leaves the inventory it
// reports IsDiscarded() and refuses writes, but stays readable.
class InventoryItem {
public:
    InventoryItem(const InventoryItem&) = delete;
    InventoryItem& operator=(const InventoryItem&) = delete;

    const std::string& Id() const { return _id; }
    const ItemDefinition& Definition() const { return *_definition; }
    const std::string& Key() const { return _definition->Key(); }
    bool IsStackable() const { return _definition->IsStackable(); }
    // The stack's count; always 1 for a non-stackable item.
    std::int64_t Quantity() const { return _quantity; }
    bool IsDiscarded() const { return _discarded; }

    // Every declared mutable property, in declaration order.
    const PropertyMap& Properties() const { return _properties; }
    // Fails with a readable message for a property the definition does not
    // declare.
    InventoryResult<PropertyValue> GetProperty(std::string_view name) const;

    // Typed reads. None (and an error in the log) when the property is not
    // declared or is of another kind; a real property read as a number
    // accepts either.
    std::optional<std::int64_t> GetInteger(std::string_view name) const;
    std::optional<double> GetReal(std::string_view name) const;
    std::optional<double> GetNumber(std::string_view name) const;
    std::optional<bool> GetBool(std::string_view name) const;
    std::optional<std::string> GetText(std::string_view name) const;
    std::optional<std::string> GetAssetAddress(std::string_view name) const;

    // Writes a declared property. The value must be of the declared kind (an
    // integer is widened for a real property); reals must be finite, so the
    // item always serialises and reads back.
    InventoryResult<void> SetProperty(std::string_view name, PropertyValue value);

private:
    friend class InventoryDataLayer;

    InventoryItem(std::string id, std::shared_ptr<const ItemDefinition> definition);

    template <class T>
    std::optional<T> Typed(std::string_view name, std::optional<T> (PropertyValue::*read)() const,
                           const char* kind) const;
    std::string Describe() const;

    std::string _id;
    std::shared_ptr<const ItemDefinition> _definition;
    std::int64_t _quantity = 1;
    PropertyMap _properties;
    bool _discarded = false;
    // The holding layer's count of changes, so that a file kept in step
    // with the layer knows a property write happened.
    std::shared_ptr<std::uint64_t> _revision;
};

}  // namespace engine
