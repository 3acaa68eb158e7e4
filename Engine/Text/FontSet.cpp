/*
 * Maps language codes to font faces and keeps each opened font for reuse. A lookup by language
 * resolves to a face, then to a key made of file, face, script, size and style, and opens the font
 * if that key is new. Entries in _fonts are not removed while the set lives, so the raw pointers
 * handed out stay valid as long as the set does.
 */
#include "Engine/Text/FontSet.h"

#include <filesystem>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

const std::string NotoDir = "/usr/share/fonts/truetype/noto/";
const std::string NotoCjkDir = "/usr/share/fonts/opentype/noto/";

FontFace Noto(const std::string& name, const std::string& script) {
    return {NotoDir + name + "-Regular.ttf", NotoDir + name + "-Bold.ttf", script, "", 0};
}

}  // namespace

FontSet::FontSet() {
    // These five share one face, and since fonts are keyed by file and not by language, they also
    // share the opened fonts.
    for (const char* code : {"en", "id", "tr", "de", "sv"}) _faces[code] = Noto("NotoSans", "Latn");
    _faces["hi"] = Noto("NotoSansDevanagari", "Deva");
    _faces["bn"] = Noto("NotoSansBengali", "Beng");
    // Index 2 is the simplified Chinese face in Debian's collection; the name wins if it moves.
    _faces["zh-Hans"] = {NotoCjkDir + "NotoSansCJK-Regular.ttc", NotoCjkDir + "NotoSansCJK-Bold.ttc", "Hans", "SC", 2};
}

const std::shared_ptr<FontSet>& FontSet::Shared() {
    static const std::shared_ptr<FontSet> shared = std::make_shared<FontSet>();
    return shared;
}

// Fonts already opened from the old face stay in _fonts, so pointers to them survive; the next Get
// by language uses the new face.
void FontSet::SetFace(const std::string& language, FontFace face) { _faces[language] = std::move(face); }

const FontFace& FontSet::Face(std::string_view language) const {
    auto found = _faces.find(language);
    if (found != _faces.end()) return found->second;
    found = _faces.find(LatinLanguage);
    if (found != _faces.end()) return found->second;
    // An empty face has no file, which Get answers with null.
    static const FontFace none;
    return none;
}

bool FontSet::HasLanguage(std::string_view language) const { return _faces.find(language) != _faces.end(); }

std::vector<std::string> FontSet::Languages() const {
    std::vector<std::string> codes;
    // The map is sorted, so the built-in codes come out as bn, de, en, hi, id, sv, tr, zh-Hans.
    for (const auto& [code, face] : _faces) codes.push_back(code);
    return codes;
}

Font* FontSet::Get(std::string_view language, int pixelSize, bool bold, bool italic) {
    Font* font = Get(Face(language), pixelSize, bold, italic);
    // Covers a known language whose own file will not open.
    if (!font && language != LatinLanguage) font = Get(Face(LatinLanguage), pixelSize, bold, italic);
    return font;
}

Font* FontSet::Get(const FontFace& face, int pixelSize, bool bold, bool italic) {
    if (face.file.empty() || pixelSize <= 0) return nullptr;
    bool useBoldFile = bold && !face.boldFile.empty() && std::filesystem::exists(face.boldFile);
    const std::string& file = useBoldFile ? face.boldFile : face.file;
    // Bold is synthesised when no bold file is named or it is absent from the disk. The flag is
    // part of the key, so this font stays apart from the regular one opened from the same file.
    bool syntheticBold = bold && !useBoldFile;
    Key key{file, face.faceIndex, face.faceName + "/" + face.script, pixelSize, syntheticBold, italic};
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second.get();
    // A failed open is remembered as null so that it is logged once, not per frame.
    auto font = Font::Open(file, face.faceIndex, face.faceName, pixelSize, face.script, syntheticBold, italic);
    // Taken before the move, which leaves `font` empty.
    Font* result = font.get();
    _fonts.emplace(std::move(key), std::move(font));
    return result;
}

Font* FontSet::ForCharacter(Font* primary, char32_t codepoint, int pixelSize, bool bold, bool italic) {
    if (primary && primary->Provides(codepoint)) return primary;
    Font* latin = Get(Face(LatinLanguage), pixelSize, bold, italic);
    if (latin && latin->Provides(codepoint)) return latin;
    // When neither font has the glyph, the primary is kept; the result is null if both are null.
    return primary ? primary : latin;
}

void FontSet::ClearMeasureCaches() {
    for (auto& [key, font] : _fonts) {
        // Failed opens are stored as null entries.
        if (font) font->ClearMeasureCache();
    }
}

}  // namespace engine
