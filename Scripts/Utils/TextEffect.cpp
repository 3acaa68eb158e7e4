/*
 * Reveals a text by hiding its characters and giving each a fade whose delay grows along the line.
 * A layout of the component's own text leads through TextLaidOut to OnTextChange, which strips a
 * leading tag and, with PlayAuto, calls StartAnimation. Stripping changes the text, so a tagged
 * line takes two layouts: the first sets the circle or shake flag, the second starts the reveal.
 * Complete, called by the last character's fade, or Stop ends the sound and the playing state.
 */
#include "Scripts/Utils/TextEffect.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Text/RichText.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(TextEffect);

void TextEffect::Reflect(engine::TypeBuilder& type) {
    type.Field("PlayAuto", &TextEffect::PlayAuto)
        .Field("AppearanceDelay", &TextEffect::AppearanceDelay)
        .Field("CharacterDelay", &TextEffect::CharacterDelay)
        .Field("CommaDelay", &TextEffect::CommaDelay)
        .Field("SentenceDelay", &TextEffect::SentenceDelay)
        .Field("FadeDuration", &TextEffect::FadeDuration)
        .Message("StartAnimation", &TextEffect::StartAnimation)
        .Message("Stop", &TextEffect::Stop)
        .Message("CheckForTags", &TextEffect::CheckForTags)
        .Message("OnConversationLine", &TextEffect::OnConversationLine);
}

void TextEffect::Take() {
    if (!_tmp) _tmp = GetComponent<engine::UIText>();
    // The tweener works on one RichText, so it is rebuilt together with _rich when that reference
    // has gone empty. Repeated calls fill in just what is missing.
    if (_tmp && (!_tweener || !_rich)) {
        _rich = &_tmp->GetRichText();
        _tweener = std::make_unique<engine::TextTweener>(*_rich.Get());
    }
    if (!_audio) _audio = GetComponent<AudioPlay>();
}

void TextEffect::OnEnable() {
    Take();
    _textChanged = engine::RichText::TextChanged().Subscribe([this](engine::RichText& text) { TextLaidOut(text); });
}

void TextEffect::OnDisable() { _textChanged.Reset(); }

void TextEffect::OnDestroy() {
    // The event is shared by all texts and the handler holds a bare this, so the subscription must
    // end before the component does.
    _textChanged.Reset();
    if (_tweener) _tweener->KillAll();
}

void TextEffect::TextLaidOut(engine::RichText& text) {
    // Every text's layouts are announced here; only this one's count.
    if (!_tmp || &text != _rich.Get()) return;
    OnTextChange(_tmp->Text());
}

void TextEffect::OnTextChange(const std::string& value) {
    // A repeated layout of the same text must not restart its reveal.
    if (value.empty() || value == _prevText) return;
    CheckForTags();
    // Without its tags the text is laid out again; that layout starts the reveal.
    if (_tmp && _tmp->Text() != value) return;
    if (PlayAuto) StartAnimation();
    _prevText = value;
}

void TextEffect::CheckForTags() {
    Take();
    if (!_tmp) return;
    std::string text = _tmp->Text();
    bool circular = text.starts_with(EffectTags::CIRCULAR);
    bool shake = text.starts_with(EffectTags::SHAKE);
    if (!circular && !shake) {
        // For "(shake)Hi" the first pass sets _shake and leaves "Hi"; the layout of "Hi" then
        // arrives with the pending mark and keeps the flag. A later untagged text finds no mark
        // and clears both flags.
        if (!_tagsPending) _circular = _shake = false;
        _tagsPending = false;
        return;
    }
    _circular = circular;
    _shake = shake;
    auto removeAll = [&text](const std::string& tag) {
        for (std::size_t at; (at = text.find(tag)) != std::string::npos;) text.erase(at, tag.size());
    };
    if (circular) removeAll(EffectTags::CIRCULAR);
    if (shake) removeAll(EffectTags::SHAKE);
    // Set ahead of SetText, so a layout announced during that call would already find the mark.
    _tagsPending = true;
    _tmp->SetText(text);
}

