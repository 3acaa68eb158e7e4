#include "Engine/Tween/TextTweens.h"

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "Engine/Tween/Tweens.h"

namespace engine {

namespace {

constexpr float Tau = 6.28318531f;

float HeightOf(RichText& text, int index) {
    const TextCharacter* c = text.Character(index);
    return c && c->height > 0 ? c->height : text.Settings().fontSize;
}

// A small, repeatable hash: the same character shakes the same way each time.
float Noise(unsigned seed, int step) {
    unsigned v = seed * 747796405u + static_cast<unsigned>(step) * 2891336453u + 1u;
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    return static_cast<float>(v & 0xffffu) / 65535.0f;
}

}  // namespace

int TextTweener::CharacterCount() const { return _text ? _text->CharacterCount() : 0; }

void TextTweener::Apply() {
    if (_text) _text->ApplyCharacterChanges();
}

void TextTweener::KillColorTweens() { TweenManager::Current().Kill(&_fades); }

void TextTweener::KillAll() {
    KillColorTweens();
    if (_text) TweenManager::Current().Kill(_text.Get());
}

Tween TextTweener::FadeCharacter(int index, float alpha, double seconds) {
    if (!_text) return {};
    Ref<RichText> text = _text;
    return Tweens::To([text, index] { return text ? text->CharacterAlpha(index) : 0.0f; },
                      [text, index](float a) {
                          if (!text) return;
                          text->SetCharacterAlpha(index, a);
                          text->ApplyCharacterChanges();
                      },
                      alpha, seconds)
        .SetTarget(&_fades)
        .SetOwner(_text.Get());
}

glm::vec3 TextTweener::CirclePoint(float fraction, float radius, int points) {
    points = std::max(points, 3);
    float at = (fraction - std::floor(fraction)) * static_cast<float>(points);
    int k = static_cast<int>(std::floor(at)) % points;
    float u = at - std::floor(at);
    auto corner = [&](int i) {
        float angle = Tau * static_cast<float>((i % points + points) % points) / static_cast<float>(points);
        return glm::vec3(std::cos(angle), std::sin(angle), 0) * radius;
    };
    glm::vec3 p0 = corner(k - 1), p1 = corner(k), p2 = corner(k + 1), p3 = corner(k + 2);
    // Catmull-Rom through the path's points.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u * u);
}

glm::vec3 TextTweener::ShakePoint(float fraction, float strength, int vibrato, float randomness, unsigned seed) {
    vibrato = std::max(vibrato, 1);
    float at = (fraction - std::floor(fraction)) * static_cast<float>(vibrato);
    int step = static_cast<int>(std::floor(at));
    auto point = [&](int s) {
        if (s % vibrato == 0) return glm::vec3(0);  // each loop starts and ends at rest
        // Each direction turns back, give or take the randomness.
        float angle = static_cast<float>(s) * Tau / 2 + (Noise(seed, s) * 2 - 1) * glm::radians(randomness);
        return glm::vec3(std::cos(angle), std::sin(angle), 0) * strength;
    };
    return glm::mix(point(step), point(step + 1), at - std::floor(at));
}

Tween TextTweener::CircleCharacter(int index, float radius, double period, int points) {
    if (!_text) return {};
    Ref<RichText> text = _text;
    float size = HeightOf(*_text, index);
    return Tweens::Value<float>(0.0f, 1.0f, period,
                                [text, index, radius, size, points](float f) {
                                    if (!text) return;
                                    text->SetCharacterOffset(index, CirclePoint(f, radius * size, points));
                                    text->ApplyCharacterChanges();
                                })
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetTarget(_text.Get());
}

Tween TextTweener::ShakeCharacter(int index, double period, float strength, int vibrato, float randomness) {
    if (!_text) return {};
    Ref<RichText> text = _text;
    float size = HeightOf(*_text, index);
    unsigned seed = static_cast<unsigned>(index) + 1;
    return Tweens::Value<float>(0.0f, 1.0f, period,
                                [=](float f) {
                                    if (!text) return;
                                    text->SetCharacterOffset(index, ShakePoint(f, strength * size, vibrato, randomness, seed));
                                    text->ApplyCharacterChanges();
                                })
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetTarget(_text.Get());
}

}  // namespace engine
