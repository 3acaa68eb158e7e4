#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Camera;
class LineRenderer;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine
class FramedPainting;
class InventoryUIItem;

// The hall's wall for finished paintings. Using it opens the inventory on
// the finished paintings; the chosen one comes as a frame the player moves
// over the wall (keys, mouse or finger), red where it may not hang. A valid
// place walks the player there, plays the putting-up and, 1.2 s later, hangs
// it for good as a "framedPainting" record. The player's input stays with
// the wall until then. Each time its scene starts, the wall rebuilds the
// hung paintings from their records, at height 0.
class PaintingWall : public InteractableItem {
public:
    static constexpr float BoundaryFade = 0.3f;
    static constexpr float RayOffset = 1.5f;
    static constexpr float CursorSpeed = 25.0f;
    static constexpr float InstallSeconds = 1.2f;
    static constexpr float CursorAhead = 5.0f;

    static void Reflect(engine::TypeBuilder& type);
    PaintingWall();

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void AddPaintingToWall(InventoryUIItem& item);
    void StartPlacement(engine::ItemPtr finishedPainting);
    void OnMove(glm::vec2 value);
    void Pointer(glm::vec2 screenPoint);
    void OnInteract();
    void OnEscape();
    void PlacementUpdate();
    void FinishInstall();

    bool Placing() const { return _placementTween.IsActive(); }
    bool AwaitingFrame() const { return _awaitingFrame; }
    bool Installing() const { return _installing; }
    bool PlaceValid() const { return _valid; }
    int CollisionHits() const { return _collisionHitsCount; }
    FramedPainting* Placed() const { return _framedPainting.Get(); }
    glm::vec3 CursorPosition() const { return _cursorPosition; }
    void SetCursorPosition(glm::vec3 position) { _cursorPosition = position; }

    void OnEnable() override;
    void Start() override;

private:
    void HandleInput(const engine::InputActionContext& context);
    void SetBoundaryTo(float width);
    void Rebuild();
    void BeginPlacing(FramedPainting& framed, engine::ItemPtr finishedPainting);

    engine::Ref<engine::LineRenderer> _boundary;
    engine::Tween _placementTween;
    engine::Tween _boundaryTween;
    std::vector<glm::vec3> _directions;
    glm::vec3 _movement{0};
    glm::vec3 _cursorPosition{0};
    glm::vec3 _lastCursorPosition{0};
    glm::vec3 _cursorOffset{0};
    glm::vec2 _pointerPosition{0};
    bool _touchControl = false;
    bool _pointerUp = false;
    engine::Ref<engine::Camera> _cam;
    engine::Ref<FramedPainting> _framedPainting;
    engine::ItemPtr _selectedItem;
    std::array<engine::RaycastHit, 3> _hits{};
    std::array<engine::RaycastHit, 2> _collisionHits{};
    int _collisionHitsCount = 0;
    bool _valid = false;
    bool _installing = false;
    bool _awaitingFrame = false;
    // Counts placements, so that a frame arriving after its placement was
    // cancelled is recognised and removed.
    int _placement = 0;
};
