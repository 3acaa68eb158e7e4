/*
 * Runs the item window: it fills a grid with the player's items, follows the selected widget and
 * hands the chosen item, or a number of them, to the opener's callback. The static openers load
 * the template and store a mode and a filter in the window; Start and ShowMode then build the grid
 * through PopulateCategoryItems and SetUpWidgets. Widgets report back through OnItemSelected and
 * OnItemClicked, and _selectedItem is what OnInteract acts on. _fill discards grid loads that were
 * overtaken, and _closing blocks further input between the decision to close and the destruction.
 * Player input attached in Start is detached on either way out.
 */
#include "Scripts/inventory/InventoryUI.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(InventoryUI);

using Actions = Constants::InputActions;

namespace {

constexpr const char* AllTab = "All";
constexpr const char* Money = "<sprite=0> ";
constexpr const char* SeenProperty = "Seen";
constexpr const char* CantUseItemAlert = "CantUseItemAlert";
constexpr const char* EscapeButton = "Escape";
constexpr const char* ActionButtonName = "Action";

// Accepts a null parent and returns null for a missing child, so SetText and SliderOf can be
// called without checking the panel first.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::Transform* found = parent ? parent->GetTransform().Find(name) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

void SetText(engine::GameObject* parent, const char* child, const std::string& text) {
    engine::GameObject* object = Child(parent, child);
    if (auto* label = object ? object->GetComponent<engine::UIText>() : nullptr) label->SetText(text);
}

engine::Slider* SliderOf(engine::GameObject* panel) {
    engine::GameObject* object = Child(panel, "Slider");
    return object ? object->GetComponent<engine::Slider>() : nullptr;
}

// Falls back to the key itself while no dialogue manager is ready, so a label is never left empty
// for that reason.
std::string Localized(const std::string& key) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? manager->GetLocalizedText(key) : key;
}

// A finished painting is one record kind for every painting: the player
// tells them apart by the painting each names.
const engine::ItemDefinition& ShownAs(const engine::InventoryItem& item) {
    if (item.Key() != Constants::ItemRecordKinds::FinishedPainting) return item.Definition();
    std::string painting = item.GetText(Constants::ItemMutableNames::PaintingKey).value_or("");
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    // A painting that names no key, or one the catalog lacks, is shown under the record's own
    // definition.
    const engine::ItemDefinition* named = painting.empty() || !catalog ? nullptr : catalog->FindDefinition(painting);
    return named ? *named : item.Definition();
}

std::string Balance() { return Money + std::to_string(engine::InventorySystem::Instance().Balance()); }

}  // namespace

void InventoryUI::Reflect(engine::TypeBuilder& type) {
    type.Field("CategoryName", &InventoryUI::CategoryName)
        .Field("SvarnaNumber", &InventoryUI::SvarnaNumber)
        .Field("ActionName", &InventoryUI::ActionName)
        .Field("ItemsContainer", &InventoryUI::ItemsContainer)
        .Field("CategoryContainer", &InventoryUI::CategoryContainer)
        .Field("CategoryHighlight", &InventoryUI::CategoryHighlight)
        .Field("ActionButton", &InventoryUI::ActionButton)
        .Field("SellWindow", &InventoryUI::SellWindow)
        .Message("ButtonClick", &InventoryUI::ButtonClick)
        .Message("OnTabClick", &InventoryUI::OnTabClick);
}

// The window does not exist yet when this returns; configure runs once the template has loaded. If
// the load fails, only the log tells: configure is not run, so neither the opener's action nor its
// onClose is ever called.
void InventoryUI::Instantiate(std::function<void(InventoryUI&)> configure) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, configure] {
        engine::GameObject* root = made.Result().Get();
        auto* window = root ? root->GetComponent<InventoryUI>() : nullptr;
        if (!window) {
            engine::Log::Error("InventoryUI: the window's template did not load");
            return;
        }
        configure(*window);
        // The window may have had its first frame before the opener set its mode.
        if (window->_started) window->ShowMode();
    });
}

void InventoryUI::Open() {
    Instantiate([](InventoryUI&) {});
}

void InventoryUI::OpenForAction(const std::string& category, const std::string& actionName, Action onAction,
                                bool closeOnAction, std::function<void()> onClose) {
    // An empty tag means that OnInteract accepts any item for the action.
    OpenForAction(category, "", actionName, std::move(onAction), closeOnAction, std::move(onClose));
}

