/*
 * Keeps the current language and the optional text table in step, and looks up texts with the key
 * as fallback.
 */
#include "Engine/Dialogue/DialogueLocalization.h"

#include "Engine/Dialogue/DialogueLanguages.h"

namespace engine {

std::string DialogueLocalization::LanguageName() const { return DialogueLanguages::NameOf(_language); }

bool DialogueLocalization::SetLanguage(std::string_view codeOrName) {
    std::string code = DialogueLanguages::CodeOf(codeOrName);
    if (code.empty()) {
        return false;
    }
    bool changed = code != _language;
    _language = code;
    // The table is told even when the language is unchanged, while the event below is raised only
    // on a real change, after both are up to date.
    if (_texts) {
        _texts->SetCurrentLanguage(code);
    }
    if (changed) {
        OnLanguageChanged.Raise(_language);
    }
    return true;
}

void DialogueLocalization::SetTextTable(TextTable table) {
    _texts = std::move(table);
    _texts->SetCurrentLanguage(_language);
}

std::string DialogueLocalization::GetText(std::string_view key) const {
    if (_texts) {
        std::string text = _texts->GetFieldText(key, _language);
        if (!text.empty()) {
            return text;
        }
    }
    return std::string(key);
}

}  // namespace engine
