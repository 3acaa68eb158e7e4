#pragma once

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// The typewriter of the speech bubbles. Until the text effects are drawn it
// shows every line whole at once, so it is never playing.
class TextEffect : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    bool PlayAuto = false;
    float AppearanceDelay = 0.45f;
    float CharacterDelay = 0.03f;
    float CommaDelay = 0.15f;
    float SentenceDelay = 0.3f;
    float FadeDuration = 0.02f;

    void StartAnimation() {}
    void Stop() {}
    bool IsPlaying() const { return false; }
    void CheckForTags() {}
    void PlayAudio() {}
    void StopAudio() {}
    void OnConversationLine() {}
};
