#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/inventory/ItemCountList.h"

namespace engine {
class Component;
class GameObject;
class ItemDefinition;
class RectTransform;
class Transform;
}  // namespace engine

// The parts that the kitchen, the pottery workshop, the crafting station
// and the shop build alike: the menu of unlocked rows and locked
// placeholders, the rows of what is consumed, the rows of what was made and
// the get or prepare button.
class StationRows {
public:
    static constexpr const char* MenuItemTemplate = "UI/TeashopMenuItem.template";
    static constexpr const char* MenuEmptyTemplate = "UI/TeashopMenuEmpty.template";
    static constexpr const char* IngredientTemplate = "UI/KitchenIngredient.template";
    static constexpr const char* Placeholder = "unknown";
    static constexpr const char* Money = "<sprite=0> ";

    // Whether a fill that was started still matters (its window lives and
    // no newer selection overtook it).
    using StillWanted = std::function<bool()>;

    // Makes sure each default key has its record, then lists the products of
    // `tag` unlocked by records of `recordKind` (by menu order) followed by
    // one locked placeholder for each product not unlocked. `done` gets the
    // first product row (none when nothing is unlocked).
    static void BuildMenu(engine::RectTransform& menu, engine::Component& window, const std::string& recordKind,
                          const std::string& tag, const std::vector<std::string>& defaults,
                          std::function<void(engine::GameObject* first)> done);
    // The unlocked products of `tag` by ascending "Order", and how many products carry the tag.
    static std::vector<const engine::ItemDefinition*> Unlocked(const std::string& recordKind, const std::string& tag,
                                                               size_t& total);

    // One row per need under `container`, made one after the other; `done`
    // gets n, how many can be made from what is held (32-bit, clamped).
    static void FillNeeds(engine::Transform& container, std::vector<ItemCountList::Entry> needs, StillWanted wanted,
                          std::function<void(int n)> done);
    static void DestroyChildren(engine::Transform& container);
    // Lowers each need row's shown available count by what one portion took.
    static void LowerShownCounts(engine::Transform& container, const std::vector<ItemCountList::Entry>& needs);

    // The output row of `key` under "OutputItems" (the row pattern first),
    // made from the pattern when missing, its "Number" raised by `count`.
    static void RaiseOutput(engine::Transform& outputs, const std::string& key, std::int64_t count, bool faded);
    static void ShowOutputsDone(engine::Transform& outputs);

    // `label` + " (" + n + ")", interactable when `enabled`.
    static void SetButton(engine::GameObject* button, const std::string& label, int n, bool enabled);
    static std::string Localized(const std::string& key);
    static engine::GameObject* Child(engine::GameObject* parent, const char* name);
    static void SetText(engine::GameObject* parent, const char* child, const std::string& text);
};
