/*
 * Turns JSON values into typed fields, with one FieldCodec specialisation per kind of type. A Read
 * that meets an unsuitable value reports it through the context and returns false; otherwise it
 * fills out and returns true. Lists call the codec of their element type, so lists of lists work
 * too, and the number and vector codecs share the helpers in detail. Text is not converted to
 * numbers: "5" is refused where 5 is expected.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/FieldContext.h"

namespace engine {

// Reads one field value from content. A module that owns a field type
// specialises FieldCodec for it next to the type.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline bool ExpectNumber(const nlohmann::json& value, FieldContext& context) {
    if (!value.is_number()) {
        context.Error("expected a number, found " + QuoteJson(value));
        return false;
    }
    return true;
}

template <int N>
bool ReadFloats(const nlohmann::json& value, float* out, FieldContext& context) {
    // The length must match exactly: a vec3 given two or four numbers is refused, not padded or
    // cut.
    if (!value.is_array() || value.size() != N) {
        context.Error("expected an array of " + std::to_string(N) + " numbers, found " + QuoteJson(value));
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!ExpectNumber(value[i], context)) return false;
        double number = value[i].get<double>();
        // Checked while still a double: 1e39 is finite there but beyond what a float can hold.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
            context.Error("the number " + QuoteJson(value[i]) + " is out of range");
            return false;
        }
        out[i] = static_cast<float>(number);
    }
    return true;
}

// A whole number that fits T; a number out of its range is refused, never wrapped.
template <class T>
bool ReadWhole(const nlohmann::json& value, T& out, FieldContext& context) {
    using limits = std::numeric_limits<T>;
    // The JSON library stores a whole number as unsigned, signed or floating, and each form needs
    // its own comparison. For an 8-bit unsigned field, 255 passes and 256 is refused.
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(limits::max());
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        // Negative numbers skip the second comparison: cast to unsigned, -5 would become a huge
        // value and be refused even for a signed field that can hold it.
        fits = number >= static_cast<std::int64_t>(limits::min()) &&
               (number < 0 || static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(limits::max()));
    } else if (value.is_number_float()) {
        // A value written as 3.0 is accepted as 3, while 3.5 fails the floor test. For a 32-bit
        // int the upper bound is 2147483648, exclusive, so 2147483647.0 still fits.
        double number = value.get<double>();
        // max() + 1 is a power of two, exact as a double where max() may not be.
        fits = std::floor(number) == number && number >= static_cast<double>(limits::min()) &&
               number < static_cast<double>(limits::max()) + 1.0;
        if (fits) {
            out = static_cast<T>(number);
            return true;
        }
    }
    if (!fits) {
        context.Error("expected a whole number from " + std::to_string(limits::min()) + " to " +
                      std::to_string(limits::max()) + ", found " + QuoteJson(value));
        return false;
    }
    out = value.get<T>();
    return true;
}
}  // namespace detail

// Leaves out bool, which has its own codec because JSON keeps true and false apart from numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& value, T& out, FieldContext& context) {
        if (!detail::ExpectNumber(value, context)) return false;
        if constexpr (std::is_integral_v<T>) {
            return detail::ReadWhole(value, out, context);
        } else {
            double number = value.get<double>();
            if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
                context.Error("the number " + QuoteJson(value) + " is out of range");
                return false;
            }
            out = static_cast<T>(number);
            return true;
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& value, T& out, FieldContext& context) {
        int number = 0;
        // The kind is tested first so that 2.0, which ReadWhole would take, is refused for an
        // enum. ReadWhole reports its own range errors, so the message below is for the wrong kind
        // only and nothing is reported twice.
        if (!value.is_number_integer() || !detail::ReadWhole(value, number, context)) {
            if (!value.is_number_integer()) context.Error("expected an enum number, found " + QuoteJson(value));
            return false;
        }
        out = static_cast<T>(number);
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& value, bool& out, FieldContext& context) {
        if (!value.is_boolean()) {
            context.Error("expected true or false, found " + QuoteJson(value));
            return false;
        }
        out = value.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& value, std::string& out, FieldContext& context) {
        if (!value.is_string()) {
            context.Error("expected a text, found " + QuoteJson(value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static bool Read(const nlohmann::json& value, glm::vec2& out, FieldContext& context) {
        // ReadFloats writes through a pointer to x, which needs the components to be adjacent
        // floats, as glm lays them out.
        return detail::ReadFloats<2>(value, &out.x, context);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static bool Read(const nlohmann::json& value, glm::vec3& out, FieldContext& context) {
        return detail::ReadFloats<3>(value, &out.x, context);
    }
};
template <>
struct FieldCodec<glm::vec4> {
    static bool Read(const nlohmann::json& value, glm::vec4& out, FieldContext& context) {
        return detail::ReadFloats<4>(value, &out.x, context);
    }
};

// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& value, Color& out, FieldContext& context) {
        if (value.is_string()) {
            if (Color::TryParseHtml(value.get<std::string>().c_str(), out)) return true;
            context.Error("expected a colour like \"#RRGGBB\", found " + QuoteJson(value));
            return false;
        }
        // Three numbers are a colour without alpha, which becomes 1. They go through a local array
        // so that out changes only once all three have passed.
        if (value.is_array() && value.size() == 3) {
            float rgb[3];
            if (!detail::ReadFloats<3>(value, rgb, context)) return false;
            out = {rgb[0], rgb[1], rgb[2], 1};
            return true;
        }
        // Values of any other kind or length end here too and are reported as needing four
        // numbers.
        return detail::ReadFloats<4>(value, &out.r, context);
    }
};

template <>
struct FieldCodec<nlohmann::json> {
    static bool Read(const nlohmann::json& value, nlohmann::json& out, FieldContext&) {
        out = value;
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& value, std::vector<T>& out, FieldContext& context) {
        if (!value.is_array()) {
            context.Error("expected a list, found " + QuoteJson(value));
            return false;
        }
        // Elements may resolve later (object references), so the list is
        // sized first and never reallocated afterwards.
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // The first bad element fails the whole list.
            if (!FieldCodec<T>::Read(value[i], out[i], context)) return false;
        }
        return true;
    }
};

// An address for the asset loader, kept as text until something loads it.
struct AssetReference {
    std::string address;
    bool Empty() const { return address.empty(); }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

template <>
struct FieldCodec<AssetReference> {
    static bool Read(const nlohmann::json& value, AssetReference& out, FieldContext& context) {
        // Null means no asset and is stored as an empty address, so Empty() is then true; any
        // other value must be text.
        if (value.is_null()) {
            out.address.clear();
            return true;
        }
        return FieldCodec<std::string>::Read(value, out.address, context);
    }
};

}  // namespace engine
