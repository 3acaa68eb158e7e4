#include "Engine/Tween/AudioTweens.h"

#include <memory>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"

namespace engine {

Tween AudioTweens::Fade(AudioSource& source, float to, double duration) {
    Ref<AudioSource> ref(&source);
    return Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                      [ref](float volume) {
                          if (ref) {
                              ref->SetVolume(volume);
                          }
                      },
                      to, duration)
        .SetTarget(ref);
}

Tween AudioTweens::MixerParameter(AudioMixer& mixer, std::string parameter, float toDb, double duration) {
    // The mixer is an asset, not an object: the tween keeps it alive while it runs.
    auto held = mixer.shared_from_this();
    return Tweens::To(
        [held, parameter] {
            float db = 0;
            held->GetFloat(parameter, db);
            return db;
        },
        [held, parameter](float db) { held->SetFloat(parameter, db); }, toDb, duration);
}

}  // namespace engine
