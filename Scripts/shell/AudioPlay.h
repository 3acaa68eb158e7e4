#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class TypeBuilder;
}  // namespace engine

// The game's sound component, on any object with an audio source: music,
// ambient loops, footsteps, clicks. It adds what the source lacks: a clip
// list with a random pick that never repeats the last clip, a start delay,
// start and end positions, fades, chains of random clips, siblings found by
// ID, and a music player that survives scene loads. Its static side owns the
// game's mixer and the music and effects levels on it.
//
// Content fields: "Clips" (clip addresses), "PlayOnStart", "Loop",
// "StartAtRandomTime", "KeepPlayingOnSceneLoad", "StartDelay", "StartAt",
// "EndAt" (0 or less: to the clip's end), "FadeDuration" (0: no fades), "ID".
// Messages: "Play", "PlayWithId" (text), "Stop", "End".
class AudioPlay : public engine::Component {
public:
    // Persistent music players carry this tag; the newest one replaces the rest.
    static constexpr const char* MusicTag = "NoDestroyMusic";
    static constexpr const char* MixerMusic = "MusicVolume";
    static constexpr const char* MixerSfx = "SfxVolume";

    static void Reflect(engine::TypeBuilder& type);
    AudioPlay();

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    bool PlayOnStart = false;
    bool Loop = false;
    bool StartAtRandomTime = false;
    bool KeepPlayingOnSceneLoad = false;
    float StartDelay = 0;
    float StartAt = 0;
    float EndAt = -1;
    float FadeDuration = 0;
    std::string ID;

    // The one mapping of a 0..1 volume to the mixer's decibels:
    // 80 × log10(max(v, 0.1)), so 1 is 0 dB and 0.1 or less is silence.
    static float VolumeToDecibels(float volume);
    // The first mixer any sound component met, or null.
    static std::shared_ptr<engine::AudioMixer> Mixer();
    static void MusicMixerFadeTo(float volume, float duration);
    static void SfxMixerSetTo(float volume);
    // At once, stopping a music fade under way.
    static void MusicMixerSetTo(float volume);

    void Play();
    void Play(const std::string& id);
    void PlayClipIndex(int index);
    // A uniform pick from `from` to `to`, both included.
    void PlayClipIndex(int from, int to);
    // The first clip of that name (its file's name without the extension);
    // nothing when the list has none.
    void PlayClip(const std::string& name);
    // The next random clip at once, without delay or fade: the loop chain.
    void PlayWithoutFade();
    void Stop();
    void Stop(const std::string& id);
    // Fades out (at once without a fade duration); a looping section with an
    // end position then plays again.
    void End();
    // The source's level changes; the authored level that fades return to does not.
    void FadeToVolume(float volume);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& id) const;

    // Never the previous pick; 0 with fewer than two clips.
    int RandomClipIndex();
    // A start delay is counting down.
    bool Waiting() const { return _delayTween.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Source() const;
    AudioPlay* Sibling(const std::string& id) const;
    void ResolveClips();
    void TakeMixer(engine::AudioSource& source);
    void StartSound();
    void StartEndTimer();
    void StartLoopTimer();
    void FadeOutThenStop(std::function<void(AudioPlay&)> afterStop);
    void KillTimers();
    void BecomePersistentMusic();

    static std::shared_ptr<engine::AudioMixer> _mixer;
    static engine::Tween _fadeTween;

    std::vector<engine::AssetReference> _clipAddresses;
    float _setVolume = 1;
    bool _requested = false;
    std::shared_ptr<engine::AudioClip> _clip;
    int _lastSelectedClip = 0;
    // Clip picks draw from a generator of the component's own, so sound never
    // disturbs the shared one that seeded runs depend on.
    std::mt19937 _random;
    engine::Tween _delayTween;
    engine::Tween _fadeInTween;
    engine::Tween _fadeOutTween;
    engine::Tween _loopTween;
    engine::Tween _timeTween;
    mutable std::vector<engine::Ref<AudioPlay>> _audioComponents;
    mutable bool _gathered = false;
    mutable std::unordered_map<std::string, engine::Ref<AudioPlay>> _audioComponentCache;
};