void InventoryUI::OpenForAction(const std::string& category, const std::string& tag, const std::string& actionName,
                                Action onAction, bool closeOnAction, std::function<void()> onClose) {
    // Captured by value, since the arguments are references that may be gone by the time the
    // template has loaded.
    Instantiate([=](InventoryUI& window) {
        window._callAction = onAction;
        window._closeOnAction = closeOnAction;
        window._onClose = onClose;
        window._tag = tag;
        window._actionName = actionName;
        window.ShowCategory(category);
    });
}

void InventoryUI::OpenForMultiItem(const std::string& category, const std::string& tag, const std::string& actionName,
                                   MultiAction onAction, bool closeOnAction, std::function<void()> onClose) {
    Instantiate([=](InventoryUI& window) {
        window._multiAction = onAction;
        // This flag, not the presence of _multiAction, makes OnInteract open the sell panel
        // instead of acting directly.
        window._multiItemSelection = true;
        window._closeOnAction = closeOnAction;
        window._onClose = onClose;
        window._tag = tag;
        window._actionName = actionName;
        window.ShowCategory(category);
    });
}

// A category names a tag; failing that, one definition (a dish asked for).
void InventoryUI::ShowCategory(const std::string& category) {
    // Only sets the filter and hides the tabs; the grid is filled later by ShowMode. A name that
    // is neither tag nor definition leaves both pointers null, and the grid then lists all items
    // meant for it.
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    _requestedTag = catalog ? catalog->FindTag(category) : nullptr;
    _requestedItem = !_requestedTag && catalog ? catalog->FindDefinition(category) : nullptr;
    if (engine::RectTransform* tabs = CategoryContainer.Get()) {
        if (auto* group = tabs->GetGameObject().GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(0);
            group->SetInteractable(false);
        }
    }
}

// Start can run before or after the opener's configure step. Either way ShowMode runs after the
// mode is set: here if configure came first, or from Instantiate, which checks _started.
void InventoryUI::Start() {
    PlayerController* player = PlayerController::Instance();
    _player = engine::Ref<PlayerController>(player);
    // Paired with the call that passes false in CloseOnAction and OnEscape; the player stays
    // blocked until one of them runs.
    if (player) player->OnBlockingUIOpened(true);
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->HideAlert();
    _selectedCategoryIndex = 0;
    if (player) player->AttachInput(engine::InputActionHandler(this, &InventoryUI::HandleAction));
    _started = true;
    ShowMode();
}

// May run twice for one window, so it sets every state outright. The action button appears only if
// the window was opened for an action or a sale, not for plain browsing.
void InventoryUI::ShowMode() {
    bool acts = _callAction || _multiItemSelection;
    if (engine::GameObject* button = ActionButton.Get()) button->SetActive(acts);
    if (ActionName) ActionName->SetText(_actionName);
    if (engine::GameObject* panel = SellWindow.Get()) panel->SetActive(false);
    PopulateCategoryItems();
}

void InventoryUI::HandleAction(const engine::InputActionContext& context) {
    // An input action also reports other phases; without this test one press could be handled more
    // than once.
    if (!context.Performed()) return;
    const std::string& action = context.actionName;
    // The key that opens the inventory also closes it, or first closes the sell panel.
    if (action == Actions::Inventory || action == Actions::Escape) OnEscape();
    else if (action == Actions::Interact) OnInteract();
    else if (action == Actions::TabChange) OnTabChange(context.ReadFloat());
}

void InventoryUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == EscapeButton) OnEscape();
    else if (button->Name() == ActionButtonName) OnInteract();
}

