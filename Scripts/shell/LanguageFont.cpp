/*
 * Registers a reader that turns JSON data of type LanguageFont into a font asset, and counts the
 * fonts alive. The registration runs during static initialization; ApplyTo later hands the stored
 * face to a text.
 */
#include "Scripts/shell/LanguageFont.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/UI/UIText.h"

namespace {

int live = 0;

std::shared_ptr<engine::Asset> ReadFont(const nlohmann::json& data, const std::string& source, std::string& error) {
    // A missing key or a value that is not a string reads as empty, so only the file is required
    // below.
    auto text = [&](const char* key) {
        auto found = data.find(key);
        return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    auto font = std::make_shared<LanguageFont>();
    font->_face.file = text("file");
    font->_face.boldFile = text("boldFile");
    font->_face.script = text("script");
    font->_face.faceName = text("faceName");
    if (auto index = data.find("faceIndex"); index != data.end() && index->is_number_integer()) {
        font->_face.faceIndex = index->get<long>();
    }
    if (font->_face.file.empty()) {
        error = source + ": a font needs \"file\"";
        return nullptr;
    }
    return font;
}

[[maybe_unused]] const bool registered = [] {
    engine::AssetLoader::RegisterDataType(LanguageFont::TypeName, ReadFont);
    return true;
}();

}  // namespace

// Copying is deleted, so this constructor and the destructor see each font once and the count
// stays exact.
LanguageFont::LanguageFont() { ++live; }

LanguageFont::~LanguageFont() { --live; }

int LanguageFont::LiveCount() { return live; }

void LanguageFont::ApplyTo(engine::UIText& text) const { text.SetFontFace(_face); }
