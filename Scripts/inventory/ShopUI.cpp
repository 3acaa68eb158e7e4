/*
 * Lists the goods of one tag as rows and turns the chosen row into a price, a list of needs and a
 * purchase. Open instantiates the template and fills the list once it has loaded. A choice reaches
 * OnItemSelected, which has UpdateInventoryCounts start a count; the result comes back through a
 * callback, so a selection stamp tells a current count from an outdated one. OnInteract buys one
 * item only while the count is at least 1, then counts again. Player actions and button messages
 * both end in OnInteract or OnEscape.
 */
#include "Scripts/inventory/ShopUI.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/activities/StationRows.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Scripts/inventory/ProductCount.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(ShopUI);

using Actions = Constants::InputActions;

const engine::TextTable* ShopUI::_inventoryTable = nullptr;

namespace {

constexpr const char* GetLabel = "<sprite=2> Get";
constexpr const char* PatternName = "Item";

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

// A one-off good (no stack) already owned can be got no more.
bool OwnedOneOff(const engine::ItemDefinition& definition) {
    return !definition.IsStackable() && ItemRecords::CountOf(Inventory(), definition.Key()) > 0;
}

}  // namespace

void ShopUI::Reflect(engine::TypeBuilder& type) {
    type.Field("ItemsContainer", &ShopUI::ItemsContainer)
        .Field("InventoryContainer", &ShopUI::InventoryContainer)
        .Field("Title", &ShopUI::Title)
        .Message("ButtonClick", &ShopUI::ButtonClick);
}

void ShopUI::Open(const std::string& tag) {
    _inventoryTable = ItemTexts::Table();
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    // The callback holds its own copies of the handle and the tag, since Open may have returned by
    // the time it runs.
    made.OnCompleted([made, tag] {
        engine::GameObject* root = made.Result().Get();
        auto* window = root ? root->GetComponent<ShopUI>() : nullptr;
        if (!window) {
            engine::Log::Error("ShopUI: the window's template did not load");
            return;
        }
        if (window->Title) window->Title->SetText(ItemTexts::ShopTitle(tag));
        window->LoadItemsWithTag(tag);
    });
}

engine::GameObject* ShopUI::Part(const char* name) const {
    return InventoryContainer ? StationRows::Child(&InventoryContainer->GetGameObject(), name) : nullptr;
}

void ShopUI::Start() {
    PlayerController* player = PlayerController::Instance();
    _player = engine::Ref<PlayerController>(player);
    if (player) {
        // Attached input and the blocking flag are a pair that OnEscape undoes; a change to one
        // needs the same change there.
        player->AttachInput(engine::InputActionHandler(this, &ShopUI::HandleAction));
        player->OnBlockingUIOpened(true);
    }
    StationRows::SetButton(Part("Button"), GetLabel, 0, false);
}

// Moves the stamp on, so a count still under way no longer matches and is dropped.
void ShopUI::OnDestroy() { _selection++; }

void ShopUI::HandleAction(const engine::InputActionContext& context) {
    // Other phases of an action are ignored, so that one press does not act more than once.
    if (!context.Performed()) return;
    if (context.actionName == Actions::Interact) OnInteract();
    else if (context.actionName == Actions::Escape) OnEscape();
}

void ShopUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == "Escape") OnEscape();
    else if (button->Name() == "Button") OnInteract();
}

void ShopUI::LoadItemsWithTag(const std::string& tag) {
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    engine::RectTransform* list = ItemsContainer.Get();
    engine::Transform* pattern = list ? list->GetTransform().Find(PatternName) : nullptr;
    std::vector<const engine::ItemDefinition*> goods;
    if (catalog) catalog->ListDefinitions(tag, goods);
    // Set before the early return, so a tag without goods counts as listed too.
    _listed = true;
    if (goods.empty() || !pattern) return;
    // The pattern row is hidden and serves only as the source of copies, which is why each copy is
    // switched on again below.
    pattern->GetGameObject().SetActive(false);
    engine::GameObject* first = nullptr;
    for (const engine::ItemDefinition* definition : goods) {
        if (OwnedOneOff(*definition)) continue;
        engine::GameObject* row = engine::GameObject::Instantiate(pattern->GetGameObject(), &list->GetTransform());
        row->SetName(definition->Key());
        row->SetActive(true);
        if (auto* widget = row->GetComponent<InventoryUIItem>()) {
            widget->SetImage(definition);
            widget->SetTitle(ItemTexts::Name(definition->Key()));
            widget->SetEventHandler(this);
        }
        // The first row made, not the first good, because owned one-offs get no row.
        if (!first) first = row;
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events && first) events->SetSelectedGameObject(first);
}

const engine::ItemDefinition* ShopUI::Chosen() const {
    InventoryUIItem* item = _selectedMenuItem.Get();
    return item ? item->Definition() : nullptr;
}

void ShopUI::OnItemSelected(InventoryUIItem* item) {
    // Selecting the same row again changes nothing, so the panel does not slide and the needs are
    // not refilled.
    if (!item || item == _selectedMenuItem.Get() || _closing) return;
    if (engine::GameObject* rows = Part("Items")) StationRows::DestroyChildren(rows->GetTransform());
    if (engine::RectTransform* panel = InventoryContainer.Get()) {
        // Out again from behind the list; the open place, not one caught mid-slide.
        glm::vec2 at = panel->AnchoredPosition();
        // Only a change of choice jumps back to x 8 first; the very first choice slides from where
        // the panel stands. The height is kept in both cases.
        if (_selectedMenuItem) panel->SetAnchoredPosition({8, at.y});
        engine::UiTweens::AnchorPos(*panel, {416, at.y}, 0.3).SetEase(engine::Ease::OutBack);
    }
    // Must be set before the count starts, because UpdateInventoryCounts reads the good through
    // it.
    _selectedMenuItem = engine::Ref<InventoryUIItem>(item);
    UpdateInventoryCounts();
    PlayerController* player = _player.Get();
    // Without a player the scheme counts as not touch, so the list scrolls.
    if (!player || player->InputControlScheme() != Constants::ControlSchemes::Touch) ScrollTo(*item);
}