// Rebuilds the grid from the current filter. The old widgets and the selection go at once, the new
// ones come when the widget template has loaded, so _selectedItem is empty in between.
void InventoryUI::PopulateCategoryItems() {
    if (SvarnaNumber) SvarnaNumber->SetText(Balance());
    engine::RectTransform* grid = ItemsContainer.Get();
    if (!grid) return;
    // Widgets() returns a list of its own, so destroying its entries cannot disturb a walk over
    // the grid's children.
    for (InventoryUIItem* widget : Widgets()) engine::GameObject::Destroy(&widget->GetGameObject());
    _selectedItem = {};

    // The highlight stays with this tab when there is no filter or when a single definition was
    // asked for, as neither has a tab of its own.
    std::string tab = AllTab;
    if (_requestedTag) {
        if (CategoryName) CategoryName->SetText(Localized(_requestedTag->Key()));
        tab = _requestedTag->Key();
    } else if (_requestedItem) {
        if (CategoryName) CategoryName->SetText(ItemTexts::Name(_requestedItem->Key()));
    } else if (CategoryName) {
        CategoryName->SetText(Localized(AllTab));
    }
    engine::GameObject* tabObject = CategoryContainer ? Child(&CategoryContainer->GetGameObject(), tab.c_str()) : nullptr;
    auto* tabRect = tabObject ? tabObject->GetComponent<engine::RectTransform>() : nullptr;
    // A tab whose position reads exactly (0, 0) leaves the highlight where it is.
    if (tabRect && CategoryHighlight && tabRect->AnchoredPosition() != glm::vec2(0)) {
        CategoryHighlight->SetAnchoredPosition(tabRect->AnchoredPosition());
    }

    // Numbers this fill so that a late load can be recognised. If fill 3 is still loading when a
    // tab change starts fill 4, the callback of 3 finds _fill at 4, destroys its pattern and adds
    // nothing; otherwise the items would appear twice or under the wrong tab.
    std::uint64_t fill = ++_fill;
    engine::Ref<InventoryUI> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(WidgetTemplate, &grid->GetTransform());
    made.OnCompleted([self, made, fill] {
        engine::GameObject* pattern = made.Result().Get();
        if (!pattern) return;
        if (!self || self->_fill != fill) {
            engine::GameObject::Destroy(pattern);
            return;
        }
        // Clones of an inactive pattern start inactive too, so a widget is not seen with the
        // template's contents before it is filled. The pattern is destroyed once the clones are
        // made.
        pattern->SetActive(false);
        self->SetUpWidgets(*pattern);
        engine::GameObject::Destroy(pattern);
    });
}

// Makes one widget for each item that belongs in the grid, in the order the inventory lists them,
// then selects the first.
void InventoryUI::SetUpWidgets(engine::GameObject& pattern) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    std::vector<engine::ItemPtr> items;
    if (_requestedTag) inventory.ListItems(*_requestedTag, items);
    else if (_requestedItem) inventory.ListItems(*_requestedItem, items);
    else inventory.ListItems(items);
    engine::GameObject* first = nullptr;
    for (const engine::ItemPtr& item : items) {
        // Judged by the item's own definition, not by the one it is shown as.
        if (!ItemStatics::IsShownInGrid(item->Definition())) continue;
        engine::GameObject* clone = engine::GameObject::Instantiate(pattern, &ItemsContainer->GetTransform());
        clone->SetName(item->Key());
        auto* widget = clone->GetComponent<InventoryUIItem>();
        if (!widget) continue;
        // Only picture and name come from this definition. Whether there is a count, and which
        // item an action receives, still depends on the item itself.
        const engine::ItemDefinition& shown = ShownAs(*item);
        widget->SetImage(&shown);
        widget->SetEventHandler(this);
        widget->Item = item;
        if (widget->Name) widget->Name->SetText(ItemTexts::Name(shown.Key()));
        bool stack = item->Definition().IsStackable();
        if (stack && widget->Number) widget->Number->SetText(std::to_string(item->Quantity()));
        if (widget->NumberImage) widget->NumberImage->GetGameObject().SetActive(stack);
        if (widget->SeenIndicator) widget->SeenIndicator->GetGameObject().SetActive(false);
        clone->SetActive(true);
        // Remembered rather than taken from the grid afterwards, where widgets of the previous
        // fill may still be children.
        if (!first) first = clone;
    }
    SelectWidget(first);
}

// The widgets now in use, in grid order. Inactive children and those already destroyed but still
// attached are left out.
std::vector<InventoryUIItem*> InventoryUI::Widgets() const {
    std::vector<InventoryUIItem*> widgets;
    engine::RectTransform* grid = ItemsContainer.Get();
    if (!grid) return widgets;
    for (int i = 0; i < grid->GetTransform().ChildCount(); ++i) {
        engine::GameObject& child = grid->GetTransform().GetChild(i)->GetGameObject();
        auto* widget = child.GetComponent<InventoryUIItem>();
        if (widget && child.ActiveSelf() && !child.IsDestroyed()) widgets.push_back(widget);
    }
    return widgets;
}

