#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class Camera;
class TypeBuilder;
}  // namespace engine

// The camera that follows the player. Until the full camera is built it keeps
// the offset it had from the player on its first frame and holds it.
class PlayerCam : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::Camera* Cam() const;
    void SetPlayerMovement(float movement) { _playerMovement = movement; }
    float PlayerMovement() const { return _playerMovement; }
    void SnapToPlayer();

    void Start() override;
    void LateUpdate() override;

private:
    engine::Transform* Player() const;

    glm::vec3 _offset{0, 8, -8};
    float _playerMovement = 0;
    bool _hasOffset = false;
};
