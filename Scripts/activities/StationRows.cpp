/*
 * Builds and updates the rows of a station window: menu, ingredients, outputs and button. The menu
 * and the ingredient rows come from templates that load asynchronously, so those paths carry Refs
 * to the window or container and test them again when a load completes. BuildMenu loads the item
 * template, clones it for each unlocked product, then lets AddPlaceholders fill up the rest and
 * report back. FillNeeds loads one row after another and ends with the number of portions the
 * stock allows. The remaining functions change existing objects at once and quietly skip parts
 * that are absent.
 */
#include "Scripts/activities/StationRows.h"

#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Scripts/inventory/ProductCount.h"

namespace {

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

// Looks for the widget on the child "Item" first and then on the row itself, so both row layouts
// work.
InventoryUIItem* WidgetOf(engine::GameObject* row) {
    if (!row) return nullptr;
    engine::GameObject* item = StationRows::Child(row, "Item");
    auto* widget = item ? item->GetComponent<InventoryUIItem>() : nullptr;
    return widget ? widget : row->GetComponent<InventoryUIItem>();
}

// Second half of BuildMenu: adds count placeholder rows, then calls done. A count of 0 still goes
// through the load, so done comes later in that case too.
void AddPlaceholders(engine::RectTransform& menu, engine::Component& window, size_t count, engine::GameObject* first,
                     std::function<void(engine::GameObject*)> done) {
    engine::Ref<engine::Component> self(&window);
    engine::Ref<engine::GameObject> firstRef(first);
    engine::Ref<engine::RectTransform> menuRef(&menu);
    auto made = engine::AssetLoader::Current().InstantiateAsync(StationRows::MenuEmptyTemplate, &menu.GetTransform());
    made.OnCompleted([made, self, firstRef, menuRef, count, done] {
        engine::GameObject* pattern = made.Result().Get();
        if (pattern && self && menuRef) {
            // The loaded object serves only as a pattern: it is hidden while being cloned and
            // destroyed afterwards, so it does not remain as an extra row.
            pattern->SetActive(false);
            for (size_t i = 0; i < count; ++i) {
                engine::GameObject* clone = engine::GameObject::Instantiate(*pattern, &menuRef->GetTransform());
                clone->SetActive(true);
                if (auto* widget = clone->GetComponent<InventoryUIItem>()) {
                    // This key is how a window's selection handler recognises a row with nothing
                    // behind it.
                    widget->InventoryKey = StationRows::Placeholder;
                    widget->SetEventHandler(self.Get());
                }
            }
        }
        if (pattern) engine::GameObject::Destroy(pattern);
        // Called even if the placeholder template did not load, since the real menu rows are
        // already there. It is skipped only when the window is gone.
        if (self) done(firstRef.Get());
    });
}

}  // namespace

// Returns the tagged products that have an unlock record, in display order. total receives the
// number of all tagged products, locked ones included: with 8 tagged and 5 unlocked it is 8, and
// the menu gets 3 placeholders. Without a catalog both the list and total are empty.
std::vector<const engine::ItemDefinition*> StationRows::Unlocked(const std::string& recordKind, const std::string& tag,
                                                                 size_t& total) {
    std::vector<const engine::ItemDefinition*> kept;
    total = 0;
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    if (!catalog) return kept;
    std::vector<std::string> unlocked = ItemUnlocks::UnlockedKeys(Inventory(), recordKind);
    std::vector<const engine::ItemDefinition*> tagged;
    catalog->ListDefinitions(tag, tagged);
    total = tagged.size();
    for (const engine::ItemDefinition* definition : tagged) {
        if (std::find(unlocked.begin(), unlocked.end(), definition->Key()) != unlocked.end()) {
            kept.push_back(definition);
        }
    }
    // The sort is stable, so products of equal order stay in the sequence the catalog listed them.
    std::stable_sort(kept.begin(), kept.end(), [](const engine::ItemDefinition* a, const engine::ItemDefinition* b) {
        return ItemStatics::Order(*a) < ItemStatics::Order(*b);
    });
    return kept;
}

