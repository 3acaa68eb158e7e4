/*
 * Connects the fields read from content to an AudioVoice that does the playing. Reflect exposes
 * the fields, Awake loads what their addresses name and sets up the voice, and OnEnable may then
 * start it. After that the accessors work on the voice directly, and disabling or destroying the
 * component stops it.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Assets/Address.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(AudioSource);

void AudioSource::Reflect(TypeBuilder& type) {
    type.Field("clip", &AudioSource::_clipAddress)
        .Field("output", &AudioSource::_outputAddress)
        .Field("volume", &AudioSource::_initialVolume)
        .Field("loop", &AudioSource::_initialLoop)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Message("Play", &AudioSource::Play)
        .Message("Stop", &AudioSource::Stop);
}

// The voice exists from construction, so code can set a clip, volume or output before Awake runs.
AudioSource::AudioSource() : _voice(std::make_unique<AudioVoice>()) {}

// Defined where AudioVoice is a complete type, as the unique_ptr's deleter requires.
AudioSource::~AudioSource() = default;

void AudioSource::Awake() { ResolveContent(); }

void AudioSource::ResolveContent() {
    // Content sets the fields before Awake; a source made in code has none.
    _voice->SetVolume(_initialVolume);
    _voice->SetLoop(_initialLoop);
    // A clip already set from code wins over the address; the output below follows the same rule.
    if (!_clipAddress.Empty() && !_voice->Clip()) {
        _voice->SetClip(AssetLoader::Current().Load<AudioClip>(_clipAddress.address));
    }
    if (!_outputAddress.Empty() && !_voice->Output()) {
        Address address;
        std::string error;
        if (!Address::Parse(_outputAddress.address, address, error) || address.subName.empty()) {
            Log::Error("Audio source on '" + GetGameObject().Name() + "': output \"" + _outputAddress.address +
                       "\" must name a mixer and a group, like \"Audio/Mixer.json[Music]\"");
            // The output comes last, so a bad address leaves the clip, volume and loop in place.
            return;
        }
        // The mixer is loaded by its file alone so every group comes from one mixer.
        auto mixer = AssetLoader::Current().Load<AudioMixer>(address.path);
        auto group = mixer ? mixer->FindGroup(address.subName) : nullptr;
        if (mixer && !group) {
            Log::Error("Audio mixer \"" + address.path + "\" has no group '" + address.subName + "'");
        }
        // The group shares ownership of its mixer, so the mixer outlives the local pointer. If
        // loading or lookup failed, this sets no group.
        _voice->SetOutput(std::move(group));
    }
}

void AudioSource::OnEnable() {
    // An addressed clip is loaded in Awake, so that has to run before this.
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() { _voice->Stop(); }

void AudioSource::OnDestroy() { _voice->Stop(); }

const std::shared_ptr<AudioClip>& AudioSource::Clip() const { return _voice->Clip(); }
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) { _voice->SetClip(std::move(clip)); }
float AudioSource::Volume() const { return _voice->Volume(); }
void AudioSource::SetVolume(float volume) {
    _voice->SetVolume(volume);
    // Stored back because ResolveContent applies _initialVolume again: without this, a volume set
    // before Awake would be lost. It is read from the voice so that the field matches what the
    // voice holds.
    _initialVolume = _voice->Volume();
}
bool AudioSource::Loop() const { return _voice->Loop(); }
void AudioSource::SetLoop(bool loop) {
    _voice->SetLoop(loop);
    // Kept for the same reason as the volume.
    _initialLoop = loop;
}
double AudioSource::Time() const { return _voice->Time(); }
void AudioSource::SetTime(double seconds) { _voice->SetTime(seconds); }

void AudioSource::Play() {
    // A refused call is not remembered: enabling the source later starts it only if playOnAwake is
    // set. IsDestroyed is tested first, so a destroyed source is not asked for its active state.
    if (IsDestroyed() || !IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play");
        return;
    }
    _voice->Play();
}

void AudioSource::Stop() { _voice->Stop(); }

bool AudioSource::IsPlaying() const { return _voice->IsPlaying(); }

const std::shared_ptr<AudioMixerGroup>& AudioSource::OutputAudioMixerGroup() const { return _voice->Output(); }

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _voice->SetOutput(std::move(group));
}

}  // namespace engine
