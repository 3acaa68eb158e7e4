#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace engine {
class Sprite;
class TypeBuilder;
}  // namespace engine

// Overlays a second sprite's texture on the object's sprite. This build keeps
// the names the painting parts call; the overlay itself is drawn plain.
class SpriteMultiply : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::shared_ptr<engine::Sprite> MultiplySprite;

    void Init();
    void onGUI() { Init(); }
    int InitCount() const { return _initCount; }

    void Start() override { Init(); }

private:
    int _initCount = 0;
};
