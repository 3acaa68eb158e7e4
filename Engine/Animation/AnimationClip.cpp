/*
 * Turns JSON into an animation clip and answers two timing questions about it: how long one pass
 * lasts and which sprite shows at a given second. Read fills a new clip through its setters and
 * checks each frame and curve on the way, so the caller gets either a complete clip or null with a
 * message in `error`. Animator later calls Length and SpriteAt during playback. Both use the frame
 * rate as a divisor or factor, which is why it is kept above 0.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/JsonText.h"
#include "Engine/Rendering/RenderAssets.h"

namespace engine {

// Keep this list in step with ApplyCurve in Animator.cpp, which silently ignores a name it does
// not handle.
bool AnimationClip::IsKnownProperty(const std::string& property) {
    static const char* known[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x",
                                  "localScale.y",    "localScale.z",    "localEulerAngles.z", "color.r",
                                  "color.g",         "color.b",         "color.a",         "enabled",
                                  "active"};
    return std::any_of(std::begin(known), std::end(known), [&](const char* name) { return property == name; });
}

// A set length wins even when it cuts frames off. Otherwise 6 frames at 12 a second give 0.5, and
// a curve of 0.8 seconds raises that to 0.8. The one-frame minimum keeps a derived length above 0,
// because callers divide by it.
float AnimationClip::Length() const {
    if (_length > 0) return _length;
    float length = _frames.empty() ? 0.0f : _frames.size() / _frameRate;
    for (const auto& curve : _curves) length = std::max(length, curve.curve.Duration());
    return std::max(length, 1.0f / _frameRate);
}

const std::shared_ptr<Sprite>& AnimationClip::SpriteAt(float seconds) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<Sprite> none;
    if (_frames.empty()) return none;
    int count = static_cast<int>(_frames.size());
    // The small addition absorbs float rounding: a product of 2.99999 that should be 3 would
    // otherwise floor to the frame before.
    int index = static_cast<int>(std::floor(std::max(seconds, 0.0f) * _frameRate + 1e-4f));
    // With 6 frames, index 7 wraps to 1 when looping and stays on 5 when not.
    index = _loop ? index % count : std::min(index, count - 1);
    return _frames[index];
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const nlohmann::json& data, const std::string& source,
                                                   std::string& error) {
    auto fail = [&](const std::string& place, const std::string& message) {
        error = source + ": clip" + (place.empty() ? "" : " " + place) + ": " + message;
        return nullptr;
    };
    if (!data.is_object()) return fail("", "a clip is an object");
    auto clip = std::make_shared<AnimationClip>();
    std::string name = source;
    float frameRate = 12.0f;
    bool loop = true;
    float length = 0.0f;
    std::string why;
    if (!ReadMember(data, "name", name, why) || !ReadMember(data, "frameRate", frameRate, why) ||
        !ReadMember(data, "loop", loop, why) || !ReadMember(data, "length", length, why)) {
        return fail("", why);
    }
    // Written as a negation so that NaN fails too. SetFrameRate would quietly replace a bad rate
    // with 12.
    if (!(frameRate > 0)) return fail("", "\"frameRate\" must be a number above 0");
    clip->SetName(name);
    clip->SetFrameRate(frameRate);
    clip->SetLoop(loop);
    clip->SetLength(length);
    const nlohmann::json* frames = nullptr;
    const nlohmann::json* curves = nullptr;
    if (!ReadList(data, "frames", frames, why) || !ReadList(data, "curves", curves, why)) return fail("", why);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (size_t i = 0; i < frames->size(); ++i) {
        const auto& frame = (*frames)[i];
        std::string place = "frames[" + std::to_string(i) + "]";
        if (!frame.is_string()) return fail(place, "frames are sprite addresses, found " + QuoteJson(frame));
        // Sprites are loaded during reading, so one missing sprite rejects the whole clip here
        // instead of leaving a gap in playback.
        auto sprite = LoadSpriteByAddress(frame.get<std::string>());
        if (!sprite) return fail(place, "no sprite at " + QuoteJson(frame));
        sprites.push_back(std::move(sprite));
    }
    clip->SetFrames(std::move(sprites));
    for (size_t i = 0; i < curves->size(); ++i) {
        const auto& item = (*curves)[i];
        std::string place = "curves[" + std::to_string(i) + "]";
        PropertyCurve curve;
        if (!ReadMember(item, "path", curve.path, why) || !ReadMember(item, "property", curve.property, why)) {
            return fail(place, why);
        }
        if (!IsKnownProperty(curve.property)) {
            return fail(place, "unknown animated property " + QuoteText(curve.property));
        }
        FieldContext context(source);
        // The presence test comes first because `[]` on a const JSON object requires the key to
        // exist. When it is absent the context has no errors, and the message below falls back to
        // the general one.
        if (!item.contains("curve") || !FieldCodec<AnimationCurve>::Read(item["curve"], curve.curve, context)) {
            return fail(place, context.Errors().empty() ? "a curve entry needs \"curve\"" : context.Errors()[0]);
        }
        clip->AddCurve(std::move(curve));
    }
    return clip;
}

}  // namespace engine
