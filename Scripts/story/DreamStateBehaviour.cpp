/*
 * Applies the scene's camera limits to the PlayerCam of the main camera and puts the player into
 * the dream state, once at the start. A missing camera or player skips just its own half.
 */
#include "Scripts/story/DreamStateBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Scripts/Constants.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(DreamStateBehaviour);

void DreamStateBehaviour::Reflect(engine::TypeBuilder& type) {
    type.Field("CamMinBoundary", &DreamStateBehaviour::CamMinBoundary)
        .Field("CamMaxBoundary", &DreamStateBehaviour::CamMaxBoundary);
}

void DreamStateBehaviour::Start() {
    engine::Camera* main = engine::Camera::Main();
    _playerCam = engine::Ref<PlayerCam>(main ? main->GetComponent<PlayerCam>() : nullptr);
    // The limits are zero vectors unless the scene sets them, and are passed on as they are.
    if (PlayerCam* camera = _playerCam.Get()) camera->ChangeCameraLimits(CamMinBoundary, CamMaxBoundary);
    if (PlayerController* player = PlayerController::Instance()) player->SwitchToState(Constants::PlayerStates::Dream);
}
