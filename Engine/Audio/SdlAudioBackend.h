#pragma once

#include <memory>
#include <unordered_map>

#include "Engine/Audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: each voice plays on a mixer channel. Clips are
// decoded once, on first play. If no device opens, it logs once and stays
// silent; the voices keep time all the same.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    bool IsOpen() const { return _open; }
    void Start(VoiceId voice, const AudioClip& clip, double from, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(bool paused) override;
    // The mixer channel of `voice`, or -1.
    int ChannelOf(VoiceId voice) const;

private:
    struct Channel {
        int channel = -1;
        Mix_Chunk* part = nullptr;  // a view into the decoded clip from the start position
    };
    Mix_Chunk* Decode(const AudioClip& clip);
    void Release(Channel& channel);

    bool _open = false;
    int _frequency = 0;
    int _frameBytes = 0;
    std::unordered_map<VoiceId, Channel> _channels;
};

}  // namespace engine
