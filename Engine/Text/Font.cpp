/*
 * Wraps one SDL2_ttf font handle per Font object, from opening to measuring and rendering. Open
 * starts the library if needed, picks the face, sets script and style, and copies the metrics, so
 * a Font it returns has a valid handle for the other methods. The destructor closes that handle.
 * Measure keeps its results per text, while Render draws afresh on each call.
 */
#include "Engine/Text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

// Opens the face of a collection whose family name contains `faceName`.
TTF_Font* OpenNamedFace(const std::string& file, std::string_view faceName, long fallbackIndex, int size) {
    // The caller owns whichever handle is returned and must close it.
    if (faceName.empty()) return TTF_OpenFontIndex(file.c_str(), size, fallbackIndex);
    // Opened just to learn how many faces the file holds.
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (!first) return nullptr;
    long faces = TTF_FontFaces(first);
    TTF_CloseFont(first);
    // Spaces on both sides make this a whole-word match: "SC" is found in "Sans SC", which is
    // searched as "Sans SC ", but not in "Sans SCX".
    std::string wanted = " " + std::string(faceName);
    for (long index = 0; index < faces; ++index) {
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
        const char* family = font ? TTF_FontFaceFamilyName(font) : nullptr;
        if (family && (std::string(family) + " ").find(wanted + " ") != std::string::npos) return font;
        if (font) TTF_CloseFont(font);
    }
    return TTF_OpenFontIndex(file.c_str(), size, fallbackIndex);
}

}  // namespace

bool Font::EnsureLibrary() {
    // Runs once per process; a failed start is remembered too, so it is neither retried nor logged
    // again.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("font library failed to start: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

std::unique_ptr<Font> Font::Open(const std::string& file, long faceIndex, std::string_view faceName, int pixelSize,
                                 std::string_view script, bool syntheticBold, bool italic) {
    if (!EnsureLibrary()) return nullptr;
    TTF_Font* handle = OpenNamedFace(file, faceName, faceIndex, pixelSize);
    if (!handle) {
        Log::Error("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    std::string scriptName(script.empty() ? "Latn" : script);
    if (TTF_SetFontScriptName(handle, scriptName.c_str()) != 0) {
        // A refused script is not fatal: the font is still returned.
        Log::Warning("font " + file + ": script " + scriptName + " not accepted: " + TTF_GetError());
    }
    TTF_SetFontDirection(handle, TTF_DIRECTION_LTR);
    TTF_SetFontStyle(handle, (syntheticBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Font> font(new Font());
    font->_font = handle;
    font->_pixelSize = pixelSize;
    font->_ascent = TTF_FontAscent(handle);
    // SDL2_ttf gives the descent as a negative number below the baseline, so -5 is stored as 5 and
    // Height can add it to the ascent.
    font->_descent = -TTF_FontDescent(handle);
    font->_lineSkip = TTF_FontLineSkip(handle);
    font->_script = scriptName;
    font->_italic = italic;
    return font;
}

Font::~Font() {
    if (_font) TTF_CloseFont(_font);
}

bool Font::Provides(char32_t codepoint) const { return TTF_GlyphIsProvided32(_font, codepoint) != 0; }

int Font::Measure(std::string_view utf8) const {
    constexpr std::size_t MaxRemembered = 8192;
    if (utf8.empty()) return 0;
    // The copy supplies the terminating null that SDL2_ttf needs and a string_view does not
    // promise; it then becomes the cache key.
    std::string text(utf8);
    if (auto found = _widths.find(text); found != _widths.end()) return found->second;
    int width = 0, height = 0;
    // A failed measurement counts as width 0 and is remembered like the others.
    if (TTF_SizeUTF8(_font, text.c_str(), &width, &height) != 0) width = 0;
    // The whole cache is dropped at the limit, which bounds memory without tracking which entries
    // are old.
    if (_widths.size() >= MaxRemembered) _widths.clear();
    _widths.emplace(std::move(text), width);
    return width;
}

Image Font::Render(std::string_view utf8) const {
    if (utf8.empty()) return {};
    std::string text(utf8);
    // Opaque white leaves the glyph coverage in the alpha channel.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Image image = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
