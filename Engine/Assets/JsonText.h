#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any content or save; shallow enough that every reader,
// printer and copy of a parsed value can recurse without running out of stack.
constexpr int MaxJsonDepth = 128;

// Parses JSON from outside (content, saves, answers), strictly: a NUL byte,
// a number beyond a double (1e9999), a key twice in one object and nesting
// deeper than MaxJsonDepth are refused like any syntax error. On failure
// `error` names the source and the line and column, quotes at most a few
// dozen characters of the text, and `out` is untouched.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error);
// The same, keeping the order of keys.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::ordered_json& out, std::string& error);

// Optional members of a content object, read with their kind checked: an
// absent member leaves `out` as it is; one of another kind (or a number out
// of range) sets `error`, naming the key and quoting the value, and returns
// false. So does an `object` that is not an object.
bool ReadMember(const nlohmann::json& object, const char* key, float& out, std::string& error);
bool ReadMember(const nlohmann::json& object, const char* key, bool& out, std::string& error);
bool ReadMember(const nlohmann::json& object, const char* key, std::string& out, std::string& error);
// A list member; an absent one reads as an empty list.
bool ReadList(const nlohmann::json& object, const char* key, const nlohmann::json*& out, std::string& error);

// A value for an error message: its JSON text, cut to a few dozen characters.
std::string QuoteJson(const nlohmann::json& value);
// A text for an error message, in double quotes, cut the same way.
std::string QuoteText(std::string_view text);

}  // namespace engine
