#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A table of localised texts: fields by key, one text per language. Loaded
// from content (JSON, see docs); the first language is the fallback.
class TextTable {
public:
    // Parses {"languages": [codes], "fields": {key: {code: text}}}. Gives
    // nothing (and `error` says why) for anything else.
    static std::optional<TextTable> Parse(std::string_view json, std::string* error = nullptr);
    static std::optional<TextTable> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    static std::optional<TextTable> LoadFile(const std::string& path, std::string* error = nullptr);

    const std::vector<std::string>& Languages() const { return _languages; }
    // The id of a language given by code or by name; -1 when absent.
    int LanguageId(std::string_view codeOrName) const;
    bool SetCurrentLanguage(std::string_view codeOrName);
    bool SetCurrentLanguageId(int id);
    int CurrentLanguageId() const { return _current; }
    std::string CurrentLanguage() const;

    bool HasField(std::string_view key) const;
    // Whether the field has a text of its own in that language (by code or
    // name), not counting the fallback to the first language.
    bool HasFieldTextIn(std::string_view key, std::string_view codeOrName) const;
    // The text in the current language, else in the first language, else "".
    std::string GetFieldText(std::string_view key) const;
    std::string GetFieldText(std::string_view key, std::string_view code) const;
    void SetFieldText(const std::string& key, const std::string& code, std::string text);
    std::vector<std::string> FieldKeys() const;

private:
    std::vector<std::string> _languages;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _fields;
    int _current = 0;
};

}  // namespace engine
