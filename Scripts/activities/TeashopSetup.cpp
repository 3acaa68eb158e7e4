/*
 * Restores the saved furniture when the scene starts and runs install mode, where the player
 * steers a ghost to its place. SetupItemKey takes over input, camera and clock, LoadGhost makes
 * the ghost, and a per-frame tween moves and tints it until OnInteract places it or OnEscape drops
 * it. _loading, _placingFurniture and _placingTween tell how far the mode has got, and
 * _loadRequest lets an outdated load recognise itself. Input, clock and the area's colliders are
 * given back by GiveBackControl after a placement and by OnEscape otherwise.
 */
#include "Scripts/activities/TeashopSetup.h"

#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/activities/TeashopFurniture.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(TeashopSetup);

namespace {

constexpr const char* Category = "Furniture";
constexpr const char* InstallAction = "action_install";
constexpr const char* ItemKeyProperty = "ItemKey";
constexpr const char* TouchScheme = "Touch";

// An empty result means failure, and only then is `why` filled. A missing catalog is reported like
// an unknown key.
std::string TemplateOf(const std::string& key, std::string& why) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    if (!definition) {
        why = "the catalog has no item \"" + key + "\"";
        return {};
    }
    std::string address = ItemStatics::TemplateAddress(*definition);
    if (address.empty()) why = "\"" + key + "\" has no template";
    return address;
}

PlayerCam* Cam() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->PlayerCam() : nullptr;
}

// The name must be the whole path or follow a slash: for "Shop", "Maps/Shop" fits and
// "Maps/OldShop" does not.
bool EndsWithName(const std::string& path, const std::string& name) {
    if (path == name) return true;
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

}  // namespace

void TeashopSetup::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("AttachedBoundary", &TeashopSetup::AttachedBoundary)
        .Field("CameraPosition", &TeashopSetup::CameraPosition)
        .Field("ValidColor", &TeashopSetup::ValidColor)
        .Field("InvalidColor", &TeashopSetup::InvalidColor);
}

bool TeashopSetup::InEveningScene() const {
    engine::Scene* scene = GetGameObject().GetScene();
    return scene && EndsWithName(scene->Name(), EveningScene);
}

// The common parent of the ghost and of the pieces rebuilt from records.
engine::Transform* TeashopSetup::Items() const {
    return GetGameObject().GetTransform().Find(ItemsName);
}

// True from the start of the load until the placement tween is killed, so it also holds while no
// ghost exists yet.
bool TeashopSetup::Placing() const {
    return _loading || (_placingTween.IsActive() && _placingTween.IsPlaying());
}

// Rebuild -------------------------------------------------------------------

void TeashopSetup::Start() {
    StartTask(Rebuild());
}

// Starts one load per record without waiting for it, so pieces may appear in another order than
// their records.
engine::Task<> TeashopSetup::Rebuild() {
    engine::Ref<TeashopSetup> self(this);
    _cam = engine::Camera::Main();
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    const bool teaTime = InEveningScene();
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(engine::InventorySystem::Instance(), TeashopFurniture::RecordKind, records);
    for (engine::ItemPtr& record : records) {
        const std::string key = record->GetText(ItemKeyProperty).value_or("");
        std::string why;
        std::string address = TemplateOf(key, why);
        // Only the piece is skipped. Its record stays, so it can come back once its key leads to a
        // template again.
        if (address.empty()) {
            engine::Log::Warning("A placed piece of furniture is skipped (its record is kept): " + why);
            continue;
        }
        // Counted before the task starts, so that a load which finishes at once cannot take the
        // count below zero.
        ++_pendingPieces;
        StartTask(PlaceSavedPiece(std::move(address), record, teaTime));
    }
    ShowBoundary(false);
    // Says that the loads have been started, not that they have ended; _pendingPieces holds those
    // still under way.
    _rebuilt = true;
}

