#pragma once

#include <nlohmann/json.hpp>

#include "Engine/Inventory/InventoryResult.h"
#include "Engine/Inventory/PropertyMap.h"
#include "Engine/Inventory/PropertyValue.h"

namespace engine {

// How property values are written in the catalog and in the data layer.
// Integers, reals, booleans and text are plain JSON values (a real always
// carries a decimal point or exponent, so 2.0 stays a real); an asset
// reference is {"asset": "address"}. The explicit forms {"integer": 2},
// {"real": 2}, {"bool": true} and {"text": "..."} are accepted as well.
class PropertyJson {
public:
    // Insertion-ordered, so written files list members as declared.
    using Json = nlohmann::ordered_json;

    static Json Write(const PropertyValue& value);
    static Json Write(const PropertyMap& properties);

    static InventoryResult<PropertyValue> Read(const Json& json);
    static InventoryResult<PropertyMap> ReadMap(const Json& json);

    // Fits a value to a declared kind: the same kind passes, an integer
    // widens to a real, anything else is refused.
    static InventoryResult<PropertyValue> Fit(PropertyValue value, PropertyType declared);

private:
    static InventoryResult<PropertyValue> ReadPlain(const Json& json);
    static InventoryResult<PropertyValue> ReadTagged(const Json& json);
};

}  // namespace engine
