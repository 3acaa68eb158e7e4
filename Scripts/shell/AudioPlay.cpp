/*
 * Plays sounds from a clip list through the object's audio source, using tweens as timers and
 * fades. A request goes from Play through RandomClipIndex to PlayClipIndex, which readies the
 * source, then to StartSound, at once or after the start delay. StartSound arms the end timer and,
 * for a looping list, the timer that chains into PlayWithoutFade. End and Stop cancel those timers
 * before silencing the source, and then restore the level kept in _setVolume. The mixer and its
 * music fade are static, so the volume setters do nothing to the mixer until some component's
 * Awake has found one.
 */
#include "Scripts/shell/AudioPlay.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/AudioTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(AudioPlay);

std::shared_ptr<engine::AudioMixer> AudioPlay::_mixer;
engine::Tween AudioPlay::_fadeTween;

void AudioPlay::Reflect(engine::TypeBuilder& type) {
    // "Clips" fills the addresses, not the public Clips list; ResolveClips loads the one into the
    // other in Awake.
    type.Field("Clips", &AudioPlay::_clipAddresses)
        .Field("PlayOnStart", &AudioPlay::PlayOnStart)
        .Field("Loop", &AudioPlay::Loop)
        .Field("StartAtRandomTime", &AudioPlay::StartAtRandomTime)
        .Field("KeepPlayingOnSceneLoad", &AudioPlay::KeepPlayingOnSceneLoad)
        .Field("StartDelay", &AudioPlay::StartDelay)
        .Field("StartAt", &AudioPlay::StartAt)
        .Field("EndAt", &AudioPlay::EndAt)
        .Field("FadeDuration", &AudioPlay::FadeDuration)
        .Field("ID", &AudioPlay::ID)
        .Message("Play", static_cast<void (AudioPlay::*)()>(&AudioPlay::Play))
        .Message("PlayWithId", static_cast<void (AudioPlay::*)(const std::string&)>(&AudioPlay::Play))
        .Message("Stop", static_cast<void (AudioPlay::*)()>(&AudioPlay::Stop))
        .Message("End", &AudioPlay::End);
}

// One draw from the shared generator seeds the component's own, so a seeded
// run still hears the same picks.
AudioPlay::AudioPlay() : _random(static_cast<std::uint32_t>(engine::Random::Generator()())) {}

// The floor of 0.1 also keeps log10 away from zero and negative input. A volume of 0.5 gives 80 ×
// -0.301, about -24 dB, and 0.1 gives -80 dB.
float AudioPlay::VolumeToDecibels(float volume) { return 80.0f * std::log10(std::max(volume, 0.1f)); }

std::shared_ptr<engine::AudioMixer> AudioPlay::Mixer() { return _mixer; }

void AudioPlay::MusicMixerFadeTo(float volume, float duration) {
    if (!_mixer) return;
    // Two fades on the same parameter would both write it, so the older one ends first.
    if (_fadeTween.IsPlaying()) _fadeTween.Kill();
    _fadeTween = engine::AudioTweens::MixerParameter(*_mixer, MixerMusic, VolumeToDecibels(volume), duration)
                     .SetEase(engine::Ease::Linear);
}

void AudioPlay::MusicMixerSetTo(float volume) {
    // A fade still running would overwrite the new level on its next step.
    if (_fadeTween.IsPlaying()) _fadeTween.Kill();
    if (_mixer) _mixer->SetFloat(MixerMusic, VolumeToDecibels(volume));
}

void AudioPlay::SfxMixerSetTo(float volume) {
    if (_mixer) _mixer->SetFloat(MixerSfx, VolumeToDecibels(volume));
}

engine::AudioSource* AudioPlay::Source() const { return GetComponent<engine::AudioSource>(); }

void AudioPlay::Awake() {
    ResolveClips();
    engine::AudioSource* source = Source();
    if (!source) return;
    TakeMixer(*source);
    // Read here already, so that a Play arriving before Start has a level to fade up to.
    _setVolume = source->Volume();
}

