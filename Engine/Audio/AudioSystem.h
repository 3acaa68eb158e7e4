#pragma once

#include <memory>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class AudioVoice;

// Owns the output backend and steps every voice once a frame with real
// (unscaled) time: a paused game still hears its music end. The engine binds
// one per engine instance; voices made without a system use the bound one.
class AudioSystem {
public:
    // Without a backend the system is headless.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void Update(double unscaledSeconds);
    AudioBackend& Backend() { return *_backend; }
    size_t VoiceCount() const { return _voices.size(); }
    size_t PlayingCount() const;

    static AudioSystem& Current();
    // nullptr binds a process-wide headless fallback.
    static void Bind(AudioSystem* system);

private:
    friend class AudioVoice;
    AudioBackend::VoiceId Register(AudioVoice* voice);
    void Unregister(AudioVoice* voice);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioVoice*> _voices;
    AudioBackend::VoiceId _nextId = 1;
};

}  // namespace engine
