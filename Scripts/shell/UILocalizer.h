#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
class UIText;
}  // namespace engine

class LanguageFont;

// Localises the authored text on its object and gives it the language's
// font. The authored text is the key, remembered on first use, so applying
// the language again translates the key and never its own translation.
//
// Runs on its first frame and on "ApplyLanguage"; "ResetLanguage" takes the
// text shown at that moment as the new key. Text and font change together,
// once the font has loaded.
class UILocalizer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // SettingsWindow::FontVariant: 0 regular, 1 handwritten.
    int fontVariant = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ApplyLanguage();
    void ResetLanguage();

    const std::string& Key() const { return _origText; }
    const LanguageFont* Font() const { return _font.get(); }

    // Every localiser alive, told at once (screens that were opened apart
    // from each other, such as the settings window over the pause menu).
    static void ApplyLanguageToAll();
    static int LiveCount();

private:
    void Localize();
    void TakeFont(std::shared_ptr<LanguageFont> font, const std::string& code, const std::string& text);

    std::string _origText;
    std::shared_ptr<LanguageFont> _font;
    std::string _fontCode;
    // Only the latest request's font is taken, should loads overtake each other.
    int _request = 0;
};
