/*
 * Lets the player hang finished paintings on a wall and puts up those already recorded. Start
 * calls Rebuild for the records; interacting opens the inventory, and the chosen item goes through
 * StartPlacement, which loads a frame, to BeginPlacing. From then on PlacementUpdate runs each
 * frame, moving the frame and judging the spot, while HandleInput feeds it the cursor. OnInteract
 * accepts the spot and leads through the player's walk to FinishInstall, which writes the record;
 * OnEscape abandons a placement up to that point. The hit count and _installing link these steps.
 */
#include "Scripts/Painting/PaintingWall.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Scripts/Constants.h"
#include "Scripts/Painting/FramedPainting.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(PaintingWall);

namespace {

const engine::Color Allowed(0.5f, 0.5f, 0.5f, 0.5f);
const engine::Color Refused(0.5f, 0, 0, 0.5f);
// Rays start at height 5 and reach 10 down, so they find wall areas between heights 5 and -5.
constexpr float RayHeight = 5.0f;
constexpr float RayLength = 10.0f;
constexpr float CastRadius = 2.0f;
constexpr float CastLength = 2.0f;

std::uint32_t MaskOf(const char* layer) {
    int index = engine::LayerMask::NameToLayer(layer);
    // Layer 8 gives 256. An unknown layer has a negative index, which must not be shifted; its
    // mask of 0 selects no layer, so casts with it hit nothing.
    return index < 0 ? 0u : (1u << index);
}

bool MousePresent() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return false;
    for (engine::InputDevice* device : input->Devices()) {
        if (device->Kind() == engine::InputDeviceKind::Mouse) return true;
    }
    return false;
}

}  // namespace

void PaintingWall::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Message("OnInteract", &PaintingWall::OnInteract)
        .Message("OnEscape", &PaintingWall::OnEscape);
}

PaintingWall::PaintingWall()
    : _directions{{0, 0, RayOffset}, {0, 0, -RayOffset}, {-RayOffset, 0, 0}, {RayOffset, 0, 0}} {}

void PaintingWall::OnEnable() { _cam = engine::Ref<engine::Camera>(engine::Camera::Main()); }

void PaintingWall::Start() {
    _boundary = engine::Ref<engine::LineRenderer>(GetGameObject().GetComponentInParent<engine::LineRenderer>());
    if (_boundary) _boundary->SetWidthMultiplier(0);
    Rebuild();
}

// The records keep x and z only: a hung painting stands at height 0.
void PaintingWall::Rebuild() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(inventory, Constants::ItemRecordKinds::FramedPainting, records);
    engine::Transform* parent = GetTransform().Parent();
    for (const engine::ItemPtr& record : records) {
        std::string key = record->GetText(Constants::ItemMutableNames::PaintingKey).value_or("");
        glm::vec3 at(static_cast<float>(record->GetNumber(Constants::ItemMutableNames::LocationX).value_or(0)), 0,
                     static_cast<float>(record->GetNumber(Constants::ItemMutableNames::LocationZ).value_or(0)));
        engine::Ref<PaintingWall> self(this);
        auto made = engine::AssetLoader::Current().InstantiateAsync(FramedPainting::TemplateAddress, parent);
        made.OnCompleted([self, made, key, at] {
            engine::GameObject* object = made.Result().Get();
            auto* framed = object ? object->GetComponent<FramedPainting>() : nullptr;
            if (!framed) return;
            framed->PaintingKey = key;
            object->GetTransform().SetPosition(at);
            framed->Display();
        });
    }
}

// Fades the boundary line from its present width, so a change of direction halfway, say at 0.4,
// goes on from there without a jump. The earlier tween is killed first, or both would write the
// width.
void PaintingWall::SetBoundaryTo(float width) {
    if (!_boundary) return;
    _boundaryTween.Kill();
    _boundaryTween = engine::Tweens::To([line = _boundary] { return line ? line->WidthMultiplier() : 0.0f; },
                                        [line = _boundary](float w) {
                                            if (line) line->SetWidthMultiplier(w);
                                        },
                                        width, BoundaryFade)
                         .SetOwner(this);
}

void PaintingWall::OnPlayerEnter() { SetBoundaryTo(1); }
void PaintingWall::OnPlayerExit() { SetBoundaryTo(0); }

void PaintingWall::OnPlayerInteract() {
    SetBoundaryTo(0);
    std::string action = "action_add";
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        // The lookup key itself serves as the label when there is no dialogue manager.
        action = manager->GetLocalizedText(action);
    }
    engine::Ref<PaintingWall> self(this);
    InventoryUI::OpenForAction(
        Constants::ItemTags::FinishedPainting, action,
        [self](InventoryUIItem* item) {
            if (self && item) self->AddPaintingToWall(*item);
        },
        true, nullptr);
}

void PaintingWall::AddPaintingToWall(InventoryUIItem& item) { StartPlacement(item.Item); }

