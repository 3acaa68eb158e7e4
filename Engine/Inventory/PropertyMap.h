#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Inventory/PropertyValue.h"

namespace engine {

// Named property values in the order they were first set. Definitions carry
// a handful of properties, so a flat list beats a tree for lookups.
class PropertyMap {
public:
    using Entry = std::pair<std::string, PropertyValue>;

    PropertyMap() = default;
    PropertyMap(std::initializer_list<Entry> entries);

    // Replaces the value of `name`, or appends it.
    void Set(std::string_view name, PropertyValue value);
    const PropertyValue* Find(std::string_view name) const;
    PropertyValue* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // Typed reads: none when the name is missing or holds another kind.
    std::optional<std::int64_t> Integer(std::string_view name) const;
    std::optional<double> Real(std::string_view name) const;
    // Integer or real, as a double.
    std::optional<double> Number(std::string_view name) const;
    std::optional<bool> Bool(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;
    std::optional<std::string> AssetAddress(std::string_view name) const;

    const std::vector<Entry>& Entries() const { return _entries; }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
