#pragma once

#include <string>
#include <utility>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Selectable.h"

namespace engine {
class Canvas;
class ItemDefinition;
class RectTransform;
class TypeBuilder;
class UIImage;
class UIText;
}  // namespace engine

class AudioPlay;
class ISelectableItemHandler;

// The item widget of every item window: picture, name, count, and the
// owned item it stands for. Selecting it slides the grid's "Highlight" onto
// it and tells its window; clicking it tells the window too.
class InventoryUIItem : public engine::Selectable, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::UIText> Number;
    engine::Ref<engine::UIText> Name;
    engine::Ref<engine::UIText> Title;
    engine::Ref<engine::UIText> Description;
    engine::Ref<engine::RectTransform> SeenIndicator;
    engine::Ref<engine::UIImage> MainImage;
    engine::Ref<engine::UIImage> NumberImage;
    engine::Color NotEnoughCountColor{0.85f, 0.3f, 0.25f, 1};
    std::string InventoryKey;
    engine::ItemPtr Item;

    // The window to tell; it must be a component that implements the handler.
    void SetEventHandler(engine::Component* handler) { _eventHandler = engine::Ref<engine::Component>(handler); }
    ISelectableItemHandler* EventHandler() const;

    const engine::ItemDefinition* Definition() const { return _def; }
    void SetDefinition(const engine::ItemDefinition* definition);

    // The picture of the definition's "SpriteAddress", once it has loaded.
    void SetImage(const engine::ItemDefinition* definition);
    void SetupWithKey(const std::string& key);
    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void SetAvailableCounts(int available, int required);
    std::pair<int, int> GetCounts() const { return {_available, _required}; }

    void OnSelect(engine::BaseEventData& data) override;
    void OnDeselect(engine::BaseEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void FindParts();

    engine::Ref<engine::Component> _eventHandler;
    engine::Ref<engine::RectTransform> _highlight;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<AudioPlay> _audio;
    bool _found = false;
    const engine::ItemDefinition* _def = nullptr;
    int _available = 0;
    int _required = 0;
};