// Takes over the input and asks for a frame. The call is ignored without an item, during an
// installation or while another placement is under way.
void PaintingWall::StartPlacement(engine::ItemPtr finishedPainting) {
    if (!finishedPainting || _installing || Placing()) return;
    PlayerController* player = PlayerController::Instance();
    if (player) player->AttachInput(engine::InputActionHandler(this, &PaintingWall::HandleInput));
    SetBoundaryTo(1);
    // The number tells a late frame from the current one. If placement 1 is cancelled and 2 begins
    // before the first frame has loaded, that frame arrives with 1, does not match and is
    // destroyed. The _awaitingFrame flag covers a cancel with no new placement after it.
    int placement = ++_placement;
    engine::Ref<PaintingWall> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(FramedPainting::TemplateAddress, GetTransform().Parent());
    made.OnCompleted([self, made, placement, finishedPainting] {
        engine::GameObject* object = made.Result().Get();
        if (!self || self->_placement != placement || !self->_awaitingFrame) {
            // The placement was cancelled before the frame came.
            if (object) engine::GameObject::Destroy(object);
            return;
        }
        auto* framed = object ? object->GetComponent<FramedPainting>() : nullptr;
        if (!framed) {
            engine::Log::Error("No frame could be made for the painting wall");
            // Gives the input back and fades the boundary, undoing what StartPlacement did.
            self->OnEscape();
            return;
        }
        self->BeginPlacing(*framed, finishedPainting);
    });
    _awaitingFrame = true;
}

void PaintingWall::BeginPlacing(FramedPainting& framed, engine::ItemPtr finishedPainting) {
    _awaitingFrame = false;
    _framedPainting = engine::Ref<FramedPainting>(&framed);
    framed.PaintingKey = finishedPainting->GetText(Constants::ItemMutableNames::PaintingKey).value_or("");
    framed.Display();
    _selectedItem = std::move(finishedPainting);
    PlayerController* player = PlayerController::Instance();
    glm::vec3 from = player ? player->GetTransform().Position() : GetTransform().Position();
    _cursorPosition = from + glm::vec3(0, 0, CursorAhead);
    // Zero means that there is no earlier pointer reading, so the first one sets a starting point
    // in Pointer and does not move the frame.
    _lastCursorPosition = glm::vec3(0);
    if (_cam && MousePresent()) {
        if (engine::InputSystem* input = engine::InputSystem::Current()) {
            // Puts the mouse where the frame stands, so the two begin together.
            input->WarpMousePosition(glm::vec2(_cam->WorldToScreenPoint(_cursorPosition)));
        }
    }
    _placementTween = engine::Tweens::EveryFrame([this] { PlacementUpdate(); }).SetOwner(this);
}

void PaintingWall::HandleInput(const engine::InputActionContext& context) {
    // From acceptance until FinishInstall, input is ignored, so the frame cannot be moved or the
    // placement cancelled.
    if (_installing) return;
    const std::string& action = context.actionName;
    if (action == "Point") {
        _pointerPosition = context.ReadVector2();
        Pointer(_pointerPosition);
    } else if (action == "Move") {
        OnMove(context.ReadVector2());
    } else if ((action == "Interact" || action == "Tap") && context.Performed()) {
        // OnInteract checks its conditions when the timer fires, so an Escape within these 0.02
        // seconds still wins.
        Timer::Set(this, 0.02f)->OnEnd([this] { OnInteract(); });
    } else if (action == "Press") {
        if (PlayerController* player = PlayerController::Instance()) {
            _touchControl = player->InputControlScheme() == "Touch";
        }
        if (context.Canceled()) {
            // Forgetting the last point keeps the frame from jumping to wherever the next press
            // lands. Until that press, Pointer ignores movement.
            _lastCursorPosition = glm::vec3(0);
            _pointerUp = true;
        } else if (context.Performed()) {
            _pointerUp = false;
        }
    } else if (action == "Escape" && context.Performed()) {
        OnEscape();
    }
}

// Turns the flat input into movement over the ground: its y becomes z.
void PaintingWall::OnMove(glm::vec2 value) { _movement = glm::vec3(value.x, 0, value.y); }

// Moves the cursor by the pointer's change and not to the pointer itself. On touch, with the
// cursor at x = 2 and a first touch at x = 5, the offset becomes -3 and nothing moves; a slide to
// 6 then adds 6 - 3 - 2 = 1, giving 3. The finger can thus drag the frame from a distance.
void PaintingWall::Pointer(glm::vec2 screenPoint) {
    if (screenPoint == glm::vec2(0) || _pointerUp || !_cam) return;
    glm::vec3 world = _cam->ScreenToWorldPoint(glm::vec3(screenPoint, _cam->GetTransform().Position().y));
    if (_lastCursorPosition != glm::vec3(0)) {
        _cursorPosition += world + _cursorOffset - _lastCursorPosition;
    } else if (_touchControl) {
        _cursorOffset = _cursorPosition - world;
    }
    _lastCursorPosition = _cursorPosition;
}

