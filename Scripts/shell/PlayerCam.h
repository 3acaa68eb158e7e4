#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class TypeBuilder;
}  // namespace engine

// The main camera's follow of the player: smoothed, held inside the bounds of
// the ground plane in force, and widened while the player moves (the
// movement zoom). World actions that need the camera elsewhere detach it,
// move it with GentlyMoveTo and attach it again.
class PlayerCam : public engine::Component {
public:
    static constexpr float MaxFollowSpeed = 30;
    static constexpr float MaxZoomSpeed = 50;
    // Degrees the view widens per unit of movement amount.
    static constexpr float MovementZoomDegrees = 8;

    static void Reflect(engine::TypeBuilder& type);

    // Editor-set. Only x and z of the boundaries limit the camera.
    engine::Ref<engine::GameObject> PlayerObject;
    glm::vec3 MaxBoundary{1000, 0, 1000};
    glm::vec3 MinBoundary{-1000, 0, -1000};
    // x and z offset of the camera from the player; its height is kept from the first frame.
    glm::vec2 PlayerOffset{0, -9};
    float FollowFactor = 0.3f;

    engine::Camera* CameraAttached() const { return _cam.Get(); }
    engine::Camera* Cam() const;

    void AttachCamera();
    void DetachCamera();
    bool IsCameraAttached() const;
    // While attached: straight to the player plus the offset, without
    // smoothing or bounds.
    void SnapToPlayer();
    void SetPlayerMovement(float movement);
    float PlayerMovement() const { return _playerMovement; }
    // A scripted move of the detached camera, with a zoom on top of the base view.
    void GentlyMoveTo(glm::vec3 target, float duration, float zoomLevel);
    void ChangeCameraLimits(glm::vec3 min, glm::vec3 max);
    void RevertCameraLimits();

    float InitZoom() const { return _initZoom; }
    glm::vec3 BoundaryMin() const { return _camBoundaryMin; }
    glm::vec3 BoundaryMax() const { return _camBoundaryMax; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform* Player() const;
    void ApplyPlatformDefaults();
    void FollowStep();
    void KillScriptedMove();

    glm::vec3 _playerOffset{0};
    glm::vec3 _camBoundaryMax{0};
    glm::vec3 _camBoundaryMin{0};
    engine::Tween _camUpdate;
    engine::Tween _moveTween;
    engine::Tween _zoomTween;
    float _initZoom = 60;
    float _playerMovement = 0;
    engine::Ref<engine::Camera> _cam;
    glm::vec3 _followVelocity{0};
    float _zoomVelocity = 0;
};
