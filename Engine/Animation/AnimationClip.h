#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

// A property of an object below the animator (`path` of child names, empty
// for the animator's own object) driven by a curve over the clip's seconds.
// Properties: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.z",
// "color.r|g|b|a" (the sprite renderer's), "enabled" (the renderer's) and
// "active" (the object's); the last two are on above 0.5.
struct PropertyCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Sprite frames shown one after the other at `frameRate`, and property curves.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;

    // Content: {"name", "frameRate": 12, "loop": true, "frames": [sprite
    // addresses], "curves": [{"path", "property", "curve"}], "length"}.
    static std::shared_ptr<AnimationClip> Read(const nlohmann::json& data, const std::string& source,
                                               std::string& error);
    static bool IsKnownProperty(const std::string& property);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    float FrameRate() const { return _frameRate; }
    void SetFrameRate(float rate) { _frameRate = rate > 0 ? rate : 12; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::vector<std::shared_ptr<Sprite>>& Frames() const { return _frames; }
    void SetFrames(std::vector<std::shared_ptr<Sprite>> frames) { _frames = std::move(frames); }
    const std::vector<PropertyCurve>& Curves() const { return _curves; }
    void AddCurve(PropertyCurve curve) { _curves.push_back(std::move(curve)); }
    void SetLength(float seconds) { _length = seconds; }

    // Seconds: as set, else the frames' span or the longest curve, at least one frame.
    float Length() const;
    // The frame shown `seconds` in (wrapping when looping); null without frames.
    const std::shared_ptr<Sprite>& SpriteAt(float seconds) const;

private:
    std::string _name;
    float _frameRate = 12;
    bool _loop = true;
    float _length = 0;
    std::vector<std::shared_ptr<Sprite>> _frames;
    std::vector<PropertyCurve> _curves;
};

}  // namespace engine