// Address and record are taken by value because the task outlives the loop pass that started it.
engine::Task<> TeashopSetup::PlaceSavedPiece(std::string address, engine::ItemPtr record, bool teaTime) {
    engine::Ref<TeashopSetup> self(this);
    engine::Ref<engine::GameObject> made = co_await engine::AssetLoader::Current().InstantiateAsync(address, Items());
    // With the area gone no member may be touched, and the new object would have no owner, so it
    // is destroyed here.
    if (!self) {
        if (made) engine::GameObject::Destroy(made);
        co_return;
    }
    // Lowered before the result is checked, so a failed load is counted off too.
    --_pendingPieces;
    TeashopFurniture* piece = made ? made->GetComponent<TeashopFurniture>() : nullptr;
    if (!piece) {
        engine::Log::Warning("A placed piece of furniture is skipped (its record is kept): \"" + address +
                             "\" made no piece of furniture");
        if (made) engine::GameObject::Destroy(made);
        co_return;
    }
    piece->InitSavedItem(std::move(record), teaTime);
}

// The area ---------------------------------------------------------------

void TeashopSetup::Outline(bool on) {
    auto* outline = GetGameObject().GetComponent<SpriteShaderProperties>();
    if (!outline) return;
    if (on) {
        outline->EnableOutline();
    } else {
        outline->DisableOutline();
    }
}

void TeashopSetup::ShowBoundary(bool shown) {
    if (!AttachedBoundary) return;
    // The old tween must go first, or two tweens would write the width at once. The new one starts
    // from the current width: leaving while the line is at 0.4 shrinks it from 0.4 to 0.
    _boundaryTween.Kill();
    // The callbacks hold the line rather than this component, and test it on each use because it
    // may be destroyed first.
    engine::Ref<engine::LineRenderer> line = AttachedBoundary;
    _boundaryTween = engine::Tweens::To([line] { return line ? line->WidthMultiplier() : 0.0f; },
                                        [line](float width) {
                                            if (line) line->SetWidthMultiplier(width);
                                        },
                                        shown ? 1.0f : 0.0f, BoundarySeconds);
}

void TeashopSetup::OnPlayerEnter() {
    if (InEveningScene()) return;
    Outline(true);
    ShowBoundary(true);
}

void TeashopSetup::OnPlayerExit() {
    Outline(false);
    ShowBoundary(false);
}

// The choice comes back later through the callback, by which time the area may be gone; hence the
// tested reference.
void TeashopSetup::OnPlayerInteract() {
    if (InEveningScene()) return;
    Outline(false);
    engine::Ref<TeashopSetup> self(this);
    InventoryUI::OpenForAction(Category, Category, LocalizedText::Get(InstallAction),
                               [self](InventoryUIItem* item) {
                                   if (self) self->SetupItem(item);
                               },
                               true, {});
}

void TeashopSetup::SetOwnCollidersEnabled(bool enabled) {
    std::vector<engine::Collider*> colliders;
    // Looks at this object alone, so colliders on the furniture beneath it are left as they are.
    GetGameObject().GetComponents(colliders);
    for (engine::Collider* collider : colliders) collider->SetEnabled(enabled);
}

// Install mode -------------------------------------------------------------

void TeashopSetup::SetupItem(InventoryUIItem* item) {
    const engine::ItemDefinition* definition = item ? item->Definition() : nullptr;
    if (definition) SetupItemKey(definition->Key());
}

// Both early returns come before anything is taken over, so they leave nothing to undo. A second
// call while a piece is being placed is ignored.
void TeashopSetup::SetupItemKey(const std::string& definitionKey) {
    std::string why;
    std::string address = TemplateOf(definitionKey, why);
    if (address.empty()) {
        engine::Log::Error("Install mode cannot start: " + why);
        return;
    }
    if (Placing()) return;
    PlayerController* player = PlayerController::Instance();
    if (player) player->AttachInput(engine::InputActionHandler(this, &TeashopSetup::HandleInputAction));
    TimeController::SetRunning(false);
    if (PlayerCam* cam = Cam()) {
        cam->DetachCamera();
        cam->GentlyMoveTo(CameraPosition, CameraSeconds, CameraZoom);
    }
    SetOwnCollidersEnabled(false);
    // Set before the task starts, because LoadGhost clears it, and so that Placing() is already
    // true during the load.
    _loading = true;
    StartTask(LoadGhost(std::move(address), definitionKey));
}

