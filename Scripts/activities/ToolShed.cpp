/*
 * Runs one shed's farm through two modes, planting and managing, that share a cursor, a camera
 * reference and the player's input. Start restores the saved patches. Planting goes from the seed
 * window through SetupFarmPatchKey and LoadPreview to a per-frame PlantingStep; OnInteract then
 * sends the player over and FinishPlanting records the patch and takes the seed. Managing casts a
 * ray under the cursor each frame, and OnInteract waters or harvests what it selected. Each mode
 * counts as on while its looping tween plays, planting also while its preview loads, so killing
 * the tween is what ends the mode.
 */
#include "Scripts/activities/ToolShed.h"

#include <limits>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueAlerts.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/activities/FarmPatch.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/TransactionChoiceUI.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(ToolShed);

namespace {

constexpr const char* PlantAction = "plant";
constexpr const char* PloughTrigger = "plough";
constexpr const char* MovementState = "Movement";
constexpr const char* TouchScheme = "Touch";
constexpr const char* DustEffect = "DustEffect";
constexpr float FarmOutlineSeconds = 0.3f;
constexpr float CameraSeconds = 0.6f;
constexpr float CameraZoom = 10;
constexpr float InteractDelay = 0.02f;
constexpr float AlertSeconds = 3;
// Added to the player's position to place the cursor when a mode begins: a player at (10, 0, 20)
// gives a cursor at (10, 0, 15).
constexpr glm::vec3 PreviewStart{0, 0, -5};
// Where the player stands to plough, relative to the patch: for a spot at (12, 0, 7) the player
// walks to (8, 0, 7).
constexpr glm::vec3 PloughStandOff{-4, 0, 0};
constexpr glm::vec3 ManageStandOff{-5, 0, 0};
constexpr glm::vec3 PopupAbovePlayer{0, 0, 13};
constexpr glm::vec3 Down{0, -1, 0};

// Null without a player, so callers test the result before they move the camera.
PlayerCam* Cam() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->PlayerCam() : nullptr;
}

// Falls back to the origin without a player, so a cursor started then begins at PreviewStart
// itself.
glm::vec3 PlayerPositionNow() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->GetTransform().Position() : glm::vec3(0);
}

void Alert(const char* key, float seconds) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(key, seconds);
}

void HideAlert() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->HideAlert();
}

// Counterpart of the AttachInput calls below. A path that ends a mode has to come through here, or
// the shed's handler would stay attached to the player's input.
void GiveInputBack() {
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
}

std::uint32_t MaskOf(const char* layer) { return static_cast<std::uint32_t>(engine::LayerMask::GetMask({layer})); }

}  // namespace

// The message name is the one content sends to open the choice popup, so it has to stay as it is
// even if the method is renamed.
void ToolShed::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("AttachedFarm", &ToolShed::AttachedFarm)
        .Field("CameraPosition", &ToolShed::CameraPosition)
        .Field("ValidColor", &ToolShed::ValidColor)
        .Field("InvalidColor", &ToolShed::InvalidColor)
        .Field("FirstSelected", &ToolShed::FirstSelected)
        .Field("PlayerPosition", &ToolShed::PlayerPosition)
        .Field("CameraSize", &ToolShed::CameraSize)
        .Message("OpenTransactionChoice", &ToolShed::OpenTransactionChoice);
}

// The outline's object is also the parent of the patches: loading, the duplicate check in Rebuild
// and the outline pass in Select all work on its children.
engine::Transform* ToolShed::Farm() const { return AttachedFarm ? &AttachedFarm->GetTransform() : nullptr; }

// The tween exists only once the preview has arrived, so the loading flag covers the time before
// it. Code that needs an actual preview has to test that flag as well, as OnInteract does.
bool ToolShed::Planting() const {
    return _loadingPreview || (_plantingTween.IsActive() && _plantingTween.IsPlaying());
}

void ToolShed::Start() { StartTask(Rebuild()); }

// Steering runs here in every mode; PlantingStep and ManagingStep only read the position it
// leaves.
void ToolShed::Update() { _cursor.Steer(engine::Time::DeltaTime()); }

void ToolShed::OnDestroy() {
    _plantingTween.Kill();
    _managingTween.Kill();
    _farmTween.Kill();
}

// Rebuilding -------------------------------------------------------------

