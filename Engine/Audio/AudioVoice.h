#pragma once

#include <memory>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// One playing sound and its settings: the model behind an audio source. It
// keeps its own time from the frames the audio system gives it (real time,
// not game time), so headless runs know what plays and when a clip ends.
class AudioVoice {
public:
    // Registers with `system`, or with the bound one.
    explicit AudioVoice(AudioSystem* system = nullptr);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    AudioBackend::VoiceId Id() const { return _id; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Stops what plays and goes back to the start.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // Seconds into the clip; 0 when stopped.
    double Time() const { return _time; }
    // Moves the position; the next Play starts there. Clamped to the clip.
    void SetTime(double seconds);

    // From the start, or from where SetTime put it. Nothing without a clip or
    // while disabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool Enabled() const { return _enabled; }
    // Disabling stops the sound.
    void SetEnabled(bool enabled);

    const std::shared_ptr<AudioMixerGroup>& Output() const { return _output; }
    void SetOutput(std::shared_ptr<AudioMixerGroup> group);
    // Volume times the gain of the output group and the groups above it.
    float Gain() const;

    // The audio system's frame step: moves the time, ends or wraps the clip,
    // and hands a changed level to the backend.
    void Advance(double seconds);

private:
    friend class AudioSystem;
    void Detach();
    AudioBackend* Backend() const;
    void StartBackend();

    AudioSystem* _system = nullptr;
    AudioBackend::VoiceId _id = 0;
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    float _volume = 1;
    float _sentGain = -1;
    double _time = 0;
    bool _loop = false;
    bool _playing = false;
    bool _enabled = true;
    bool _seeked = false;
    bool _startedInside = false;  // started past 0: the backend's loop would restart there
};

}  // namespace engine
