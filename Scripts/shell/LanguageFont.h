#pragma once

#include <memory>
#include <string>

#include "Engine/Assets/Asset.h"
#include "Engine/Text/Font.h"

namespace engine {
class UIText;
}

// A text face loaded by address: content of type "LanguageFont" naming a
// font file (with its bold file, script and face in a collection). Texts take
// it as their face; the loader keeps it only while someone holds it, so a
// text that lets go of it releases it.
class LanguageFont : public engine::Asset {
public:
    static constexpr const char* TypeName = "LanguageFont";

    const engine::FontFace& Face() const { return _face; }
    // Puts the face on a text (its language still decides the line breaking).
    void ApplyTo(engine::UIText& text) const;
    // Fonts of this type alive in the process, for checking that none leak.
    static int LiveCount();

    LanguageFont();
    ~LanguageFont() override;
    LanguageFont(const LanguageFont&) = delete;
    LanguageFont& operator=(const LanguageFont&) = delete;

    engine::FontFace _face;
};