engine::Task<> ToolShed::Rebuild() {
    PlayerController* player = PlayerController::Instance();
    _player = engine::Ref<engine::GameObject>(player ? &player->GetGameObject() : nullptr);
    // Puts the rebuild off to the end of the frame, so that what other objects do earlier in it
    // comes first.
    co_await engine::EndOfFrame{};
    engine::Transform* farm = Farm();
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(engine::InventorySystem::Instance(), FarmPatch::RecordKind, records);
    for (const engine::ItemPtr& record : records) {
        // Tested at each record's turn rather than when the list is made: the loop waits for a
        // load between records, and a record can be discarded meanwhile. Without a farm all
        // records are passed over.
        if (!farm || record->IsDiscarded()) continue;
        // The list holds the patches of all farms, and the shed object's name tells them apart.
        // FinishPlanting passes the same name to SaveNewPatch, so renaming the object in the scene
        // would leave its older records unmatched.
        if (record->GetText("FarmName").value_or("") != GetGameObject().Name()) continue;
        // A child named by the record's id means that this patch already stands on the farm;
        // loading it again would double it.
        if (farm->Find(record->Id())) continue;
        engine::Ref<engine::GameObject> made = co_await engine::AssetLoader::Current().InstantiateAsync(PatchTemplate, farm);
        FarmPatch* patch = made ? made->GetComponent<FarmPatch>() : nullptr;
        if (!patch) {
            engine::Log::Error(std::string("ToolShed: \"") + PatchTemplate + "\" made no FarmPatch");
            // An instance without the component would otherwise stay on the farm as a stray
            // object. The loop goes on, so one failure does not cost the other patches.
            if (made) engine::GameObject::Destroy(made.Get());
            continue;
        }
        patch->InitSavedPatch(record);
    }
    ShowFarm(false);
    // Set only after the last record has been dealt with, so RebuildDone also covers the loads in
    // between.
    _rebuilt = true;
}

// The shed and its farm ---------------------------------------------------

void ToolShed::Outline(engine::GameObject* object, bool on) {
    auto* effects = object ? object->GetComponent<SpriteShaderProperties>() : nullptr;
    if (!effects && object) {
        // The object passed in may be just the part that carries the collider, so the search
        // climbs to the nearest ancestor that has the outline component.
        for (engine::Transform* t = object->GetTransform().Parent(); t && !effects; t = t->Parent()) {
            effects = t->GetGameObject().GetComponent<SpriteShaderProperties>();
        }
    }
    if (!effects) return;
    if (on) effects->EnableOutline();
    else effects->DisableOutline();
}

void ToolShed::ShowFarm(bool shown) {
    if (!AttachedFarm) return;
    // Two running fades would both write the width. The new one starts from the current value:
    // leaving and coming back when the line has shrunk to 0.4 grows it from 0.4 to 1.
    _farmTween.Kill();
    engine::Ref<engine::LineRenderer> line = AttachedFarm;
    _farmTween = engine::Tweens::To([line] { return line ? line->WidthMultiplier() : 0.0f; },
                                    [line](float width) {
                                        if (line) line->SetWidthMultiplier(width);
                                    },
                                    shown ? 1.0f : 0.0f, FarmOutlineSeconds);
}

// Covers the colliders on the shed object itself, not those of its children. They are off while
// planting; FinishPlanting and OnEscape turn them on again.
void ToolShed::SetColliderEnabled(bool enabled) {
    std::vector<engine::Collider*> colliders;
    GetGameObject().GetComponents(colliders);
    for (engine::Collider* collider : colliders) collider->SetEnabled(enabled);
}

void ToolShed::OnPlayerEnter() {
    Outline(&GetGameObject(), true);
    ShowFarm(true);
}

void ToolShed::OnPlayerExit() {
    Outline(&GetGameObject(), false);
    ShowFarm(false);
}

void ToolShed::OnPlayerInteract() {
    Outline(&GetGameObject(), false);
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &ToolShed::HandleInputAction));
    }
    _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    OpenSeedWindow(false);
    ShowFarm(true);
}

