/*
 * Moves the camera after the player with a damped spring and widens its view while the player
 * moves. Start works out the offset and base view, sets the limits and attaches the camera; from
 * then on a per-frame tween runs FollowStep. The follow and the scripted moves write the same
 * position and field of view, so only one may run at a time. AttachCamera ends a scripted move,
 * and GentlyMoveTo refuses to start until DetachCamera has stopped the follow.
 */
#include "Scripts/shell/PlayerCam.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(PlayerCam);

namespace {

// A critically damped spring towards `target` that takes about `smoothTime`
// seconds and never overshoots; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Keeps the division below away from zero when a caller passes no smoothing time.
    smoothTime = std::max(0.0001f, smoothTime);
    // A stopped clock leaves both the value and the velocity untouched, so the motion resumes
    // where it paused.
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limits the pull, and so the speed: a distance greater than maxSpeed * smoothTime counts as
    // exactly that much.
    float change = std::clamp(current - target, -maxChange, maxChange);
    float reachable = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = reachable + (change + temp) * decay;
    // Rising and now above the target, or falling and now at or below it: either way the value
    // stops on the target and the velocity is dropped, so it cannot swing back.
    bool passed = (target - current > 0) == (next > target);
    if (passed) {
        next = target;
        velocity = 0;
    }
    return next;
}

// The same spring for a position. The limit applies to the length of the whole offset, not to each
// axis, so a capped move keeps its direction.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                     float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float length = glm::length(change);
    // With FollowFactor 0.3 and MaxFollowSpeed 30 the limit is 9 units. Scaling only above the
    // limit also avoids dividing by zero when the camera is already on the target.
    if (length > maxChange) change *= maxChange / length;
    glm::vec3 reachable = current - change;
    glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 next = reachable + (change + temp) * decay;
    // A positive dot product means the target lies behind the new position, so the step went past
    // it.
    if (glm::dot(target - current, next - target) > 0) {
        next = target;
        velocity = glm::vec3(0);
    }
    return next;
}

}  // namespace

void PlayerCam::Reflect(engine::TypeBuilder& type) {
    type.Field("PlayerObject", &PlayerCam::PlayerObject)
        .Field("MaxBoundary", &PlayerCam::MaxBoundary)
        .Field("MinBoundary", &PlayerCam::MinBoundary)
        .Field("PlayerOffset", &PlayerCam::PlayerOffset)
        .Field("FollowFactor", &PlayerCam::FollowFactor)
        .Message("AttachCamera", &PlayerCam::AttachCamera)
        .Message("DetachCamera", &PlayerCam::DetachCamera)
        .Message("SnapToPlayer", &PlayerCam::SnapToPlayer)
        .Message("RevertCameraLimits", &PlayerCam::RevertCameraLimits);
}

// _cam is filled in by Start; before that the component is looked up.
engine::Camera* PlayerCam::Cam() const {
    if (_cam) return _cam.Get();
    return GetComponent<engine::Camera>();
}

engine::Transform* PlayerCam::Player() const {
    if (PlayerObject) return &PlayerObject->GetTransform();
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    return player ? &player->GetTransform() : nullptr;
}

void PlayerCam::Start() {
    engine::Transform* player = Player();
    // A camera at height 12 over a player at height 2 keeps 10 above them. With the default
    // PlayerOffset the full offset is (0, 10, -9): the y of the 2D offset is used as z.
    float height = GetTransform().Position().y - (player ? player->Position().y : 0.0f);
    _playerOffset = glm::vec3(PlayerOffset.x, height, PlayerOffset.y);
    _cam = GetComponent<engine::Camera>();
    // Must run before _initZoom is computed, because it sets the CameraZoomFactor used there.
    ApplyPlatformDefaults();
    _initZoom = SettingsWindow::Defaults::CameraZoom * SettingsWindow::Defaults::CameraZoomFactor;
    if (_cam) _cam->SetFieldOfView(_initZoom);
    // The limits in force start as zero, so without this the first FollowStep would pin the camera
    // to x = 0, z = 0.
    RevertCameraLimits();
    AttachCamera();
}

