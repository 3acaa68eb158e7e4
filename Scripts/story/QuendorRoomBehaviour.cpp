/*
 * Puts the player into the walking state when the component starts. If the inventory holds at
 * least one king's reference, it also sets the time of day, plays the sitting animation and asks
 * for the villager's conversation.
 */
#include "Scripts/story/QuendorRoomBehaviour.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(QuendorRoomBehaviour);

void QuendorRoomBehaviour::Start() {
    PlayerController* player = PlayerController::Instance();
    if (player) player->SwitchToState(Constants::PlayerStates::Walking);
    if (ItemRecords::CountOf(engine::InventorySystem::Instance(), Constants::ItemKeys::QuendorKingReference) > 0) {
        StoryVariables().SetTimeOfDay(MeetingTimeOfDay);
        // The sitting animation needs both a player and an animator; without them the meeting
        // still goes on.
        if (engine::Animator* character = player ? player->CharacterAnimator.Get() : nullptr) character->Play("Sitting");
        if (NpcManager* villagers = NpcManager::Instance()) villagers->StartConversationWith(Villager);
    }
    // Runs with or without the reference.
    engine::Camera* main = engine::Camera::Main();
    if (auto* camera = main ? main->GetComponent<PlayerCam>() : nullptr) camera->RevertCameraLimits();
}
