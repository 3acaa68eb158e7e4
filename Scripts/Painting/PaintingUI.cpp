/*
 * Runs a window where the player drags picture pieces onto a grid, then reveals and saves the
 * finished picture. Start hides the pieces and LoadReferences lists those still inactive; one
 * click takes the selected piece up, Update moves it through Drag, and the next click places it.
 * When enough pieces are down, FinishedPainting sends wrong ones back or goes on to ColourReveal.
 * Whether a piece object is active is shared state: the list is built from it. The flags
 * _activelyDragging, _paintingCompleted, _saving and _closed decide what a click or Escape does.
 */
#include "Scripts/Painting/PaintingUI.h"

#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MaterialProperties.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Painting/PaintingCapture.h"
#include "Scripts/Painting/PaintingItem.h"
#include "Scripts/Painting/SavedPaintingImage.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"

TEATIME_COMPONENT(PaintingUI);

namespace {

constexpr const char* WidgetTemplate = "Paintings/PaintingReference.template";
constexpr const char* SaveFailedPopup = "Could not save the painting. Press Escape to try again";
constexpr float FrameDistance = 10.0f;

// Searches depth first and does not test the root itself. A match deep inside an earlier child
// wins over a direct child that comes later, so a name should be unique below the root. Gives null
// when nothing matches.
engine::Transform* FindDeep(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return child;
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

void SetNavigation(bool on) {
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSendNavigationEvents(on);
}

// Accepts a null object or one without a sprite renderer and then does nothing, so callers pass
// their references unchecked. A time of zero or less sets the colour at once instead of starting a
// tween.
void Tint(engine::GameObject* object, const engine::Color& colour, float seconds) {
    auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    if (seconds <= 0) {
        renderer->SetColor(colour);
    } else {
        engine::UiTweens::ColorTo(*renderer, colour, seconds);
    }
}

}  // namespace

void PaintingUI::Reflect(engine::TypeBuilder& type) {
    type.Field("PaintingKey", &PaintingUI::PaintingKey)
        .Field("Title", &PaintingUI::Title)
        .Field("TextTable", &PaintingUI::TextTable)
        .Field("ActionBar", &PaintingUI::ActionBar)
        .Field("ReferencesContainer", &PaintingUI::ReferencesContainer)
        .Field("PaperContainer", &PaintingUI::PaperContainer)
        .Field("PaintingContainer", &PaintingUI::PaintingContainer)
        .Field("Grid", &PaintingUI::Grid)
        .Field("CellHighlight", &PaintingUI::CellHighlight)
        .Field("ValidCellColor", &PaintingUI::ValidCellColor)
        .Field("InvalidCellColor", &PaintingUI::InvalidCellColor)
        .Message("ButtonClick", &PaintingUI::ButtonClick)
        .Message("OnEscape", &PaintingUI::OnEscape)
        .Message("OnPointerUp", &PaintingUI::OnPointerUp);
}

engine::Task<std::shared_ptr<engine::Texture>> PaintingUI::GetSavedPainting(std::string paintingKey) {
    co_return co_await SavedPaintingImage::Read(std::move(paintingKey));
}

// Maps a point measured from the paper's centre to 0..1 across the grid, which is smaller than the
// paper by 50 in width and 60 in height. On paper of 850 by 660 the grid spans 800 by 600: the
// centre gives (0.5, 0.5) and (-400, -300) gives (0, 0). Points on the margin fall outside 0..1,
// which CellAt turns into no cell.
glm::vec2 PaintingUI::GridPoint(glm::vec2 paperLocal, glm::vec2 paperSize) {
    return paperLocal / (paperSize - glm::vec2(50, 60)) + glm::vec2(0.5f);
}

std::optional<PaintingUI::Cell> PaintingUI::CellAt(glm::vec2 g) {
    // Floor matters left of and below the grid: x = -0.05 gives -0.4, which floors to -1 and is
    // refused, while a plain cast would give column 0. The far edge is outside too, as x = 1 gives
    // column 8.
    int column = static_cast<int>(std::floor(Columns * g.x));
    int row = static_cast<int>(std::floor(Rows * g.y));
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) return std::nullopt;
    return Cell{column, row};
}