void PaintingWall::PlacementUpdate() {
    std::uint32_t wallArea = MaskOf("WallArea");
    _valid = true;
    for (const glm::vec3& d : _directions) {
        glm::vec3 origin(_cursorPosition.x + d.x, RayHeight, _cursorPosition.z + d.z);
        // All four points must lie over the wall area; a single miss makes the spot invalid.
        if (engine::Physics::RaycastNonAlloc(origin, {0, -1, 0}, _hits.data(), 3, RayLength, wallArea) == 0) {
            _valid = false;
        }
    }
    _cursorPosition += _movement * (engine::Time::DeltaTime() * CursorSpeed);
    FramedPainting* framed = _framedPainting.Get();
    if (framed) framed->GetTransform().SetPosition(_cursorPosition);
    // Room for two hits is enough to tell the frame alone from the frame plus another painting. An
    // invalid spot skips the cast and counts 0, which OnInteract refuses.
    _collisionHitsCount = _valid ? engine::Physics::SphereCastNonAlloc(_cursorPosition, CastRadius, {0, -1, 0},
                                                                       _collisionHits.data(), 2, CastLength,
                                                                       MaskOf("FramedPainting"))
                                 : 0;
    if (framed) framed->SetColor(_valid && _collisionHitsCount <= 1 ? Allowed : Refused);
}

// Only a place where the frame meets itself alone is taken: a second hit is
// another painting, none means the frame is not where the cast looked.
void PaintingWall::OnInteract() {
    if (_installing || !Placing() || _collisionHitsCount != 1 || !_framedPainting) return;
    // Stopping the updates fixes the frame's position and the hit count for the rest of the
    // installation.
    _placementTween.Kill();
    _installing = true;
    SetBoundaryTo(0);
    PlayerController* player = PlayerController::Instance();
    if (!player) {
        FinishInstall();
        return;
    }
    glm::vec3 at = _framedPainting->GetTransform().Position();
    engine::Ref<PaintingWall> self(this);
    // The player keeps their own z and walks to the frame's x. The animation, the sound and the
    // wait for FinishInstall start on arrival.
    player->SetDestination({at.x, at.y, player->GetTransform().Position().z}, [self] {
        if (!self) return;
        PlayerController* walker = PlayerController::Instance();
        if (engine::Animator* animator = walker ? walker->CharacterAnimator.Get() : nullptr) {
            animator->Play("PuttingUpPainting");
        }
        std::vector<AudioPlay*> sounds;
        self->GetGameObject().GetComponents<AudioPlay>(sounds);
        // The object can carry several sounds, so the right one is picked by its ID.
        for (AudioPlay* sound : sounds) {
            if (sound->ID == "install") sound->Play();
        }
        Timer::Set(self.Get(), InstallSeconds)->OnEnd([self] {
            if (self) self->FinishInstall();
        });
    });
}

// Makes the placement permanent: the quest named after the painting succeeds, the frame loses its
// tint, and the finished painting's item gives way to a framed one. The record holds the x and z
// that Rebuild reads.
void PaintingWall::FinishInstall() {
    PlayerController* player = PlayerController::Instance();
    if (engine::Animator* animator = player ? player->CharacterAnimator.Get() : nullptr) animator->Play("Movement");
    FramedPainting* framed = _framedPainting.Get();
    if (framed) {
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
            manager->System().Quests().SetQuestState(framed->PaintingKey, engine::QuestState::Success);
        }
        framed->SetColor(engine::Color::White());
        glm::vec3 at = framed->GetTransform().Position();
        engine::InventorySystem::Instance().CreateItem(
            Constants::ItemRecordKinds::FramedPainting,
            engine::PropertyMap{{Constants::ItemMutableNames::LocationX, static_cast<double>(at.x)},
                                {Constants::ItemMutableNames::LocationZ, static_cast<double>(at.z)},
                                {Constants::ItemMutableNames::PaintingKey, framed->PaintingKey}});
    }
    // Lets go of the frame without destroying it, so it stays on the wall and a later OnEscape
    // cannot remove it.
    _framedPainting.Reset();
    if (_selectedItem) engine::InventorySystem::Instance().DeleteItem(*_selectedItem);
    _selectedItem.reset();
    _installing = false;
    if (player) player->DetachInput();
}

void PaintingWall::OnEscape() {
    if (_installing) return;
    // A frame still loading will find this cleared and be destroyed on arrival.
    _awaitingFrame = false;
    if (FramedPainting* framed = _framedPainting.Get()) engine::GameObject::Destroy(&framed->GetGameObject());
    _framedPainting.Reset();
    // Drops the reference alone; the item is not deleted from the inventory, so the painting can
    // be chosen again.
    _selectedItem.reset();
    _placementTween.Kill();
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    SetBoundaryTo(0);
}
