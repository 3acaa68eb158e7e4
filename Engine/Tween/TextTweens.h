#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Text/RichText.h"
#include "Engine/Tween/Tween.h"

namespace engine {

// Per-character tweens of one rich text (typewriters, wavy lines): fades of
// a character's alpha, an endless circling and an endless shaking of a
// character, each a tween that can be delayed, looped and set to a phase
// with Goto. They write the text's character state and apply it each step;
// the UI draws that state as moved, faded quads of the text's picture.
// All of them die with the text.
class TextTweener {
public:
    explicit TextTweener(RichText& text) : _text(&text) {}

    RichText* Text() const { return _text.Get(); }
    int CharacterCount() const;

    Tween FadeCharacter(int index, float alpha, double seconds);
    // Circles through a closed Catmull-Rom path of `points` points on a
    // circle of `radius` times the character's height, one turn a `period`.
    Tween CircleCharacter(int index, float radius, double period, int points = 8);
    // Shakes `vibrato` times a `period`, `strength` times the character's
    // height, each direction turned up to `randomness` degrees from the
    // opposite of the last.
    Tween ShakeCharacter(int index, double period, float strength, int vibrato, float randomness);
    // The position on the circle or the shake after `fraction` of a loop.
    static glm::vec3 CirclePoint(float fraction, float radius, int points);
    static glm::vec3 ShakePoint(float fraction, float strength, int vibrato, float randomness, unsigned seed);

    void Apply();
    // Stops every fade of the text (motions go on).
    void KillColorTweens();
    // Stops everything: fades and motions.
    void KillAll();

private:
    Ref<RichText> _text;
    // Tweens of the text are told apart by their targets: this tag object
    // for the fades, the text itself for the motions.
    Object _fades;
};

}  // namespace engine