void StationRows::BuildMenu(engine::RectTransform& menu, engine::Component& window, const std::string& recordKind,
                            const std::string& tag, const std::vector<std::string>& defaults,
                            std::function<void(engine::GameObject*)> done) {
    // Must come before Unlocked is asked, so that the default recipes are already in the records
    // it reads.
    ItemUnlocks::EnsureDefaults(Inventory(), recordKind, defaults);
    engine::Ref<engine::Component> self(&window);
    engine::Ref<engine::RectTransform> menuRef(&menu);
    auto made = engine::AssetLoader::Current().InstantiateAsync(MenuItemTemplate, &menu.GetTransform());
    made.OnCompleted([made, self, menuRef, recordKind, tag, done] {
        engine::GameObject* pattern = made.Result().Get();
        // The window or the menu may have gone during the load; the pattern is then removed and
        // done is not called.
        if (!pattern || !self || !menuRef) {
            if (pattern) engine::GameObject::Destroy(pattern);
            return;
        }
        pattern->SetActive(false);
        size_t total = 0;
        engine::GameObject* first = nullptr;
        // Read when the template has arrived, not when BuildMenu was called, so unlocks made in
        // between are included.
        std::vector<const engine::ItemDefinition*> kept = Unlocked(recordKind, tag, total);
        for (const engine::ItemDefinition* definition : kept) {
            engine::GameObject* clone = engine::GameObject::Instantiate(*pattern, &menuRef->GetTransform());
            // The row carries the item key as its name, so it can be found by key.
            clone->SetName(definition->Key());
            clone->SetActive(true);
            if (auto* widget = clone->GetComponent<InventoryUIItem>()) {
                widget->SetImage(definition);
                widget->SetTitle(ItemTexts::Name(definition->Key()));
                widget->SetDescription(ItemTexts::Description(definition->Key()));
                widget->SetEventHandler(self.Get());
            }
            if (!first) first = clone;
        }
        engine::GameObject::Destroy(pattern);
        // The subtraction cannot go below zero, because the kept products are a subset of the
        // tagged ones.
        AddPlaceholders(*menuRef, *self, total - kept.size(), first, done);
    });
}

// Adds one row for each need, in order, then passes the possible number of portions to done.
// wanted is asked before each load, after it and before done, so a caller can abandon the fill
// simply by making it return false. In that case done is never called.
void StationRows::FillNeeds(engine::Transform& container, std::vector<ItemCountList::Entry> needs, StillWanted wanted,
                            std::function<void(int)> done) {
    // State shared by the steps of one fill. It lives on the heap because the loads complete after
    // FillNeeds has returned.
    struct Fill {
        engine::Ref<engine::GameObject> container;
        std::vector<ItemCountList::Entry> needs;
        StillWanted wanted;
        std::function<void(int)> done;
        size_t next = 0;
    };
    auto fill = std::make_shared<Fill>(Fill{engine::Ref<engine::GameObject>(&container.GetGameObject()), std::move(needs),
                                            std::move(wanted), std::move(done)});
    // Each row waits for the one before it; the count is known only after the last.
    // The step holds itself only weakly: the pending load's completion keeps it
    // alive, so a chain that stops early (window closed, selection moved on)
    // frees it instead of keeping itself forever.
    auto first = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakStep = first;
    *first = [fill, weakStep] {
        std::shared_ptr<std::function<void()>> step = weakStep.lock();
        if (!step || !fill->container || !fill->wanted()) return;
        // Reached after the last row, or at once when there are no needs. With two needs the step
        // runs three times: two loads, then the count.
        if (fill->next == fill->needs.size()) {
            // The stock is read afresh here, so the count reflects changes made while the rows
            // were loading.
            int n = ProductCount::Of(0, 0, fill->needs, [](const std::string& key) {
                return ItemRecords::TotalOf(Inventory(), key);
            });
            fill->done(n);
            *step = nullptr;  // the chain ends; let go of itself
            return;
        }
        // Copies the entry and moves the index on before the load starts, so the next run of the
        // step takes the following need.
        const ItemCountList::Entry need = fill->needs[fill->next++];
        auto made = engine::AssetLoader::Current().InstantiateAsync(IngredientTemplate, &fill->container->GetTransform());
        made.OnCompleted([made, fill, step, need] {
            engine::GameObject* row = made.Result().Get();
            // The row arrived too late. The container may already be showing another selection, so
            // the row is removed instead of being mixed in with the new ones.
            if (row && !(fill->container && fill->wanted())) {
                engine::GameObject::Destroy(row);
                *step = nullptr;
                return;
            }
            // A row that failed to load is left out, but the chain goes on, so the other rows and
            // the count still come.
            if (row) {
                row->SetName(need.Key);
                if (InventoryUIItem* widget = WidgetOf(row)) {
                    const engine::ItemCatalog* catalog = Inventory().Catalog();
                    widget->SetImage(catalog ? catalog->FindDefinition(need.Key) : nullptr);
                    if (widget->Name) widget->Name->SetText(ItemTexts::Name(need.Key));
                    widget->SetAvailableCounts(ItemCountList::ShownQuantity(ItemRecords::TotalOf(Inventory(), need.Key)),
                                               ItemCountList::ShownQuantity(need.Quantity));
                }
            }
            if (*step) (*step)();
        });
    };
    (*first)();
}

