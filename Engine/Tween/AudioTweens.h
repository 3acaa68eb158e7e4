#pragma once

#include <string>

#include "Engine/Tween/Tween.h"

namespace engine {

class AudioMixer;
class AudioSource;

// Shortcuts for tweening sound levels.
class AudioTweens {
public:
    // The source's volume to `to` (0..1); dies with the source.
    static Tween Fade(AudioSource& source, float to, double duration);
    // An exposed mixer parameter to `toDb` decibels, written on every step.
    static Tween MixerParameter(AudioMixer& mixer, std::string parameter, float toDb, double duration);
};

}  // namespace engine
