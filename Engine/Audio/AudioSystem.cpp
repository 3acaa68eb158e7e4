/*
 * Keeps the list of registered voices and hands them each frame's real time; the voices themselves
 * tell the backend what to start, stop or change. The voice pointers are not owned: a voice adds
 * itself on construction and removes itself on destruction, and a system that dies first detaches
 * those still listed. A pause is passed to the backend and also stops the voices' clocks.
 */
#include "Engine/Audio/AudioSystem.h"

#include <algorithm>

#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Time.h"

namespace engine {

namespace {
AudioSystem* boundSystem = nullptr;
}  // namespace

namespace {
std::unique_ptr<AudioBackend> BackendForApplication() {
    if (Application::IsHeadless()) {
        return std::make_unique<HeadlessAudioBackend>();
    }
    return std::make_unique<SdlAudioBackend>();
}
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(BackendForApplication()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Stop comes before Detach, which clears the playing flag this check reads. The backend is
    // still alive here, as members are destroyed after this body.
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

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is silenced while it still exists. The playing flags stay set, so the second
    // loop knows which voices to start again at their current time.
    for (AudioVoice* voice : _voices) {
        if (voice->IsPlaying()) {
            _backend->Stop(voice->Id());
        }
    }
    _backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    _backend->SetPaused(_paused);
    for (AudioVoice* voice : _voices) {
        if (voice->IsPlaying()) {
            voice->StartBackend();
        }
    }
}

AudioSystem& AudioSystem::Current() {
    if (boundSystem) {
        return *boundSystem;
    }
    if (Engine::HasCurrent()) {
        return Engine::Current().GetSystem<AudioSystem>();
    }
    static AudioSystem fallback(nullptr);
    return fallback;
}

void AudioSystem::Update() { Update(Time::UnscaledDeltaTime()); }

void AudioSystem::Bind(AudioSystem* system) { boundSystem = system; }

AudioBackend::VoiceId AudioSystem::Register(AudioVoice* voice) {
    _voices.push_back(voice);
    // Ids count up from 1, and the id of a voice that leaves is not handed out again.
    return _nextId++;
}

void AudioSystem::Unregister(AudioVoice* voice) { std::erase(_voices, voice); }

void AudioSystem::OnApplicationPause(bool paused) {
    if (paused != _paused) {
        _paused = paused;
        _backend->SetPaused(paused);
    }
}

void AudioSystem::Update(double unscaledSeconds) {
    if (_paused) {
        return;
    }
    for (AudioVoice* voice : _voices) {
        voice->Advance(unscaledSeconds);
    }
}

size_t AudioSystem::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [](auto* v) { return v->IsPlaying(); }));
}

}  // namespace engine
