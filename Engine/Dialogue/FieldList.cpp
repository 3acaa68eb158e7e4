/*
 * Keeps a record's fields in a plain list searched by exact name, on which both text lookups are
 * built.
 */
#include "Engine/Dialogue/FieldList.h"

namespace engine {

// The pointer goes stale once Set appends a field, since the list may move.
const DialogueValue* FieldList::Find(std::string_view title) const {
    for (auto& [name, value] : _fields) {
        if (name == title) {
            return &value;
        }
    }
    return nullptr;
}

std::string FieldList::Text(std::string_view title) const {
    const DialogueValue* value = Find(title);
    return value ? value->AsText() : std::string();
}

std::string FieldList::Localized(std::string_view title, std::string_view languageCode) const {
    if (!languageCode.empty() && languageCode != "en") {
        // "Menu Text" in "de" looks for "Menu Text de".
        std::string variant = std::string(title) + " " + std::string(languageCode);
        std::string text = Text(variant);
        if (!text.empty()) {
            return text;
        }
    }
    return Text(title);
}

// Replacing in place keeps the field's position and the names unique.
void FieldList::Set(std::string title, DialogueValue value) {
    for (auto& [name, existing] : _fields) {
        if (name == title) {
            existing = std::move(value);
            return;
        }
    }
    _fields.emplace_back(std::move(title), std::move(value));
}

}  // namespace engine
