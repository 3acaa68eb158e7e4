#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/inventory/ISelectableItemHandler.h"

namespace engine {
class GameObject;
class InputActionContext;
class ItemDefinition;
class RectTransform;
class TextTable;
class TypeBuilder;
class UIText;
}  // namespace engine

class InventoryUIItem;
class PlayerController;

// The buying window: the goods of one tag, and for the chosen one its price,
// the wallet, the items it consumes and how many the player can get. Each
// confirmation gets exactly one. One blocking screen while open.
//
// A price below 0 is shown and charged as free. A good that is no stack is
// listed only while not owned, and once owned it can be got no more (its
// count is 0). A count is known only once every consumed item was counted
// for the current choice; until then nothing can be got.
class ShopUI : public engine::Component, public ISelectableItemHandler {
public:
    static constexpr const char* TemplateAddress = "UI/ShopUI.template";

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& tag);

    engine::Ref<engine::RectTransform> ItemsContainer;
    engine::Ref<engine::RectTransform> InventoryContainer;
    engine::Ref<engine::UIText> Title;

    void Start() override;
    void OnDestroy() override;
    void LoadItemsWithTag(const std::string& tag);
    void OnItemSelected(InventoryUIItem* item) override;
    void OnItemClicked(InventoryUIItem*) override {}
    void UpdateInventoryCounts();
    void OnInteract();
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    InventoryUIItem* Selected() const { return _selectedMenuItem.Get(); }
    // -1 while the chosen good's count is not known.
    int ProductQuantity() const { return _productQuantity; }
    bool Listed() const { return _listed; }

private:
    void HandleAction(const engine::InputActionContext& context);
    void ScrollTo(InventoryUIItem& widget);
    engine::GameObject* Part(const char* name) const;
    const engine::ItemDefinition* Chosen() const;

    static const engine::TextTable* _inventoryTable;
    engine::Ref<InventoryUIItem> _selectedMenuItem;
    int _productQuantity = -1;
    engine::Ref<PlayerController> _player;
    bool _closing = false;
    bool _listed = false;
    std::uint64_t _selection = 0;
};