InventoryUIItem* InventoryUI::SelectedItem() const { return _selectedItem.Get(); }

// Null asks for the first widget in the grid; with an empty grid nothing is selected. This only
// moves the UI focus: _selectedItem is set when the widget reports back through OnItemSelected.
void InventoryUI::SelectWidget(engine::GameObject* widget) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!widget) {
        std::vector<InventoryUIItem*> widgets = Widgets();
        if (!widgets.empty()) widget = &widgets.front()->GetGameObject();
    }
    if (events && widget) events->SetSelectedGameObject(widget);
}

bool InventoryUI::SellPanelOpen() const { return SellWindow && SellWindow->ActiveSelf(); }

void InventoryUI::OnItemSelected(InventoryUIItem* item) {
    // The selection is frozen while the sell panel is open, so a sale concerns the item for which
    // the panel was opened.
    if (SellPanelOpen() || !item) return;
    _selectedItem = engine::Ref<InventoryUIItem>(item);
    // An item is marked as seen by being selected. A discarded one is no longer written to.
    if (item->Item && !item->Item->IsDiscarded()) item->Item->SetProperty(SeenProperty, true);
    PlayerController* player = _player.Get();
    // With touch the list is not moved under the player's finger.
    if (!player || player->InputControlScheme() != Constants::ControlSchemes::Touch) ScrollTo(*item);
}

void InventoryUI::ScrollTo(InventoryUIItem& widget) {
    engine::RectTransform* grid = ItemsContainer.Get();
    auto* rect = widget.GetComponent<engine::RectTransform>();
    auto* scroll = grid ? grid->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll) return;
    // Positions below the top are negative, so -y is the way down, while a scroll position of 1 is
    // the top. With h = 72, y = -272 and H = 800, t is (272 - 72) / 800.1, about 0.25, and the
    // list scrolls to 0.75. A first row at y = -36 gives a negative value, which is clamped to 0:
    // the top. The added 0.1 avoids a division by zero in an empty grid.
    float h = rect->Size().y;
    float y = rect->AnchoredPosition().y;
    float H = grid->Size().y;
    float t = std::clamp(((-y * h / (h / 2 + 36)) - h) / (H + 0.1f), 0.0f, 1.0f);
    engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - t, 0.2);
}

void InventoryUI::OnItemClicked(InventoryUIItem* item) {
    // A click acts only on the widget that is selected at that moment; on any other it does
    // nothing here.
    if (item && item == _selectedItem.Get()) OnInteract();
}

// The one way to confirm, whatever the mode. An open sell panel is settled first, then a sale
// window opens its panel, and only then is the single-item action tried.
void InventoryUI::OnInteract() {
    if (_closing) return;
    InventoryUIItem* selected = _selectedItem.Get();
    if (SellPanelOpen()) {
        engine::Slider* slider = SliderOf(SellWindow.Get());
        float value = slider ? slider->Value() : 1;
        // Every opening of the panel adds a listener. Without this the old ones would pile up and
        // go on writing earnings for the previous item's price.
        if (slider) slider->OnValueChanged().RemoveAllListeners();
        SellWindow->SetActive(false);
        // The slider is a float, so its value is rounded to a whole number: 2.7 sells 3. Without a
        // slider the count is 1.
        auto count = static_cast<std::int64_t>(std::nearbyint(value));
        MultiAction action = _multiAction;
        if (!_closeOnAction) {
            if (action) action(selected, count);
            // The action may have used up the stack. Refresh then rebuilds the grid and clears the
            // selection, which is why the next line asks _selectedItem again.
            if (selected) Refresh(selected);
            SelectWidget(_selectedItem ? &_selectedItem->GetGameObject() : nullptr);
        } else {
            // Copied out before the window is destroyed, like the action above. Closing comes
            // before the action, so a window that the action opens attaches its input after this
            // one has let go of it; onClose comes last.
            std::function<void()> onClose = _onClose;
            CloseOnAction();
            if (action) action(selected, count);
            if (onClose) onClose();
        }
        return;
    }
    if (!selected) return;
    if (_multiItemSelection) {
        OpenSellPanel(*selected);
        return;
    }
    if (!_callAction) return;
    const engine::ItemDefinition* definition = selected->Item ? &selected->Item->Definition() : selected->Definition();
    // An item without the needed tag only raises an alert; the window stays open and the action is
    // not called.
    if (!_tag.empty() && !(definition && definition->HasTag(_tag))) {
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(CantUseItemAlert);
        return;
    }
    Action action = _callAction;
    if (_closeOnAction) {
        std::function<void()> onClose = _onClose;
        CloseOnAction();
        action(selected);
        if (onClose) onClose();
        return;
    }
    // Must come before the action and Refresh: the effect copies the widget, and Refresh may
    // destroy it if the action used up the item.
    PlayDropEffect(*selected);
    action(selected);
    Refresh(selected);
}

