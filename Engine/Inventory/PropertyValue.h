#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PropertyType { Integer, Real, Bool, Text, Asset };

const char* PropertyTypeName(PropertyType type);

// A typed property of an item or a definition. The kind is fixed by how the
// value was made: any C++ integer gives Integer, any floating type gives Real,
// so a 32-bit counter written by game code never turns into a real on reload.
class PropertyValue {
public:
    PropertyValue() = default;
    PropertyValue(bool value) : _value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PropertyValue(T value) : _value(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    PropertyValue(T value) : _value(static_cast<double>(value)) {}
    PropertyValue(std::string value) : _value(std::move(value)) {}
    PropertyValue(std::string_view value) : _value(std::string(value)) {}
    PropertyValue(const char* value) : _value(std::string(value)) {}

    // An address for the asset loader, kept apart from plain text.
    static PropertyValue AssetAddress(std::string address);
    static PropertyValue DefaultOf(PropertyType type);

    PropertyType Type() const { return static_cast<PropertyType>(_value.index()); }
    bool Is(PropertyType type) const { return Type() == type; }
    bool IsNumber() const { return Is(PropertyType::Integer) || Is(PropertyType::Real); }

    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsReal() const;
    // Integer or real, as a double.
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsText() const;
    std::optional<std::string> AsAssetAddress() const;

    // Text, or the address of an asset reference; empty for the other kinds.
    const std::string& TextOrAddress() const;
    // For log lines: 5, 2.5, true, "text", asset("UI/X.template").
    std::string Describe() const;

    // Numbers compare by value across kinds (3 == 3.0); other kinds compare
    // only with their own kind.
    friend bool operator==(const PropertyValue& a, const PropertyValue& b);
    friend std::partial_ordering operator<=>(const PropertyValue& a, const PropertyValue& b);

private:
    struct Asset {
        std::string address;
        auto operator<=>(const Asset&) const = default;
    };

    // Alternative order matches PropertyType.
    std::variant<std::int64_t, double, bool, std::string, Asset> _value{std::int64_t{0}};
};

}  // namespace engine