void AudioPlay::ResolveClips() {
    // Clips set from code take precedence over the addresses. An address that fails to load leaves
    // no gap: if the second of three fails, the third clip gets index 1.
    if (!Clips.empty() || _clipAddresses.empty()) return;
    for (const engine::AssetReference& address : _clipAddresses) {
        if (auto clip = engine::AssetLoader::Current().Load<engine::AudioClip>(address.address)) {
            Clips.push_back(std::move(clip));
        }
    }
}

// The first mixer met becomes the game's, and the saved levels go onto it at
// once; a source of another mixer is moved to the same-named group of it.
void AudioPlay::TakeMixer(engine::AudioSource& source) {
    const auto& group = source.OutputAudioMixerGroup();
    if (!group) {
        engine::Log::Warning("Mixer is empty for " + GetGameObject().Name());
        return;
    }
    std::shared_ptr<engine::AudioMixer> mixer = group->Mixer();
    if (!_mixer) {
        // Must be set before the settings are applied, because the level setters skip their work
        // while _mixer is null.
        _mixer = mixer;
        SettingsWindow::ApplyAllSettings();
    } else if (mixer != _mixer) {
        source.SetOutputAudioMixerGroup(_mixer->FindGroup(group->Name()));
    }
}

// A play asked for before the first frame has already faded the source to 0;
// reading that as the authored level would leave the sound silent for good.
void AudioPlay::Start() {
    engine::AudioSource* source = Source();
    if (source && !_requested) _setVolume = source->Volume();
    if (PlayOnStart) Play();
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener may outlive this component, so it holds a Ref and tests it on each click.
        engine::Ref<AudioPlay> self(this);
        button->OnClick().AddListener([self] {
            if (self) self->Play();
        });
    }
    if (KeepPlayingOnSceneLoad) BecomePersistentMusic();
}

void AudioPlay::BecomePersistentMusic() {
    engine::GameObject& object = GetGameObject();
    for (engine::GameObject* older : engine::GameObject::FindGameObjectsWithTag(MusicTag)) {
        // This object may already carry the tag, so it is left out of the clearing.
        if (older != &object) engine::GameObject::Destroy(older);
    }
    GetTransform().SetParent(nullptr);
    object.SetTag(MusicTag);
    engine::GameObject::DontDestroyOnLoad(&object);
}

void AudioPlay::OnDestroy() {
    KillTimers();
    // KillTimers leaves the fade-out alone, so it is ended separately here. The static music fade
    // keeps running, since it belongs to the mixer and not to one component.
    _fadeOutTween.Kill();
}

void AudioPlay::KillTimers() {
    _delayTween.Kill();
    _fadeInTween.Kill();
    _loopTween.Kill();
    _timeTween.Kill();
}

// A draw equal to the last pick moves on by one, wrapping at the end: with three clips and a last
// pick of 2, a draw of 2 gives 0. Two clips therefore alternate strictly. As _lastSelectedClip
// begins at 0, the first pick from a longer list is never clip 0. An empty list also returns 0,
// which callers must check against the size.
int AudioPlay::RandomClipIndex() {
    const int count = static_cast<int>(Clips.size());
    if (count < 2) return 0;
    int index = std::uniform_int_distribution<int>(0, count - 1)(_random);
    if (index == _lastSelectedClip) index = (index + 1) % count;
    _lastSelectedClip = index;
    return index;
}

void AudioPlay::Play() {
    engine::AudioSource* source = Source();
    // The source is checked before the draw, so a request on a disabled source does not use up a
    // pick.
    if (source && source->IsActiveAndEnabled()) PlayClipIndex(RandomClipIndex());
}

void AudioPlay::Play(const std::string& id) {
    if (AudioPlay* sibling = Sibling(id)) sibling->Play();
}

