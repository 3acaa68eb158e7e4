#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioVoice;
class TypeBuilder;

// A sound on a game object: a clip, its volume and loop, where it plays, and
// the mixer group it goes through. It plays only while enabled on an active
// object; disabling or destroying it stops the sound.
//
// Content fields: "clip" (address of a .wav or .ogg file), "volume" (0..1),
// "loop", "playOnAwake", "output" (a mixer group: "Audio/Mixer.json[Music]").
// Messages: "Play", "Stop".
class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder& type);

    AudioSource();
    ~AudioSource() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<AudioClip>& Clip() const;
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const;
    void SetVolume(float volume);
    bool Loop() const;
    void SetLoop(bool loop);
    double Time() const;
    void SetTime(double seconds);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    void Stop();
    bool IsPlaying() const;

    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    AudioVoice& Voice() const { return *_voice; }

private:
    void ResolveContent();

    AssetReference _clipAddress;
    AssetReference _outputAddress;
    float _initialVolume = 1;
    bool _initialLoop = false;
    bool _playOnAwake = false;
    std::unique_ptr<AudioVoice> _voice;
};

}  // namespace engine
