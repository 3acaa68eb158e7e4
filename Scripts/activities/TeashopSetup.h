#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/activities/PlacementCursor.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine

class InventoryUIItem;
class TeashopFurniture;

// The teashop's floor area. When its scene loads it rebuilds the furniture
// the player placed, from the records in the inventory; in the evening
// teashop the pieces come in their tea-time form. By day it offers install
// mode: the player picks a piece from the inventory, steers its ghost over
// the floor and places it where it fits, using up one item.
class TeashopSetup : public InteractableItem {
public:
    static constexpr const char* EveningScene = "World_EveningTeashop";
    static constexpr const char* ItemsName = "Items";
    static constexpr const char* PlacedEffectName = "PlacedEffect";
    static constexpr const char* PlacedSound = "placed";
    static constexpr float BoundarySeconds = 0.3f;
    static constexpr float CameraSeconds = 0.6f;
    static constexpr float CameraZoom = 10;
    static constexpr float InteractDelay = 0.02f;
    static constexpr float DropSeconds = 0.2f;
    static constexpr float InputBackSeconds = 1;
    static constexpr float GhostStartOffsetZ = -5;

    static void Reflect(engine::TypeBuilder& type);

    // From the object's settings.
    engine::Ref<engine::LineRenderer> AttachedBoundary;
    glm::vec3 CameraPosition{0};
    engine::Color ValidColor = engine::Color::White();
    engine::Color InvalidColor = engine::Color::White();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    // Starts install mode for the chosen inventory item.
    void SetupItem(InventoryUIItem* item);
    void SetupItemKey(const std::string& definitionKey);
    void HandleInputAction(const engine::InputActionContext& context);
    void OnMove(glm::vec2 input) { _cursor.OnMove(input); }
    void OnInteract();
    void OnEscape();

    // Install mode runs from the choice of a piece, its load included,
    // until it is placed or cancelled.
    bool Placing() const;
    bool Loading() const { return _loading; }
    bool InEveningScene() const;
    PlacementCursor& Cursor() { return _cursor; }
    TeashopFurniture* Ghost() const { return _placingFurniture.Get(); }
    bool Rebuilt() const { return _rebuilt; }
    // Pieces still to come from the rebuild.
    int PendingPieces() const { return _pendingPieces; }

private:
    engine::Task<> Rebuild();
    engine::Task<> LoadGhost(std::string address, std::string key);
    engine::Task<> PlaceSavedPiece(std::string address, engine::ItemPtr record, bool teaTime);
    void StartPlacementLoop();
    void PlacementStep();
    void FinishPlacing(TeashopFurniture& piece);
    void ShowBoundary(bool shown);
    void SetOwnCollidersEnabled(bool enabled);
    void GiveBackControl();
    void Outline(bool on);
    engine::Transform* Items() const;
    float GhostRadius() const;

    engine::Ref<engine::Camera> _cam;
    PlacementCursor _cursor;
    engine::Ref<TeashopFurniture> _placingFurniture;
    engine::Tween _placingTween;
    engine::Tween _boundaryTween;
    bool _loading = false;
    // Raised by each start and each cancel: a ghost that arrives for an
    // older start is destroyed on arrival.
    std::uint64_t _loadRequest = 0;
    bool _rebuilt = false;
    int _pendingPieces = 0;
};
