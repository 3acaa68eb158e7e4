/*
 * Turns an atlas description in JSON into checked sprite definitions. Parse reads the file-wide
 * defaults first, then hands them to ReadSprite for each entry, which overrides what the entry
 * names. The first problem ends the parse with a message, and the caller's results are filled in
 * only once all entries have passed.
 */
#include "Engine/Rendering/SpriteAtlas.h"

#include <cmath>
#include <set>

#include "Engine/Assets/JsonText.h"

namespace engine {

namespace {

// Demands exactly `count` numbers. Elements are written as they are read, so a failure halfway
// leaves the earlier ones changed; callers give up on the whole entry then.
bool ReadVec(const nlohmann::json& value, float* out, int count) {
    if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!value[i].is_number() || !(std::abs(value[i].get<double>()) <= 1e9)) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

bool ReadSprite(const nlohmann::json& item, const SpriteDefinition& defaults, int width, int height,
                SpriteDefinition& out, std::string& error) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
        error = "each sprite needs a \"name\"";
        return false;
    }
    // Starts from the file's values, so an entry without a pivot or pixelsPerUnit keeps them: 32
    // in the file stays 32 here.
    out = defaults;
    out.name = item["name"].get<std::string>();
    const std::string where = "sprite " + QuoteText(out.name) + ": ";
    float rect[4];
    if (!item.contains("rect") || !ReadVec(item["rect"], rect, 4)) {
        error = where + "\"rect\" must be [x, y, width, height]";
        return false;
    }
    // Checked as numbers first: a huge or negative value must not wrap on its way to int.
    bool inside = rect[0] >= 0 && rect[1] >= 0 && rect[2] > 0 && rect[3] > 0 && rect[0] + rect[2] <= width &&
                  rect[1] + rect[3] <= height;
    if (inside) {
        out.rect = {static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                    static_cast<int>(rect[3])};
    }
    // Looks again after the fractions are cut off: a width of 0.5 passes as a number but becomes 0
    // pixels.
    if (!inside || out.rect.Empty() || out.rect.x + out.rect.width > width || out.rect.y + out.rect.height > height) {
        error = where + "the rectangle is not inside the " + std::to_string(width) + " x " + std::to_string(height) +
                " texture";
        return false;
    }
    // Writes x and y through a pointer to x, relying on the vector's components lying next to each
    // other; the border below does the same with four.
    if (item.contains("pivot") && !ReadVec(item["pivot"], &out.pivot.x, 2)) {
        error = where + "\"pivot\" must be [x, y]";
        return false;
    }
    if (item.contains("pixelsPerUnit")) {
        // Tested as a float, the type it is stored in, so a number too small for one, such as
        // 1e-60, counts as 0 and is refused.
        if (!item["pixelsPerUnit"].is_number() || !(item["pixelsPerUnit"].get<float>() > 0)) {
            error = where + "\"pixelsPerUnit\" must be a number above 0";
            return false;
        }
        out.pixelsPerUnit = item["pixelsPerUnit"].get<float>();
    }
    if (item.contains("border") && !ReadVec(item["border"], &out.border.x, 4)) {
        error = where + "\"border\" must be [left, bottom, right, top]";
        return false;
    }
    return true;
}

}  // namespace

bool SpriteAtlas::Parse(const nlohmann::json& data, int textureWidth, int textureHeight,
                        std::vector<SpriteDefinition>& out, SpriteDefinition& fileDefaults, std::string& error) {
    if (!data.is_object() || !data.contains("sprites") || !data["sprites"].is_array()) {
        error = "an atlas is an object with a list \"sprites\"";
        return false;
    }
    SpriteDefinition defaults;
    if (data.contains("pixelsPerUnit")) {
        if (!data["pixelsPerUnit"].is_number() || !(data["pixelsPerUnit"].get<float>() > 0)) {
            error = "\"pixelsPerUnit\" must be a number above 0";
            return false;
        }
        defaults.pixelsPerUnit = data["pixelsPerUnit"].get<float>();
    }
    if (data.contains("pivot") && !ReadVec(data["pivot"], &defaults.pivot.x, 2)) {
        error = "\"pivot\" must be [x, y]";
        return false;
    }
    // Collected apart from `out`, which keeps its old contents if a later entry fails.
    std::vector<SpriteDefinition> sprites;
    std::set<std::string> names;
    for (const auto& item : data["sprites"]) {
        SpriteDefinition sprite;
        if (!ReadSprite(item, defaults, textureWidth, textureHeight, sprite, error)) return false;
        // The insertion reports false for a name already present, so names are unique within an
        // atlas.
        if (!names.insert(sprite.name).second) {
            error = "sprite " + QuoteText(sprite.name) + " is named twice";
            return false;
        }
        sprites.push_back(std::move(sprite));
    }
    out = std::move(sprites);
    fileDefaults = defaults;
    fileDefaults.rect = {0, 0, textureWidth, textureHeight};
    return true;
}

}  // namespace engine
