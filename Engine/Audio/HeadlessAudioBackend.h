#pragma once

#include <string>
#include <unordered_map>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

// No device at all: remembers what would be heard, for tests and headless runs.
class HeadlessAudioBackend final : public AudioBackend {
public:
    struct Playback {
        std::string clip;
        double from = 0;
        bool loop = false;
        float gain = 0;
        int starts = 0;
    };

    const char* Name() const override { return "headless"; }
    void Start(VoiceId voice, const AudioClip& clip, double from, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;

    // What `voice` plays now, or nothing.
    const Playback* Find(VoiceId voice) const;
    size_t PlayingCount() const { return _playing.size(); }

private:
    std::unordered_map<VoiceId, Playback> _playing;
};

}  // namespace engine
