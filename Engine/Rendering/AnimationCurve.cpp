/*
 * Evaluates a curve through timed keys by cubic Hermite interpolation and reads such curves from
 * JSON. The constructor and AddKey both sort the keys by time, which Evaluate relies on for its
 * search. JSON may give full keys with tangents or bare pairs, whose tangents are worked out as
 * straight slopes; both forms end in the same constructor.
 */
#include "Engine/Rendering/AnimationCurve.h"

#include "Engine/Assets/JsonText.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve becomes a single key that holds
    // valueStart.
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

// Flat tangents at both ends give a slow start and finish: from 0 to 1, a quarter of the way
// yields 0.156 and halfway 0.5.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    _keys.push_back(key);
    SortKeys();
}

void AnimationCurve::SortKeys() {
    // A stable sort keeps keys with equal times in the order they were added, which decides the
    // value at a jump.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key later than time, so the one before it is at or before time. With keys at
    // 0, 1, 1 and 2, time 1 starts from the second key at 1 and returns its value.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, so they are multiplied by
    // span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

bool ReadKey(const nlohmann::json& item, Keyframe& key, FieldContext& context) {
    // Types are checked first because get<float> throws on a value that isn't a number.
    if (!item.is_object() || !item.contains("time") || !item.contains("value") || !item["time"].is_number() ||
        !item["value"].is_number()) {
        context.Error("a curve key needs a number \"time\" and \"value\", found " + QuoteJson(item));
        return false;
    }
    key.time = item["time"].get<float>();
    key.value = item["value"].get<float>();
    std::string why;
    if (!ReadMember(item, "inTangent", key.inTangent, why) || !ReadMember(item, "outTangent", key.outTangent, why)) {
        context.Error("a curve key's " + why);
        return false;
    }
    return true;
}

bool ReadPairs(const nlohmann::json& value, std::vector<Keyframe>& keys, FieldContext& context) {
    for (const auto& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
            context.Error("a curve point is [time, value], found " + QuoteJson(pair));
            return false;
        }
        keys.push_back({pair[0].get<float>(), pair[1].get<float>(), 0, 0});
    }
    // Sorting must come before the slopes, which join neighbours in time. The points [0, 0], [2,
    // 4], [3, 4] give slopes 2 and 0, so the middle key arrives with 2 and leaves with 0.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        float span = keys[i + 1].time - keys[i].time;
        float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return true;
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(const nlohmann::json& value, AnimationCurve& out, FieldContext& context) {
    std::vector<Keyframe> keys;
    if (value.is_array()) {
        if (!ReadPairs(value, keys, context)) return false;
    } else if (value.is_object() && value.contains("keys") && value["keys"].is_array()) {
        for (const auto& item : value["keys"]) {
            Keyframe key;
            if (!ReadKey(item, key, context)) return false;
            keys.push_back(key);
        }
    } else {
        context.Error("expected a curve ({\"keys\": [...]} or [[time, value], ...]), found " + QuoteJson(value));
        return false;
    }
    // Assigned only once every key has been read, so a failed read leaves out unchanged.
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace engine
