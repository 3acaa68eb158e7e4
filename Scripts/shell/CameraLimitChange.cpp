/*
 * Hands the two boundaries set in content to the PlayerCam found on the main camera, once, when
 * the object starts.
 */
#include "Scripts/shell/CameraLimitChange.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Scripts/shell/PlayerCam.h"

TEATIME_COMPONENT(CameraLimitChange);

void CameraLimitChange::Reflect(engine::TypeBuilder& type) {
    type.Field("CamMaxBoundary", &CameraLimitChange::CamMaxBoundary)
        .Field("CamMinBoundary", &CameraLimitChange::CamMinBoundary);
}

void CameraLimitChange::Start() {
    engine::Camera* main = engine::Camera::Main();
    // A missing main camera and a main camera without PlayerCam both end as null, so one warning
    // covers the two.
    _playerCam = main ? main->GetComponent<PlayerCam>() : nullptr;
    if (!_playerCam) {
        engine::Log::Warning("Camera limits of " + GetGameObject().Name() + " found no player camera");
        return;
    }
    _playerCam->ChangeCameraLimits(CamMinBoundary, CamMaxBoundary);
}