// Looks up the window's address in the painting's item definition and loads it asynchronously, so
// the window does not exist yet when this returns. An unknown painting or an empty address is
// logged and onClose is not called.
void PaintingUI::Open(const std::string& paintingKey, std::function<void()> onClose) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* painting = catalog ? catalog->FindDefinition(paintingKey) : nullptr;
    std::string address = painting ? ItemStatics::WindowAddress(*painting) : std::string();
    if (address.empty()) {
        engine::Log::Error("The painting " + paintingKey + " names no grid window");
        return;
    }
    auto made = engine::AssetLoader::Current().InstantiateAsync(address);
    // The values are captured by copy because the load can finish after Open has returned and its
    // arguments are gone.
    made.OnCompleted([made, onClose, address] {
        engine::GameObject* object = made.Result().Get();
        auto* window = object ? object->GetComponent<PaintingUI>() : nullptr;
        if (!window) {
            engine::Log::Error("The grid window " + address + " made no PaintingUI");
            if (object) engine::GameObject::Destroy(object);
            return;
        }
        window->_onClose = onClose;
    });
}

// Prepares the window in an order that matters: the pieces must be hidden before LoadReferences
// starts, since it takes an active piece as already placed. The blocking and the input handler set
// up here are undone in CloseWindow.
void PaintingUI::Start() {
    PlayerController* player = PlayerController::Instance();
    if (player) player->OnBlockingUIOpened(true);
    _audio = engine::Ref<AudioPlay>(GetGameObject().GetComponent<AudioPlay>());
    _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (auto* canvas = GetGameObject().GetComponentInChildren<engine::Canvas>(); canvas && _cam) {
        canvas->SetWorldCamera(&_cam->GetGameObject());
    }
    PlaceInFrontOfCamera();
    if (ActionBar) ActionBar->SetActive(false);
    // The title keeps the text it came with when no table is named or the table cannot be loaded.
    // The language is set before the lookup so that the field is read in the player's language.
    if (Title && !TextTable.empty()) {
        if (auto table = engine::DialogueManager::LoadTextTable(TextTable)) {
            if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
                table->SetCurrentLanguage(manager->System().Localization().Language());
            }
            Title->SetText(table->GetFieldText(PaintingKey));
        }
    }
    if (player) player->AttachInput(engine::InputActionHandler(this, &PaintingUI::HandleInput));
    Tint(Grid.Get(), {0, 0, 0, 0}, 0);
    if (PaintingContainer) {
        for (engine::Transform* child : PaintingContainer->GetTransform().Children()) {
            const std::string& name = child->GetGameObject().Name();
            // What stays visible is the paper and the child named after the painting; the pieces
            // are the other children, found again by name through Piece.
            if (name != PaintingKey && name != "Paper") child->GetGameObject().SetActive(false);
        }
    }
    Tint(CellHighlight.Get(), InvalidCellColor, 0);
    // Zero stands for "no position yet", as in Pointer, so a position set before Start is kept.
    // Otherwise the cursor begins mid-screen, for example at (960, 540) on a 1920 by 1080 camera.
    if (_cursorPosition == glm::vec2(0) && _cam) {
        _cursorPosition = {_cam->PixelWidth() * 0.5f, _cam->PixelHeight() * 0.5f};
    }
    StartTask(LoadReferences());
}

// The board is a world object: it stands square to the camera, as the reveal's frame does.
void PaintingUI::PlaceInFrontOfCamera() {
    engine::Transform* board = Grid ? Grid->GetTransform().Parent() : nullptr;
    // The board's parent is moved rather than the board, because ColourReveal later tweens the
    // board's local position to zero. That point is then straight ahead of the camera,
    // FrameDistance away.
    engine::Transform* stage = board ? board->Parent() : nullptr;
    if (!stage || !_cam) return;
    engine::Transform& camera = _cam->GetTransform();
    stage->SetPosition(camera.Position() + camera.Forward() * FrameDistance);
    stage->SetRotation(camera.Rotation());
}

