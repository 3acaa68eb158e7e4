/*
 * Holds a currency's key and its fixed properties, both set once in the constructor and only read
 * afterwards.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Engine/Inventory/PropertyMap.h"

namespace engine {

// The one currency of the catalog; its balance lives in the wallet.
class CurrencyDefinition {
public:
    CurrencyDefinition(std::string key, PropertyMap staticProperties)
        : _key(std::move(key)), _staticProperties(std::move(staticProperties)) {}
    CurrencyDefinition(const CurrencyDefinition&) = delete;
    CurrencyDefinition& operator=(const CurrencyDefinition&) = delete;

    // The references returned by these getters point into this object and are valid only as long
    // as it lives.
    const std::string& Key() const { return _key; }
    const PropertyMap& StaticProperties() const { return _staticProperties; }
    const PropertyValue* FindStaticProperty(std::string_view name) const { return _staticProperties.Find(name); }

private:
    std::string _key;
    PropertyMap _staticProperties;
};

}  // namespace engine
