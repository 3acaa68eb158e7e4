#pragma once

#include <vector>

#include "Engine/Core/FieldCodec.h"

namespace engine {

// A key of a curve: its value at a time and the slopes either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A value over time through cubic Hermite segments between keys; before the
// first key and after the last it holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    // The time of the last key (0 without keys).
    float Duration() const;

private:
    void SortKeys();
    std::vector<Keyframe> _keys;
};

// Content writes a curve as {"keys": [{"time", "value", "inTangent",
// "outTangent"}]} or as a list of [time, value] pairs joined by straight lines.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& value, AnimationCurve& out, FieldContext& context);
};

}  // namespace engine
