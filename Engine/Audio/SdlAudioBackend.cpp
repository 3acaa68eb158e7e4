/*
 * Plays each voice on a mixer channel of its own, through a chunk that points into the clip's
 * decoded samples from the start position on. Start drops what the voice had, decodes the clip or
 * reuses its samples, cuts the view and takes a free channel; if one of these steps fails, the
 * voice is left without an entry in the map. If the device did not open, the map stays empty, so
 * Stop and SetGain find nothing to act on.
 */
#include "Engine/Audio/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {
constexpr int channelCount = 32;
constexpr int outputFrequency = 44100;
}  // namespace

// Only SDL2_mixer's own functions are called here (it starts SDL's audio
// itself), so the module needs no more than that library.
SdlAudioBackend::SdlAudioBackend() {
    if (Mix_OpenAudio(outputFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("No audio device opens; sound stays silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channelCount);
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on another rate or channel count than requested, so byte offsets use
    // what it reports. 16-bit stereo gives 2 * (16 / 8) = 4 bytes a frame.
    Mix_QuerySpec(&_frequency, &format, &channels);
    _frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    _open = _frequency > 0 && _frameBytes > 0;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) {
        return;
    }
    // Views are freed before the mixer closes. Release resets an entry but does not erase it, so
    // the loop can walk the map.
    for (auto& [voice, channel] : _channels) {
        Release(channel);
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudioBackend::Decode(const AudioClip& clip) {
    // The decoded chunk is kept on the clip, so later starts and other voices share its samples.
    if (auto* chunk = static_cast<Mix_Chunk*>(clip.BackendData().get())) {
        return chunk;
    }
    auto bytes = clip.Bytes();
    if (bytes.empty()) {
        return nullptr;  // a silent clip
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip.Path().empty()) {
        chunk = Mix_LoadWAV(clip.Path().c_str());
    } else {
        // Bytes from elsewhere go through a private temporary file.
        std::error_code code;
        auto path = std::filesystem::temp_directory_path(code) /
                    ("teatime-clip-" + std::to_string(reinterpret_cast<std::uintptr_t>(&clip)));
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the mixer reads the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        chunk = Mix_LoadWAV(path.c_str());
        std::filesystem::remove(path, code);
    }
    if (!chunk) {
        Log::Error("Audio clip '" + clip.Name() + "' cannot be decoded");
        return nullptr;
    }
    clip.SetBackendData(std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }));
    return chunk;
}

void SdlAudioBackend::Release(Channel& channel) {
    // Halting comes first, so the mixer is no longer reading the chunk when it is freed.
    if (channel.channel >= 0) {
        Mix_HaltChannel(channel.channel);
    }
    if (channel.part) {
        Mix_FreeChunk(channel.part);  // a view: frees the header, not the samples
    }
    channel = {};
}

void SdlAudioBackend::Start(VoiceId voice, const AudioClip& clip, double from, bool loop, float gain) {
    if (!_open) {
        return;
    }
    Channel& channel = _channels[voice];
    Release(channel);
    Mix_Chunk* whole = Decode(clip);
    if (!whole) {
        _channels.erase(voice);
        return;
    }
    // Cutting to whole frames before multiplying keeps the offset on a frame boundary: 0.5 s at
    // 44100 Hz with 4-byte frames is 22050 * 4 = 88200 bytes.
    Uint32 offset = static_cast<Uint32>(std::max(0.0, from) * _frequency) * static_cast<Uint32>(_frameBytes);
    if (offset >= whole->alen) {
        _channels.erase(voice);
        return;
    }
    channel.part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    // The first -1 takes any free channel; a loop count of -1 repeats without end, and each repeat
    // begins at the start of the view, not of the clip.
    channel.channel = channel.part ? Mix_PlayChannel(-1, channel.part, loop ? -1 : 0) : -1;
    if (channel.channel < 0) {
        Log::Warning("No free audio channel for '" + clip.Name() + "'");
        Release(channel);
        _channels.erase(voice);
        return;
    }
    SetGain(voice, gain);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (auto it = _channels.find(voice); it != _channels.end()) {
        Release(it->second);
        _channels.erase(it);
    }
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto it = _channels.find(voice); it != _channels.end() && it->second.channel >= 0) {
        // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (!_open) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _channels.find(voice);
    return it == _channels.end() ? -1 : it->second.channel;
}

}  // namespace engine