engine::Task<> TeashopSetup::LoadGhost(std::string address, std::string key) {
    engine::Ref<TeashopSetup> self(this);
    // Each load remembers its number. If the first load holds 1 and the player escapes, OnEscape
    // raises the count to 2, and the ghost that arrives late is destroyed instead of shown.
    const std::uint64_t request = ++_loadRequest;
    engine::Ref<engine::GameObject> made = co_await engine::AssetLoader::Current().InstantiateAsync(address, Items());
    if (!self || request != _loadRequest) {
        if (made) engine::GameObject::Destroy(made);
        co_return;
    }
    _loading = false;
    TeashopFurniture* piece = made ? made->GetComponent<TeashopFurniture>() : nullptr;
    if (!piece) {
        engine::Log::Error("Install mode: \"" + address + "\" made no piece of furniture");
        if (made) engine::GameObject::Destroy(made);
        OnEscape();
        co_return;
    }
    _placingFurniture = piece;
    // SaveAsNewItem writes this key to the record and FinishPlacing deducts it from the inventory,
    // so it must be set before the piece can be placed.
    piece->InventoryKey = key;
    PlayerController* player = PlayerController::Instance();
    // Without a player the ghost starts from the world origin, plus the offset.
    glm::vec3 start = player ? player->GetGameObject().GetTransform().Position() : glm::vec3(0);
    _cursor.SetPosition(start + glm::vec3(0, 0, GhostStartOffsetZ));
    _cursor.SetLastPosition(glm::vec3(0));
    made->GetTransform().SetPosition(_cursor.Position());
    engine::InputSystem* input = engine::InputSystem::Current();
    // Puts the pointer on the ghost, so that both start from the same spot. Skipped when there is
    // no mouse or no camera.
    if (input && _cam && input->FirstDevice(engine::InputDeviceKind::Mouse)) {
        const glm::vec3 screen = _cam->WorldToScreenPoint(_cursor.Position());
        input->WarpMousePosition({screen.x, screen.y});
    }
    StartPlacementLoop();
    ShowBoundary(true);
}

// The collider's radius in the scale of the piece, taken from x alone: a radius of 0.5 at scale 2
// gives 1. Without a ghost or a sphere it is 0.
float TeashopSetup::GhostRadius() const {
    if (!_placingFurniture) return 0;
    engine::GameObject& piece = _placingFurniture->GetGameObject();
    auto* sphere = piece.GetComponent<engine::SphereCollider>();
    return sphere ? sphere->Radius() * piece.GetTransform().LocalScale().x : 0;
}

void TeashopSetup::StartPlacementLoop() {
    // Leaves a single loop running, as the same handle also tells Placing() that the mode is on.
    _placingTween.Kill();
    engine::Ref<TeashopSetup> self(this);
    _placingTween = engine::Tweens::EveryFrame([self] {
        if (self) self->PlacementStep();
    });
}

void TeashopSetup::PlacementStep() {
    if (!_placingFurniture) return;
    const PlacementCursor::Tint tint = _cursor.Check(GhostRadius());
    _placingFurniture->GetGameObject().GetTransform().SetPosition(_cursor.Position());
    // A piece without a ghost material still follows the cursor, only untinted.
    if (engine::Material* ghost = _placingFurniture->Ghost()) {
        ghost->SetMainColor(tint == PlacementCursor::Tint::Valid ? ValidColor : InvalidColor);
    }
}

void TeashopSetup::Update() {
    _cursor.Steer(engine::Time::DeltaTime());
}

