/*
 * Loads a table of texts from JSON and looks them up by key and language. LoadFile, Parse and
 * FromJson form a chain that gives up at the first problem and passes back the reason, so a
 * half-read table is not returned. The current language is an index into the language list, whose
 * first entry also serves as the fallback; the list only grows, so an id stays valid once given
 * out.
 */
#include "Engine/Dialogue/TextTable.h"
#include "Engine/Assets/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Dialogue/DialogueLanguages.h"

namespace engine {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

}  // namespace

std::optional<TextTable> TextTable::Parse(std::string_view text, std::string* error) {
    nlohmann::json json;
    std::string parseError;
    if (!ParseJson(text, "text table", json, parseError)) {
        Fail(error, "text table is not valid JSON: " + parseError);
        return std::nullopt;
    }
    return FromJson(json, error);
}

std::optional<TextTable> TextTable::FromJson(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "text table is not a JSON object");
        return std::nullopt;
    }
    TextTable table;
    auto languages = json.find("languages");
    if (languages == json.end() || !languages->is_array() || languages->empty()) {
        Fail(error, "text table needs a non-empty \"languages\" list");
        return std::nullopt;
    }
    for (auto& language : *languages) {
        if (!language.is_string() || language.get_ref<const std::string&>().empty()) {
            Fail(error, "text table languages must be non-empty texts");
            return std::nullopt;
        }
        std::string code = DialogueLanguages::CodeOf(language.get<std::string>());
        // A language the code lookup does not know stays as written in the file.
        table._languages.push_back(code.empty() ? language.get<std::string>() : code);
    }
    auto fields = json.find("fields");
    // "fields" may be left out; the table then has languages but no texts.
    if (fields != json.end()) {
        if (!fields->is_object()) {
            Fail(error, "text table \"fields\" must be an object");
            return std::nullopt;
        }
        for (auto& [key, texts] : fields->items()) {
            if (!texts.is_object()) {
                Fail(error, "text table field \"" + key + "\" must map language codes to texts");
                return std::nullopt;
            }
            // Makes the row even when it has no texts, so HasField is true for "key": {}.
            auto& row = table._fields[key];
            for (auto& [code, value] : texts.items()) {
                if (!value.is_string()) {
                    Fail(error, "text table field \"" + key + "\" has a text that is not a string");
                    return std::nullopt;
                }
                row[code] = value.get<std::string>();
            }
        }
    }
    return table;
}

std::optional<TextTable> TextTable::LoadFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot open text table " + path);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return Parse(buffer.str(), error);
}

int TextTable::LanguageId(std::string_view codeOrName) const {
    std::string code = DialogueLanguages::CodeOf(codeOrName);
    for (size_t i = 0; i < _languages.size(); ++i) {
        // An unknown name has an empty code, which must not be compared, or it could match an
        // empty entry in the list.
        if (_languages[i] == codeOrName || (!code.empty() && _languages[i] == code)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An unknown language gives id -1, which is refused below, and the current language stays.
bool TextTable::SetCurrentLanguage(std::string_view codeOrName) { return SetCurrentLanguageId(LanguageId(codeOrName)); }

bool TextTable::SetCurrentLanguageId(int id) {
    if (id < 0 || id >= static_cast<int>(_languages.size())) {
        return false;
    }
    _current = id;
    return true;
}

// A table made without languages has index 0 but nothing there to read.
std::string TextTable::CurrentLanguage() const { return _languages.empty() ? std::string() : _languages[_current]; }

bool TextTable::HasField(std::string_view key) const { return _fields.find(key) != _fields.end(); }

bool TextTable::HasFieldTextIn(std::string_view key, std::string_view codeOrName) const {
    auto row = _fields.find(key);
    int id = LanguageId(codeOrName);
    if (row == _fields.end() || id < 0) {
        return false;
    }
    // The stored code is used as the key, so a language name works here, unlike in GetFieldText,
    // which looks up the code as given.
    auto text = row->second.find(_languages[static_cast<size_t>(id)]);
    return text != row->second.end() && !text->second.empty();
}

std::string TextTable::GetFieldText(std::string_view key) const { return GetFieldText(key, CurrentLanguage()); }

std::string TextTable::GetFieldText(std::string_view key, std::string_view code) const {
    auto row = _fields.find(key);
    if (row == _fields.end()) {
        return "";
    }
    auto text = row->second.find(std::string(code));
    // An empty text counts as missing: with languages en and de, a de text of "" and an en text of
    // "Yes", asking for de gives "Yes".
    if (text != row->second.end() && !text->second.empty()) {
        return text->second;
    }
    if (!_languages.empty()) {
        auto fallback = row->second.find(_languages.front());
        if (fallback != row->second.end()) {
            return fallback->second;
        }
    }
    return "";
}

void TextTable::SetFieldText(const std::string& key, const std::string& code, std::string text) {
    _fields[key][code] = std::move(text);
    // A new language goes to the end, so existing ids and the fallback keep their meaning; in a
    // table without languages it becomes the fallback itself.
    if (std::find(_languages.begin(), _languages.end(), code) == _languages.end()) {
        _languages.push_back(code);
    }
}

std::vector<std::string> TextTable::FieldKeys() const {
    std::vector<std::string> keys;
    // std::map keeps its keys sorted, so the result is in key order, not file order.
    for (auto& [key, row] : _fields) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace engine