// From the popup, the popup comes back only when the window closes without
// a choice: the window runs its item action before its close callback, and
// reopening the popup then would put it over the planting and take its input.
void ToolShed::OpenSeedWindow(bool fromPopup) {
    engine::Ref<ToolShed> self(this);
    // Shared because both callbacks outlive this call: a plain bool captured by value would give
    // each its own copy, and the close callback would never see that a seed was chosen.
    auto chosen = std::make_shared<bool>(false);
    auto onAction = [self, chosen](InventoryUIItem* item) {
        *chosen = true;
        if (self) self->SetupFarmPatch(item);
    };
    // Stays empty when the shed itself was used, so closing the window does not bring up a popup
    // that was never open.
    std::function<void()> onClose;
    if (fromPopup) {
        onClose = [self, chosen] {
            if (self && !*chosen) self->OpenTransactionChoice();
        };
    }
    std::string label = LocalizedText::Get(PlantAction);
    if (fromPopup) {
        InventoryUI::OpenForAction(SeedCategory, label, onAction, true, onClose);
    } else {
        InventoryUI::OpenForAction(SeedCategory, SeedCategory, label, onAction, true, onClose);
    }
}

// Planting ---------------------------------------------------------------

void ToolShed::SetupFarmPatch(InventoryUIItem* item) {
    const engine::ItemDefinition* definition = item ? item->Definition() : nullptr;
    if (definition) SetupFarmPatchKey(definition->Key());
}

// True means only that the preview has begun to load, not that anything is planted. Input, clock,
// collider and camera are changed here and put back by FinishPlanting or OnEscape, so a further
// change made here needs undoing in both.
bool ToolShed::SetupFarmPatchKey(const std::string& seedKey) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* seed = catalog ? catalog->FindDefinition(seedKey) : nullptr;
    if (!seed) {
        engine::Log::Error("ToolShed: no seed definition \"" + seedKey + "\"");
        GiveInputBack();
        return false;
    }
    if (!FarmPatch::CanGrow(*seed)) {
        GiveInputBack();
        return false;
    }
    // Unlike the refusals above, this one keeps the input attached, because the planting already
    // under way is still using it.
    if (Planting()) return false;
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &ToolShed::HandleInputAction));
    }
    if (!_cam) _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    TimeController::SetRunning(false);
    SetColliderEnabled(false);
    if (PlayerCam* cam = Cam()) {
        cam->DetachCamera();
        cam->GentlyMoveTo(CameraPosition, CameraSeconds, CameraZoom);
    }
    // Both flags are set before the task starts, since LoadPreview clears the first and reads the
    // second as soon as its load is done.
    _loadingPreview = true;
    _dropLoad = false;
    StartTask(LoadPreview(seedKey));
    return true;
}

// The key is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle once the load is awaited.
engine::Task<> ToolShed::LoadPreview(std::string seedKey) {
    engine::Ref<engine::GameObject> made = co_await engine::AssetLoader::Current().InstantiateAsync(PatchTemplate, Farm());
    _loadingPreview = false;
    FarmPatch* patch = made ? made->GetComponent<FarmPatch>() : nullptr;
    // After a cancelled load the late object is only destroyed. OnEscape has already left the
    // mode, so it is not called a second time.
    if (_dropLoad || !patch) {
        if (!patch && !_dropLoad) engine::Log::Error(std::string("ToolShed: \"") + PatchTemplate + "\" made no FarmPatch");
        if (made) engine::GameObject::Destroy(made.Get());
        if (!_dropLoad) OnEscape();
        _dropLoad = false;
        co_return;
    }
    _plantingFarmPatch = engine::Ref<FarmPatch>(patch);
    // Key and state are in place before InitPlants runs below. FinishPlanting later reads the same
    // key to know which seed to use up.
    patch->InitialPlantKey = seedKey;
    patch->InitialState = FarmPatch::PatchStates::GHOST;
    _cursor.SetPosition(PlayerPositionNow() + PreviewStart);
    _cursor.SetLastPosition(glm::vec3(0));
    made->GetTransform().SetPosition(_cursor.Position());
    engine::InputSystem* input = engine::InputSystem::Current();
    // Puts the pointer where the preview starts, so that the two agree from the first mouse move.
    // Without a mouse or a camera the preview simply starts at the cursor.
    if (input && _cam && input->FirstDevice(engine::InputDeviceKind::Mouse)) {
        glm::vec3 screen = _cam->WorldToScreenPoint(_cursor.Position());
        input->WarpMousePosition({screen.x, screen.y});
    }
    patch->InitPlants();
    StartPlantingLoop();
}

