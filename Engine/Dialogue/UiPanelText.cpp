/*
 * Writes one text for the drawn panels; an empty language leaves the target's earlier language in
 * place.
 */
#include "Engine/Dialogue/UiPanelText.h"

#include "Engine/UI/UIText.h"

namespace engine {

void UiPanelText::Set(UIText* target, const std::string& text, const std::string& language) {
    if (!target) {
        return;
    }
    target->SetText(text);
    if (!language.empty() && target->Language() != "auto") {
        target->SetLanguage(language);
    }
}

}  // namespace engine