void ShopUI::ScrollTo(InventoryUIItem& widget) {
    engine::RectTransform* list = ItemsContainer.Get();
    auto* rect = widget.GetComponent<engine::RectTransform>();
    auto* scroll = list ? list->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll || list->Size().y == 0) return;
    // Turns the row's place into a share of the list's height, with shares above 0.6 snapped to 1
    // and below 0.2 to 0. In a list 399 high, a row at -200 gives 0.5 and scrolls to 0.5, one at
    // -300 gives 0.75 and scrolls to 0, and one at -40 gives 0.1 and scrolls to 1.
    float b = std::abs(rect->AnchoredPosition().y) / (list->Size().y + 1);
    if (b > 0.6f) b = 1;
    if (b < 0.2f) b = 0;
    engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - b, 0.2);
}

void ShopUI::UpdateInventoryCounts() {
    // A new stamp on every call outdates any earlier fill, even one for the same good after a
    // purchase.
    std::uint64_t stamp = ++_selection;
    // -1 fails the test in OnInteract, so nothing can be bought until the callback below has set a
    // count.
    _productQuantity = -1;
    StationRows::SetButton(Part("Button"), GetLabel, 0, false);
    const engine::ItemDefinition* good = Chosen();
    if (!good) return;
    std::int64_t balance = Inventory().Balance();
    std::int64_t charge = std::max<std::int64_t>(ItemStatics::BuyCost(*good), 0);
    engine::GameObject* cost = Part("Cost");
    StationRows::SetText(cost, "Amount", StationRows::Money + std::to_string(charge));
    StationRows::SetText(cost, "Name", ItemTexts::Name(good->Key()));
    StationRows::SetText(Part("Wallet"), "Amount", StationRows::Money + std::to_string(balance));
    auto needs = ItemStatics::RequiredToBuy(*good);
    engine::GameObject* rows = Part("Items");
    // Unreadable needs end in a known count of 0 rather than -1, with the button off.
    if (!needs || !rows) {
        if (!needs) engine::Log::Error("'" + good->Key() + "' cannot be bought: its \"RequiredToBuy\" cannot be read");
        _productQuantity = 0;
        StationRows::SetButton(Part("Button"), GetLabel, 0, false);
        return;
    }
    engine::Ref<ShopUI> self(this);
    std::string key = good->Key();
    std::vector<ItemCountList::Entry> consumed = *needs;
    // The first function tells whether this fill is still wanted: the window must exist and the
    // stamp must match. The second sets the count and captures needs and charge by value, as the
    // locals here may be gone when it runs.
    StationRows::FillNeeds(
        rows->GetTransform(), consumed, [self, stamp] { return self && self->_selection == stamp; },
        [self, consumed, charge](int) {
            const engine::ItemDefinition* chosen = self->Chosen();
            // Reads balance and held totals at the time of the callback, not those from when the
            // fill began.
            int n = ProductCount::Of(Inventory().Balance(), charge, consumed, [](const std::string& k) {
                return ItemRecords::TotalOf(Inventory(), k);
            });
            // A one-off not yet owned may show a count above 1 if the money allows it; once one is
            // bought, the recount gives 0.
            if (!chosen || OwnedOneOff(*chosen)) n = 0;
            self->_productQuantity = n;
            StationRows::SetButton(self->Part("Button"), GetLabel, n, n > 0);
        });
}

void ShopUI::OnInteract() {
    const engine::ItemDefinition* good = Chosen();
    if (_closing || !good || _productQuantity < 1) return;
    auto needs = ItemStatics::RequiredToBuy(*good);
    if (!needs) return;
    --_productQuantity;
    std::int64_t charge = std::max<std::int64_t>(ItemStatics::BuyCost(*good), 0);
    if (charge > 0) {
        // Payment comes before the exchange: if it is refused, no needed item has been taken and
        // no good given.
        auto paid = Inventory().SetBalance(Inventory().Balance() - charge);
        if (!paid.Ok()) {
            engine::Log::Error("Could not pay for " + good->Key() + ": " + paid.Error());
            return;
        }
    }
    for (const ItemCountList::Entry& need : *needs) ItemTransfer::Take(need.Key, need.Quantity);
    if (engine::GameObject* outputs = Part("OutputItems")) {
        StationRows::RaiseOutput(outputs->GetTransform(), good->Key(), 1, false);
    }
    ItemTransfer::Give(good->Key(), 1);
    // The old need rows go first, since UpdateInventoryCounts fills the same container again for
    // the new totals.
    if (engine::GameObject* rows = Part("Items")) StationRows::DestroyChildren(rows->GetTransform());
    UpdateInventoryCounts();
}

void ShopUI::OnEscape() {
    if (_closing) return;
    // Set before anything else so that a second escape cannot detach the input twice;
    // OnItemSelected and OnInteract also do nothing from here on.
    _closing = true;
    if (PlayerController* player = _player.Get()) {
        player->DetachInput();
        player->OnBlockingUIOpened(false);
    }
    engine::GameObject::Destroy(&GetGameObject());
}
