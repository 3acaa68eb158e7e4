/*
 * Evaluates a gradient at a time and reads gradients from JSON. Colour and alpha live in two
 * separate lists that SetKeys() sorts by time, and Evaluate() runs the same Sample() search over
 * each and joins the results. Both JSON forms end in the same constructor, so keys from content
 * are sorted too.
 */
#include "Engine/Rendering/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Needs at least one key, in time order. Times before the first key or after the last give that
// end key's value.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get, Mix mix) {
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after the time. Two keys at 0.5 therefore make a hard step:
        // 0.5 itself gives the first of them, and anything later starts from the second.
        if (time <= keys[i].time) {
            if (mode == GradientMode::Fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            // Between keys at 0.2 and 0.6, a time of 0.3 gives t = 0.1 / 0.4 = 0.25.
            float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), t);
        }
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // The sort is stable so that keys sharing a time keep the order they were given in, which
    // decides the two sides of a step.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color color = Color::White();
    if (!_colorKeys.empty()) {
        color = Sample<GradientColorKey, Color>(
            _colorKeys, time, _mode, [](const GradientColorKey& k) { return k.color; },
            [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); });
    }
    // Alpha comes from the alpha keys alone. An alpha inside a colour key is overwritten here, by
    // 1 when there are no alpha keys.
    if (!_alphaKeys.empty()) {
        color.a = Sample<GradientAlphaKey, float>(
            _alphaKeys, time, _mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float t) { return a + (b - a) * t; });
    } else {
        color.a = 1;
    }
    return color;
}

namespace {

bool ReadTime(const nlohmann::json& item, float& time, FieldContext& context) {
    // The contains test has to come first, because reading a missing key from a const JSON object
    // is undefined.
    if (!item.contains("time") || !item["time"].is_number()) {
        context.Error("a gradient key needs a number \"time\", found " + QuoteJson(item));
        return false;
    }
    time = item["time"].get<float>();
    return true;
}

}  // namespace

// Assigns the result only after everything has been read, so a failed read leaves `out` as it was.
bool FieldCodec<Gradient>::Read(const nlohmann::json& value, Gradient& out, FieldContext& context) {
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    if (value.is_array()) {
        for (const auto& pair : value) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number()) {
                context.Error("a gradient point is [time, colour], found " + QuoteJson(pair));
                return false;
            }
            GradientColorKey key;
            key.time = pair[0].get<float>();
            if (!FieldCodec<Color>::Read(pair[1], key.color, context)) return false;
            colors.push_back(key);
            // Each pair makes a colour key and an alpha key at the same time, since Evaluate()
            // would not look at the colour's own alpha. An empty list is accepted and gives opaque
            // white.
            alphas.push_back({key.color.a, key.time});
        }
    } else if (value.is_object()) {
        const nlohmann::json* colorKeys = nullptr;
        const nlohmann::json* alphaKeys = nullptr;
        std::string modeName = "blend";
        std::string why;
        // Both pointers are followed below without a check, so ReadList() must have set them
        // whenever it returns true. The first failure stops the chain and leaves its reason in
        // `why`.
        if (!ReadList(value, "colorKeys", colorKeys, why) || !ReadList(value, "alphaKeys", alphaKeys, why) ||
            !ReadMember(value, "mode", modeName, why)) {
            context.Error("a gradient's " + why);
            return false;
        }
        for (const auto& item : *colorKeys) {
            GradientColorKey key;
            if (!item.is_object() || !ReadTime(item, key.time, context)) return false;
            if (!item.contains("color") || !FieldCodec<Color>::Read(item["color"], key.color, context)) {
                // Only a missing colour is reported here; a colour that is present but does not
                // read has already been given the context.
                if (!item.contains("color")) context.Error("a gradient colour key needs a \"color\"");
                return false;
            }
            colors.push_back(key);
        }
        for (const auto& item : *alphaKeys) {
            GradientAlphaKey key;
            if (!item.is_object() || !ReadTime(item, key.time, context)) return false;
            if (!item.contains("alpha") || !item["alpha"].is_number()) {
                context.Error("a gradient alpha key needs a number \"alpha\", found " + QuoteJson(item));
                return false;
            }
            key.alpha = item["alpha"].get<float>();
            alphas.push_back(key);
        }
        // The mode name is matched exactly, and the default "blend" stands when content names
        // none.
        if (modeName == "fixed") {
            mode = GradientMode::Fixed;
        } else if (modeName != "blend") {
            context.Error("a gradient's mode is \"blend\" or \"fixed\", found " + QuoteText(modeName));
            return false;
        }
    } else {
        context.Error("expected a gradient, found " + QuoteJson(value));
        return false;
    }
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

}  // namespace engine
