/*
 * Start looks up both ends of the walk, the villager through the speaking participant and the
 * player by tag, and gives the player a callback that ends the command on arrival. If either is
 * missing, the command stops at once so the sequence is not held up.
 */
#include "Scripts/story/SequencerCommandCallPlayer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/GameObjectParticipant.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/NpcBehaviour.h"

void SequencerCommandCallPlayer::Register(engine::Sequencer& sequencer) {
    sequencer.RegisterCommand<SequencerCommandCallPlayer>(Name);
}

void SequencerCommandCallPlayer::Start() {
    auto* participant = dynamic_cast<engine::GameObjectParticipant*>(Speaker());
    engine::GameObject* speaker = participant ? participant->Object() : nullptr;
    NpcBehaviour* villager = speaker ? speaker->GetComponent<NpcBehaviour>() : nullptr;
    engine::GameObject* playerObject = engine::GameObject::FindWithTag("Player");
    PlayerController* player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;
    if (!villager || !player) {
        Stop();
        return;
    }
    std::shared_ptr<bool> alive = _alive;
    // The callback keeps its own share of the flag and reads it before touching this, which may be
    // gone by then.
    player->SetDestination(villager->TalkSpot(), [this, alive] {
        if (*alive) Stop();
    });
}

// Does not cancel the walk; it only makes the arrival callback do nothing.
void SequencerCommandCallPlayer::OnStop() { *_alive = false; }
