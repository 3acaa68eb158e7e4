/*
 * Swaps a text's wording and font together when the language changes. Localize looks up the
 * translation of the remembered key, then either reuses the font in hand or asks SettingsWindow
 * for one, and TakeFont puts both on the text. Awake and OnDestroy keep a shared list of live
 * components, which ApplyLanguageToAll walks.
 */
#include "Scripts/shell/UILocalizer.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(UILocalizer);

namespace {

// The pointers are raw and not owned: each is added in Awake and has to leave in OnDestroy, or the
// list would dangle.
std::vector<UILocalizer*>& Live() {
    static std::vector<UILocalizer*> live;
    return live;
}

}  // namespace

void UILocalizer::Reflect(engine::TypeBuilder& type) {
    type.Field("fontVariant", &UILocalizer::fontVariant)
        .Message("ApplyLanguage", &UILocalizer::ApplyLanguage)
        .Message("ResetLanguage", &UILocalizer::ResetLanguage);
}

void UILocalizer::Awake() { Live().push_back(this); }

void UILocalizer::Start() { Localize(); }

void UILocalizer::OnDestroy() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    _font.reset();
}

void UILocalizer::ApplyLanguage() { Localize(); }

void UILocalizer::ResetLanguage() {
    _origText.clear();
    Localize();
}

void UILocalizer::ApplyLanguageToAll() {
    // Works on a copy held in Refs, so a localiser created or destroyed during the loop does not
    // upset the iteration, and one already gone is skipped.
    std::vector<engine::Ref<UILocalizer>> live(Live().begin(), Live().end());
    for (auto& localizer : live) {
        if (localizer) localizer->ApplyLanguage();
    }
}

int UILocalizer::LiveCount() { return static_cast<int>(Live().size()); }

void UILocalizer::Localize() {
    auto* text = GetComponent<engine::UIText>();
    if (!text || text->Text().empty()) return;
    if (_origText.empty()) _origText = text->Text();
    const SettingsWindow::Language& language = SettingsWindow::Values::CurrentLanguage();
    std::string translated = LocalizedText::Get(_origText);
    // Counted up even when the font is at hand, so a load still under way is outdated too: if
    // request 1 is waiting and request 2 shows at once, the callback of 1 finds _request at 2 and
    // does nothing.
    int request = ++_request;
    std::string code = language.Code;
    // The font in hand already is this language's: the new text shows at once.
    if (_font && _fontCode == code) {
        TakeFont(_font, code, translated);
        return;
    }
    engine::Ref<UILocalizer> self(this);
    SettingsWindow::LoadFontForLanguage(
        language, static_cast<SettingsWindow::FontVariant>(fontVariant),
        [self, request, code, translated](std::shared_ptr<LanguageFont> font) {
            if (self && self->_request == request) self->TakeFont(std::move(font), code, translated);
        });
}

// The previous font is let go of before the new one is held, so changing the
// language again and again keeps one font per text.
void UILocalizer::TakeFont(std::shared_ptr<LanguageFont> font, const std::string& code, const std::string& text) {
    auto* shown = GetComponent<engine::UIText>();
    if (!shown) return;
    _font.reset();
    _font = std::move(font);
    _fontCode = code;
    _font->ApplyTo(*shown);
    shown->SetLanguage(code);
    shown->SetText(text);
}
