/*
 * Takes input away from the player and plays the sitting state, then chains two timers: the first
 * starts the getting up, the second gives input back and plays the movement state. Each step looks
 * the player up again through its instance, so no pointer to it is held across a wait.
 */
#include "Scripts/story/DreamRoomBehaviour.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(DreamRoomBehaviour);

namespace {
void PlayOnCharacter(const char* state) {
    PlayerController* player = PlayerController::Instance();
    if (engine::Animator* character = player ? player->CharacterAnimator.Get() : nullptr) character->Play(state);
}
}  // namespace

void DreamRoomBehaviour::Start() {
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(false);
    PlayOnCharacter("Sitting");
    engine::Ref<DreamRoomBehaviour> self(this);
    Timer::Set(this, SittingSeconds)->OnEnd([self] {
        PlayOnCharacter("GettingUp");
        // Without the component there is no owner for the second timer, so input returns here at
        // once.
        if (!self) {
            if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
            return;
        }
        Timer::Set(self.Get(), GettingUpSeconds)->OnEnd([] {
            if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
            PlayOnCharacter("Movement");
        });
    });
}
