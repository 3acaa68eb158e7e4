#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}
class LanguageFont;

// Gives the text on its object the font of the current language in its
// variant (0 regular, 1 handwritten), each time it is enabled. Only fonts
// this component loaded are let go of: the text's authored font is never
// its to release, and a font that arrives after a newer request is dropped
// at once.
class TextFontChanger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    int fontVariant = 0;

    void SetupFont();
    void OnEnable() override;
    void OnDestroy() override;

    bool LoadedFromAddress() const { return _loadedFromAddress; }

private:
    bool _loadedFromAddress = false;
    std::shared_ptr<LanguageFont> _loaded;
    std::uint64_t _request = 0;
};
