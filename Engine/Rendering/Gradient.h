#pragma once

#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/FieldCodec.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// A colour over 0..1 from separate colour and alpha keys. Blend interpolates
// between neighbouring keys; Fixed gives the first key at or after the time.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // White when there are no keys at all.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

// Content writes {"colorKeys": [{"time", "color"}], "alphaKeys": [{"time",
// "alpha"}], "mode": "blend"|"fixed"}, or a list of [time, colour] pairs
// whose colours carry the alpha too.
template <>
struct FieldCodec<Gradient> {
    static bool Read(const nlohmann::json& value, Gradient& out, FieldContext& context);
};

}  // namespace engine