// A thing that is not a stack sells exactly one: the slider runs 1 to 1.
void InventoryUI::OpenSellPanel(InventoryUIItem& widget) {
    // Prepares the panel for one widget and shows it. Nothing happens if the panel, its slider or
    // the widget's item is missing.
    engine::GameObject* panel = SellWindow.Get();
    engine::Slider* slider = SliderOf(panel);
    if (!panel || !slider || !widget.Item) return;
    const engine::ItemDefinition& definition = widget.Item->Definition();
    std::int64_t most = definition.IsStackable() ? widget.Item->Quantity() : 1;
    std::int64_t cost = ItemStatics::SellCost(definition);
    SetText(panel, "Title", widget.Name ? widget.Name->Text() : ItemTexts::Name(definition.Key()));
    slider->SetMaxValue(static_cast<float>(most));
    slider->SetMinValue(1);
    // The labels below are written for a count of 1 by hand, because this call raises no change
    // event.
    slider->SetValueWithoutNotify(1);
    SetText(panel, "AvailableCount", std::to_string(most));
    SetText(panel, "UseCount", "1");
    SetText(panel, "Earnings", Money + std::to_string(cost));
    engine::Ref<engine::GameObject> panelRef(panel);
    // Added after the range and start value are set, so the setup does not trigger it. At a price
    // of 12, moving the slider to 3 writes a count of 3 and earnings of 36. The panel is held by
    // reference object because SetText copes with one that is gone.
    slider->OnValueChanged().AddListener([panelRef, cost](float value) {
        auto count = static_cast<std::int64_t>(std::nearbyint(value));
        SetText(panelRef.Get(), "UseCount", std::to_string(count));
        SetText(panelRef.Get(), "Earnings", Money + std::to_string(count * cost));
    });
    panel->SetActive(true);
    // Focus goes to the slider so that keys or a gamepad change the count instead of walking the
    // grid.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(&slider->GetGameObject());
}

// Cancels without selling and gives the focus back to the widget. Call it only while the panel is
// open: SellWindow is used without a check.
void InventoryUI::CloseSellPanel() {
    if (engine::Slider* slider = SliderOf(SellWindow.Get())) slider->OnValueChanged().RemoveAllListeners();
    SellWindow->SetActive(false);
    SelectWidget(_selectedItem ? &_selectedItem->GetGameObject() : nullptr);
}

// Brings balance and widget up to date after an action. If the item is used up, the whole grid is
// rebuilt, and since that happens asynchronously the caller must not count on a selection
// afterwards.
void InventoryUI::Refresh(InventoryUIItem* widget) {
    if (SvarnaNumber) SvarnaNumber->SetText(Balance());
    if (!widget || !widget->Item) return;
    if (widget->Item->IsDiscarded()) {
        _selectedItem = {};
        PopulateCategoryItems();
        return;
    }
    bool stack = widget->Item->Definition().IsStackable();
    if (stack && widget->Number) widget->Number->SetText(std::to_string(widget->Item->Quantity()));
    if (widget->NumberImage) widget->NumberImage->GetGameObject().SetActive(stack);
    if (widget->SeenIndicator) {
        // An item that was never selected has no such property and counts as unseen.
        widget->SeenIndicator->GetGameObject().SetActive(!widget->Item->GetBool(SeenProperty).value_or(false));
    }
}

