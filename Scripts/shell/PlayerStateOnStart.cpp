/*
 * Applies the reflected State when the component starts, skipping the switch if no player exists
 * or the player is already in it.
 */
#include "Scripts/shell/PlayerStateOnStart.h"

#include "Engine/Core/TypeRegistry.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(PlayerStateOnStart);

void PlayerStateOnStart::Reflect(engine::TypeBuilder& type) { type.Field("State", &PlayerStateOnStart::State); }

void PlayerStateOnStart::Start() {
    PlayerController* player = PlayerController::Instance();
    if (player && player->State() != State) player->SwitchToState(State);
}
