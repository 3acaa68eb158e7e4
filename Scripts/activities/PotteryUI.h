#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/activities/CookingQueue.h"
#include "Scripts/inventory/ISelectableItemHandler.h"

namespace engine {
class GameObject;
class InputActionContext;
class ItemDefinition;
class RectTransform;
class TypeBuilder;
class UIImage;
}  // namespace engine

class InventoryUIItem;
class PlayerController;

// One window for two stations, the pottery workshop and the crafting
// station: the products of one tag, unlocked by records of one kind, each
// made from its "RequiredToBuy" items through the station's cooking queue
// (one shared countdown, 10 s at most). It works as the kitchen does, with
// no recipe asset and no utensils: the station's own tools animate while
// work is queued. Closing gives back the items of every undelivered product.
class PotteryUI : public engine::Component, public ISelectableItemHandler {
public:
    static constexpr const char* PotteryTemplate = "UI/PotteryWorkshopUI.template";
    static constexpr const char* CraftingTemplate = "UI/CraftingUI.template";
    static constexpr double LongestCountdown = 10;

    static void Reflect(engine::TypeBuilder& type);
    // Remembers the station in ItemKey and ShopTag, then makes the window.
    static void Open(const std::string& uiAddress, const std::string& itemKey, const std::string& shopTag);

    // The record kind and product tag of the station opened last.
    static std::string ItemKey;
    static std::string ShopTag;

    engine::Ref<engine::GameObject> AlertContainer;
    engine::Ref<engine::GameObject> ToolsContainer;
    engine::Ref<engine::RectTransform> InventoryContainer;
    engine::Ref<engine::RectTransform> InventoryContainerItems;
    engine::Ref<engine::RectTransform> MenuContainer;
    std::vector<engine::Ref<engine::GameObject>> Tools;
    std::vector<std::string> DefaultRecipes;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnItemSelected(InventoryUIItem* item) override;
    void OnItemClicked(InventoryUIItem*) override {}
    void Prepare();
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    const CookingQueue& Queue() const { return _queue; }
    InventoryUIItem* Selected() const { return _selectedMenuItem.Get(); }
    int ProductQuantity() const { return _productQuantity; }
    bool MenuBuilt() const { return _menuBuilt; }
    const std::string& Station() const { return _station; }

private:
    void HandleAction(const engine::InputActionContext& context);
    void FillIngredientRows();
    void UpdatePrepareButton();
    void SetToolsRunning(bool running);
    void ScrollTo(InventoryUIItem& widget);
    engine::GameObject* Part(const char* name) const;
    const engine::ItemDefinition* Chosen() const;

    int _productQuantity = -1;
    engine::Ref<InventoryUIItem> _selectedMenuItem;
    engine::Ref<PlayerController> _player;
    engine::Ref<engine::UIImage> _progBar;
    std::string _station;
    std::string _tag;
    CookingQueue _queue{"", LongestCountdown};
    bool _lastUtensilAnimStatus = false;
    bool _started = false;
    bool _menuBuilt = false;
    bool _closing = false;
    std::uint64_t _selection = 0;
};