void TeashopSetup::HandleInputAction(const engine::InputActionContext& context) {
    PlayerController* player = PlayerController::Instance();
    const bool touch = player && player->InputControlScheme() == TouchScheme;
    switch (_cursor.Handle(context, _cam.Get(), touch)) {
        case PlacementCursor::Command::Interact: {
            // The interaction runs after a delay in which the mode may have ended, so OnInteract
            // tests Placing() again.
            engine::Ref<TeashopSetup> self(this);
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

// One hit places the piece, none leaves install mode, and two or more do nothing, so the player
// can go on steering. During a load the count is taken as 0, so interacting then cancels it.
void TeashopSetup::OnInteract() {
    if (!Placing()) return;
    const int count = _loading ? 0 : _cursor.CollisionHitsCount();
    if (count == 1 && _placingFurniture) {
        TeashopFurniture& piece = *_placingFurniture;
        piece.GetGameObject().SetActive(false);
        // Ends the loop before the drop, or PlacementStep would keep pulling the piece back to the
        // cursor.
        _placingTween.Kill();
        FinishPlacing(piece);
    } else if (count == 0) {
        OnEscape();
    }
}

// The record is written with the piece at its final spot: the drop from one
// unit behind is only a show, and a reload must find the piece where it
// landed.
void TeashopSetup::FinishPlacing(TeashopFurniture& piece) {
    // Copied, because Update goes on steering the cursor while the drop plays.
    const glm::vec3 final = _cursor.Position();
    engine::Transform& transform = piece.GetGameObject().GetTransform();
    transform.SetPosition(final);
    // Must come before SaveAsNewItem, which gives the default material and the depth sort to
    // active sprites only.
    piece.GetGameObject().SetActive(true);
    piece.SaveAsNewItem();
    PlayerController::DeductFromInventory(piece.InventoryKey, 1, false);
    // From here the piece is no longer a ghost; were it still held, OnEscape would destroy it.
    _placingFurniture = nullptr;

    // With a final z of 4 the piece jumps to 5 and moves back to 4, while the record already says
    // 4. The sorting order also stays that of the final spot.
    transform.SetPosition(final + glm::vec3(0, 0, 1));
    engine::Ref<TeashopSetup> self(this);
    engine::TransformTweens::MoveZ(transform, final.z, DropSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, final] {
            // If the area is destroyed during the drop, effect and sound are left out; the record
            // is already written.
            if (!self) return;
            if (engine::Transform* effect = self->GetGameObject().GetTransform().Find(PlacedEffectName)) {
                effect->SetPosition(final);
                if (auto* particles = effect->GetGameObject().GetComponent<engine::ParticleSystem>()) {
                    particles->Play();
                }
            }
            std::vector<AudioPlay*> sounds;
            self->GetGameObject().GetComponents(sounds);
            for (AudioPlay* sound : sounds) {
                if (sound->ID == PlacedSound) sound->Play(PlacedSound);
            }
        });
    // Control returns on its own timer and does not wait for the drop to complete.
    Timer::Set(this, InputBackSeconds)->OnEnd([self] {
        if (self) self->GiveBackControl();
    });
}

void TeashopSetup::GiveBackControl() {
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    if (PlayerCam* cam = Cam()) cam->AttachCamera();
    TimeController::SetRunning(true);
    SetOwnCollidersEnabled(true);
}

// Can be called at any stage, even after a failed load when no ghost exists: the first block
// undoes a placement under way, and the steps after it run each time.
void TeashopSetup::OnEscape() {
    if (Placing() || _placingFurniture) {
        // Makes a load still under way outdated, so LoadGhost destroys its result on arrival.
        ++_loadRequest;
        _loading = false;
        // Destroyed before the pointer is cleared, since the pointer is the way to the object.
        if (_placingFurniture) engine::GameObject::Destroy(&_placingFurniture->GetGameObject());
        _placingFurniture = nullptr;
        _placingTween.Kill();
        if (PlayerCam* cam = Cam()) cam->AttachCamera();
    }
    ShowBoundary(false);
    // Update keeps steering the cursor outside install mode too, so movement still held must be
    // dropped.
    _cursor.ClearMovement();
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    SetOwnCollidersEnabled(true);
    TimeController::SetRunning(true);
}

// Stops both tweens with the component, so that neither goes on running after it.
void TeashopSetup::OnDestroy() {
    _placingTween.Kill();
    _boundaryTween.Kill();
}
