/*
 * Runs the pump as a small game between OnPlayerInteract and ExitPump. The interaction freezes the
 * player, stops the game clock and walks the player over; SetUp then loads the extra object,
 * attaches the input and starts a per-frame PumpStep. KeyDown and KeyUp only move _waterLevel,
 * through tweens, while PumpStep reads that level to drive the gauge, the water and the filling of
 * the can. A can that runs over, or Escape, leads to ExitPump, which undoes the setup and hands
 * out a can if it was full. _running marks the whole stretch and _stroking a single stroke within
 * it.
 */
#include "Scripts/activities/HandPump.h"

#include <algorithm>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueAlerts.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(HandPump);

namespace {

constexpr const char* RezName = "Rez";
constexpr const char* HandleStroke = "HandpumpAnim";
constexpr const char* HandleRest = "Default";
constexpr const char* RunningState = "Running";
constexpr const char* Stopped = "Stopped";
constexpr const char* Overflow = "Overflow";
constexpr const char* OverflowEnd = "WateringCanOverflowEnd";

}  // namespace

void HandPump::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("WaterAnimator", &HandPump::WaterAnimator)
        .Field("PlayerPosition", &HandPump::PlayerPosition)
        .Field("WaterLevelIndicator", &HandPump::WaterLevelIndicator)
        .Field("WateringCanContainer", &HandPump::WateringCanContainer)
        .Field("WateringCan", &HandPump::WateringCan);
}

void HandPump::Start() {
    // OnPlayerInteract calls this too, so the references are in place whichever call comes first;
    // the second call does nothing.
    if (_started) return;
    _started = true;
    _enableSelection = true;
    if (WaterLevelIndicator) WaterLevelIndicator->SetActive(false);
    if (WateringCanContainer) {
        _wateringAudio = engine::Ref<AudioPlay>(WateringCanContainer->GetComponent<AudioPlay>());
        WateringCanContainer->SetActive(false);
    }
    _audio = engine::Ref<AudioPlay>(GetComponent<AudioPlay>());
    if (WateringCan) _wateringCanAnimator = engine::Ref<engine::Animator>(WateringCan->GetComponent<engine::Animator>());
}

void HandPump::OnDestroy() {
    _pumpTween.Kill();
    _releaseTween.Kill();
    _updateTween.Kill();
}

// Reaches every sprite effect under the pump, so all its parts light up and go dark together.
void HandPump::Outline(bool on) {
    std::vector<SpriteShaderProperties*> effects;
    GetGameObject().GetComponentsInChildren(effects);
    for (SpriteShaderProperties* effect : effects) {
        if (on) effect->EnableOutline();
        else effect->DisableOutline();
    }
}

void HandPump::ShowPlayerSprite(bool shown) {
    PlayerController* player = PlayerController::Instance();
    if (player && player->CharacterAnimator) player->CharacterAnimator->GetGameObject().SetActive(shown);
}

void HandPump::OnPlayerEnter() {
    if (_enableSelection) Outline(true);
}

void HandPump::OnPlayerExit() {
    Outline(false);
    engine::Ref<HandPump> self(this);
    // ExitPump clears _enableSelection, and after that the pump opens again through this timer:
    // the player has to step away and two seconds must pass. The check on _running keeps a timer
    // from an earlier exit from opening it in the middle of a run.
    Timer::Set(this, UsableAgainSeconds)->OnEnd([self] {
        if (self && !self->_running) self->_enableSelection = true;
    });
}

void HandPump::OnPlayerInteract() {
    if (!_enableSelection || _running) return;
    Start();
    Outline(false);
    // Set before the walk, so a further interaction on the way is refused.
    _running = true;
    PlayerController* player = PlayerController::Instance();
    if (player) player->SetHandleInputActive(false);
    TimeController::SetRunning(false);
    engine::Ref<HandPump> self(this);
    auto arrived = [self] {
        if (!self) return;
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
            manager->ShowAlert(UseAlert, engine::DialogueAlerts::UntilHidden);
        }
        self->StartTask(self->SetUp());
    };
    // PlayerPosition is handed over as it is, without a conversion from the pump's own space.
    if (player) player->SetDestination(PlayerPosition, arrived);
    else arrived();
}