void StationRows::DestroyChildren(engine::Transform& container) {
    // Goes from last to first, so that a child leaving the list does not shift the ones still to
    // be visited.
    for (int i = container.ChildCount() - 1; i >= 0; --i) engine::GameObject::Destroy(&container.GetChild(i)->GetGameObject());
}

// Changes only the numbers on the rows, not the inventory. A row showing 5 available and 2
// required becomes 3 and 2 after a need of 2; a need without a row is skipped.
void StationRows::LowerShownCounts(engine::Transform& container, const std::vector<ItemCountList::Entry>& needs) {
    for (const ItemCountList::Entry& need : needs) {
        engine::Transform* row = container.Find(need.Key);
        InventoryUIItem* widget = row ? WidgetOf(&row->GetGameObject()) : nullptr;
        if (!widget) continue;
        auto [available, required] = widget->GetCounts();
        // Held at 0, so a need larger than the shown amount does not give a negative number.
        widget->SetAvailableCounts(std::max(0, ItemCountList::ShownQuantity(available - need.Quantity)), required);
    }
}

// Adds count to the output row named key, making the row first if there is none. Child 0 of
// outputs is the pattern for new rows, so a container without children is left alone.
void StationRows::RaiseOutput(engine::Transform& outputs, const std::string& key, std::int64_t count, bool faded) {
    engine::Transform* row = outputs.Find(key);
    if (!row) {
        if (outputs.ChildCount() == 0) return;
        engine::GameObject* made = engine::GameObject::Instantiate(outputs.GetChild(0)->GetGameObject(), &outputs);
        made->SetActive(true);
        made->SetName(key);
        if (faded) {
            auto* group = made->GetComponent<engine::CanvasGroup>();
            if (!group) group = made->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(0.6f);
        }
        if (auto* widget = made->GetComponent<InventoryUIItem>()) widget->SetupWithKey(key);
        row = &made->GetTransform();
    }
    engine::GameObject* number = Child(&row->GetGameObject(), "Number");
    auto* label = number ? number->GetComponent<engine::UIText>() : nullptr;
    if (!label) return;
    std::int64_t shown = 0;
    try {
        // The label itself stores the running sum: "3" raised by 2 becomes "5". An empty label
        // counts as 0, and so does text that stoll rejects by throwing.
        shown = label->Text().empty() ? 0 : std::stoll(label->Text());
    } catch (...) {
        shown = 0;
    }
    label->SetText(std::to_string(ItemCountList::ShownQuantity(shown + count)));
}

void StationRows::ShowOutputsDone(engine::Transform& outputs) {
    // Starts at 1 because child 0 is the pattern that RaiseOutput clones.
    for (int i = 1; i < outputs.ChildCount(); ++i) {
        if (auto* group = outputs.GetChild(i)->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    }
}

// Writes the label with the count after it, such as "Prepare (3)". The count and the enabled state
// are independent, so the caller must keep them consistent.
void StationRows::SetButton(engine::GameObject* button, const std::string& label, int n, bool enabled) {
    if (!button) return;
    if (auto* selectable = button->GetComponent<engine::Selectable>()) selectable->SetInteractable(enabled);
    engine::UIText* text = button->GetComponentInChildren<engine::UIText>();
    if (text) text->SetText(Localized(label) + " (" + std::to_string(n) + ")");
}

// Falls back to the key itself until the dialogue manager exists and is initialised, so the button
// is never left without a text for that reason.
std::string StationRows::Localized(const std::string& key) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? manager->GetLocalizedText(key) : key;
}

// Accepts a null parent and returns null for it, which lets callers chain lookups and test only
// the end result.
engine::GameObject* StationRows::Child(engine::GameObject* parent, const char* name) {
    engine::Transform* found = parent ? parent->GetTransform().Find(name) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

void StationRows::SetText(engine::GameObject* parent, const char* child, const std::string& text) {
    engine::GameObject* object = Child(parent, child);
    if (auto* label = object ? object->GetComponent<engine::UIText>() : nullptr) label->SetText(text);
}
