/*
 * Keeps named values in a vector, in the order the names were first set, and finds them by linear
 * scan. Set and the typed reads all go through Find, so names stay unique and a missing name reads
 * as nullopt.
 */
#include "Engine/Inventory/PropertyMap.h"

namespace engine {

// Going through Set means a repeated name keeps its first position but takes the last value: a=1,
// b=2, a=3 gives a=3, b=2.
PropertyMap::PropertyMap(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) {
        Set(name, value);
    }
}

void PropertyMap::Set(std::string_view name, PropertyValue value) {
    if (PropertyValue* existing = Find(name)) {
        *existing = std::move(value);
        return;
    }
    // Appending may reallocate the vector, so pointers obtained from Find must not be held across
    // a Set.
    _entries.emplace_back(std::string(name), std::move(value));
}

const PropertyValue* PropertyMap::Find(std::string_view name) const {
    for (const auto& entry : _entries) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

PropertyValue* PropertyMap::Find(std::string_view name) {
    // Shares the const search; casting const away is valid because this overload runs on a
    // non-const map.
    return const_cast<PropertyValue*>(static_cast<const PropertyMap&>(*this).Find(name));
}

std::optional<std::int64_t> PropertyMap::Integer(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsInteger() : std::nullopt;
}

// No conversion happens: a property holding integer 2 gives nullopt here, whereas Number gives
// 2.0.
std::optional<double> PropertyMap::Real(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsReal() : std::nullopt;
}

std::optional<double> PropertyMap::Number(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsNumber() : std::nullopt;
}

std::optional<bool> PropertyMap::Bool(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsBool() : std::nullopt;
}

std::optional<std::string> PropertyMap::Text(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsText() : std::nullopt;
}

std::optional<std::string> PropertyMap::AssetAddress(std::string_view name) const {
    const PropertyValue* value = Find(name);
    return value ? value->AsAssetAddress() : std::nullopt;
}

}  // namespace engine
