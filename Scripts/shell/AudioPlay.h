#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class AudioSource;
class TypeBuilder;
}  // namespace engine

// The game's sound component over the audio source of its object. Until the
// full component (clip lists, fades, delays) is built it plays and stops
// that source, and finds its siblings by ID.
class AudioPlay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string ID;

    void Play();
    void Play(const std::string& id);
    void Stop();
    void Stop(const std::string& id);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& id) const;
    // Until fades are built the source takes the new volume at once.
    void FadeToVolume(float volume);

private:
    AudioPlay* Sibling(const std::string& id) const;
    engine::AudioSource* Source() const;
};