void AudioPlay::PlayClipIndex(int from, int to) {
    // The distribution requires from <= to. This pick bypasses _lastSelectedClip, so it may repeat
    // the clip just heard.
    if (to < from) return;
    PlayClipIndex(std::uniform_int_distribution<int>(from, to)(_random));
}

void AudioPlay::PlayClip(const std::string& name) {
    for (size_t i = 0; i < Clips.size(); ++i) {
        if (Clips[i] && Clips[i]->Name() == name) {
            PlayClipIndex(static_cast<int>(i));
            return;
        }
    }
    engine::Log::Warning("No clip named " + name + " on " + GetGameObject().Name());
}

void AudioPlay::PlayClipIndex(int index) {
    engine::AudioSource* source = Source();
    if (!source || index < 0 || index >= static_cast<int>(Clips.size()) || !Clips[index]) return;
    // Tells Start that the source's volume may no longer be the authored one.
    _requested = true;
    _clip = Clips[index];
    source->SetClip(_clip);
    double start = StartAt;
    // The random start lies in the first half of the clip and replaces StartAt: a 30 second clip
    // begins somewhere from 0 to 15 seconds.
    if (StartAtRandomTime) start = std::uniform_real_distribution<double>(0, 1)(_random) * _clip->Length() / 2;
    source->SetTime(start);
    if (FadeDuration > 0) source->SetVolume(0);
    // A newer request replaces a start that is still waiting.
    _delayTween.Kill();
    if (StartDelay > 0) {
        engine::Ref<AudioPlay> self(this);
        _delayTween = engine::Tweens::Delay(StartDelay, [self] {
                          if (self) self->StartSound();
                      }).SetTarget(self);
    } else {
        StartSound();
    }
    // A fade-out left over from End or Stop would stop the source on completion and so cut off the
    // sound just requested.
    if (_fadeOutTween.IsPlaying()) _fadeOutTween.Kill();
}

void AudioPlay::StartSound() {
    engine::AudioSource* source = Source();
    if (!source) return;
    if (FadeDuration > 0) {
        _fadeInTween = engine::AudioTweens::Fade(*source, _setVolume, FadeDuration).SetEase(engine::Ease::Linear);
    } else {
        source->SetVolume(_setVolume);
    }
    StartEndTimer();
    if (Loop) {
        // Several clips are chained by a timer so that each round gets a new pick; a single clip
        // can use the source's own loop.
        if (Clips.size() > 1) {
            StartLoopTimer();
        } else {
            source->SetLoop(true);
        }
    }
    source->Play();
}

// EndAt is a position in the clip, so the wait is its distance from StartAt: 2 and 10 give 8
// seconds. The old timer is killed before the check, so an EndAt since set to 0 also cancels it.
void AudioPlay::StartEndTimer() {
    _timeTween.Kill();
    if (EndAt <= 0) return;
    engine::Ref<AudioPlay> self(this);
    _timeTween = engine::Tweens::Delay(EndAt - StartAt, [self] {
                     if (self) self->End();
                 }).SetTarget(self);
}

void AudioPlay::StartLoopTimer() {
    _loopTween.Kill();
    if (!_clip) return;
    engine::Ref<AudioPlay> self(this);
    _loopTween = engine::Tweens::Delay(_clip->Length(), [self] {
                     if (self) self->PlayWithoutFade();
                 }).SetTarget(self);
}

// Each link arms the timer for the next, so the chain lasts until KillTimers runs or Loop is
// turned off. It also ends if the source is inactive when the timer fires. The volume is left
// alone, which lets a fade-in carry on across clips.
void AudioPlay::PlayWithoutFade() {
    engine::AudioSource* source = Source();
    if (!source || !source->IsActiveAndEnabled()) return;
    int index = RandomClipIndex();
    if (index >= static_cast<int>(Clips.size()) || !Clips[index]) return;
    _clip = Clips[index];
    source->SetClip(_clip);
    // Comes after _clip is replaced, because the timer takes its length from _clip.
    if (Loop) StartLoopTimer();
    source->SetTime(StartAt);
    StartEndTimer();
    source->Play();
}