engine::GameObject* PaintingUI::PaintingObject() const {
    engine::Transform* painting = PaintingContainer ? PaintingContainer->GetTransform().Find(PaintingKey) : nullptr;
    return painting ? &painting->GetGameObject() : nullptr;
}

engine::GameObject* PaintingUI::Piece(const std::string& key) const {
    engine::Transform* piece = PaintingContainer ? PaintingContainer->GetTransform().Find(key) : nullptr;
    return piece ? &piece->GetGameObject() : nullptr;
}

// Counts by the widget's active flag, so the widget of a piece being carried is included: PickUp
// hides it by alpha alone.
size_t PaintingUI::ListedCount() const {
    if (!ReferencesContainer) return 0;
    size_t count = 0;
    for (engine::Transform* child : ReferencesContainer->GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf() && child->GetGameObject().GetComponent<InventoryUIItem>()) ++count;
    }
    return count;
}

// Lists the pieces still to place: the painting's references whose piece is
// not active (placed right stays active).
engine::Task<> PaintingUI::LoadReferences() {
    if (engine::GameObject* painting = PaintingObject()) painting->SetActive(true);
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* painting = catalog ? catalog->FindDefinition(PaintingKey) : nullptr;
    // Four is the upper limit; the first empty reference key lowers it. With keys 1 to 3 filled,
    // the loop stops at i = 4 and the count becomes 3. The keys must therefore be numbered without
    // gaps, as those after a gap are not read. PlaceReference compares its count of placed pieces
    // with this number.
    _numReferences = 4;
    engine::Ref<InventoryUIItem> first;
    for (int i = 1; painting && i <= _numReferences; ++i) {
        std::string key = painting->StaticProperties()
                              .Text(Constants::ItemStaticNames::RefPrefix + std::to_string(i))
                              .value_or("");
        if (key.empty()) {
            _numReferences = i - 1;
            break;
        }
        engine::GameObject* piece = Piece(key);
        // The skipped piece still counts towards _numReferences, since it still has its entry in
        // _placedItems.
        if (piece && piece->ActiveSelf()) continue;
        const engine::ItemDefinition* reference = catalog->FindDefinition(key);
        std::shared_ptr<engine::Sprite> sprite;
        if (reference) {
            auto load = engine::AssetLoader::Current().LoadAsync<engine::Sprite>(ItemStatics::SpriteAddress(*reference));
            co_await load;
            sprite = load.Result();
        }
        // Checked after the wait for the sprite, because the container may have been destroyed in
        // the meantime.
        if (!ReferencesContainer) co_return;
        engine::GameObject* widget =
            engine::AssetLoader::Current().InstantiateNow(WidgetTemplate, &ReferencesContainer->GetTransform());
        auto* item = widget ? widget->GetComponent<InventoryUIItem>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string("The grid window's list widget ") + WidgetTemplate + " made no InventoryUIItem");
            co_return;
        }
        widget->SetName(key);
        if (engine::Transform* image = widget->GetTransform().Find("Image")) {
            // Without a sprite the widget keeps the template's image and can still be dragged.
            if (auto* ui = image->GetGameObject().GetComponent<engine::UIImage>(); ui && sprite) ui->SetSprite(sprite);
        }
        // This key ties the widget to its piece: PickUp passes it to Piece to find the object on
        // the board.
        item->InventoryKey = key;
        if (!first) first = engine::Ref<InventoryUIItem>(item);
    }
    // Selecting waits until the list is built, so that loading further sprites does not delay or
    // move the selection. With nothing left to place, the selection is untouched.
    if (first) OnItemSelected(*first);
}

void PaintingUI::OnItemSelected(InventoryUIItem& widget) {
    // The selected widget is the one being carried during a drag, and PlaceReference destroys or
    // restores it. Letting the selection change meanwhile would make it act on the wrong widget.
    if (_activelyDragging) return;
    _selectedReference = engine::Ref<InventoryUIItem>(&widget);
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(&widget.GetGameObject());
}

