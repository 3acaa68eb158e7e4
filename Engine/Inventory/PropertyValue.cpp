/*
 * Holds one property value of a known kind, with typed reads, a text form for messages, and
 * comparison. The typed reads give nullopt for another kind; AsNumber alone bridges integer and
 * real. Equality is defined through the ordering operator, so the two agree, and numbers compare
 * by exact value across the two numeric kinds.
 */
#include "Engine/Inventory/PropertyValue.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Exact comparison of a 64-bit integer with a double: converting the integer
// to double would make 2^53 + 1 equal to 2^53.
std::partial_ordering CompareIntegerWithReal(std::int64_t integer, double real) {
    // NaN must go first: it would pass both range tests below and reach a cast that is undefined
    // for it.
    if (std::isnan(real)) {
        return std::partial_ordering::unordered;
    }
    constexpr double twoTo63 = 9223372036854775808.0;
    // 2^63 is one past the largest integer, so equality already means the real is greater. The
    // lower test is strict because -2^63 is itself a valid integer.
    if (real >= twoTo63) {
        return std::partial_ordering::less;
    }
    if (real < -twoTo63) {
        return std::partial_ordering::greater;
    }
    // Within the range now established the floor fits the integer type. For 2 against 2.5 the
    // floor is 2, a tie, and the leftover fraction makes the integer less. For -2 against -2.5 the
    // floor is -3, so the integer is greater.
    double whole = std::floor(real);
    auto wholeInteger = static_cast<std::int64_t>(whole);
    if (integer != wholeInteger) {
        return integer <=> wholeInteger;
    }
    return whole == real ? std::partial_ordering::equivalent : std::partial_ordering::less;
}

std::partial_ordering Reverse(std::partial_ordering order) {
    if (order == std::partial_ordering::less) {
        return std::partial_ordering::greater;
    }
    if (order == std::partial_ordering::greater) {
        return std::partial_ordering::less;
    }
    // Equivalent and unordered read the same from both sides.
    return order;
}

}  // namespace

const char* PropertyTypeName(PropertyType type) {
    switch (type) {
    case PropertyType::Integer: return "integer";
    case PropertyType::Real: return "real";
    case PropertyType::Bool: return "bool";
    case PropertyType::Text: return "text";
    case PropertyType::Asset: return "asset";
    }
    return "unknown";
}

// Stored as its own alternative, so an address and a text with the same characters remain
// different kinds.
PropertyValue PropertyValue::AssetAddress(std::string address) {
    PropertyValue value;
    value._value = Asset{std::move(address)};
    return value;
}

PropertyValue PropertyValue::DefaultOf(PropertyType type) {
    switch (type) {
    case PropertyType::Integer: return PropertyValue(std::int64_t{0});
    case PropertyType::Real: return PropertyValue(0.0);
    case PropertyType::Bool: return PropertyValue(false);
    case PropertyType::Text: return PropertyValue(std::string());
    case PropertyType::Asset: return AssetAddress({});
    }
    return {};
}

std::optional<std::int64_t> PropertyValue::AsInteger() const {
    if (auto* value = std::get_if<std::int64_t>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<double> PropertyValue::AsReal() const {
    if (auto* value = std::get_if<double>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

// Large integers may round here, which is why the comparison below does not use it.
std::optional<double> PropertyValue::AsNumber() const {
    if (auto integer = AsInteger()) {
        return static_cast<double>(*integer);
    }
    return AsReal();
}

std::optional<bool> PropertyValue::AsBool() const {
    if (auto* value = std::get_if<bool>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> PropertyValue::AsText() const {
    if (auto* value = std::get_if<std::string>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> PropertyValue::AsAssetAddress() const {
    if (auto* value = std::get_if<Asset>(&_value)) {
        return value->address;
    }
    return std::nullopt;
}

// Returns a reference to avoid the copy that AsText makes; it holds only while this value lives
// unchanged. Other kinds get a shared empty string, so an empty result does not prove that text is
// held.
const std::string& PropertyValue::TextOrAddress() const {
    static const std::string empty;
    if (auto* text = std::get_if<std::string>(&_value)) {
        return *text;
    }
    if (auto* asset = std::get_if<Asset>(&_value)) {
        return asset->address;
    }
    return empty;
}

std::string PropertyValue::Describe() const {
    switch (Type()) {
    case PropertyType::Integer: return std::to_string(*AsInteger());
    case PropertyType::Real: {
        char buffer[64];
        // Seventeen significant digits tell any two doubles apart, at the price of 0.1 showing as
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", *AsReal());
        return buffer;
    }
    case PropertyType::Bool: return *AsBool() ? "true" : "false";
    case PropertyType::Text: return "\"" + TextOrAddress() + "\"";
    case PropertyType::Asset: return "asset(\"" + TextOrAddress() + "\")";
    }
    return {};
}

// Integer 2 equals real 2.0, and a NaN real does not equal itself.
bool operator==(const PropertyValue& a, const PropertyValue& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(const PropertyValue& a, const PropertyValue& b) {
    auto aInteger = a.AsInteger();
    auto bInteger = b.AsInteger();
    auto aReal = a.AsReal();
    auto bReal = b.AsReal();
    if (aInteger && bInteger) {
        return *aInteger <=> *bInteger;
    }
    if (aReal && bReal) {
        return *aReal <=> *bReal;
    }
    if (aInteger && bReal) {
        return CompareIntegerWithReal(*aInteger, *bReal);
    }
    if (aReal && bInteger) {
        // The helper takes the integer first, so the operands are swapped and the answer turned
        // round.
        return Reverse(CompareIntegerWithReal(*bInteger, *aReal));
    }
    // Different non-numeric kinds have no order. Without this test the variant would rank them by
    // the position of their alternatives.
    if (a._value.index() != b._value.index()) {
        return std::partial_ordering::unordered;
    }
    return a._value <=> b._value;
}

}  // namespace engine
