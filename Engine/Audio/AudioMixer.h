#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioMixerGroup.h"

namespace engine {

// A mixer asset: named groups in a tree (a master with music and effects
// below it) and parameters exposed by name that set a group's level in
// decibels. A level change reaches every source routed through the group at
// once, playing or not. Read from JSON content (see docs/modules/audio.md).
class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MinDb = -80;
    static constexpr float MaxDb = 20;

    // Nothing (with a logged reason) for text that is not a valid mixer.
    static std::shared_ptr<AudioMixer> FromJson(std::string_view text, std::string name);
    // The same from parsed content, without logging: the reason goes to `error`.
    static std::shared_ptr<AudioMixer> Read(const nlohmann::json& data, std::string name, std::string& error);
    // Master, Music and Effects at 0 dB with "MusicVolume" and "SfxVolume".
    static std::shared_ptr<AudioMixer> Default();

    // Mixers live in shared_ptrs: the groups handed out share their ownership.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }

    // `parent` empty for the root. Nothing if the name is taken or the parent unknown.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parent, float volumeDb = 0);
    // The first group of that name, or nothing.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    std::vector<std::shared_ptr<AudioMixerGroup>> Groups();

    // Exposes the level of `group` under `parameter`. False if the group is unknown.
    bool Expose(const std::string& parameter, const std::string& group);
    // False (value untouched) for an unknown parameter.
    bool GetFloat(std::string_view parameter, float& value) const;
    // False for an unknown parameter or a value that is not a number; clamped to MinDb..MaxDb.
    bool SetFloat(std::string_view parameter, float value);
    // Back to the level the asset was made with.
    bool ClearFloat(std::string_view parameter);

    static float DecibelsToGain(float db);
    static float ClampDb(float db);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        float defaultDb;
    };
    explicit AudioMixer(std::string name);
    const Parameter* FindParameter(std::string_view name) const;
    AudioMixerGroup* FindRaw(std::string_view name) const;

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
