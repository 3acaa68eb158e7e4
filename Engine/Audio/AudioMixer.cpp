/*
 * Builds a tree of groups from JSON or code and changes their levels through exposed parameters.
 * FromJson parses text and hands it to Read, which runs Build on an empty mixer and drops that
 * mixer on the first error. Groups live in the mixer and are added parent first; parameters hold
 * plain pointers to them. Levels are stored in the groups, not in the parameters, so GetFloat sees
 * changes made either way.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {

// A missing key is no error and leaves `out` at the caller's default.
bool ReadDb(const nlohmann::json& node, const char* key, float& out, std::string& error) {
    if (!node.contains(key)) {
        return true;
    }
    const auto& value = node[key];
    // Written as a negated <= so that NaN fails too. The bound only keeps the conversion to float
    // finite; the group clamps later, so 300 is accepted here and ends up as 20.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= 1e6)) {
        error = std::string("'") + key + "' must be a number of decibels";
        return false;
    }
    out = value.get<float>();
    return true;
}

// An absent optional name leaves `out` empty, which Build reads as "no parent". A name that is
// present must be non-empty, even when optional.
bool ReadName(const nlohmann::json& node, const char* key, std::string& out, std::string& error, bool required) {
    if (!node.contains(key)) {
        if (required) {
            error = std::string("missing '") + key + "'";
        }
        return !required;
    }
    if (!node[key].is_string() || node[key].get<std::string>().empty()) {
        error = std::string("'") + key + "' must be a non-empty text";
        return false;
    }
    out = node[key].get<std::string>();
    return true;
}

bool Build(AudioMixer& mixer, const nlohmann::json& root, std::string& error) {
    // The order matters: operator[] on a const json object requires the key to exist, so contains
    // has to come first.
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array() || root["groups"].empty()) {
        error = "a mixer needs a non-empty 'groups' list";
        return false;
    }
    for (size_t i = 0; i < root["groups"].size(); ++i) {
        const auto& node = root["groups"][i];
        // Cleared for each entry because an empty error after a failed check is how the message
        // below knows that the node was not an object.
        error.clear();
        std::string name, parent;
        float db = 0;
        if (!node.is_object() || !ReadName(node, "name", name, error, true) ||
            !ReadName(node, "parent", parent, error, false) || !ReadDb(node, "volume", db, error)) {
            error = "groups[" + std::to_string(i) + "]: " + (error.empty() ? "a group must be an object" : error);
            return false;
        }
        // AddGroup would accept a second parentless group, so the single root is enforced here. A
        // first group that names a parent fails in AddGroup instead, as no group exists yet.
        if (parent.empty() && !mixer.Groups().empty()) {
            error = "group '" + name + "' needs a parent: only the first group is the root";
            return false;
        }
        if (!mixer.AddGroup(name, parent, db)) {
            error = "group '" + name + "' repeats a name or names a parent not listed before it";
            return false;
        }
    }
    if (root.contains("exposed")) {
        if (!root["exposed"].is_array()) {
            error = "'exposed' must be a list";
            return false;
        }
        for (size_t i = 0; i < root["exposed"].size(); ++i) {
            const auto& node = root["exposed"][i];
            error.clear();
            std::string name, group;
            if (!node.is_object() || !ReadName(node, "name", name, error, true) ||
                !ReadName(node, "group", group, error, true)) {
                error = "exposed[" + std::to_string(i) + "]: " +
                        (error.empty() ? "an exposed parameter must be an object" : error);
                return false;
            }
            float probe;
            // Expose does not look for repeats, so a successful read is used as the test for a
            // name already taken. The value itself is not used.
            if (mixer.GetFloat(name, probe)) {
                error = "parameter '" + name + "' is exposed twice";
                return false;
            }
            // ReadName has ruled out an empty parameter name, so an unknown group is the one cause
            // left for a refusal.
            if (!mixer.Expose(name, group)) {
                error = "parameter '" + name + "' names an unknown group '" + group + "'";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {}

// The constructor is private so that mixers start out owned by a shared_ptr; shared_from_this in
// FindGroup and Groups throws without one.
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string_view text, std::string name) {
    nlohmann::json root;
    std::string error;
    if (!ParseJson(text, "audio mixer '" + name + "'", root, error)) {
        Log::Error(error);
        return nullptr;
    }
    auto mixer = Read(root, std::move(name), error);
    if (!mixer) {
        Log::Error(error);
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Read(const nlohmann::json& data, std::string name, std::string& error) {
    // Copies the name rather than moving it, since the error message below still needs it.
    auto mixer = Create(name);
    if (!Build(*mixer, data, error)) {
        error = "audio mixer '" + name + "': " + error;
        return nullptr;
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Default() {
    auto mixer = Create("Mixer");
    mixer->AddGroup("Master", "");
    mixer->AddGroup("Music", "Master");
    mixer->AddGroup("Effects", "Master");
    mixer->Expose("MusicVolume", "Music");
    mixer->Expose("SfxVolume", "Effects");
    return mixer;
}

// The parent must already be present, which also rules out cycles, so the walk up the parents in
// Gain always ends. Names are unique across the whole mixer, not just under one parent.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent, float volumeDb) {
    if (name.empty() || FindRaw(name)) {
        return nullptr;
    }
    AudioMixerGroup* parentGroup = nullptr;
    if (!parent.empty()) {
        parentGroup = FindRaw(parent);
        if (!parentGroup) {
            return nullptr;
        }
    }
    // Each group has its own allocation, so the pointers held by child groups, parameters and
    // handed-out shared_ptrs stay valid when the vector grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, parentGroup, volumeDb));
    return FindGroup(name);
}

AudioMixerGroup* AudioMixer::FindRaw(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    AudioMixerGroup* group = FindRaw(name);
    // Shares ownership of the mixer: a routed source keeps it alive.
    return group ? std::shared_ptr<AudioMixerGroup>(shared_from_this(), group) : nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::Groups() {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& group : _groups) {
        out.emplace_back(shared_from_this(), group.get());
    }
    return out;
}

// The level at this moment becomes the default that ClearFloat restores, so set a group's starting
// volume before exposing it. Two parameters may drive the same group.
bool AudioMixer::Expose(const std::string& parameter, const std::string& group) {
    AudioMixerGroup* found = FindRaw(group);
    if (!found || parameter.empty()) {
        return false;
    }
    _parameters.push_back(Parameter{parameter, found, found->VolumeDb()});
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& parameter : _parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Parameter* found = FindParameter(parameter);
    if (!found) {
        return false;
    }
    value = found->group->VolumeDb();
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Parameter* found = FindParameter(parameter);
    if (!found) {
        Log::Warning("Audio mixer '" + _name + "' has no parameter '" + std::string(parameter) + "'");
        return false;
    }
    // Refused here because ClampDb would turn NaN or infinity into 0 dB, which could make a quiet
    // group suddenly loud. Finite values are clamped by the group: 50 is stored as 20.
    if (!std::isfinite(value)) {
        Log::Warning("Audio mixer parameter '" + std::string(parameter) + "' cannot be set to a non-number");
        return false;
    }
    found->group->SetVolumeDb(value);
    return true;
}

// An unknown name just returns false, without the warning that SetFloat logs.
bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Parameter* found = FindParameter(parameter);
    if (!found) {
        return false;
    }
    found->group->SetVolumeDb(found->defaultDb);
    return true;
}

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10. At MinDb the formula would still give 0.0001,
// so the cut-off makes it true silence.
float AudioMixer::DecibelsToGain(float db) { return db <= MinDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

// std::clamp would let NaN through, so non-finite levels become 0 dB; that includes infinity,
// which does not become MaxDb.
float AudioMixer::ClampDb(float db) { return std::isfinite(db) ? std::clamp(db, MinDb, MaxDb) : 0.0f; }

}  // namespace engine
