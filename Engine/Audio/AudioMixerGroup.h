#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// One bus of a mixer. Its level in decibels scales every source routed to it
// and every group below it. Sources hold groups through shared_ptrs that keep
// the whole mixer alive.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    std::shared_ptr<AudioMixer> Mixer() const;

    float VolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float db);
    // Linear gain of this group and all above it; 0 at -80 dB or below.
    float Gain() const;

private:
    AudioMixer& _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDb;
};

}  // namespace engine
