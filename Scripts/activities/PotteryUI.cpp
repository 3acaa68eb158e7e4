/*
 * Runs a station window from opening to escape, with the row widgets left to StationRows and the
 * timing to CookingQueue. Open stores the station in two statics, and Start copies them, restores
 * the queue and begins the asynchronous menu build. Choosing a menu item refills the ingredient
 * rows, and when the last row is in, the number of portions that can be made arrives and enables
 * the button. Prepare then turns ingredients into a queued process, which Update advances frame by
 * frame. The counter _selection ties these steps together: a load begun under an older value is
 * dropped.
 */
#include "Scripts/activities/PotteryUI.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIImage.h"
#include "Scripts/Constants.h"
#include "Scripts/activities/StationRows.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(PotteryUI);

using Actions = Constants::InputActions;

std::string PotteryUI::ItemKey;
std::string PotteryUI::ShopTag;

namespace {

constexpr const char* PrepareLabel = "<sprite=2> Prepare";

}  // namespace

// The registered names are plain strings, separate from the C++ identifiers, so renaming a member
// leaves its registered name as it was.
void PotteryUI::Reflect(engine::TypeBuilder& type) {
    type.Field("AlertContainer", &PotteryUI::AlertContainer)
        .Field("ToolsContainer", &PotteryUI::ToolsContainer)
        .Field("InventoryContainer", &PotteryUI::InventoryContainer)
        .Field("InventoryContainerItems", &PotteryUI::InventoryContainerItems)
        .Field("MenuContainer", &PotteryUI::MenuContainer)
        .Field("Tools", &PotteryUI::Tools)
        .Field("DefaultRecipes", &PotteryUI::DefaultRecipes)
        .Message("ButtonClick", &PotteryUI::ButtonClick)
        .Message("Prepare", &PotteryUI::Prepare);
}

void PotteryUI::Open(const std::string& uiAddress, const std::string& itemKey, const std::string& shopTag) {
    // Both values must be set before the load begins, because Start of the new window reads them
    // from here.
    ItemKey = itemKey;
    ShopTag = shopTag;
    engine::AssetLoader::Current().InstantiateAsync(uiAddress).OnCompleted([] {});
}

engine::GameObject* PotteryUI::Part(const char* name) const {
    return InventoryContainer ? StationRows::Child(&InventoryContainer->GetGameObject(), name) : nullptr;
}

void PotteryUI::Start() {
    // Copied so that this window keeps its own station even when a later Open changes the statics.
    _station = ItemKey;
    _tag = ShopTag;
    // The queue built with the member defaults has an empty name, so it is replaced here, before
    // Restore is called on it.
    _queue = CookingQueue(_station, LongestCountdown);
    PlayerController* player = PlayerController::Instance();
    _player = engine::Ref<PlayerController>(player);
    if (player) {
        player->OnBlockingUIOpened(true);
        player->AttachInput(engine::InputActionHandler(this, &PotteryUI::HandleAction));
    }
    if (engine::GameObject* progress = Part("Progress")) {
        engine::Transform& bar = progress->GetTransform();
        if (bar.ChildCount() > 0) _progBar = engine::Ref<engine::UIImage>(bar.GetChild(0)->GetGameObject().GetComponent<engine::UIImage>());
    }
    // Nothing is chosen yet, so the button starts disabled and shows 0.
    StationRows::SetButton(Part("Button"), PrepareLabel, 0, false);
    // Update does nothing until this is set, so the queue is not advanced before it belongs to the
    // station.
    _started = true;
    _queue.Restore();
    if (engine::GameObject* outputs = Part("OutputItems")) {
        // Work restored from an earlier visit gets its faded output rows back, just as Prepare
        // would have added them.
        for (const CookingQueue::Process& process : _queue.Portions()) {
            StationRows::RaiseOutput(outputs->GetTransform(), process.Output, process.Quantity, true);
        }
    }
    if (_progBar) _progBar->SetFillAmount(_queue.Fill());
    if (!MenuContainer) return;
    // The menu finishes loading some frames later, when the window may already be gone, so the
    // callback holds a Ref and tests it.
    engine::Ref<PotteryUI> self(this);
    StationRows::BuildMenu(*MenuContainer, *this, _station, _tag, DefaultRecipes, [self](engine::GameObject* first) {
        if (!self) return;
        self->_menuBuilt = true;
        engine::EventSystem* events = engine::EventSystem::Current();
        // With no product unlocked, first is null and the focus stays where it was.
        if (events && first) events->SetSelectedGameObject(first);
    });
}

