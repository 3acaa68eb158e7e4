#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "Engine/Rendering/RenderAssets.h"

namespace engine {

bool AnimationClip::IsKnownProperty(const std::string& property) {
    static const char* known[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x",
                                  "localScale.y",    "localScale.z",    "localEulerAngles.z", "color.r",
                                  "color.g",         "color.b",         "color.a",         "enabled",
                                  "active"};
    return std::any_of(std::begin(known), std::end(known), [&](const char* name) { return property == name; });
}

float AnimationClip::Length() const {
    if (_length > 0) return _length;
    float length = _frames.empty() ? 0.0f : _frames.size() / _frameRate;
    for (const auto& curve : _curves) length = std::max(length, curve.curve.Duration());
    return std::max(length, 1.0f / _frameRate);
}

const std::shared_ptr<Sprite>& AnimationClip::SpriteAt(float seconds) const {
    static const std::shared_ptr<Sprite> none;
    if (_frames.empty()) return none;
    int count = static_cast<int>(_frames.size());
    int index = static_cast<int>(std::floor(std::max(seconds, 0.0f) * _frameRate + 1e-4f));
    index = _loop ? index % count : std::min(index, count - 1);
    return _frames[index];
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const nlohmann::json& data, const std::string& source,
                                                   std::string& error) {
    if (!data.is_object()) {
        error = source + ": a clip is an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(data.value("name", source));
    if (data.contains("frameRate") && (!data["frameRate"].is_number() || !(data["frameRate"].get<float>() > 0))) {
        error = source + ": \"frameRate\" must be a number above 0";
        return nullptr;
    }
    clip->SetFrameRate(data.value("frameRate", 12.0f));
    clip->SetLoop(data.value("loop", true));
    clip->SetLength(data.value("length", 0.0f));
    std::vector<std::shared_ptr<Sprite>> frames;
    for (const auto& frame : data.value("frames", nlohmann::json::array())) {
        if (!frame.is_string()) {
            error = source + ": frames are sprite addresses, found " + frame.dump();
            return nullptr;
        }
        auto sprite = LoadSpriteByAddress(frame.get<std::string>());
        if (!sprite) {
            error = source + ": no sprite at " + frame.dump();
            return nullptr;
        }
        frames.push_back(std::move(sprite));
    }
    clip->SetFrames(std::move(frames));
    for (const auto& item : data.value("curves", nlohmann::json::array())) {
        PropertyCurve curve;
        curve.path = item.value("path", std::string());
        curve.property = item.value("property", std::string());
        if (!IsKnownProperty(curve.property)) {
            error = source + ": unknown animated property \"" + curve.property + "\"";
            return nullptr;
        }
        FieldContext context(source);
        if (!item.contains("curve") || !FieldCodec<AnimationCurve>::Read(item["curve"], curve.curve, context)) {
            error = source + ": " + (context.Errors().empty() ? "a curve entry needs \"curve\"" : context.Errors()[0]);
            return nullptr;
        }
        clip->AddCurve(std::move(curve));
    }
    return clip;
}

}  // namespace engine
