#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Dialogue/TextTable.h"

namespace engine {

// The conversation system's language and its own text table.
class DialogueLocalization {
public:
    // The current language as a code ("en" until set).
    const std::string& Language() const { return _language; }
    // "Default" for English, the English name for the others.
    std::string LanguageName() const;
    // Accepts a code ("de") or a name ("German"); an unknown one changes
    // nothing and gives false.
    bool SetLanguage(std::string_view codeOrName);

    void SetTextTable(TextTable table);
    const std::optional<TextTable>& Texts() const { return _texts; }
    // The text of `key` in the current language; the key itself when the
    // table has no text for it.
    std::string GetText(std::string_view key) const;

    Event<const std::string&> OnLanguageChanged;

private:
    std::string _language = "en";
    std::optional<TextTable> _texts;
};

}  // namespace engine