// Makes the stamp of a running ingredient fill stale, so rows that finish loading after this are
// discarded.
void PotteryUI::OnDestroy() { _selection++; }

void PotteryUI::HandleAction(const engine::InputActionContext& context) {
    if (!context.Performed()) return;
    if (context.actionName == Actions::Interact) Prepare();
    else if (context.actionName == Actions::Escape) OnEscape();
}

void PotteryUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == "Escape") OnEscape();
    else if (button->Name() == "Button") Prepare();
}

// Prefers the definition held by the widget and falls back to a catalog lookup by its key. Returns
// null when nothing is chosen or the key is unknown, and callers treat that as nothing to make.
const engine::ItemDefinition* PotteryUI::Chosen() const {
    InventoryUIItem* item = _selectedMenuItem.Get();
    if (!item) return nullptr;
    if (item->Definition()) return item->Definition();
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    return catalog ? catalog->FindDefinition(item->InventoryKey) : nullptr;
}

void PotteryUI::OnItemSelected(InventoryUIItem* item) {
    // Choosing the same item again is ignored, so a fill already under way is not restarted.
    if (!item || item == _selectedMenuItem.Get() || _closing) return;
    PlayerController* player = _player.Get();
    // On touch the list is not moved under the finger; without a player the list does scroll.
    if (!player || player->InputControlScheme() != Constants::ControlSchemes::Touch) ScrollTo(*item);
    // Must be read before _selectedMenuItem is replaced below.
    bool chosenBefore = _selectedMenuItem.Get() != nullptr;
    if (engine::RectTransform* panel = InventoryContainer.Get()) {
        // Out again from behind the menu; the open place, not one caught mid-slide.
        glm::vec2 at = panel->AnchoredPosition();
        if (chosenBefore) panel->SetAnchoredPosition({10, at.y});
        engine::UiTweens::AnchorPos(*panel, {506, at.y}, 0.3).SetEase(engine::Ease::OutBack);
    }
    // The placeholder branch returns without calling FillIngredientRows, so the running fill has
    // to be made stale here.
    ++_selection;
    // -1 means the count is not known yet; the button shows it as 0 and stays disabled.
    _productQuantity = -1;
    _selectedMenuItem = engine::Ref<InventoryUIItem>(item);
    // A placeholder has nothing to make: the panel slides back to 10, the rows go and the
    // selection is cleared, so Prepare refuses and the next real item counts as a first choice.
    if (item->InventoryKey == StationRows::Placeholder || item->InventoryKey.empty()) {
        if (engine::RectTransform* panel = InventoryContainer.Get()) {
            engine::UiTweens::AnchorPos(*panel, {10, panel->AnchoredPosition().y}, 0.3).SetEase(engine::Ease::OutBack);
        }
        if (InventoryContainerItems) StationRows::DestroyChildren(InventoryContainerItems->GetTransform());
        _selectedMenuItem = {};
        UpdatePrepareButton();
        return;
    }
    FillIngredientRows();
}

void PotteryUI::ScrollTo(InventoryUIItem& widget) {
    engine::RectTransform* list = MenuContainer.Get();
    auto* rect = widget.GetComponent<engine::RectTransform>();
    auto* scroll = list ? list->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll) return;
    // Share of the list height at which the widget sits, with 1 added so that an empty list does
    // not divide by zero. At y -300 in a list 999 high this is 0.3, and the list scrolls to 0.7.
    // Shares above 0.6 or below 0.2 snap to the ends, so 0.7 scrolls to 0.
    float b = std::abs(rect->AnchoredPosition().y) / (list->Size().y + 1);
    if (b > 0.6f) b = 1;
    if (b < 0.2f) b = 0;
    engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - b, 0.2);
}

