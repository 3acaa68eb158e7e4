#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Dialogue/DialogueValue.h"

namespace engine {

// Named fields of a database record, in the order content gave them. A
// localised variant of a field is the field named "<title> <language code>".
class FieldList {
public:
    const DialogueValue* Find(std::string_view title) const;
    bool Has(std::string_view title) const { return Find(title) != nullptr; }
    // The text of a field, or "" when there is none.
    std::string Text(std::string_view title) const;
    // The field in `languageCode`, falling back to the field itself when the
    // variant is missing or empty (and for the default language "en").
    std::string Localized(std::string_view title, std::string_view languageCode) const;
    void Set(std::string title, DialogueValue value);

    const std::vector<std::pair<std::string, DialogueValue>>& All() const { return _fields; }
    bool Empty() const { return _fields.empty(); }

private:
    std::vector<std::pair<std::string, DialogueValue>> _fields;
};

}  // namespace engine
