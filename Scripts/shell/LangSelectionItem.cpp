/*
 * Fills one picker row: Setup stores the language and writes its native name, loading a font first
 * for the code zh-Hans. The row holds that font until it is destroyed.
 */
#include "Scripts/shell/LangSelectionItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/SelectableButton.h"

TEATIME_COMPONENT(LangSelectionItem);

void LangSelectionItem::Reflect(engine::TypeBuilder& type) {
    type.Field("optionName", &LangSelectionItem::optionName).Field("button", &LangSelectionItem::button);
}

// Every name but the Chinese one is in Latin letters, which any face has.
void LangSelectionItem::Setup(const SettingsWindow::Language& language) {
    _language = language;
    // The button carries a Ref back to this row, from which the picker learns the language. It is
    // set even when the row has no text.
    if (button) button->Data = engine::Ref<LangSelectionItem>(this);
    if (!optionName) return;
    if (language.Code != "zh-Hans") {
        optionName->SetText(language.NameNative);
        return;
    }
    engine::Ref<LangSelectionItem> self(this);
    SettingsWindow::LoadFontForLanguage(language, [self](std::shared_ptr<LanguageFont> font) {
        // The load may finish after the row or its text is gone.
        if (!self || !self->optionName) return;
        self->_font = std::move(font);
        self->_font->ApplyTo(*self->optionName);
        self->optionName->SetLanguage(self->_language.Code);
        self->optionName->SetText(self->_language.NameNative);
    });
}

void LangSelectionItem::OnDestroy() { _font.reset(); }