engine::Task<> HandPump::SetUp() {
    if (WateringCanContainer) WateringCanContainer->SetActive(true);
    // Level and can start from zero in each run, so a can left half full by Escape is not carried
    // over.
    _waterLevel = 0;
    engine::Ref<engine::GameObject> rez =
        co_await engine::AssetLoader::Current().InstantiateAsync(RezTemplate, &GetTransform());
    ShowPlayerSprite(false);
    if (PlayerController* player = PlayerController::Instance()) {
        // Attached only after the load has finished, so no key reaches the pump while its setup is
        // incomplete.
        player->AttachInput(engine::InputActionHandler(this, &HandPump::InputTrigger));
    }
    // ExitPump finds the loaded object by this name in order to destroy it.
    if (rez) rez->SetName(RezName);
    _anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    // Done after the new child has been added and named, so the animator is bound with it in
    // place.
    if (_anim) _anim->Rebind();
    if (WaterLevelIndicator) WaterLevelIndicator->SetActive(true);
    _waterInCan = 0;
    _updateTween.Kill();
    engine::Ref<HandPump> self(this);
    _updateTween = engine::Tweens::EveryFrame([self] {
        if (self) self->PumpStep();
    });
}

void HandPump::InputTrigger(const engine::InputActionContext& context) {
    const std::string& action = context.actionName;
    if (action == "Click" || action == "Interact" || action == "Press") {
        if (context.Performed()) KeyDown();
        else if (context.Canceled()) KeyUp();
    } else if (action == "Escape" && context.Performed()) {
        ExitPump();
    }
}

// Raises the level by StrokeRise from wherever it stands. Strokes add up if each begins before the
// water falls: 0.3, 0.6, 0.9, then 1.2, so the fourth passes the spout at 1. A press during a
// stroke is ignored.
void HandPump::KeyDown() {
    if (!_running || _stroking) return;
    if (_audio) _audio->Stop();
    if (_anim) _anim->Play(HandleStroke);
    if (_audio) _audio->PlayClipIndex(1);
    _pumpTween.Kill();
    // A fall still in progress has to end here, or two tweens would write _waterLevel at once.
    _releaseTween.Kill();
    _waterReleased = false;
    _stroking = true;
    engine::Ref<HandPump> self(this);
    _pumpTween = engine::Tweens::To([self] { return self ? self->_waterLevel : 0.0f; },
                                    [self](float level) {
                                        if (self) self->_waterLevel = level;
                                    },
                                    _waterLevel + StrokeRise, StrokeSeconds)
                     .SetEase(engine::Ease::InSine)
                     .OnComplete([self] {
                         // The finished stroke no longer counts as running, so
                         // the release it runs is not refused.
                         if (!self) return;
                         self->_stroking = false;
                         // The handle goes back by itself at the end of a stroke, so holding the
                         // button does not hold the water up.
                         self->KeyUp();
                     });
}

void HandPump::KeyUp() {
    // Letting go during a stroke is ignored, since the stroke ends with its own release. Letting
    // go after it is ignored too, because _waterReleased is already set; otherwise the fall would
    // start over.
    if (!_running || _stroking || _waterReleased) return;
    if (_audio) _audio->Stop();
    if (_anim) _anim->Play(HandleRest);
    if (_audio) _audio->PlayClipIndex(0);
    _pumpTween.Kill();
    _releaseTween.Kill();
    _waterReleased = true;
    engine::Ref<HandPump> self(this);
    // The water stays up for FallDelay, 0.08 seconds, and then sinks slowly at first. A new stroke
    // in that time starts from the full height reached.
    _releaseTween = engine::Tweens::To([self] { return self ? self->_waterLevel : 0.0f; },
                                       [self](float level) {
                                           if (self) self->_waterLevel = level;
                                       },
                                       0.0f, FallSeconds)
                        .SetDelay(FallDelay)
                        .SetEase(engine::Ease::InSine);
}

void HandPump::StopWater() {
    _deliveringWater = false;
    if (WaterAnimator) WaterAnimator->Play(Stopped);
    if (_wateringAudio) _wateringAudio->Stop();
}

