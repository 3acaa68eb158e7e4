#include "Engine/Audio/AudioSystem.h"

#include <algorithm>

#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/HeadlessAudioBackend.h"

namespace engine {

namespace {
AudioSystem* boundSystem = nullptr;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (AudioVoice* voice : _voices) {
        if (voice->IsPlaying()) {
            _backend->Stop(voice->Id());
        }
        voice->Detach();
    }
    if (boundSystem == this) {
        boundSystem = nullptr;
    }
}

AudioSystem& AudioSystem::Current() {
    static AudioSystem fallback;
    return boundSystem ? *boundSystem : fallback;
}

void AudioSystem::Bind(AudioSystem* system) { boundSystem = system; }

AudioBackend::VoiceId AudioSystem::Register(AudioVoice* voice) {
    _voices.push_back(voice);
    return _nextId++;
}

void AudioSystem::Unregister(AudioVoice* voice) { std::erase(_voices, voice); }

void AudioSystem::Update(double unscaledSeconds) {
    for (AudioVoice* voice : _voices) {
        voice->Advance(unscaledSeconds);
    }
}

size_t AudioSystem::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [](auto* v) { return v->IsPlaying(); }));
}

}  // namespace engine
