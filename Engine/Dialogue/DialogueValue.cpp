/*
 * Stores one story value with a tag for its kind, and converts it to the type a caller asks for or
 * to and from JSON. Conversions do not fail: a value that cannot be read as the wanted type gives
 * "", 0 or false. Only the member that matches the kind is meaningful; the others keep their
 * defaults. Text is turned into numbers by ParseDialogueNumber, which relies on TrimBlanks.
 */
#include "Engine/Dialogue/DialogueValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {


// Drops the fraction toward zero, so -2.7 gives -2. Casting a double outside the integer's range
// is undefined, so the value is first clamped just inside it (2^63 is about 9.22e18); infinities
// end at the limits. NaN is handled apart because clamping does not remove it.
std::int64_t Truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double limit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// from_chars does not accept a leading plus, so one is removed first: " +2.5 " gives 2.5. Text
// left over after the number, as in "3 apples", makes the result empty rather than 3. The decimal
// sign is a point whatever the locale.
std::optional<double> ParseDialogueNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

DialogueValue DialogueValue::Text(std::string text) {
    DialogueValue value;
    value._kind = Kind::Text;
    value._text = std::move(text);
    return value;
}

DialogueValue DialogueValue::Integer(std::int64_t number) {
    DialogueValue value;
    value._kind = Kind::Integer;
    value._integer = number;
    return value;
}

DialogueValue DialogueValue::Float(double number) {
    DialogueValue value;
    value._kind = Kind::Float;
    value._float = number;
    return value;
}

DialogueValue DialogueValue::Bool(bool flag) {
    DialogueValue value;
    value._kind = Kind::Bool;
    value._bool = flag;
    return value;
}

std::string DialogueValue::AsText() const {
    switch (_kind) {
    case Kind::Nil:
        return "";
    case Kind::Bool:
        return _bool ? "true" : "false";
    case Kind::Integer:
        return std::to_string(_integer);
    case Kind::Float: {
        // Whole floats print without a fraction or exponent, so 3.0 gives "3". Below 1e15 the cast
        // to an integer is exact; other values use the shortest text that reads back as the same
        // double, such as "2.5".
        if (std::isfinite(_float) && _float == std::floor(_float) && std::abs(_float) < 1e15) {
            return std::to_string(static_cast<std::int64_t>(_float));
        }
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, _float);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    case Kind::Text:
        return _text;
    }
    return "";
}

std::int64_t DialogueValue::AsInteger() const {
    switch (_kind) {
    case Kind::Integer:
        return _integer;
    case Kind::Float:
        return Truncate(_float);
    case Kind::Bool:
        return _bool ? 1 : 0;
    case Kind::Text: {
        std::string_view text = TrimBlanks(_text);
        std::int64_t whole = 0;
        // Integers are tried first because a double cannot hold every large one:
        // "9007199254740993" stays exact here but would end in 2 by way of a double. "2.9" and
        // "+7" fail this parse and come out of the fallback as 2 and 7.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (error == std::errc() && end == text.data() + text.size()) {
            return whole;
        }
        return Truncate(ParseDialogueNumber(text).value_or(0));
    }
    case Kind::Nil:
        return 0;
    }
    return 0;
}

double DialogueValue::AsFloat() const {
    switch (_kind) {
    case Kind::Integer:
        return static_cast<double>(_integer);
    case Kind::Float:
        return _float;
    case Kind::Bool:
        return _bool ? 1 : 0;
    case Kind::Text:
        return ParseDialogueNumber(_text).value_or(0);
    case Kind::Nil:
        return 0;
    }
    return 0;
}

// A text is true when it is "true" in any case or a number other than zero: " TRUE " and "0.5" are
// true, while "0", "yes" and "" are false.
bool DialogueValue::AsBool() const {
    switch (_kind) {
    case Kind::Bool:
        return _bool;
    case Kind::Integer:
        return _integer != 0;
    case Kind::Float:
        return _float != 0;
    case Kind::Text: {
        std::string_view text = TrimBlanks(_text);
        if (EqualsIgnoringCase(text, "true")) {
            return true;
        }
        auto number = ParseDialogueNumber(text);
        return number && *number != 0;
    }
    case Kind::Nil:
        return false;
    }
    return false;
}

nlohmann::json DialogueValue::ToJson() const {
    switch (_kind) {
    case Kind::Bool:
        return _bool;
    case Kind::Integer:
        return _integer;
    case Kind::Float:
        // JSON has no infinity or NaN. They would be written as null, which FromJson does not
        // accept, so 0.0 is stored instead.
        return std::isfinite(_float) ? nlohmann::json(_float) : nlohmann::json(0.0);
    case Kind::Text:
        return _text;
    case Kind::Nil:
        return nullptr;
    }
    return nullptr;
}

std::optional<DialogueValue> DialogueValue::FromJson(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return Bool(value.get<bool>());
    }
    if (value.is_number_integer()) {
        // is_number_integer also holds for unsigned numbers. One above the signed maximum, such as
        // 9223372036854775808, becomes a Float with possible rounding instead of wrapping to a
        // negative integer.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            return Float(value.get<double>());
        }
        return Integer(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        return Float(value.get<double>());
    }
    if (value.is_string()) {
        return Text(value.get<std::string>());
    }
    return std::nullopt;
}

// Kinds must match before values are compared, so Integer 1 and Float 1.0 are not equal, nor are
// Integer 1 and Text "1".
bool operator==(const DialogueValue& a, const DialogueValue& b) {
    if (a._kind != b._kind) {
        return false;
    }
    switch (a._kind) {
    case DialogueValue::Kind::Nil:
        return true;
    case DialogueValue::Kind::Bool:
        return a._bool == b._bool;
    case DialogueValue::Kind::Integer:
        return a._integer == b._integer;
    case DialogueValue::Kind::Float:
        return a._float == b._float;
    case DialogueValue::Kind::Text:
        return a._text == b._text;
    }
    return false;
}

// The result points into the caller's characters and is valid only as long as they are. The casts
// matter because isspace is undefined for negative char values.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace engine
