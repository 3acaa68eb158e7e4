#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Rendering/Image.h"

namespace engine {

// An icon set for inline sprites: named rectangles in one atlas image. Texts
// name its glyphs by index (<sprite=2>) or by name (<sprite name="x">).
class SpriteAsset {
public:
    struct Glyph {
        std::string name;
        PixelRect rect;
    };

    SpriteAsset() = default;
    SpriteAsset(std::string name, std::shared_ptr<const Image> atlas, std::vector<Glyph> glyphs);

    // From a description {"glyphs":[{"name":"a","x":0,"y":0,"w":16,"h":16},...]}
    // over `atlas`. Glyphs outside the atlas or without size are dropped with a
    // warning; malformed JSON gives nothing.
    static std::optional<SpriteAsset> FromJson(std::string name, std::string_view json,
                                               std::shared_ptr<const Image> atlas);

    const std::string& Name() const { return _name; }
    const Image* Atlas() const { return _atlas.get(); }
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const Glyph* Find(int index) const;
    const Glyph* Find(std::string_view name) const;
    // The index of the glyph called `name`, or -1.
    int IndexOf(std::string_view name) const;

private:
    std::string _name;
    std::shared_ptr<const Image> _atlas;
    std::vector<Glyph> _glyphs;
};

}  // namespace engine
