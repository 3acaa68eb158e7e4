/*
 * Runs a ladder's two player actions, climbing and repair. An interaction leads to Climb, which
 * walks the player to the nearer end, then to ClimbFrom, which plays the animation and ends it
 * with a timer. The repair enters through DoAction, which walks to the bottom, plays a pose and
 * ends in FixLadder. Both switch the player's input off first, so the callbacks that follow have
 * to switch it on again. Those callbacks hold a Ref to the ladder and test it, since the ladder
 * may be gone when they run.
 */
#include "Scripts/shell/LadderItem.h"

#include <glm/geometric.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(LadderItem);

namespace {
constexpr const char* Movement = "Movement";

// Gives null for a missing player as well as a missing animator, so callers need only one test.
engine::Animator* CharacterOf(PlayerController* player) {
    return player ? player->CharacterAnimator.Get() : nullptr;
}
}  // namespace

void LadderItem::Reflect(engine::TypeBuilder& type) {
    // Registers the base's three player messages for this type as well.
    InteractableItem::Reflect(type);
    type.Field("Conditions", &LadderItem::Conditions)
        .Field("BottomPosition", &LadderItem::BottomPosition)
        .Field("TopPosition", &LadderItem::TopPosition)
        .Field("FixedSprite", &LadderItem::FixedSprite)
        .Field("AnimationTime", &LadderItem::AnimationTime)
        .Field("AnimationState", &LadderItem::AnimationState)
        .Message("DoAction", &LadderItem::DoAction)
        .Message("FixLadder", &LadderItem::FixLadder)
        .Message("BreakLadder", &LadderItem::BreakLadder);
}

// With ends at heights 0 and 4, a player at 1 is 1 from the bottom and 3 from the top, so the
// climb goes up; at 2 the distances tie and it goes down.
bool LadderItem::ClimbsUp(const glm::vec3& player, const glm::vec3& bottom, const glm::vec3& top) {
    return glm::distance(player, bottom) < glm::distance(player, top);
}

// An empty condition means usable. With a condition but no dialogue manager the ladder counts as
// broken, because nothing can evaluate it.
bool LadderItem::Usable() const {
    if (Conditions.empty()) return true;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->System().Lua().IsTrue(Conditions);
}

void LadderItem::Start() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) _brokenSprite = sprite->GetSprite();
    engine::Ref<LadderItem> self(this);
    // This check runs once, FixDelay seconds after Start, and changes only the sprite; Usable is
    // asked afresh at each interaction.
    Timer::Set(this, FixDelay)->OnEnd([self] {
        if (self && self->Usable()) self->FixLadder();
    });
}

void LadderItem::FixLadder() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(FixedSprite);
}

void LadderItem::Outline(bool on) {
    auto* effects = GetComponent<SpriteShaderProperties>();
    if (!effects) return;
    if (on) {
        effects->EnableOutline();
    } else {
        effects->DisableOutline();
    }
}

void LadderItem::OnPlayerEnter() { Outline(true); }

void LadderItem::OnPlayerExit() { Outline(false); }

void LadderItem::OnPlayerInteract() {
    if (Usable()) {
        Climb();
        return;
    }
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(BrokenAlert);
}

void LadderItem::SetObstacle(bool on) {
    if (auto* obstacle = GetComponentInChildren<engine::NavMeshObstacle>(true)) obstacle->SetEnabled(on);
}

void LadderItem::Climb() {
    PlayerController* player = PlayerController::Instance();
    // The flag refuses a second interaction during the walk or the climb. It is set before the
    // walk and cleared by the timer in ClimbFrom.
    if (!player || _climbing) return;
    _climbing = true;
    player->SetHandleInputActive(false);
    // Both ends are stored relative to the ladder, so they are converted to world space before
    // being compared with the player's position.
    glm::vec3 bottom = GetTransform().TransformPoint(BottomPosition);
    glm::vec3 top = GetTransform().TransformPoint(TopPosition);
    bool up = ClimbsUp(player->GetTransform().Position(), bottom, top);
    engine::Ref<LadderItem> self(this);
    // The walk goes to the end where the climb starts: the bottom when going up, the top when
    // going down.
    player->SetDestination(up ? bottom : top, [self, up] {
        if (self) {
            self->ClimbFrom(up);
        } else if (PlayerController* stranded = PlayerController::Instance()) {
            stranded->SetHandleInputActive(true);
        }
    });
}

void LadderItem::ClimbFrom(bool up) {
    // The obstacle stays off during the climb and is switched on again by the timer's callback.
    SetObstacle(false);
    PlayerController* player = PlayerController::Instance();
    if (engine::Animator* character = CharacterOf(player)) character->Play(up ? "ClimbUp" : "ClimbDown");
    engine::Ref<LadderItem> self(this);
    // The delay lives on the player, so a ladder that goes away mid-climb still gives the input back.
    Timer::Set(player ? static_cast<engine::Component*>(player) : this, ClimbSeconds)->OnEnd([self, up] {
        // Looked up again, because the player seen at the start may be gone after the delay.
        PlayerController* player = PlayerController::Instance();
        if (player) {
            if (engine::Animator* character = CharacterOf(player)) {
                glm::vec3 standing = character->GetTransform().Position();
                // The player is moved to where the animated character stands. Going down also
                // lowers z by ClimbDownDrop: a character at z 10 puts the player at 7, while going
                // up keeps 10.
                if (!up) standing.z -= ClimbDownDrop;
                player->MoveTo(standing);
                character->Play(Movement);
            }
            player->SetHandleInputActive(true);
        }
        if (self) {
            self->SetObstacle(true);
            self->_climbing = false;
        }
    });
}

// Does not ask Usable, so it also runs on a ladder whose condition is still false.
void LadderItem::DoAction() {
    engine::GameObject* playerObject = engine::GameObject::FindWithTag("Player");
    PlayerController* player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;
    if (!player) return;
    player->DetachInput();
    player->SetHandleInputActive(false);
    engine::Ref<LadderItem> self(this);
    player->SetDestination(GetTransform().TransformPoint(BottomPosition), [self] {
        PlayerController* player = PlayerController::Instance();
        if (!self) {
            if (player) player->SetHandleInputActive(true);
            return;
        }
        if (engine::Animator* character = CharacterOf(player)) character->Play(self->AnimationState);
        if (auto* sound = self->GetComponent<AudioPlay>()) sound->Play();
        // Owned by the player when there is one, so the input comes back even if the ladder goes
        // during the pose; the steps that need the ladder sit behind the test of self.
        Timer::Set(player ? static_cast<engine::Component*>(player) : self.Get(), self->AnimationTime)->OnEnd([self] {
            PlayerController* player = PlayerController::Instance();
            if (engine::Animator* character = CharacterOf(player)) character->Play(Movement);
            if (self) {
                self->FixLadder();
                if (auto* particles = self->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
                if (auto* sound = self->GetComponent<AudioPlay>()) sound->Stop();
            }
            if (player) {
                player->SetHandleInputActive(true);
                // Detaching again hands the input back to the world.
                player->DetachInput();
            }
        });
    });
}
