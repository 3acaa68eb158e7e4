/*
 * Carries one piece of furniture from ghost to placed piece to pickup. Start picks the material
 * and stores the sprite orders, then either SaveAsNewItem writes a record for a piece just put
 * down or InitSavedItem takes an existing record and Rebuild moves the piece to it. Both paths
 * leave the record in _savedItem, which RemoveItem deletes when the piece becomes a pickup again.
 * Sorting adds depth to the orders kept in _sortOffsets, so it can be repeated without the sums
 * piling up.
 */
#include "Scripts/activities/TeashopFurniture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/shell/DynamicObject.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(TeashopFurniture);

namespace {
constexpr const char* ItemKeyProperty = "ItemKey";
constexpr const char* LocationXProperty = "LocationX";
constexpr const char* LocationZProperty = "LocationZ";
}  // namespace

void TeashopFurniture::Reflect(engine::TypeBuilder& type) {
    type.Field("Seats", &TeashopFurniture::Seats)
        .Field("GhostMaterial", &TeashopFurniture::GhostMaterial)
        .Field("InventoryKey", &TeashopFurniture::InventoryKey)
        .Message("RemoveItem", &TeashopFurniture::RemoveItem);
}

// Judged by the hierarchy alone. TeashopSetup makes ghosts and saved pieces under the same parent,
// so both get the same answer here; Rebuild and SaveAsNewItem put the default material back on a
// piece that is to stay.
bool TeashopFurniture::IsGhost() const {
    engine::Transform* parent = GetGameObject().GetTransform().Parent();
    engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    return grandparent && grandparent->GetGameObject().Name() == AreaName;
}

// A sprite that Start did not record counts as 0 and is sorted by depth alone.
int TeashopFurniture::BaseOrder(const engine::RendererComponent* renderer) const {
    auto found = _sortOffsets.find(renderer);
    return found == _sortOffsets.end() ? 0 : found->second;
}

void TeashopFurniture::ActiveSprites(std::vector<engine::SpriteRenderer*>& out) const {
    GetGameObject().GetComponentsInChildren(out, false);
}

// Uses the depth of the whole piece, not of the single sprite, so the parts keep their order among
// themselves: if the depth gives 40, sprites stored at 1 and 3 get 41 and 43.
void TeashopFurniture::SortByDepth(engine::RendererComponent& renderer) {
    renderer.SetSortingOrder(BaseOrder(&renderer) +
                             PlayerController::DepthSortingOrder(GetGameObject().GetTransform().Position().z));
}

void TeashopFurniture::Start() {
    _renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    _defaultMaterial = _renderer ? _renderer->SharedMaterial() : nullptr;
    const bool ghost = IsGhost();
    // A copy, so that tinting this ghost leaves the shared GhostMaterial as it was. Without it
    // _ghost stays null and Ghost() returns null.
    if (ghost && GhostMaterial) _ghost = std::make_shared<engine::Material>(*GhostMaterial);
    std::vector<engine::SpriteRenderer*> sprites;
    ActiveSprites(sprites);
    for (engine::SpriteRenderer* sprite : sprites) {
        sprite->SetSharedMaterial(ghost && _ghost ? _ghost : _defaultMaterial);
        // The order must be stored before SortByDepth overwrites it, or the depth would be counted
        // twice at the next sort.
        _sortOffsets.emplace(sprite, sprite->SortingOrder());
        SortByDepth(*sprite);
    }
    // Guests and dishes are hidden now but are sorted once shown.
    for (const engine::Ref<engine::GameObject>& seat : Seats) {
        if (!seat) continue;
        std::vector<engine::SpriteRenderer*> below;
        seat->GetComponentsInChildren(below, true);
        // Inactive sprites are included here. emplace keeps an entry that exists, so a sprite
        // already sorted in the loop above keeps its first order.
        for (engine::SpriteRenderer* sprite : below) _sortOffsets.emplace(sprite, sprite->SortingOrder());
    }
    _started = true;
}

