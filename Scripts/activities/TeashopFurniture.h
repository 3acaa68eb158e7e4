#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class GameObject;
class Material;
class RendererComponent;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

// A piece of teashop furniture: the ghost that install mode steers, a piece
// placed by day, or a tea-time piece whose seats show guests. A placed piece
// keeps its "furnitureItem" record, sorts its sprites by depth and can be
// picked up again.
class TeashopFurniture : public engine::Component {
public:
    static constexpr const char* RecordKind = "furnitureItem";
    static constexpr const char* AreaName = "TeashopArea";

    static void Reflect(engine::TypeBuilder& type);

    // From the template. Each seat's children are its guests and then its
    // "Food" sprite, all hidden.
    std::vector<engine::Ref<engine::GameObject>> Seats;
    std::shared_ptr<engine::Material> GhostMaterial;
    std::string InventoryKey;

    void Start() override;

    // Keeps the record and stands the piece where it says; at tea time the
    // seats take their guests and the piece can no longer be used.
    void InitSavedItem(engine::ItemPtr record, bool teaTime);
    // Writes the record of a piece just placed, where it stands now.
    void SaveAsNewItem();
    // Picks the piece up: a pickup of its key flies to the player, the
    // record goes, the piece goes.
    void RemoveItem();

    // The ghost's own copy of its material, tinted by install mode.
    engine::Material* Ghost() const { return _ghost.get(); }
    bool IsGhost() const;
    const engine::ItemPtr& SavedItem() const { return _savedItem; }
    bool Started() const { return _started; }
    // The order the depth sort starts from for a sprite of the piece.
    int BaseOrder(const engine::RendererComponent* renderer) const;

private:
    engine::Task<> Rebuild(bool teaTime);
    void SortByDepth(engine::RendererComponent& renderer);
    void ActiveSprites(std::vector<engine::SpriteRenderer*>& out) const;
    void SeatGuests();

    engine::Ref<engine::SpriteRenderer> _renderer;
    std::shared_ptr<engine::Material> _defaultMaterial;
    std::shared_ptr<engine::Material> _ghost;
    engine::ItemPtr _savedItem;
    std::unordered_map<const engine::RendererComponent*, int> _sortOffsets;
    bool _started = false;
};
