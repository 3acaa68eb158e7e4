/*
 * Runs a gathering spot through a cycle of available, used and available again, and keeps that
 * cycle in an inventory record. Start polls until the save data is ready, then InitSavedItem finds
 * or creates the record and restores state and age. OnPlayerInteract leads through UseItem, the
 * walk, an optional close-up view and PickUp to FinishInteract, which hands over the items and
 * turns the spot used. Update calls Tick once a second to age a used spot until it grows back.
 * _state decides the look and what an interaction does, while _busy keeps a second interaction out
 * until the running one ends.
 */
#include "Scripts/activities/ForageItem.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Painting/ImageViewerUI.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(ForageItem);

namespace {

constexpr const char* MovementState = "Movement";
constexpr const char* NametagName = "Nametag";

// An empty state name leaves the character's current animation alone, so a spot may come without a
// player animation.
void PlayPlayer(const std::string& state) {
    PlayerController* player = PlayerController::Instance();
    if (player && player->CharacterAnimator && !state.empty()) player->CharacterAnimator->Play(state);
}

void FreezePlayer(bool frozen) {
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(!frozen);
}

}  // namespace

void ForageItem::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("ItemKey", &ForageItem::ItemKey)
        .Field("OutputCount", &ForageItem::OutputCount)
        .Field("TimeToReady", &ForageItem::TimeToReady)
        .Field("Available", &ForageItem::Available)
        .Field("Used", &ForageItem::Used)
        .Field("Animated", &ForageItem::Animated)
        .Field("PlayerPosition", &ForageItem::PlayerPosition)
        .Field("PlayerAnimation", &ForageItem::PlayerAnimation)
        .Field("PlayerAnimationDuration", &ForageItem::PlayerAnimationDuration)
        .Field("CloseupView", &ForageItem::CloseupView)
        .Field("InteractableWhenUsed", &ForageItem::InteractableWhenUsed)
        .Field("SecPlayerPosition", &ForageItem::SecPlayerPosition)
        .Field("SecPlayerAnimation", &ForageItem::SecPlayerAnimation)
        .Field("SecPlayerAnimationDuration", &ForageItem::SecPlayerAnimationDuration)
        .Field("AfterForage", &ForageItem::AfterForage)
        .Field("NameTagPosition", &ForageItem::NameTagPosition);
}

void ForageItem::Start() { StartTask(WaitForSaveData()); }

// Polled on real time: the gate opens while the game's own clock may still
// be held at the loading screen.
engine::Task<> ForageItem::WaitForSaveData() {
    // Fetched before the first wait, so the sound is at hand by the time an interaction can begin.
    _audio = engine::Ref<AudioPlay>(GetComponent<AudioPlay>());
    do {
        // The loop waits before it checks, so even with the save data ready a spot sets itself up
        // one delay later. The random part spreads the polls of many spots instead of having them
        // all wake together.
        co_await engine::DelayRealtime{100 + engine::Random::Range(1, 50)};
    } while (!SceneController::SaveDataInitialized);
    InitSavedItem();
}

void ForageItem::InitSavedItem() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    // Until this is set OnPlayerInteract refuses to act, which also covers the time before the
    // save data is read. An unknown ItemKey leaves it null for good; the record and the look are
    // still set up.
    _itemDef = catalog ? catalog->FindDefinition(ItemKey) : nullptr;
    if (!_itemDef) engine::Log::Error("ForageItem: no item definition \"" + ItemKey + "\"; the spot cannot be used");
    glm::vec3 position = GetTransform().Position();
    _inventoryItem = ItemRecords::FindForageSpot(inventory, position.x, position.z);
    if (_inventoryItem) {
        _state = _inventoryItem->GetText("State").value_or("");
    } else {
        _state = AvailableState;
        _inventoryItem = inventory.CreateItem(RecordKind);
        // The position key has to be on the record before it is of use: the next load finds the
        // spot by it and not by any name.
        if (_inventoryItem) _inventoryItem->SetProperty("LocationId", ItemRecords::LocationId(position.x, position.z));
        SaveItem();
    }
    // A record whose state reads as neither is taken as grown back.
    if (_state != UsedState) _state = AvailableState;
    // Called even when nothing changed since the save, because this is what first applies the look
    // that fits the restored state.
    StateChanged();
    _age = _inventoryItem ? static_cast<int>(_inventoryItem->GetInteger("Age").value_or(0)) : 0;
    _timeToReady = TimeToReady;
    // A spot restored as used ages by one right away: a saved Age of 10 becomes 11 here. An
    // available spot is not touched.
    Tick();
}

void ForageItem::Update() {
    _aSecond -= engine::Time::DeltaTime();
    if (_aSecond > 0) return;
    // Set back to a full second rather than having one added, so a frame of three seconds counts
    // as one tick and not three.
    _aSecond = 1;
    Tick();
}

// Does nothing until InitSavedItem has run, since _state is still empty then and only a used spot
// ages.
void ForageItem::Tick() {
    if (_state != UsedState) return;
    _age += 1;
    SaveItem();
    // The age must exceed the limit, not just reach it: with TimeToReady 5 and an age of 0, the
    // sixth tick makes it 6 and the spot grows back. A limit of 0 or less means a used spot stays
    // used, though its age is still counted and saved.
    if (_timeToReady > 0 && _age > _timeToReady) {
        // Cleared together with the change of state, so that the next used period counts from
        // zero.
        _age = 0;
        _state = AvailableState;
        SaveItem();
        StateChanged();
    }
}