// Closes the window ahead of an action. It does not call _onClose; OnInteract does so itself once
// the action has run.
void InventoryUI::CloseOnAction() {
    // Destruction need not take effect at once, so this keeps a second press from running the
    // action again.
    _closing = true;
    if (PlayerController* player = _player.Get()) {
        player->DetachInput();
        player->OnBlockingUIOpened(false);
    }
    engine::GameObject::Destroy(&GetGameObject());
}

// Steps back one level: with the sell panel open only the panel closes, and it takes another press
// to close the window.
void InventoryUI::OnEscape() {
    if (_closing) return;
    if (SellPanelOpen()) {
        CloseSellPanel();
        return;
    }
    _closing = true;
    PlayerController* player = _player.Get();
    if (player) player->DetachInput();
    // Runs after the input is detached but before the player is unblocked, so the game is still
    // held while the opener reacts.
    if (_onClose) _onClose();
    if (player) player->OnBlockingUIOpened(false);
    engine::GameObject::Destroy(&GetGameObject());
}

// Moves one tab to the left or right and stops at the ends without wrapping. With five tabs the
// last index is 4, and a further step to the right stays at 4.
void InventoryUI::OnTabChange(float direction) {
    engine::RectTransform* tabs = CategoryContainer.Get();
    int last = tabs ? tabs->GetTransform().ChildCount() - 1 : 0;
    if (direction < 0) _selectedCategoryIndex = std::max(0, _selectedCategoryIndex - 1);
    else if (direction > 0) _selectedCategoryIndex = std::min(last, _selectedCategoryIndex + 1);
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    // The first tab stands for no tag filter, so its name is not looked up.
    if (_selectedCategoryIndex == 0 || !tabs || !catalog) {
        _requestedTag = nullptr;
    } else {
        // A tab is tied to its tag only by its object's name; renaming the object changes what it
        // lists. An unknown name gives null, which means no tag filter.
        _requestedTag = catalog->FindTag(tabs->GetTransform().GetChild(_selectedCategoryIndex)->GetGameObject().Name());
    }
    PopulateCategoryItems();
}

void InventoryUI::OnTabClick(engine::GameObject* tab) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    if (!tab || !catalog) return;
    // Kept in step with the click, so that the next tab key continues from the clicked tab.
    _selectedCategoryIndex = tab->GetTransform().SiblingIndex();
    _requestedTag = catalog->FindTag(tab->Name());
    PopulateCategoryItems();
}

// A copy of the widget slides off towards the lower right and fades.
void InventoryUI::PlayDropEffect(InventoryUIItem& widget) {
    engine::Transform& root = GetTransform();
    if (root.ChildCount() == 0) return;
    auto* source = widget.GetComponent<engine::RectTransform>();
    // Placed under the window's first child instead of the grid, so neither Widgets() nor a
    // rebuild of the grid touches the copy while it moves.
    engine::GameObject* copy = engine::GameObject::Instantiate(widget.GetGameObject(), root.GetChild(0));
    // The copy is only a picture: without this component it cannot report a selection or a click
    // to the window.
    if (auto* clone = copy->GetComponent<InventoryUIItem>()) engine::GameObject::Destroy(clone);
    auto* layout = copy->GetComponent<engine::LayoutElement>();
    if (!layout) layout = copy->AddComponent<engine::LayoutElement>();
    // Keeps a layout group on the parent from placing the copy, which would fight with the tween.
    layout->SetIgnoreLayout(true);
    auto* group = copy->GetComponent<engine::CanvasGroup>();
    if (!group) group = copy->AddComponent<engine::CanvasGroup>();
    auto* rect = copy->GetComponent<engine::RectTransform>();
    if (source && rect) {
        rect->SetAnchorMin(source->AnchorMin());
        rect->SetAnchorMax(source->AnchorMax());
        rect->SetSizeDelta(source->SizeDelta());
        rect->SetAnchoredPosition(source->AnchoredPosition());
    }
    engine::UiTweens::Fade(*group, 0.0f, 0.5).SetEase(engine::Ease::InQuad);
    if (!rect) return;
    engine::Ref<engine::GameObject> copyRef(copy);
    // The copy is destroyed when its movement ends. It is held by reference object because the
    // window, and the copy with it, may be destroyed before then.
    engine::UiTweens::AnchorPos(*rect, {300, -500}, 0.4).SetEase(engine::Ease::InBack).OnComplete([copyRef] {
        if (copyRef) engine::GameObject::Destroy(copyRef.Get());
    });
}
