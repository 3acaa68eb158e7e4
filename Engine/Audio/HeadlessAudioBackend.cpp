/*
 * Keeps one record per started voice in a map; a voice counts as playing as long as its record is
 * there.
 */
#include "Engine/Audio/HeadlessAudioBackend.h"

#include "Engine/Audio/AudioClip.h"

namespace engine {

void HeadlessAudioBackend::Start(VoiceId voice, const AudioClip& clip, double from, bool loop, float gain) {
    Playback& playback = _playing[voice];
    playback.clip = clip.Name();
    playback.from = from;
    playback.loop = loop;
    playback.gain = gain;
    // Counts restarts without a Stop between them, such as a seek during play; Stop erases the
    // record, so the count begins again.
    ++playback.starts;
}

void HeadlessAudioBackend::Stop(VoiceId voice) { _playing.erase(voice); }

void HeadlessAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto it = _playing.find(voice); it != _playing.end()) {
        it->second.gain = gain;
    }
}

const HeadlessAudioBackend::Playback* HeadlessAudioBackend::Find(VoiceId voice) const {
    auto it = _playing.find(voice);
    return it == _playing.end() ? nullptr : &it->second;
}

}  // namespace engine