void HandPump::PumpStep() {
    if (WaterLevelIndicator && WaterLevelIndicator->GetTransform().ChildCount() > 0) {
        engine::Transform* gauge = WaterLevelIndicator->GetTransform().GetChild(0);
        glm::vec3 at = gauge->LocalPosition();
        // Level 0 puts the gauge at -2.2, level 1 at 0 and level 2 at 2.2, where it stops even if
        // the level rises further.
        at.y = std::min(_waterLevel * 2.2f - 2.2f, 2.2f);
        gauge->SetLocalPosition(at);
    }
    // _deliveringWater makes the animation and the sound start once per flow and not in every
    // frame. A level of exactly 1 neither starts nor stops the water.
    if (_waterLevel > 1 && !_deliveringWater) {
        _deliveringWater = true;
        if (WaterAnimator) WaterAnimator->Play(RunningState);
        if (_wateringAudio) _wateringAudio->PlayClipIndex(0);
    }
    if (_waterLevel < 1 && _deliveringWater) {
        StopWater();
        if (_waterInCan > 1 && _wateringCanAnimator) _wateringCanAnimator->Play(OverflowEnd);
    }
    // The can fills only while the level is above the spout and keeps what it has between strokes.
    // It takes FillSeconds, 3 seconds of flow in total, however many strokes that needs.
    if (_waterLevel > 1) _waterInCan += engine::Time::DeltaTime() / FillSeconds;
    // The can's opacity shows how full it is, held at 1 when the sum goes past it.
    if (WateringCan) WateringCan->SetAlpha(std::min(_waterInCan, 1.0f));
    bool overflow = _waterInCan > 1 && _waterLevel > 1;
    if (_wateringCanAnimator) _wateringCanAnimator->SetBool(Overflow, overflow);
    // Stays the last step, because ExitPump kills the tween that is running this one and takes the
    // setup down.
    if (overflow) ExitPump();
}

void HandPump::ExitPump() {
    if (!_running) return;
    // Cleared first: a second call returns at once, so a full can is handed out once, and later
    // key events are refused.
    _running = false;
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->HideAlert();
    _updateTween.Kill();
    _enableSelection = false;
    StopWater();
    if (_audio) _audio->Stop();
    _pumpTween.Kill();
    _releaseTween.Kill();
    // Apart from this line only a completed stroke clears the flag. Left set by a stroke cut
    // short, it would refuse every press in the next run.
    _stroking = false;
    // Escape with a can at 0.9 gives nothing and leaves the cans held untouched; from 1 on the can
    // counts as full.
    if (_waterInCan >= 1) AddWateringCan();
    if (engine::Transform* rez = GetTransform().Find(RezName)) engine::GameObject::Destroy(&rez->GetGameObject());
    ShowPlayerSprite(true);
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    TimeController::SetRunning(true);
    if (WaterLevelIndicator) WaterLevelIndicator->SetActive(false);
}

// Removes the first item found of each kind of can and returns the largest kind removed. With cans
// of 5 and 10 uses held, both go and the 10 is returned. A player without a can gets the smallest
// in the catalog.
const engine::ItemDefinition* HandPump::SwapCans() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    std::vector<const engine::ItemDefinition*> cans;
    if (catalog && catalog->FindTag(CanTag)) catalog->ListDefinitions(CanTag, cans);
    if (cans.empty()) {
        engine::Log::Error("HandPump: the catalog has no definition tagged \"WateringCan\"; no can is swapped");
        return nullptr;
    }
    // The order matters twice: the loop below ends on the largest can held, and front() is the
    // smallest. Kinds with equal uses keep their catalog order.
    std::stable_sort(cans.begin(), cans.end(), [](const auto* a, const auto* b) {
        return ItemStatics::TotalUses(*a) < ItemStatics::TotalUses(*b);
    });
    const engine::ItemDefinition* handedOut = nullptr;
    for (const engine::ItemDefinition* can : cans) {
        if (engine::ItemPtr held = inventory.FirstItem(*can)) {
            inventory.DeleteItem(*held);
            handedOut = can;
        }
    }
    return handedOut ? handedOut : cans.front();
}

// The old cans go and the new one is the player's in the same frame, so no
// save holds neither; the pickup only shows the hand-over.
void HandPump::AddWateringCan() {
    const engine::ItemDefinition* can = SwapCans();
    // Without any can in the catalog nothing is handed over, but the container is still hidden.
    if (can) {
        glm::vec3 from = WateringCanContainer ? WateringCanContainer->GetTransform().Position() : GetTransform().Position();
        CollectibleItem::CreatePaid(from, can->Key());
    }
    if (WateringCanContainer) WateringCanContainer->SetActive(false);
}
