/*
 * Turns play, seek and loop requests into backend calls, while the voice's own clock decides when
 * a clip ends. Starts go through StartBackend, which sends the whole state anew, so a new loop
 * setting or position during play is a restart from the current time. After that, Advance sends
 * only changed gains. Once detached from its system, the voice keeps its settings but cannot play.
 */
#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSystem.h"

namespace engine {

AudioVoice::AudioVoice(AudioSystem* system) : _system(system ? system : &AudioSystem::Current()) {
    _id = _system->Register(this);
}

AudioVoice::~AudioVoice() {
    Stop();
    if (_system) {
        _system->Unregister(this);
    }
}

void AudioVoice::Detach() {
    _playing = false;
    _time = 0;
    _system = nullptr;
}

AudioBackend* AudioVoice::Backend() const { return _system ? &_system->Backend() : nullptr; }

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    // Stops while the old clip is still held, since a backend may be playing straight from its
    // decoded samples.
    Stop();
    _clip = std::move(clip);
    _seeked = false;
}

void AudioVoice::SetVolume(float volume) { _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void AudioVoice::SetLoop(bool loop) {
    if (loop == _loop) {
        return;
    }
    _loop = loop;
    if (_playing) {
        StartBackend();
    }
}

void AudioVoice::SetTime(double seconds) {
    double length = _clip ? _clip->Length() : 0;
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, std::max(0.0, length)) : 0.0;
    _seeked = true;
    if (_playing) {
        StartBackend();
    }
}

void AudioVoice::Play() {
    if (!_clip || !_enabled || !_system) {
        return;
    }
    // A seek counts for one Play only; without one, Play goes back to 0 even if the voice is
    // already playing.
    if (!_seeked) {
        _time = 0;
    }
    _seeked = false;
    _playing = true;
    StartBackend();
}

void AudioVoice::StartBackend() {
    _sentGain = Gain();
    _startedInside = _time > 0;
    if (auto* backend = Backend()) {
        backend->Start(_id, *_clip, _time, _loop, _sentGain);
    }
}

void AudioVoice::Stop() {
    if (_playing) {
        if (auto* backend = Backend()) {
            backend->Stop(_id);
        }
    }
    _playing = false;
    _time = 0;
    _seeked = false;
}

void AudioVoice::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        Stop();
    }
}

void AudioVoice::SetOutput(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

float AudioVoice::Gain() const { return _output ? _volume * _output->Gain() : _volume; }

void AudioVoice::Advance(double seconds) {
    if (!_playing || !_clip) {
        return;
    }
    double length = _clip->Length();
    _time += std::max(0.0, seconds);
    if (_time >= length) {
        if (!_loop || length <= 0) {
            Stop();
            return;
        }
        // Keeps the overshoot: in a 2 s clip at 1.9 s, a step of 0.3 s gives 2.2, which wraps to
        // 0.2.
        _time = std::fmod(_time, length);
        if (_startedInside) {
            StartBackend();  // the backend loops the part it was given; go round the whole clip
            return;
        }
    }
    // Catches changes of the volume and of the mixer group alike, as neither setter calls the
    // backend.
    float gain = Gain();
    if (gain != _sentGain) {
        _sentGain = gain;
        if (auto* backend = Backend()) {
            backend->SetGain(_id, gain);
        }
    }
}

}  // namespace engine