// Rebuilds the rows for the current choice. Also called after each Prepare, since the stock has
// changed by then.
void PotteryUI::FillIngredientRows() {
    // If this fill has stamp 5 and another selection raises the counter, the fill no longer counts
    // as wanted and stops at its next step.
    std::uint64_t stamp = ++_selection;
    _productQuantity = -1;
    UpdatePrepareButton();
    if (InventoryContainerItems) StationRows::DestroyChildren(InventoryContainerItems->GetTransform());
    const engine::ItemDefinition* product = Chosen();
    if (!product || !InventoryContainerItems) return;
    auto needs = ItemStatics::RequiredToBuy(*product);
    if (!needs) {
        engine::Log::Error("'" + product->Key() + "' cannot be made: its \"RequiredToBuy\" cannot be read");
        return;
    }
    engine::Ref<PotteryUI> self(this);
    StationRows::FillNeeds(
        InventoryContainerItems->GetTransform(), *needs, [self, stamp] { return self && self->_selection == stamp; },
        [self](int n) {
            // self needs no test here, because FillNeeds asks the wanted check, which includes it,
            // right before it calls this.
            self->_productQuantity = n;
            self->UpdatePrepareButton();
        });
}

void PotteryUI::UpdatePrepareButton() {
    StationRows::SetButton(Part("Button"), PrepareLabel, std::max(0, _productQuantity), _productQuantity > 0);
}

void PotteryUI::Prepare() {
    const engine::ItemDefinition* product = Chosen();
    auto needs = product ? ItemStatics::RequiredToBuy(*product) : std::nullopt;
    // A count of -1 also ends here, so a press while the rows are still loading takes nothing.
    if (_closing || !product || !needs || _productQuantity <= 0) {
        UpdatePrepareButton();
        return;
    }
    --_productQuantity;
    CookingQueue::Process process;
    process.Output = product->Key();
    process.Quantity = 1;
    process.ProcessTime = static_cast<float>(ItemStatics::PreparationTime(*product));
    // Kept as parsed pairs of what was taken: the give-back never reads text again.
    for (const ItemCountList::Entry& need : *needs) {
        // Records what was really taken, not what was asked for: a need of 3 that yields 2 is kept
        // as 2.
        std::int64_t taken = ItemTransfer::Take(need.Key, need.Quantity);
        if (taken > 0) process.UsingItems.push_back({need.Key, taken});
    }
    _queue.Add(process);
    // Runs after the items are taken, so the rows and the new count come from the reduced stock.
    FillIngredientRows();
    if (engine::GameObject* outputs = Part("OutputItems")) {
        StationRows::RaiseOutput(outputs->GetTransform(), process.Output, 1, true);
    }
    SetToolsRunning(true);
    UpdatePrepareButton();
}

void PotteryUI::Update() {
    if (!_started || _closing) return;
    // Advance is called once a frame and its result decides what has to be redrawn.
    switch (_queue.Advance(engine::Time::DeltaTime())) {
    case CookingQueue::Step::Counting:
        if (_progBar) _progBar->SetFillAmount(_queue.Fill());
        break;
    case CookingQueue::Step::Idle:
        // Reached on every idle frame; SetToolsRunning returns early when nothing changes.
        SetToolsRunning(false);
        break;
    case CookingQueue::Step::Delivered:
        if (engine::GameObject* outputs = Part("OutputItems")) StationRows::ShowOutputsDone(outputs->GetTransform());
        break;
    }
}

void PotteryUI::SetToolsRunning(bool running) {
    // Without this test the idle frames would restart the default animation and stop the particles
    // again and again.
    if (running == _lastUtensilAnimStatus) return;
    for (const auto& tool : Tools) {
        engine::GameObject* object = tool.Get();
        if (!object) continue;
        if (auto* animator = object->GetComponent<engine::Animator>()) {
            const char* state = running ? "Processing" : "Default";
            // A tool whose animator lacks the state keeps playing what it has.
            if (animator->HasState(0, state)) animator->Play(state);
        }
        if (auto* particles = object->GetComponentInChildren<engine::ParticleSystem>()) {
            if (running) particles->Play();
            else particles->Stop();
        }
    }
    _lastUtensilAnimStatus = running;
}

void PotteryUI::OnEscape() {
    if (_closing) return;
    // Set first, so that a second escape cannot give the items back twice and Update and Prepare
    // stop working on the queue.
    _closing = true;
    _queue.GiveBack();
    if (PlayerController* player = _player.Get()) {
        // Undoes the two player calls made in Start.
        player->DetachInput();
        player->OnBlockingUIOpened(false);
    }
    engine::GameObject::Destroy(&GetGameObject());
}
