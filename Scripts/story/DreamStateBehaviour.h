#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class TypeBuilder;
}
class PlayerCam;

// The dream scene's own camera bounds and the player's dream state.
class DreamStateBehaviour : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    glm::vec3 CamMinBoundary{0};
    glm::vec3 CamMaxBoundary{0};

    void Start() override;

private:
    engine::Ref<PlayerCam> _playerCam;
};
