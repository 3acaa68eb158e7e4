/*
 * Converts property values to and from JSON. Read splits on shape: an object goes to ReadTagged,
 * anything else to ReadPlain. ReadTagged unwraps its single member, reads the inner value with
 * ReadPlain and passes it to Fit to enforce the named kind. Problems detected here come back as
 * failed results, and ReadMap stops at the first one, adding the property's name.
 */
#include "Engine/Inventory/PropertyJson.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = PropertyJson::Json;
using ValueResult = InventoryResult<PropertyValue>;

ValueResult Refuse(const std::string& what) { return ValueResult::Failure(what); }

std::string TypeOf(const Json& json) { return json.type_name(); }

}  // namespace

Json PropertyJson::Write(const PropertyValue& value) {
    switch (value.Type()) {
    case PropertyType::Integer: return *value.AsInteger();
    case PropertyType::Real: return *value.AsReal();
    case PropertyType::Bool: return *value.AsBool();
    case PropertyType::Text: return value.TextOrAddress();
    // The doubled braces make an object with one member, not an array of two strings.
    case PropertyType::Asset: return Json{{"asset", value.TextOrAddress()}};
    }
    return nullptr;
}

Json PropertyJson::Write(const PropertyMap& properties) {
    // Starts as an explicit object so that an empty map is written as {} and not as null.
    Json object = Json::object();
    for (const auto& [name, value] : properties.Entries()) {
        object[name] = Write(value);
    }
    return object;
}

ValueResult PropertyJson::Read(const Json& json) {
    return json.is_object() ? ReadTagged(json) : ReadPlain(json);
}

InventoryResult<PropertyMap> PropertyJson::ReadMap(const Json& json) {
    if (!json.is_object()) {
        return InventoryResult<PropertyMap>::Failure("properties must be an object, not " + TypeOf(json));
    }
    PropertyMap map;
    for (const auto& [name, value] : json.items()) {
        auto read = Read(value);
        if (!read) {
            return InventoryResult<PropertyMap>::Failure("property '" + name + "': " + read.Error());
        }
        map.Set(name, std::move(read).Value());
    }
    return map;
}

ValueResult PropertyJson::ReadPlain(const Json& json) {
    switch (json.type()) {
    case Json::value_t::number_integer: return PropertyValue(json.get<std::int64_t>());
    // The JSON parser stores non-negative integers as unsigned, so an ordinary 5 arrives here.
    // 9223372036854775807 still fits the signed type; one more is refused instead of wrapping to a
    // negative number.
    case Json::value_t::number_unsigned: {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Refuse("integer " + json.dump() + " does not fit in 64 bits");
        }
        return PropertyValue(static_cast<std::int64_t>(value));
    }
    case Json::value_t::number_float: {
        double value = json.get<double>();
        if (!std::isfinite(value)) {
            return Refuse("real " + json.dump() + " is not finite");
        }
        return PropertyValue(value);
    }
    case Json::value_t::boolean: return PropertyValue(json.get<bool>());
    case Json::value_t::string: return PropertyValue(json.get<std::string>());
    // Null and arrays end here. Objects do not arrive, since Read and ReadTagged both divert them
    // first.
    default: return Refuse("a property value cannot be " + TypeOf(json));
    }
}

ValueResult PropertyJson::ReadTagged(const Json& json) {
    // Exactly one member also guarantees that begin() below refers to something.
    if (json.size() != 1) {
        return Refuse("a typed value is an object with exactly one member");
    }
    const std::string& kind = json.begin().key();
    const Json& inner = json.begin().value();
    if (kind == "asset") {
        if (!inner.is_string()) {
            return Refuse("an asset address must be text, not " + TypeOf(inner));
        }
        return PropertyValue::AssetAddress(inner.get<std::string>());
    }
    // Asset doubles as the mark for an unknown kind, which works because a real "asset" has
    // already returned above.
    auto expected = kind == "integer" ? PropertyType::Integer
                    : kind == "real"  ? PropertyType::Real
                    : kind == "bool"  ? PropertyType::Bool
                    : kind == "text"  ? PropertyType::Text
                                      : PropertyType::Asset;
    if (expected == PropertyType::Asset) {
        return Refuse("unknown value kind '" + kind + "'");
    }
    // Refuses forms such as {"real": {"integer": 2}}, keeping typed values one level deep.
    if (inner.is_object()) {
        return Refuse("a typed value cannot nest another");
    }
    auto plain = ReadPlain(inner);
    if (!plain) {
        return plain;
    }
    // Thus {"real": 2} yields 2.0, while {"integer": 2.0} is refused, because a real is not
    // narrowed.
    return Fit(std::move(plain).Value(), expected);
}

ValueResult PropertyJson::Fit(PropertyValue value, PropertyType declared) {
    if (value.Is(declared)) {
        return value;
    }
    if (declared == PropertyType::Real && value.Is(PropertyType::Integer)) {
        // Widening can round: integers beyond 2^53 in magnitude may have no exact double.
        return PropertyValue(static_cast<double>(*value.AsInteger()));
    }
    return Refuse(std::string("expected ") + PropertyTypeName(declared) + ", found " + PropertyTypeName(value.Type()) +
                  " " + value.Describe());
}

}  // namespace engine
