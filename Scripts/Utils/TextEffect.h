#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/TextTweens.h"

namespace engine {
class RichText;
class TypeBuilder;
class UIText;
}  // namespace engine
class AudioPlay;

// The typewriter of speech bubbles and the diary: reveals its text one
// character at a time with short fades, pausing after commas and at
// sentence ends, with a typing sound while it runs. A text that starts with
// "(circ)" or "(shake)" loses the tag and its letters circle or shake, in a
// wave across the line.
class TextEffect : public engine::Component {
public:
    struct EffectTags {
        static constexpr const char* CIRCULAR = "(circ)";
        static constexpr const char* SHAKE = "(shake)";
    };
    static constexpr float CircleRadius = 0.18f;  // of a character's height
    static constexpr double CircleSeconds = 0.4;
    static constexpr double ShakeSeconds = 1.0;
    static constexpr float ShakeStrength = 0.3f;
    static constexpr int ShakeVibrato = 20;
    static constexpr float ShakeRandomness = 90;

    static void Reflect(engine::TypeBuilder& type);

    bool PlayAuto = false;
    float AppearanceDelay = 0.45f;
    float CharacterDelay = 0.03f;
    float CommaDelay = 0.15f;
    float SentenceDelay = 0.3f;
    float FadeDuration = 0.02f;

    void StartAnimation();
    void Stop();
    bool IsPlaying() const { return _playing; }
    void CheckForTags();
    void OnTextChange(const std::string& value);
    void PlayAudio();
    void StopAudio();
    void OnConversationLine() {}

    // When character i of n (after the first visible one) starts to show,
    // given the commas and sentence ends before it.
    float DelayFor(int index, int commas, int sentences) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool Circular() const { return _circular; }
    bool Shaking() const { return _shake; }

private:
    void Take();
    void TextLaidOut(engine::RichText& text);
    void Complete();

    static constexpr char32_t comma = U',';
    static constexpr char32_t period = U'.';
    static constexpr char32_t question = U'?';
    static constexpr char32_t exclamation = U'!';
    char32_t _previousChar = U'`';
    bool _circular = false;
    bool _shake = false;
    // Tags taken off a text whose clean layout is still to come.
    bool _tagsPending = false;
    bool _playing = false;
    engine::Ref<engine::UIText> _tmp;
    engine::Ref<engine::RichText> _rich;
    std::unique_ptr<engine::TextTweener> _tweener;
    engine::Ref<AudioPlay> _audio;
    std::string _prevText;
    engine::Subscription _textChanged;
};
