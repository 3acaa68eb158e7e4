#include "Scripts/Utils/TextFontChanger.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(TextFontChanger);

void TextFontChanger::Reflect(engine::TypeBuilder& type) {
    type.Field("fontVariant", &TextFontChanger::fontVariant).Message("SetupFont", &TextFontChanger::SetupFont);
}

void TextFontChanger::OnEnable() { SetupFont(); }

void TextFontChanger::OnDestroy() { _loaded.reset(); }

void TextFontChanger::SetupFont() {
    if (!GetComponent<engine::UIText>()) {
        engine::Log::Error("TextFontChanger on \"" + GetGameObject().Name() + "\" has no text to give a font to");
        return;
    }
    std::uint64_t request = ++_request;
    engine::Ref<TextFontChanger> self(this);
    SettingsWindow::LoadFontForLanguage(
        SettingsWindow::Values::CurrentLanguage(), static_cast<SettingsWindow::FontVariant>(fontVariant),
        [self, request](std::shared_ptr<LanguageFont> font) {
            // A font for an older request, or for a text that is gone, is
            // simply not held: it goes when this handle does.
            if (!self || self->_request != request || !font) return;
            auto* text = self->GetComponent<engine::UIText>();
            if (!text) return;
            font->ApplyTo(*text);
            self->_loaded = std::move(font);  // the one this component loaded before goes
            self->_loadedFromAddress = true;
        });
}