void PaintingUI::HandleInput(const engine::InputActionContext& context) {
    const std::string& action = context.actionName;
    if (action == "Point") {
        Pointer(context.ReadVector2());
    } else if (action == "Move") {
        OnMove(context.ReadVector2());
    } else if (action == "Tap" && (context.Started() || context.Performed() || context.Canceled())) {
        OnPointerUp();
    } else if (action == "Interact" && context.Performed()) {
        OnPointerUp();
    } else if (action == "Escape" && context.Performed()) {
        OnEscape();
    }
}

void PaintingUI::Pointer(glm::vec2 value) {
    // An exact (0, 0) is taken as no reading, so the cursor does not jump to the corner.
    if (value != glm::vec2(0)) _cursorPosition = value;
}

void PaintingUI::ButtonClick(engine::GameObject* button) {
    if (button && button->Name() == "Escape") OnEscape();
}

// One handler serves both halves of a drag: the first call picks the selected piece up and the
// next puts it down. After completion or closing it does nothing.
void PaintingUI::OnPointerUp() {
    if (_paintingCompleted || _closed) return;
    if (_activelyDragging) {
        PlaceReference();
    } else if (_selectedReference) {
        PickUp();
    }
}

// Begins a drag by showing the selected widget's piece on the board. If the widget is gone or its
// key names no piece, nothing changes and no drag begins.
void PaintingUI::PickUp() {
    InventoryUIItem* widget = _selectedReference.Get();
    engine::GameObject* piece = widget ? Piece(widget->InventoryKey) : nullptr;
    if (!piece) return;
    // The widget is made transparent, not removed, because a refused placement or Escape brings it
    // back by setting alpha to 1.
    if (auto* group = widget->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    Tint(Grid.Get(), {0, 0, 0, 0.2f}, 0.3f);
    _draggingItem = engine::Ref<engine::GameObject>(piece);
    piece->SetActive(true);
    _selectedPaintingItem = engine::Ref<PaintingItem>(piece->GetComponent<PaintingItem>());
    // Navigation events are off during the drag so that the movement input steers the piece
    // without also moving the list's selection. PlaceReference and OnEscape turn them on again.
    SetNavigation(false);
    _activelyDragging = true;
    // With -1 no cell matches, so the first cell under the cursor counts as a change and Drag
    // moves and colours the highlight at once.
    _selectedCol = _selectedRow = -1;
}

void PaintingUI::Update() {
    if (!_activelyDragging) {
        // Outside a drag the chosen cell is emptied, so PlacementValid is false between drags.
        // PlaceReference still sees the cell, as it reads it in the same call that ends the drag.
        _selectedGridCell.clear();
        if (CellHighlight) CellHighlight->SetActive(false);
        return;
    }
    Drag();
}

// Moves the cursor by the movement input, finds the cell below it and makes the piece and
// highlight follow. It leaves the chosen cell in _selectedGridCell for PlaceReference.
void PaintingUI::Drag() {
    int width = engine::Renderer::Current().Width();
    // Movement of length 1 covers a quarter of the screen width per second, so the pace in
    // relation to the screen is much the same at different resolutions: 1920 pixels give 480 per
    // second.
    _cursorPosition += _movement * engine::Time::DeltaTime() * static_cast<float>(width / 4);
    if (!PaperContainer) return;
    glm::vec2 local(0);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*PaperContainer, _cursorPosition, local);
    glm::vec2 g = GridPoint(local, PaperContainer->Size());
    std::optional<Cell> cell = CellAt(g);
    engine::GameObject* piece = _draggingItem.Get();
    if (cell) {
        // The sound and the tweens start when the cell changes, not in each frame, or the sound
        // would repeat and the moves would keep restarting while the cursor rests.
        if (cell->column != _selectedCol || cell->row != _selectedRow) {
            _selectedCol = cell->column;
            _selectedRow = cell->row;
            // The text must be set before PlacementValid is called below, since that judges
            // _selectedGridCell. Column 2 and row 5 give "5,2".
            _selectedGridCell = cell->Text();
            if (_audio) _audio->PlayClipIndex(1);
            Tint(CellHighlight.Get(), PlacementValid() ? ValidCellColor : InvalidCellColor, 0);
            glm::vec3 centre = CellCentre(cell->column, cell->row);
            if (CellHighlight) engine::TransformTweens::LocalMove(CellHighlight->GetTransform(), centre, 0.1);
            if (piece) engine::TransformTweens::LocalMove(piece->GetTransform(), centre, 0.1);
        }
        if (CellHighlight) CellHighlight->SetActive(true);
    } else {
        _selectedGridCell.clear();
        // Forgetting the cell makes a return to the same cell count as a change, which brings the
        // piece back to its centre.
        _selectedCol = _selectedRow = -1;
        if (CellHighlight) CellHighlight->SetActive(false);
        if (piece) {
            // The formula is that of CellCentre with indices outside the grid, so the piece goes
            // on moving in whole cells beside it. With x = -0.05 the column is -1 and the piece
            // stands at -4.5. It is set directly, without a tween.
            piece->GetTransform().SetLocalPosition({std::floor(Columns * g.x) - 3.5f, std::floor(Rows * g.y) - 2.5f, 0});
        }
    }
    if (auto* renderer = Grid ? Grid->GetComponent<engine::SpriteRenderer>() : nullptr) {
        engine::MaterialPropertyBlock block;
        // The present block is read first so that setting the cursor point keeps the renderer's
        // other overrides. The point is in grid units, 0..1 across the grid, and goes beyond them
        // outside it.
        renderer->GetPropertyBlock(block);
        block.SetVector("_CursorPoint", {g.x, g.y, 0, 0});
        renderer->SetPropertyBlock(block);
    }
}