void ForageItem::SaveItem() {
    // With no record, or a discarded one, the spot goes on working from its fields and just stores
    // nothing.
    if (!_inventoryItem || _inventoryItem->IsDiscarded()) return;
    _inventoryItem->SetProperty("Age", _age);
    _inventoryItem->SetProperty("State", _state);
}

// Chooses between three ways of showing the state: an empty look hides the sprite, an animated
// spot plays the look as an animator state, and otherwise the look is the address of a sprite to
// load.
void ForageItem::StateChanged() {
    const std::string& look = _state == UsedState ? Used : Available;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (look.empty()) {
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    if (Animated) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->Play(look);
        return;
    }
    // The load may complete after the spot is destroyed, so the callback holds a Ref and checks it
    // before touching the spot.
    engine::Ref<ForageItem> self(this);
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(look).OnCompleted(
        [self](std::shared_ptr<engine::Sprite> sprite) {
            if (!self) return;
            if (auto* shown = self->GetComponent<engine::SpriteRenderer>()) {
                // An earlier state with an empty look may have switched the renderer off, so
                // showing a sprite switches it on again.
                shown->SetEnabled(true);
                shown->SetSprite(sprite);
            }
            // Sent only once the new sprite is set, so receivers on this object read the new one.
            self->GetGameObject().SendMessage("SpriteChanged");
        });
}

glm::vec3 ForageItem::WorldPoint(glm::vec3 local) const { return GetTransform().TransformPoint(local); }

void ForageItem::SetOutline(bool on) {
    auto* effects = GetComponent<SpriteShaderProperties>();
    if (!effects) return;
    if (on) effects->EnableOutline();
    else effects->DisableOutline();
}

void ForageItem::OnPlayerEnter() {
    if (_state == AvailableState || InteractableWhenUsed) SetOutline(true);
}

void ForageItem::OnPlayerExit() { SetOutline(false); }

void ForageItem::OnPlayerInteract() {
    if (!_itemDef || _busy) return;
    // The name tag goes at the first interaction, even if the spot is used and nothing else
    // follows.
    if (engine::Transform* tag = GetTransform().Find(NametagName)) engine::GameObject::Destroy(&tag->GetGameObject());
    if (_state == AvailableState) {
        SetOutline(false);
        UseItem();
    } else if (_state == UsedState && InteractableWhenUsed) {
        PlaySecAnimation();
    }
}

void ForageItem::UseItem() {
    // Set before the walk starts, so an interaction during the walk cannot start a second
    // gathering. FinishInteract clears it.
    _busy = true;
    FreezePlayer(true);
    TimeController::SetRunning(false);
    engine::Ref<ForageItem> self(this);
    auto arrived = [self] {
        if (!self) return;
        if (self->CloseupView.empty()) {
            self->PickUp();
            return;
        }
        // Input is given back for the time the close-up is open; PickUp waits for the viewer's
        // callback, which detaches the input first.
        FreezePlayer(false);
        ImageViewerUI::Open(self->CloseupView, [self] {
            if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
            if (self) self->PickUp();
        });
    };
    // PlayerPosition is relative to the spot and is converted here. Without a player there is no
    // walk, and the gathering begins at once.
    if (PlayerController* player = PlayerController::Instance()) player->SetDestination(WorldPoint(PlayerPosition), arrived);
    else arrived();
}

void ForageItem::PickUp() {
    PlayPlayer(PlayerAnimation);
    if (_audio) _audio->Play();
    engine::Ref<ForageItem> self(this);
    Timer::Set(this, PlayerAnimationDuration)->OnEnd([self] {
        // The player and the game clock are released before the check on the spot, so a spot that
        // is gone by now does not leave them held.
        FreezePlayer(false);
        TimeController::SetRunning(true);
        PlayPlayer(MovementState);
        if (!self) return;
        if (self->_audio) self->_audio->Stop();
        self->FinishInteract();
    });
}

void ForageItem::FinishInteract() {
    _busy = false;
    // The items are the player's in the frame the spot turns "used", so that
    // no save holds neither; the pickups only show the hand-over.
    glm::vec3 from = WorldPoint(PlayerPosition);
    // One call per item: an OutputCount of 3 makes three pickups. With 0 the spot still turns used
    // and hands over nothing.
    for (int i = 0; i < OutputCount; ++i) CollectibleItem::CreatePaid(from, ItemKey);
    _state = UsedState;
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    SaveItem();
    StateChanged();
    // Invoked last, so whatever is wired to it finds the items handed over and the used state
    // already saved.
    AfterForage.Invoke();
}

// The interaction of a spot already used: walk, animation, release. It gives no items, leaves
// state and age as they are and, unlike UseItem, lets the game clock run on.
void ForageItem::PlaySecAnimation() {
    _busy = true;
    FreezePlayer(true);
    engine::Ref<ForageItem> self(this);
    auto arrived = [self] {
        if (!self) return;
        PlayPlayer(self->SecPlayerAnimation);
        Timer::Set(self.Get(), self->SecPlayerAnimationDuration)->OnEnd([self] {
            FreezePlayer(false);
            PlayPlayer(MovementState);
            if (self) self->_busy = false;
        });
    };
    if (PlayerController* player = PlayerController::Instance()) {
        player->SetDestination(WorldPoint(SecPlayerPosition), arrived);
    } else {
        arrived();
    }
}
