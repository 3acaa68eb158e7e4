#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// Where sound goes. Voices keep their own time (position, end of clip), so a
// backend only starts, stops and sets levels; it never decides when a clip ends.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts (or restarts) `voice` on `clip` at `from` seconds.
    virtual void Start(VoiceId voice, const AudioClip& clip, double from, bool loop, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Final level 0..1: the source's volume times its groups' gain.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Holds every voice where it is (the application went to the background).
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine
