#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One value of the story state: a variable, an actor or quest field, an entry
// field. Lua's two number kinds are kept apart so that a value written as an
// integer comes back as one.
class DialogueValue {
public:
    enum class Kind { Nil, Bool, Integer, Float, Text };

    DialogueValue() = default;
    static DialogueValue Text(std::string text);
    static DialogueValue Integer(std::int64_t value);
    static DialogueValue Float(double value);
    static DialogueValue Bool(bool value);

    Kind GetKind() const { return _kind; }
    bool IsNil() const { return _kind == Kind::Nil; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Float; }

    // Conversions. A text that holds a number reads as that number; "true"
    // (any case) reads as true; numbers are true when not zero.
    std::string AsText() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    bool AsBool() const;

    nlohmann::json ToJson() const;
    // Scalars only; null, arrays and objects give nothing.
    static std::optional<DialogueValue> FromJson(const nlohmann::json& value);

    friend bool operator==(const DialogueValue& a, const DialogueValue& b);

private:
    Kind _kind = Kind::Nil;
    bool _bool = false;
    std::int64_t _integer = 0;
    double _float = 0;
    std::string _text;
};

// Number parsing shared by the value and the sequencer: the whole text
// (blanks around allowed) must be a number.
std::optional<double> ParseDialogueNumber(std::string_view text);

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace engine
