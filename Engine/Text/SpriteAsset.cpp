/*
 * Builds a sprite set from a JSON glyph list and looks its glyphs up by index or name. A glyph's
 * index is its position in the list, so FromJson keeps an entry for every glyph it reads, even an
 * unusable one, and both lookups rest on that order.
 */
#include "Engine/Text/SpriteAsset.h"
#include "Engine/Assets/JsonText.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace engine {

SpriteAsset::SpriteAsset(std::string name, std::shared_ptr<const Image> atlas, std::vector<Glyph> glyphs)
    : _name(std::move(name)), _atlas(std::move(atlas)), _glyphs(std::move(glyphs)) {}

std::optional<SpriteAsset> SpriteAsset::FromJson(std::string name, std::string_view json,
                                                 std::shared_ptr<const Image> atlas) {
    nlohmann::json document;
    std::string error;
    if (!ParseJson(json, "sprite asset " + name, document, error)) {
        Log::Error(error);
        return std::nullopt;
    }
    // The checks run in this order because operator[] throws on a JSON value of another type, such
    // as a number, and would insert a missing key.
    if (!document.is_object() || !document.contains("glyphs") || !document["glyphs"].is_array()) {
        Log::Error("sprite asset " + name + ": not a glyph list");
        return std::nullopt;
    }
    PixelRect bounds = atlas ? atlas->Bounds() : PixelRect{};
    std::vector<Glyph> glyphs;
    for (const auto& entry : document["glyphs"]) {
        auto number = [&](const char* key) {
            // A missing or non-integer field, such as 1.5, becomes -1, so a bad x or y fails the
            // test below.
            return entry.is_object() && entry.contains(key) && entry[key].is_number_integer() ? entry[key].get<int>()
                                                                                                : -1;
        };
        bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string();
        Glyph glyph{named ? entry["name"].get<std::string>() : std::string(),
                    {number("x"), number("y"), number("w"), number("h")}};
        // The overlap must equal the rectangle itself, so a glyph partly outside fails too: in an
        // atlas 64 wide, x 56 with w 16 reaches 72.
        if (glyph.rect.x < 0 || glyph.rect.y < 0 || glyph.rect.Empty() || !(glyph.rect.Intersect(bounds) == glyph.rect)) {
            Log::Warning("sprite asset " + name + ": glyph " + std::to_string(glyphs.size()) +
                         " lies outside the atlas; drawn empty");
            // Only the rectangle is cleared. Leaving the entry out would shift the index of every
            // glyph after it.
            glyph.rect = {};
        }
        glyphs.push_back(std::move(glyph));
    }
    return SpriteAsset(std::move(name), std::move(atlas), std::move(glyphs));
}

const SpriteAsset::Glyph* SpriteAsset::Find(int index) const {
    return index >= 0 && index < static_cast<int>(_glyphs.size()) ? &_glyphs[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

// A name that isn't found gives -1, which the index lookup turns into null.
const SpriteAsset::Glyph* SpriteAsset::Find(std::string_view name) const { return Find(IndexOf(name)); }

// When two glyphs share a name the first is found; the other can be reached by index only.
int SpriteAsset::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        if (_glyphs[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
