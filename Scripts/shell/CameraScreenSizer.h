#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class TypeBuilder;
}  // namespace engine

// Sizes an orthographic camera by the screen's shape, so that a taller screen
// sees more of the height.
class CameraScreenSizer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    float HeightByWidthFactor = 8;

    void Awake() override;

private:
    engine::Ref<engine::Camera> _camera;
};
