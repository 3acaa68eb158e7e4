#include "Scripts/shell/AudioPlay.h"

#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(AudioPlay);

void AudioPlay::Reflect(engine::TypeBuilder& type) {
    type.Field("ID", &AudioPlay::ID)
        .Message("Play", static_cast<void (AudioPlay::*)()>(&AudioPlay::Play))
        .Message("PlayWithId", static_cast<void (AudioPlay::*)(const std::string&)>(&AudioPlay::Play))
        .Message("Stop", static_cast<void (AudioPlay::*)()>(&AudioPlay::Stop));
}

engine::AudioSource* AudioPlay::Source() const { return GetComponent<engine::AudioSource>(); }

AudioPlay* AudioPlay::Sibling(const std::string& id) const {
    std::vector<AudioPlay*> siblings;
    GetGameObject().GetComponents(siblings);
    for (AudioPlay* sibling : siblings) {
        if (sibling->ID == id) return sibling;
    }
    return nullptr;
}

void AudioPlay::Play() {
    engine::AudioSource* source = Source();
    if (source && source->IsActiveAndEnabled()) source->Play();
}

void AudioPlay::Play(const std::string& id) {
    if (AudioPlay* sibling = Sibling(id)) sibling->Play();
}

void AudioPlay::Stop() {
    if (engine::AudioSource* source = Source()) source->Stop();
}

void AudioPlay::Stop(const std::string& id) {
    if (AudioPlay* sibling = Sibling(id)) sibling->Stop();
}

bool AudioPlay::IsPlaying() const {
    engine::AudioSource* source = Source();
    return source && source->IsPlaying();
}

bool AudioPlay::IsPlaying(const std::string& id) const {
    AudioPlay* sibling = Sibling(id);
    return sibling && sibling->IsPlaying();
}

void AudioPlay::FadeToVolume(float volume) {
    if (engine::AudioSource* source = Source()) source->SetVolume(volume);
}