float TextEffect::DelayFor(int index, int commas, int sentences) const {
    // With the default delays, index 3 after one comma starts at 0.45 + 0.09 + 0.15 = 0.69
    // seconds.
    return AppearanceDelay + CharacterDelay * static_cast<float>(index) + CommaDelay * static_cast<float>(commas) +
           SentenceDelay * static_cast<float>(sentences);
}

void TextEffect::StartAnimation() {
    // Leaves before any character is hidden, so the text stays as it is.
    if (SettingsWindow::Values::TextAnimationDisabled()) return;
    Take();
    if (!_tmp || !_tweener) return;
    engine::RichText& text = _tmp->GetRichText();
    int first = text.FirstVisibleCharacter();
    int n = std::max(0, text.CharacterCount() - first);
    // Ends the previous run first, or its tweens would work on the same characters as the new
    // ones.
    _tweener->KillAll();
    PlayAudio();
    _playing = true;
    if (n == 0) {
        // Nothing to show: no last fade would ever end it.
        Complete();
        return;
    }
    int commas = 0, sentences = 0;
    // Reset so that an opening period is not compared with the end of the previous text.
    _previousChar = U'`';
    engine::Ref<TextEffect> self(this);
    for (int i = 0; i < n; ++i) {
        int index = first + i;
        const engine::TextCharacter* c = text.Character(index);
        char32_t ch = c ? c->codepoint : 0;
        engine::Color hidden = c && c->isSprite ? engine::Color(1, 1, 1, 0) : text.CharacterColor(index).WithAlpha(0);
        text.SetCharacterColor(index, hidden);
        // A run of periods counts once, so "Hm..." adds one sentence pause, while "What?!" adds
        // two.
        bool sentenceEnd = ch == question || ch == exclamation || (ch == period && _previousChar != period);
        engine::Tween fade = _tweener->FadeCharacter(index, 1, FadeDuration)
                                 .SetEase(engine::Ease::OutQuad)
                                 .SetDelay(DelayFor(i, commas, sentences));
        // While the delays are not negative, the last character starts last, and all fades are
        // equally long, so its end is the end of the reveal.
        if (i == n - 1) {
            fade.OnComplete([self] {
                if (self) self->Complete();
            });
        }
        // Stays below 1 and sets how far into its loop a letter begins. For n = 4 the phases are
        // 0, 0.2, 0.4 and 0.6, so the third letter starts 0.16 seconds into its circle.
        float phase = std::clamp(static_cast<float>(i) / static_cast<float>(n + 1), 0.0f, 1.0f);
        if (_circular) {
            _tweener->CircleCharacter(index, CircleRadius, CircleSeconds).Goto(phase * CircleSeconds);
        } else if (_shake) {
            // Strength in quarters of a letter's height: the letters of the
            // bubbles stand about a quarter unit high.
            _tweener->ShakeCharacter(index, ShakeSeconds, ShakeStrength * 0.25f, ShakeVibrato, ShakeRandomness)
                .Goto(phase * ShakeSeconds);
        }
        _previousChar = ch;
        // Counted after this character's delay was worked out, so the pause falls between the mark
        // and the character that follows it.
        if (ch == comma) ++commas;
        if (sentenceEnd) ++sentences;
    }
    _tweener->Apply();
}

void TextEffect::Complete() {
    StopAudio();
    _playing = false;
}

void TextEffect::Stop() {
    StopAudio();
    _playing = false;
    Take();
    if (!_tmp || !_tweener) return;
    engine::RichText& text = _tmp->GetRichText();
    // The fades go before the alphas are set, or they would write over them. The last fade's
    // Complete can't be relied on after this, which is why Stop ends the sound and the playing
    // state itself.
    _tweener->KillColorTweens();
    for (int i = 0, n = text.CharacterCount(); i < n; ++i) text.SetCharacterAlpha(i, 1);
    _tweener->Apply();
}

void TextEffect::PlayAudio() {
    if (_audio) _audio->Play();
}

void TextEffect::StopAudio() {
    if (_audio) _audio->Stop();
}
