#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Text/Font.h"

namespace engine {

// The font table: each language code names a face and a script; fonts are
// opened on first use at each pixel size and kept. A text in any language falls
// back to the Latin face for characters its own face lacks (digits and Latin
// words inside Hindi or Bengali).
class FontSet {
public:
    static constexpr std::string_view LatinLanguage = "en";

    // The game's eight languages on Debian's Noto fonts.
    FontSet();
    // The process-wide set that texts use unless given another.
    static const std::shared_ptr<FontSet>& Shared();

    void SetFace(const std::string& language, FontFace face);
    // The language's face, or the Latin one for an unknown code.
    const FontFace& Face(std::string_view language) const;
    bool HasLanguage(std::string_view language) const;
    std::vector<std::string> Languages() const;

    // Null when neither the face nor a fallback can be opened (logged once).
    Font* Get(std::string_view language, int pixelSize, bool bold = false, bool italic = false);
    Font* Get(const FontFace& face, int pixelSize, bool bold = false, bool italic = false);
    // The font that draws `codepoint` best: `primary` when it has the glyph,
    // else the Latin face at the same size and style when that has it.
    Font* ForCharacter(Font* primary, char32_t codepoint, int pixelSize, bool bold, bool italic);
    void ClearMeasureCaches();

private:
    using Key = std::tuple<std::string, long, std::string, int, bool, bool>;

    std::map<std::string, FontFace, std::less<>> _faces;
    std::map<Key, std::unique_ptr<Font>> _fonts;
};

}  // namespace engine
