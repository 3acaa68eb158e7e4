#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/activities/CookingQueue.h"
#include "Scripts/inventory/ISelectableItemHandler.h"

namespace engine {
class GameObject;
class InputActionContext;
class RectTransform;
class TextTable;
class TypeBuilder;
class UIImage;
}  // namespace engine

class InventoryUIItem;
class PlayerController;
class RecipeObject;

// The teashop kitchen's cooking window. It lists the unlocked dishes by menu
// order and a locked placeholder for each other dish; for the chosen dish it
// checks the utensils, shows each ingredient held against needed and how
// many portions can be made. Each confirmation takes the ingredients and
// queues one portion on the kitchen's cooking queue (one shared countdown,
// 16 s at most). Closing gives back the ingredients of every undelivered
// portion. One blocking screen from its first frame until it closes.
//
// A selection overtaken by a newer one while its recipe or rows load is
// dropped, and nothing is prepared until the chosen dish's count is known.
class KitchenMenuUI : public engine::Component, public ISelectableItemHandler {
public:
    static constexpr const char* TemplateAddress = "UI/KitchenMenuUI.template";
    static constexpr const char* RecordKind = "recipeItem";
    static constexpr double LongestCountdown = 16;

    static void Reflect(engine::TypeBuilder& type);
    static void Open();
    // How often the window was asked for since the start.
    static int OpenCount();

    engine::Ref<engine::GameObject> AlertContainer;
    engine::Ref<engine::GameObject> KitchenContainer;
    engine::Ref<engine::RectTransform> InventoryContainer;
    engine::Ref<engine::RectTransform> InventoryContainerItems;
    engine::Ref<engine::RectTransform> MenuContainer;
    std::vector<std::string> DefaultRecipes;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnItemSelected(InventoryUIItem* item) override;
    void OnItemClicked(InventoryUIItem*) override {}
    void Prepare();
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    // What tests and screenshots look at.
    const CookingQueue& Queue() const { return _queue; }
    InventoryUIItem* Selected() const { return _selectedMenuItem.Get(); }
    // -1 while the chosen dish's count is not known.
    int ProductQuantity() const { return _productQuantity; }
    bool CookingEnabled() const { return _cookingEnabled; }
    bool MenuBuilt() const { return _menuBuilt; }
    float ProgressFill() const;
    const std::vector<engine::Ref<engine::GameObject>>& Utensils() const { return _utensils; }

private:
    void HandleAction(const engine::InputActionContext& context);
    void BuildMenu();
    void LoadRecipe(const std::string& key, std::uint64_t stamp);
    bool RecipeUsable(const RecipeObject& recipe, const std::string& key) const;
    void CheckUtensils(std::uint64_t stamp);
    void ShowUtensil(const std::string& key, engine::GameObject& stand, std::uint64_t stamp);
    void UtensilMissing(const std::string& key);
    void FillIngredientRows(std::uint64_t stamp);
    void UpdatePrepareButton();
    void SetUtensilsRunning(bool running);
    void SlidePanel(bool chosenBefore, bool away);
    void ScrollTo(InventoryUIItem& widget);
    void ShowRestoredOutputs();
    engine::GameObject* Part(const char* name) const;

    std::shared_ptr<RecipeObject> _recipe;
    int _productQuantity = -1;
    engine::Ref<InventoryUIItem> _selectedMenuItem;
    engine::Ref<PlayerController> _player;
    std::vector<engine::Ref<engine::GameObject>> _utensils;
    engine::Ref<engine::UIImage> _progBar;
    bool _cookingEnabled = true;
    int _pendingUtensils = 0;
    CookingQueue _queue{RecordKind, LongestCountdown};
    bool _lastUtensilAnimStatus = false;
    bool _started = false;
    bool _menuBuilt = false;
    bool _closing = false;
    // Each selection's stamp; completions of an older one are dropped.
    std::uint64_t _selection = 0;
};