// Reads the position at the moment of the call, so the caller must have moved the piece to its
// final spot. If no record can be made the piece still stands, with _savedItem null.
void TeashopFurniture::SaveAsNewItem() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const glm::vec3 at = GetGameObject().GetTransform().Position();
    engine::PropertyMap initial;
    _savedItem = inventory.CreateItem(RecordKind);
    if (_savedItem) {
        _savedItem->SetProperty(ItemKeyProperty, engine::PropertyValue(InventoryKey));
        // Only x and z are kept; Rebuild puts the piece back at height 0.
        _savedItem->SetProperty(LocationXProperty, engine::PropertyValue(static_cast<double>(at.x)));
        _savedItem->SetProperty(LocationZProperty, engine::PropertyValue(static_cast<double>(at.z)));
    } else {
        engine::Log::Error("The teashop could not write the record of a placed " + InventoryKey);
    }
    if (_renderer) _renderer->SetSharedMaterial(_defaultMaterial);
    std::vector<engine::SpriteRenderer*> sprites;
    ActiveSprites(sprites);
    for (engine::SpriteRenderer* sprite : sprites) {
        sprite->SetSharedMaterial(_defaultMaterial);
        SortByDepth(*sprite);
    }
}

void TeashopFurniture::InitSavedItem(engine::ItemPtr record, bool teaTime) {
    _savedItem = std::move(record);
    StartTask(Rebuild(teaTime));
}

// The steps after the wait need _defaultMaterial and _sortOffsets, which Start fills.
engine::Task<> TeashopFurniture::Rebuild(bool teaTime) {
    engine::Ref<TeashopFurniture> self(this);
    co_await engine::EndOfFrame{};
    // During the wait the piece may have been destroyed, or RemoveItem may have dropped the
    // record. The reference is tested first because _savedItem belongs to the piece.
    if (!self || !_savedItem) co_return;
    const float x = static_cast<float>(_savedItem->GetNumber(LocationXProperty).value_or(0));
    const float z = static_cast<float>(_savedItem->GetNumber(LocationZProperty).value_or(0));
    GetGameObject().GetTransform().SetPosition({x, 0, z});
    std::vector<engine::SpriteRenderer*> sprites;
    ActiveSprites(sprites);
    // Comes after SetPosition, since the sort reads the piece's z.
    for (engine::SpriteRenderer* sprite : sprites) {
        SortByDepth(*sprite);
        sprite->SetSharedMaterial(_defaultMaterial);
    }
    if (!teaTime) co_return;
    if (auto* usable = GetGameObject().GetComponent<DynamicObject>()) engine::GameObject::Destroy(usable);
    if (auto* collider = GetGameObject().GetComponent<engine::SphereCollider>()) engine::GameObject::Destroy(collider);
    SeatGuests();
}

// One guest a seat, never the seat's last child, its dish. A seat with no
// guest before its dish stays empty.
void TeashopFurniture::SeatGuests() {
    for (const engine::Ref<engine::GameObject>& seat : Seats) {
        if (!seat) continue;
        engine::Transform& transform = seat->GetTransform();
        const int count = static_cast<int>(transform.ChildCount());
        if (count < 2) {
            engine::Log::Warning("A seat of " + GetGameObject().Name() + " has no guest before its dish");
            continue;
        }
        // The upper bound is left out: with four children the pick is 0, 1 or 2, and child 3 is
        // the dish. With two children it is child 0.
        engine::GameObject& guest = transform.GetChild(engine::Random::Range(0, count - 1))->GetGameObject();
        guest.SetActive(true);
        // The guest was hidden when the active sprites were sorted, so it is sorted now from the
        // order that Start stored for it.
        if (auto* sprite = guest.GetComponent<engine::SpriteRenderer>()) SortByDepth(*sprite);
    }
}

void TeashopFurniture::RemoveItem() {
    const glm::vec3 at = GetGameObject().GetTransform().Position();
    // The record's key comes before InventoryKey, because a piece rebuilt from a record is not
    // given its InventoryKey by TeashopSetup. It must be read before the record is deleted.
    std::string key = InventoryKey;
    if (_savedItem) {
        key = _savedItem->GetText(ItemKeyProperty).value_or(InventoryKey);
        engine::InventorySystem::Instance().DeleteItem(*_savedItem);
        _savedItem = nullptr;
    }
    CollectibleItem::Create(at, key);
    engine::GameObject::Destroy(&GetGameObject());
}
