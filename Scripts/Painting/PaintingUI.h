#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Texture;
class TypeBuilder;
class UIText;
struct InputActionContext;
}  // namespace engine
class AudioPlay;
class InventoryUIItem;
class PaintingItem;

// The painting grid window: the player drags the painting's references one
// by one onto an 8 × 6 grid over the paper. When all are down, pieces on a
// wrong cell fly back; when all are right the picture is captured, zoomed to
// fill the screen and coloured in. Leaving then saves it as the reveal does:
// the PNG first, and only once it is written "Completed" and the
// "finishedPainting" record. Nothing in the story opens it; content may.
class PaintingUI : public engine::Component {
public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 6;
    static constexpr float ZoomGrowth = 23.0f;

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& paintingKey, std::function<void()> onClose = {});
    // The reader of saved painting images, shared with the wall.
    static engine::Task<std::shared_ptr<engine::Texture>> GetSavedPainting(std::string paintingKey);

    // The cell under a point of the paper (local, centred) of that size, or
    // none off the grid; its text is "row,column".
    struct Cell {
        int column = 0;
        int row = 0;
        std::string Text() const { return std::to_string(row) + "," + std::to_string(column); }
    };
    static glm::vec2 GridPoint(glm::vec2 paperLocal, glm::vec2 paperSize);
    static std::optional<Cell> CellAt(glm::vec2 gridPoint);
    static glm::vec3 CellCentre(int column, int row) { return {column - 3.5f, row - 2.5f, 0}; }

    std::string PaintingKey;
    engine::Ref<engine::UIText> Title;
    std::string TextTable;
    engine::Ref<engine::GameObject> ActionBar;
    engine::Ref<engine::GameObject> ReferencesContainer;
    engine::Ref<engine::RectTransform> PaperContainer;
    engine::Ref<engine::GameObject> PaintingContainer;
    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> CellHighlight;
    engine::Color ValidCellColor{0.3f, 0.8f, 0.3f, 0.6f};
    engine::Color InvalidCellColor{0.8f, 0.2f, 0.2f, 0.6f};

    int NumReferences() const { return _numReferences; }
    bool Dragging() const { return _activelyDragging; }
    bool PaintingCompleted() const { return _paintingCompleted; }
    bool Saving() const { return _saving; }
    const std::string& SelectedGridCell() const { return _selectedGridCell; }
    size_t PlacedCount() const { return _placedItems.size(); }
    size_t ListedCount() const;
    glm::vec2 CursorPosition() const { return _cursorPosition; }
    void SetCursorPosition(glm::vec2 position) { _cursorPosition = position; }
    bool PlacementValid() const;

    void OnPointerUp();
    void OnEscape();
    void OnMove(glm::vec2 value) { _movement = value; }
    void Pointer(glm::vec2 value);
    void ButtonClick(engine::GameObject* button);
    void OnItemSelected(InventoryUIItem& widget);
    void OnItemClicked(InventoryUIItem&) {}

    void Start() override;
    void Update() override;

private:
    engine::Task<> LoadReferences();
    void PickUp();
    void Drag();
    void PlaceReference();
    void SendBack(engine::GameObject* piece, float delay);
    void FinishedPainting();
    engine::Task<> ColourReveal();
    engine::Task<> CaptureAndSave();
    void OnSaved(bool stored);
    void CloseWindow();
    void HandleInput(const engine::InputActionContext& context);
    void PlaceInFrontOfCamera();
    engine::GameObject* PaintingObject() const;
    engine::GameObject* Piece(const std::string& key) const;

    engine::Ref<engine::Camera> _cam;
    std::function<void()> _onClose;
    engine::Ref<AudioPlay> _audio;
    glm::vec2 _movement{0};
    glm::vec2 _cursorPosition{0};
    engine::Ref<InventoryUIItem> _selectedReference;
    engine::Ref<engine::GameObject> _draggingItem;
    engine::Ref<PaintingItem> _selectedPaintingItem;
    bool _activelyDragging = false;
    bool _paintingCompleted = false;
    bool _saving = false;
    bool _closed = false;
    int _selectedCol = -1;
    int _selectedRow = -1;
    std::string _selectedGridCell;
    int _numReferences = 0;
    std::map<std::string, std::string> _placedItems;
};