void ToolShed::StartPlantingLoop() {
    _plantingTween.Kill();
    engine::Ref<ToolShed> self(this);
    // Runs until it is killed. The callback holds a Ref, not a bare pointer, so a frame after the
    // shed is gone does nothing.
    _plantingTween = engine::Tweens::EveryFrame([self] {
        if (self) self->PlantingStep();
    });
}

// The sphere cast from the cursor counts what it overlaps where it starts,
// the preview's own collider among them: one is a free spot.
void ToolShed::PlantingStep() {
    FarmPatch* patch = _plantingFarmPatch.Get();
    if (!patch) return;
    engine::GameObject& object = patch->GetGameObject();
    bool onFarm = _cursor.OnFloor(ProbeOffset, MaskOf("FarmArea"));
    object.GetTransform().SetPosition(_cursor.Position());
    // Stays 0 off the farm, where no cast is made. OnInteract reads that 0 as a wish to leave.
    int count = 0;
    if (onFarm) {
        // Has to come before the cast: an inactive preview has no collider to be hit, and a free
        // spot would then count 0 instead of 1.
        object.SetActive(true);
        count = _cursor.CountSphereCastHits(PreviewRadius, PreviewRadius, MaskOf("Pickable"));
    }
    _collisionHitsCount = count;
    bool valid = PlacementCursor::TintFor(onFarm, count) == PlacementCursor::Tint::Valid;
    if (patch->GhostMaterial) patch->GhostMaterial->SetMainColor(valid ? ValidColor : InvalidColor);
}

void ToolShed::HandleInputAction(const engine::InputActionContext& context) {
    PlayerController* player = PlayerController::Instance();
    bool touch = player && player->InputControlScheme() == TouchScheme;
    switch (_cursor.Handle(context, _cam.Get(), touch)) {
        case PlacementCursor::Command::Interact: {
            engine::Ref<ToolShed> self(this);
            // The press is acted on 0.02 seconds later and uses the hit count of that moment, not
            // of the press. Escape is handled at once.
            Timer::Set(this, InteractDelay)->OnEnd([self] {
                if (self) self->OnInteract();
            });
            break;
        }
        case PlacementCursor::Command::Escape:
            OnEscape();
            break;
        case PlacementCursor::Command::None:
            break;
    }
}

