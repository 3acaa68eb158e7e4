#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Rendering/Image.h"

struct _TTF_Font;

namespace engine {

// Which face of which file, shaped as which script: one entry of the font table.
struct FontFace {
    std::string file;
    std::string boldFile;     // empty: the regular file with synthetic bold
    std::string script;       // ISO 15924 name handed to HarfBuzz: "Latn", "Deva", "Beng", "Hans"
    std::string faceName;     // in a collection, the face whose family name holds this ("SC")
    long faceIndex = 0;       // used when faceName is empty or not found
};

// One face of a font file opened at one pixel size through SDL2_ttf, shaping
// with HarfBuzz for its script. Measuring and rendering take whole runs, so
// conjuncts and marks are shaped as the script wants.
class Font {
public:
    // Null, with a logged reason, when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& file, long faceIndex, std::string_view faceName, int pixelSize,
                                      std::string_view script, bool syntheticBold, bool italic);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return _pixelSize; }
    int Ascent() const { return _ascent; }
    // Positive: pixels below the baseline.
    int Descent() const { return _descent; }
    int Height() const { return _ascent + _descent; }
    int LineSkip() const { return _lineSkip; }
    const std::string& Script() const { return _script; }
    bool Italic() const { return _italic; }

    bool Provides(char32_t codepoint) const;
    // Advance width in pixels of the shaped run. Widths are remembered: each
    // shaping call costs far more than its characters, and layout asks for the
    // same words again (a new box size, the texts of a linked chain).
    int Measure(std::string_view utf8) const;
    void ClearMeasureCache() const { _widths.clear(); }
    // The shaped run as white pixels whose alpha is the coverage; its top row
    // is `Ascent()` above the baseline and its x = 0 is the pen start.
    Image Render(std::string_view utf8) const;

    static bool EnsureLibrary();

private:
    Font() = default;

    _TTF_Font* _font = nullptr;
    int _pixelSize = 0;
    int _ascent = 0;
    int _descent = 0;
    int _lineSkip = 0;
    std::string _script;
    bool _italic = false;
    mutable std::unordered_map<std::string, int> _widths;
};

}  // namespace engine