// Fades to silence over FadeDuration (at once without one), then stops the
// source and puts back its authored level.
void AudioPlay::FadeOutThenStop(std::function<void(AudioPlay&)> afterStop) {
    // Callers must have checked that a source exists, as it is dereferenced below.
    engine::AudioSource* source = Source();
    _fadeOutTween.Kill();
    engine::Ref<AudioPlay> self(this);
    _fadeOutTween = engine::AudioTweens::Fade(*source, 0, FadeDuration)
                        .SetEase(engine::Ease::OutSine)
                        .SetOwner(self)
                        .OnComplete([self, afterStop] {
                            if (!self) return;
                            engine::AudioSource* faded = self->Source();
                            if (!faded) return;
                            faded->Stop();
                            faded->SetVolume(self->_setVolume);
                            // Runs last because it may start a new play, which the Stop above
                            // would otherwise cut off.
                            if (afterStop) afterStop(*self);
                        });
}

void AudioPlay::End() {
    // Without this the loop timer could start another clip during the fade.
    KillTimers();
    if (!Source()) return;
    FadeOutThenStop([](AudioPlay& self) {
        // With StartAt 2, EndAt 10 and Loop, the section plays for 8 seconds, fades out, then goes
        // through Play again with a new pick, delay and fade-in.
        if (self.EndAt > 0 && self.Loop) self.Play();
    });
}

void AudioPlay::Stop() {
    engine::AudioSource* source = Source();
    if (!source) return;
    // Also cancels a start that is still waiting out its delay.
    KillTimers();
    if (FadeDuration > 0) {
        FadeOutThenStop(nullptr);
        return;
    }
    _fadeOutTween.Kill();
    source->Stop();
    // The source may have been caught in mid-fade, so the authored level is restored for the next
    // play.
    source->SetVolume(_setVolume);
}

void AudioPlay::Stop(const std::string& id) {
    if (AudioPlay* sibling = Sibling(id)) sibling->Stop();
}

void AudioPlay::FadeToVolume(float volume) {
    engine::AudioSource* source = Source();
    if (!source) return;
    _fadeInTween.Kill();
    _fadeOutTween.Kill();
    // Kept in the fade-out slot so that the next play or stop replaces it. It has no completion
    // step, so the source plays on at the new level.
    _fadeOutTween = engine::AudioTweens::Fade(*source, volume, FadeDuration).SetEase(engine::Ease::OutSine);
}

bool AudioPlay::IsPlaying() const {
    engine::AudioSource* source = Source();
    return source && source->IsPlaying();
}

bool AudioPlay::IsPlaying(const std::string& id) const {
    AudioPlay* sibling = Sibling(id);
    return sibling && sibling->IsPlaying();
}

// Siblings are gathered once; an ID that matches nothing is not remembered.
AudioPlay* AudioPlay::Sibling(const std::string& id) const {
    // A cached entry counts only while its component lives; otherwise the search below runs again.
    if (auto cached = _audioComponentCache.find(id); cached != _audioComponentCache.end() && cached->second) {
        return cached->second.Get();
    }
    if (!_gathered) {
        std::vector<AudioPlay*> siblings;
        GetGameObject().GetComponents(siblings);
        for (AudioPlay* sibling : siblings) _audioComponents.emplace_back(sibling);
        _gathered = true;
    }
    for (const engine::Ref<AudioPlay>& sibling : _audioComponents) {
        // When several siblings share an ID, the first one gathered wins. Components added after
        // the gathering are not found.
        if (sibling && sibling->ID == id) {
            _audioComponentCache[id] = sibling;
            return sibling.Get();
        }
    }
    return nullptr;
}
