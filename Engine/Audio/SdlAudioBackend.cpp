#include "Engine/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {
constexpr int channelCount = 32;
constexpr int outputFrequency = 44100;
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(outputFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio output cannot open, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channelCount);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&_frequency, &format, &channels);
    _frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    _open = _frequency > 0 && _frameBytes > 0;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) {
        return;
    }
    for (auto& [voice, channel] : _channels) {
        Release(channel);
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Decode(const AudioClip& clip) {
    if (auto* chunk = static_cast<Mix_Chunk*>(clip.BackendData().get())) {
        return chunk;
    }
    auto bytes = clip.Bytes();
    if (bytes.empty()) {
        return nullptr;  // a silent clip
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("Audio clip '" + clip.Name() + "' cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    clip.SetBackendData(std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }));
    return chunk;
}

void SdlAudioBackend::Release(Channel& channel) {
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
    Uint32 offset = static_cast<Uint32>(std::max(0.0, from) * _frequency) * static_cast<Uint32>(_frameBytes);
    if (offset >= whole->alen) {
        _channels.erase(voice);
        return;
    }
    channel.part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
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
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _channels.find(voice);
    return it == _channels.end() ? -1 : it->second.channel;
}

}  // namespace engine