// Phones and the Switch frame the view by the screen's shape; elsewhere the
// view is a fixed step wider than the default.
void PlayerCam::ApplyPlatformDefaults() {
    using engine::Platform;
    Platform platform = engine::Application::GetPlatform();
    bool byScreenShape = engine::Application::IsMobile() || platform == Platform::Switch;
    SettingsWindow::Defaults::MovementZoomFactor = 0.9f;
    if (byScreenShape) {
        const auto& screen = engine::Application::Screen();
        // A 1920 by 1080 screen gives 0.5625 and a factor of about 1.0; a 4:3 screen gives 0.75
        // and 1.19. The lower bound of 1 avoids dividing by a zero width.
        float shape = static_cast<float>(screen.height) / static_cast<float>(std::max(screen.width, 1));
        SettingsWindow::Defaults::CameraZoomFactor = shape + 0.44f;
    } else {
        SettingsWindow::Defaults::CameraZoomFactor = 1.2f;
    }
}

void PlayerCam::OnDestroy() {
    _camUpdate.Kill();
    KillScriptedMove();
}

// Can be called while already attached: the old update is killed first, so two never run together.
// The velocities are cleared so that speed from an earlier follow does not push the camera.
void PlayerCam::AttachCamera() {
    _camUpdate.Kill();
    // A scripted move still under way would fight the follow.
    KillScriptedMove();
    _followVelocity = glm::vec3(0);
    _zoomVelocity = 0;
    engine::Ref<PlayerCam> self(this);
    _camUpdate = engine::Tweens::EveryFrame([self] {
                     if (self) self->FollowStep();
                 }).SetOwner(self);
}

void PlayerCam::DetachCamera() { _camUpdate.Kill(); }

bool PlayerCam::IsCameraAttached() const { return _camUpdate.IsActive() && _camUpdate.IsPlaying(); }

void PlayerCam::FollowStep() {
    engine::Transform* player = Player();
    if (!player) return;
    float dt = engine::Time::DeltaTime();
    glm::vec3 target = player->Position() + _playerOffset;
    glm::vec3 position = SmoothDamp(GetTransform().Position(), target, _followVelocity, FollowFactor,
                                    MaxFollowSpeed, dt);
    // The lower bound is applied last, so it wins when the bounds cross.
    position.x = std::max(_camBoundaryMin.x, std::min(_camBoundaryMax.x, position.x));
    // std::clamp would not do here, as its result is undefined when the lower bound exceeds the
    // upper one.
    position.z = std::max(_camBoundaryMin.z, std::min(_camBoundaryMax.z, position.z));
    GetTransform().SetPosition(position);

    engine::Camera* camera = _cam.Get();
    if (!camera) return;
    float movement = _playerMovement;
    // The movement amount sets both the goal and the pace. At 0.9 the view widens by 7.2 degrees
    // with a smoothing time of 0.64 seconds; at 0 it returns to the base view with only 0.1.
    float zoom = SmoothDamp(camera->FieldOfView(), _initZoom + MovementZoomDegrees * movement, _zoomVelocity,
                            0.6f * movement + 0.1f, MaxZoomSpeed, dt);
    camera->SetFieldOfView(zoom);
}

void PlayerCam::SnapToPlayer() {
    if (!IsCameraAttached()) return;
    // The next FollowStep applies the limits again.
    if (engine::Transform* player = Player()) GetTransform().SetPosition(player->Position() + _playerOffset);
}

void PlayerCam::SetPlayerMovement(float movement) {
    // The setting is multiplied in here, so a changed setting shows only from the next call on.
    _playerMovement = SettingsWindow::Values::MovementZoomFactor() * movement;
}

// zoomLevel is added in degrees to the base view: a negative value narrows it and 0 returns to it.
// The target is not held inside the camera limits; they apply again once the camera is attached.
void PlayerCam::GentlyMoveTo(glm::vec3 target, float duration, float zoomLevel) {
    if (IsCameraAttached()) {
        engine::Log::Error("Trying to move camera when attached to player");
        return;
    }
    KillScriptedMove();
    _moveTween = engine::TransformTweens::Move(GetTransform(), target, duration).SetEase(engine::Ease::InOutQuad);
    if (engine::Camera* camera = _cam.Get()) {
        _zoomTween = engine::UiTweens::FieldOfView(*camera, _initZoom + zoomLevel, duration)
                         .SetEase(engine::Ease::InOutQuad);
    }
}

void PlayerCam::KillScriptedMove() {
    _moveTween.Kill();
    _zoomTween.Kill();
}

// Takes effect at the next FollowStep. A camera outside the new limits is put on their edge in
// that one step, since the bounds are applied after the smoothing.
void PlayerCam::ChangeCameraLimits(glm::vec3 min, glm::vec3 max) {
    _camBoundaryMin = min;
    _camBoundaryMax = max;
}

void PlayerCam::RevertCameraLimits() { ChangeCameraLimits(MinBoundary, MaxBoundary); }
