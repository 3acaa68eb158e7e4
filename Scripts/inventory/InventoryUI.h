#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionHandler.h"
#include "Scripts/inventory/ISelectableItemHandler.h"

namespace engine {
class GameObject;
class ItemDefinition;
class ItemTag;
class RectTransform;
class TypeBuilder;
class UIText;
}  // namespace engine

class InventoryUIItem;
class PlayerController;

// The full-screen inventory window: tabs by tag, a grid of the owned items
// and the balance. Opened to browse, to act on one chosen item (offer a
// dish, plant a seed, install furniture, hang a painting) or to sell a
// chosen quantity. From its first frame until it closes it is one blocking
// screen and holds the player's input.
//
// Closing on an action gives the input back and lowers the blocking count
// before the action runs, and the close callback runs after it. A thing
// that is not a stack sells exactly one.
class InventoryUI : public engine::Component, public ISelectableItemHandler {
public:
    static constexpr const char* TemplateAddress = "UI/InventoryUI.template";
    static constexpr const char* WidgetTemplate = "BaseInventoryItem.template";

    using Action = std::function<void(InventoryUIItem*)>;
    using MultiAction = std::function<void(InventoryUIItem*, std::int64_t)>;

    static void Reflect(engine::TypeBuilder& type);

    // Each opener shows the window once its template has loaded.
    static void Open();
    static void OpenForAction(const std::string& category, const std::string& actionName, Action onAction,
                              bool closeOnAction, std::function<void()> onClose);
    static void OpenForAction(const std::string& category, const std::string& tag, const std::string& actionName,
                              Action onAction, bool closeOnAction, std::function<void()> onClose);
    static void OpenForMultiItem(const std::string& category, const std::string& tag, const std::string& actionName,
                                 MultiAction onAction, bool closeOnAction, std::function<void()> onClose);

    engine::Ref<engine::UIText> CategoryName;
    engine::Ref<engine::UIText> SvarnaNumber;
    engine::Ref<engine::UIText> ActionName;
    engine::Ref<engine::RectTransform> ItemsContainer;
    engine::Ref<engine::RectTransform> CategoryContainer;
    engine::Ref<engine::RectTransform> CategoryHighlight;
    engine::Ref<engine::GameObject> ActionButton;
    engine::Ref<engine::GameObject> SellWindow;

    void Start() override;

    void OnItemSelected(InventoryUIItem* item) override;
    void OnItemClicked(InventoryUIItem* item) override;
    void OnInteract();
    void OnEscape();
    void OnTabChange(float direction);
    void OnTabClick(engine::GameObject* tab);
    void ButtonClick(engine::GameObject* button);
    void PopulateCategoryItems();
    void Refresh(InventoryUIItem* widget);

    InventoryUIItem* SelectedItem() const;
    int SelectedCategoryIndex() const { return _selectedCategoryIndex; }
    bool SellPanelOpen() const;
    // The widgets of the grid, in order.
    std::vector<InventoryUIItem*> Widgets() const;

private:
    static void Instantiate(std::function<void(InventoryUI&)> configure);
    void ShowCategory(const std::string& category);
    void ShowMode();
    void HandleAction(const engine::InputActionContext& context);
    void CloseOnAction();
    void OpenSellPanel(InventoryUIItem& widget);
    void CloseSellPanel();
    void SelectWidget(engine::GameObject* widget);
    void PlayDropEffect(InventoryUIItem& widget);
    void ScrollTo(InventoryUIItem& widget);
    void SetUpWidgets(engine::GameObject& pattern);

    engine::Ref<PlayerController> _player;
    const engine::ItemTag* _requestedTag = nullptr;
    const engine::ItemDefinition* _requestedItem = nullptr;
    int _selectedCategoryIndex = 0;
    engine::Ref<InventoryUIItem> _selectedItem;
    Action _callAction;
    MultiAction _multiAction;
    std::function<void()> _onClose;
    bool _closeOnAction = false;
    bool _multiItemSelection = false;
    std::string _tag;
    std::string _actionName;
    bool _closing = false;
    bool _started = false;
    // A fill overtaken by a newer one before its widget pattern arrived is dropped.
    std::uint64_t _fill = 0;
};