// Valid means that the piece may be dropped here, not that the cell is right: IsCorrect is asked
// in FinishedPainting once the pieces are all down. An empty cell text, as off the grid, is
// invalid.
bool PaintingUI::PlacementValid() const {
    return !_selectedGridCell.empty() && _selectedPaintingItem && !_selectedPaintingItem->IsInvalid(_selectedGridCell);
}

// A piece goes back to the list: it flies to the list's side of the grid,
// then leaves the board.
void PaintingUI::SendBack(engine::GameObject* piece, float delay) {
    if (!piece) return;
    engine::Ref<engine::GameObject> back(piece);
    // Cell centres run from -3.5 to 3.5 across, so -5.5 lies two cells left of the first column.
    // The piece is deactivated when the flight ends, 0.3 seconds after the delay, and until then
    // LoadReferences would take it as placed. The reference guards against the piece being
    // destroyed on the way.
    engine::TransformTweens::LocalMove(piece->GetTransform(), {-5.5f, 0, 0}, 0.3).SetDelay(delay).OnComplete([back] {
        if (back) back->SetActive(false);
    });
}

// Ends the drag. A refused drop returns the piece and shows its widget again; an accepted one
// records the cell, removes the widget and selects the next one or has the whole board judged.
void PaintingUI::PlaceReference() {
    Tint(Grid.Get(), {0, 0, 0, 0}, 0.3f);
    SetNavigation(true);
    InventoryUIItem* widget = _selectedReference.Get();
    engine::GameObject* piece = _draggingItem.Get();
    bool onPaper = PaperContainer &&
                   engine::RectTransformUtility::RectangleContainsScreenPoint(*PaperContainer, _cursorPosition);
    // Cleared before OnItemSelected is called below, which ignores calls during a drag.
    _activelyDragging = false;
    if (!onPaper || !PlacementValid()) {
        SendBack(piece, 0);
        if (widget) {
            if (auto* group = widget->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
            OnItemSelected(*widget);
        }
        return;
    }
    // Keyed by the piece's name, which is also its reference key, so Piece can find it again.
    // Being a map, it holds one cell per piece.
    if (piece) _placedItems[piece->Name()] = _selectedGridCell;
    if (widget) engine::GameObject::Destroy(&widget->GetGameObject());
    _selectedReference.Reset();
    // Pieces found right in an earlier round are still in the map. Of four pieces with one wrong,
    // three remain, and placing the fourth again brings the count back to 4.
    if (static_cast<int>(_placedItems.size()) == _numReferences) {
        FinishedPainting();
        return;
    }
    if (ReferencesContainer) {
        for (engine::Transform* child : ReferencesContainer->GetTransform().Children()) {
            auto* next = child->GetGameObject().GetComponent<InventoryUIItem>();
            // The widget destroyed above may still be among the children and must not be selected
            // again.
            if (next && !child->GetGameObject().IsDestroyed()) {
                OnItemSelected(*next);
                break;
            }
        }
    }
}

// Judges the placed pieces together and drops the wrong ones from _placedItems, so that only right
// ones count in the next round. A piece that can no longer be found counts as wrong.
void PaintingUI::FinishedPainting() {
    bool anyWrong = false;
    for (auto it = _placedItems.begin(); it != _placedItems.end();) {
        engine::GameObject* piece = Piece(it->first);
        auto* item = piece ? piece->GetComponent<PaintingItem>() : nullptr;
        if (item && item->IsCorrect(it->second)) {
            ++it;
            continue;
        }
        anyWrong = true;
        SendBack(piece, engine::Random::Range(0.3f, 0.5f));
        it = _placedItems.erase(it);
    }
    if (anyWrong) {
        // The wait must outlast the slowest return: a delay of up to 0.5 seconds plus a flight of
        // 0.3 makes 0.8. Listing earlier would find pieces still active and leave them out of the
        // list.
        Timer::Set(this, 1.0f)->OnEnd([this] { StartTask(LoadReferences()); });
        return;
    }
    _paintingCompleted = true;
    StartTask(ColourReveal());
}

engine::Task<> PaintingUI::ColourReveal() {
    // Waits until the frame has been drawn, as the capture below reads what is on the screen.
    co_await engine::EndOfFrame{};
    engine::Transform* board = Grid ? Grid->GetTransform().Parent() : nullptr;
    if (!board || !_cam) co_return;
    engine::Transform* maskObject = board->Find("Mask");
    engine::Transform* screenshot = board->Find("Screenshot");
    auto* mask = maskObject ? maskObject->GetGameObject().GetComponent<engine::SpriteMask>() : nullptr;
    if (mask && screenshot) {
        // The picture is captured before the box is hidden, the black fade begins and the board
        // grows, so the sprite shows the board as the player left it. If the capture fails, the
        // zoom and the colouring still go ahead.
        if (auto rect = PaintingCapture::ScreenRect(*mask, *_cam, true)) {
            auto sprite = PaintingCapture::ScreenshotSprite(PaintingCapture::Read(*rect), maskObject->LocalScale().x);
            if (auto* renderer = screenshot->GetGameObject().GetComponent<engine::SpriteRenderer>(); renderer && sprite) {
                screenshot->GetGameObject().SetActive(true);
                renderer->SetSprite(sprite);
                renderer->SetColor({1, 1, 1, 0});
                engine::UiTweens::Fade(*renderer, 1, 0.2);
            }
        }
    }
    if (engine::Transform* box = FindDeep(GetTransform(), "Box")) box->GetGameObject().SetActive(false);
    if (engine::Transform* fade = FindDeep(GetTransform(), "FadeToBlack")) {
        fade->GetGameObject().SetActive(true);
        if (auto* group = fade->GetGameObject().GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(0);
            engine::UiTweens::Fade(*group, 1, 0.5);
        }
    }
    engine::TransformTweens::LocalMove(*board, glm::vec3(0), 1.0);
    engine::Ref<PaintingUI> self(this);
    // The swap to the coloured parts waits for the end of the zoom, hidden under the screenshot
    // that has faded in over the board. The reference lets the callback stop if the window has
    // been destroyed during that second.
    engine::TransformTweens::LocalScale(*board, board->LocalScale() * ZoomGrowth, 1.0).OnComplete([self] {
        if (!self) return;
        if (engine::GameObject* painting = self->PaintingObject()) {
            for (engine::Transform* child : painting->GetTransform().Children()) {
                engine::GameObject& part = child->GetGameObject();
                if (part.Name() == "Colour") {
                    part.SetActive(true);
                    continue;
                }
                // Renderers are disabled instead of whole objects, because an inactive parent
                // would hide the coloured child that is switched on next.
                if (auto* renderer = part.GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
                if (child->ChildCount() > 0) child->GetChild(0)->GetGameObject().SetActive(true);
            }
            if (auto* renderer = painting->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
        }
        // The placed pieces are siblings of the painting object, not its children, so the loop
        // above does not reach them.
        for (const auto& [key, cell] : self->_placedItems) {
            engine::GameObject* piece = self->Piece(key);
            if (!piece) continue;
            if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
            if (piece->GetTransform().ChildCount() > 0) piece->GetTransform().GetChild(0)->GetGameObject().SetActive(true);
        }
        engine::Transform* board = self->Grid ? self->Grid->GetTransform().Parent() : nullptr;
        engine::Transform* shot = board ? board->Find("Screenshot") : nullptr;
        if (auto* animator = shot ? shot->GetGameObject().GetComponent<engine::Animator>() : nullptr) {
            animator->Play("ColourReveal");
        }
    });
    if (_audio) _audio->PlayClipIndex(0);
}

// Works in steps: during a drag it returns the piece, before completion it closes the window
// without saving, and after completion it saves first and lets OnSaved close the window.
void PaintingUI::OnEscape() {
    if (_closed) return;
    if (_activelyDragging) {
        SetNavigation(true);
        _activelyDragging = false;
        SendBack(_draggingItem.Get(), 0);
        if (InventoryUIItem* widget = _selectedReference.Get()) {
            if (auto* group = widget->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
            OnItemSelected(*widget);
        }
        return;
    }
    if (!_paintingCompleted) {
        CloseWindow();
        return;
    }
    // Further presses are ignored while a save runs, so one picture is not stored twice. OnSaved
    // clears the flag on failure, which makes another try possible.
    if (_saving) return;
    _saving = true;
    StartTask(CaptureAndSave());
}

// The zoomed picture reaches past the screen: the capture keeps to it.
engine::Task<> PaintingUI::CaptureAndSave() {
    co_await engine::EndOfFrame{};
    engine::Transform* root = PaintingContainer ? PaintingContainer->GetTransform().Parent() : nullptr;
    engine::SpriteMask* mask = PaintingCapture::FirstActiveMask(root);
    std::string png = mask && _cam ? PaintingCapture::CapturePng(*mask, *_cam, true) : std::string();
    PlayerController* player = PlayerController::Instance();
    auto* saving = player ? player->GetGameObject().GetComponent<SaveLoadSystem>() : nullptr;
    // A missing mask or camera, an empty capture and a missing save system all end as a failed
    // save, so the window stays open and the player is told.
    if (png.empty() || !saving) {
        OnSaved(false);
        co_return;
    }
    engine::Ref<PaintingUI> self(this);
    // The result can arrive after the window has gone, in which case it is dropped and neither the
    // painting nor the inventory is changed.
    saving->SavePainting(PaintingKey, std::move(png), [self](bool stored) {
        if (self) self->OnSaved(stored);
    });
}

void PaintingUI::OnSaved(bool stored) {
    if (!stored) {
        _saving = false;
        PopupNotify::Open(SaveFailedPopup);
        return;
    }
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (engine::ItemPtr painting = ItemRecords::ItemOf(inventory, PaintingKey)) {
        painting->SetProperty(Constants::ItemMutableNames::Completed, true);
    }
    CloseWindow();
    inventory.CreateItem(Constants::ItemRecordKinds::FinishedPainting,
                         engine::PropertyMap{{Constants::ItemMutableNames::PaintingKey, PaintingKey}});
}

void PaintingUI::CloseWindow() {
    // The flag keeps the callback and the release of the player to a single run, and also stops
    // later clicks and Escape presses.
    if (_closed) return;
    _closed = true;
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(false);
        player->DetachInput();
    }
    engine::GameObject::Destroy(&GetGameObject());
    if (auto close = _onClose) close();
}