void ToolShed::OnInteract() {
    // While the preview loads there is nothing to plant yet, and nothing to
    // cancel by a press either.
    if (Planting() && !_loadingPreview && _plantingFarmPatch) {
        // A count of 1 is the preview alone, so the patch is planted. 0 leaves the mode. With 2 or
        // more, such as the preview and one neighbour, the press is ignored and steering goes on.
        int count = _collisionHitsCount;
        if (count == 1) {
            FarmPatch* patch = _plantingFarmPatch.Get();
            patch->GetGameObject().SetActive(false);
            // The loop has to stop along with the hiding: its next step would show the preview
            // again and move it with the cursor while the player walks over. FinishPlanting makes
            // the patch visible again.
            _plantingTween.Kill();
            engine::Ref<ToolShed> self(this);
            engine::Ref<FarmPatch> planted(patch);
            glm::vec3 spot = patch->GetTransform().Position();
            auto plough = [self, planted, spot] {
                if (!self) return;
                PlayerController* player = PlayerController::Instance();
                if (player && player->CharacterAnimator) player->CharacterAnimator->SetTrigger(PloughTrigger);
                if (engine::Transform* dust = self->GetTransform().Find(DustEffect)) {
                    dust->SetPosition(spot);
                    if (auto* particles = dust->GetGameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
                }
                // The patch is finished only after the 3.5 seconds of ploughing, and only if shed
                // and patch both still exist. The animator goes back to its movement state in
                // either case.
                Timer::Set(self.Get(), PloughSeconds)->OnEnd([self, planted] {
                    PlayerController* now = PlayerController::Instance();
                    if (now && now->CharacterAnimator) now->CharacterAnimator->Play(MovementState);
                    if (self && planted) self->FinishPlanting(planted.Get());
                });
            };
            if (PlayerController* player = PlayerController::Instance()) {
                player->SetDestination(spot + PloughStandOff, plough);
            } else {
                // With nobody to walk there, the ploughing starts straight away.
                plough();
            }
        } else if (count == 0) {
            OnEscape();
        }
    }
    if (Managing() && _selectedPatch) {
        engine::GameObject* selected = _selectedPatch.Get();
        Outline(selected, false);
        FarmPatch* patch = selected->GetComponentInParent<FarmPatch>();
        if (!patch) return;
        PlayerController* player = PlayerController::Instance();
        engine::Ref<ToolShed> self(this);
        engine::Ref<FarmPatch> managed(patch);
        auto manage = [self, managed] {
            // Comes before the test of shed and patch, so the player can move again even if either
            // vanished during the walk.
            if (PlayerController* now = PlayerController::Instance()) now->SetHandleInputActive(true);
            if (self && managed) self->ManagePatch(managed.Get());
        };
        if (player) {
            player->SetHandleInputActive(false);
            player->SetDestination(patch->GetTransform().Position() + ManageStandOff, manage);
        } else {
            manage();
        }
    }
}

// The record is made and the seed used up in the same frame, so a save
// holds either the seed or the patch.
void ToolShed::FinishPlanting(FarmPatch* patch) {
    patch->GetGameObject().SetActive(true);
    patch->SaveNewPatch(GetGameObject().Name());
    // Dropped so that the shed no longer treats this patch as a preview. Otherwise, pressing
    // Escape while the next preview loads would destroy the patch just planted.
    _plantingFarmPatch.Reset();
    SetColliderEnabled(true);
    GiveInputBack();
    TimeController::SetRunning(true);
    if (PlayerCam* cam = Cam()) cam->AttachCamera();
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // Refers to the patch's own field, not to the inventory item, so it can still be read for the
    // report after the item is deleted.
    const std::string& seed = patch->InitialPlantKey;
    if (engine::ItemPtr item = ItemRecords::ItemOf(inventory, seed)) {
        // A stack of 5 becomes 4. A stack of 1 or an unstackable seed is deleted, so no stack of 0
        // is left behind.
        if (item->IsStackable() && item->Quantity() != 1) {
            inventory.SetQuantity(*item, item->Quantity() - 1);
        } else {
            inventory.DeleteItem(*item);
        }
    }
    AchievementTracker::Report("SeedPlanted", seed, 1);
}

// Managing ---------------------------------------------------------------

void ToolShed::OpenTransactionChoice() {
    engine::Ref<ToolShed> self(this);
    TransactionChoiceUI::OpenToolShed(
        [self](TransactionChoiceUI* popup) {
            if (!self || !popup) return;
            engine::Camera* camera = engine::Camera::Main();
            engine::Transform& root = popup->GetTransform();
            // Without a camera or a panel the popup still opens and keeps the place its own layout
            // gives it.
            if (!camera || root.ChildCount() == 0) return;
            auto* panel = root.GetChild(0)->GetGameObject().GetComponent<engine::RectTransform>();
            if (!panel) return;
            glm::vec3 at = camera->WorldToViewportPoint(PlayerPositionNow() + PopupAbovePlayer);
            // Viewport coordinates run from 0 to 1 across the view, as anchors do across their
            // parent. Setting both anchors to, say, (0.5, 0.7) pins the panel to that single point
            // above the player.
            panel->SetAnchorMin({at.x, at.y});
            panel->SetAnchorMax({at.x, at.y});
        },
        [self](SelectableButton* button) {
            if (self) self->EnterMode(button);
        },
        [self] {
            if (self) self->OnEscape();
        });
}

void ToolShed::EnterMode(SelectableButton* button) {
    if (button) EnterModeByName(button->GetGameObject().Name());
}

// The strings compared here are the names of the popup's button objects, so renaming a button
// there means changing it here too. Any other name starts no mode.
void ToolShed::EnterModeByName(const std::string& name) {
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &ToolShed::HandleInputAction));
    }
    if (!_cam) _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (name == "Plant") {
        OpenSeedWindow(true);
    } else if (name == "Manage") {
        // Stays up for the whole mode; OnEscape takes it down.
        Alert(ManagingAlert, engine::DialogueAlerts::UntilHidden);
        engine::InputSystem* input = engine::InputSystem::Current();
        if (input && input->FirstDevice(engine::InputDeviceKind::Mouse)) {
            _cursor.SetPosition(PlayerPositionNow() + PreviewStart);
            if (_cam) {
                glm::vec3 screen = _cam->WorldToScreenPoint(_cursor.Position());
                input->WarpMousePosition({screen.x, screen.y});
            }
        }
        StartManagingLoop();
    } else if (name == "Close") {
        OnEscape();
    }
}

