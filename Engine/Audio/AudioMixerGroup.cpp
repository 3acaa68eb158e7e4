/*
 * Clamps a group's level on every write and works out its gain on request by multiplying up the
 * parent chain, with nothing cached.
 */
#include "Engine/Audio/AudioMixerGroup.h"

#include "Engine/Audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
    : _mixer(mixer), _name(std::move(name)), _parent(parent), _volumeDb(AudioMixer::ClampDb(volumeDb)) {}

std::shared_ptr<AudioMixer> AudioMixerGroup::Mixer() const { return _mixer.shared_from_this(); }

void AudioMixerGroup::SetVolumeDb(float db) { _volumeDb = AudioMixer::ClampDb(db); }

// -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01; a silent ancestor gives 0.
float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DecibelsToGain(_volumeDb);
    return _parent ? gain * _parent->Gain() : gain;
}

}  // namespace engine
