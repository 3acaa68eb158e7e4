#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

// Cycles a sprite through a list of frames at about `Frequency` loops a
// second (a flag, a flame); each Play draws a little random slowness, so
// neighbours drift apart.
class SpriteWiggle : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    float Frequency = 1;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    bool PlayOnAwake = false;

    void Play();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsPlaying() const { return _tween.IsActive(); }

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Tween _tween;
    bool _started = false;
};