void ToolShed::StartManagingLoop() {
    _managingTween.Kill();
    engine::Ref<ToolShed> self(this);
    _managingTween = engine::Tweens::EveryFrame([self] {
        if (self) self->ManagingStep();
    });
}

void ToolShed::Select(engine::GameObject* patch) {
    _selectedPatch = engine::Ref<engine::GameObject>(patch);
    // The whole farm is cleared before the new patch is outlined. In the other order the pass
    // would wipe the outline just set.
    if (engine::Transform* farm = Farm()) {
        std::vector<SpriteShaderProperties*> all;
        farm->GetGameObject().GetComponentsInChildren(all);
        for (SpriteShaderProperties* effects : all) effects->DisableOutline();
    }
    Outline(patch, true);
}

void ToolShed::ManagingStep() {
    glm::vec3 cursor = _cursor.Position();
    engine::RaycastHit hit;
    // Only the cursor's x and z count: the ray starts at a fixed height above that point and goes
    // straight down, seeing nothing but the patch layer.
    bool found = engine::Physics::Raycast({cursor.x, PlacementCursor::ProbeHeight, cursor.z}, Down, &hit,
                                          PlacementCursor::ProbeLength, MaskOf("FarmPatch"));
    engine::GameObject* object = found && hit.collider ? &hit.collider->GetGameObject() : nullptr;
    if (object) {
        // Select walks the whole farm, so it runs only when the cursor moves onto another object,
        // not on each frame.
        if (object != _selectedPatch.Get()) Select(object);
    } else if (_selectedPatch) {
        Outline(_selectedPatch.Get(), false);
        // With nothing selected, a press in this mode does nothing.
        _selectedPatch.Reset();
    }
}

// Managing counts waterings per can here, in memory: three use up one can.
void ToolShed::ManagePatch(FarmPatch* patch) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (patch->State == FarmPatch::PatchStates::NEEDS_WATER) {
        // Needed for each watering, not just the one that uses up the can: without a can in the
        // inventory the patch stays dry and only the alert shows.
        if (!ItemRecords::ItemOf(inventory, ManagedCan)) {
            Alert(FarmPatch::NoWaterAlert, AlertSeconds);
            return;
        }
        patch->Water();
        // The first two waterings leave the count at 1 and 2. The third reaches 3, deletes the can
        // and starts again from 0, so a fourth needs another can.
        if (++_timesWatered >= WateringsPerCan) {
            if (engine::ItemPtr can = ItemRecords::ItemOf(inventory, ManagedCan)) inventory.DeleteItem(*can);
            _timesWatered = 0;
        }
    } else if (patch->State == FarmPatch::PatchStates::HARVEST_READY) {
        patch->Harvest();
        // Makes the next press wait until ManagingStep has selected something again, rather than
        // act on the patch just harvested.
        _selectedPatch.Reset();
    }
}

void ToolShed::OnEscape() {
    // Managing steps back to the popup instead of leaving altogether. The tween is killed first,
    // so when the popup closes and calls OnEscape again, Managing is false and the full exit below
    // runs.
    if (Managing()) {
        _managingTween.Kill();
        HideAlert();
        OpenTransactionChoice();
        return;
    }
    if (Planting()) {
        // The load itself is not stopped, only marked, and LoadPreview destroys the object when it
        // arrives.
        if (_loadingPreview) _dropLoad = true;
        if (_plantingFarmPatch) engine::GameObject::Destroy(&_plantingFarmPatch->GetGameObject());
        _plantingFarmPatch.Reset();
        _plantingTween.Kill();
        _loadingPreview = false;
        SetColliderEnabled(true);
        TimeController::SetRunning(true);
    }
    ShowFarm(false);
    // Update steers in every frame, so a direction still held at this moment would otherwise keep
    // the cursor drifting.
    _cursor.ClearMovement();
    GiveInputBack();
    if (PlayerCam* cam = Cam()) cam->AttachCamera();
}
