#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Rendering/Texture.h"

namespace engine {

// The sprites packed in one texture, read from the JSON file beside it
// ("Sheet.png.atlas.json"):
//   {"pixelsPerUnit": 32, "pivot": [0.5, 0],
//    "sprites": [{"name": "walk_0", "rect": [x, y, w, h], "pivot": [..],
//                 "pixelsPerUnit": .., "border": [l, b, r, t]}]}
// Rectangles are pixels from the texture's top left; the file's pivot and
// pixels per unit are the defaults of its sprites.
class SpriteAtlas {
public:
    static constexpr const char* Suffix = ".atlas.json";

    // False with `error` on anything that does not describe sprites inside
    // a texture of that size; `out` is untouched then. `defaults` gets the
    // file's pivot and pixels per unit for a sprite of the whole texture.
    static bool Parse(const nlohmann::json& data, int textureWidth, int textureHeight,
                      std::vector<SpriteDefinition>& out, SpriteDefinition& defaults, std::string& error);
};

}  // namespace engine
