#include "Scripts/inventory/InventoryUIItem.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/inventory/ISelectableItemHandler.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/AudioPlay.h"

TEATIME_COMPONENT(InventoryUIItem);

namespace {

constexpr const char* HighlightName = "Highlight";
constexpr const char* ItemSelected = "ItemSelected";
constexpr const char* ItemClicked = "ItemClicked";

}  // namespace

void InventoryUIItem::Reflect(engine::TypeBuilder& type) {
    engine::Selectable::Reflect(type);
    type.Field("Number", &InventoryUIItem::Number)
        .Field("Name", &InventoryUIItem::Name)
        .Field("Title", &InventoryUIItem::Title)
        .Field("Description", &InventoryUIItem::Description)
        .Field("SeenIndicator", &InventoryUIItem::SeenIndicator)
        .Field("MainImage", &InventoryUIItem::MainImage)
        .Field("NumberImage", &InventoryUIItem::NumberImage)
        .Field("NotEnoughCountColor", &InventoryUIItem::NotEnoughCountColor)
        .Field("InventoryKey", &InventoryUIItem::InventoryKey);
}

ISelectableItemHandler* InventoryUIItem::EventHandler() const {
    return dynamic_cast<ISelectableItemHandler*>(_eventHandler.Get());
}

void InventoryUIItem::SetDefinition(const engine::ItemDefinition* definition) {
    _def = definition;
    InventoryKey = definition ? definition->Key() : std::string();
}

// The widget may be gone by the time its picture arrives.
void InventoryUIItem::SetImage(const engine::ItemDefinition* definition) {
    SetDefinition(definition);
    if (!definition) return;
    std::string address = ItemStatics::SpriteAddress(*definition);
    if (address.empty()) return;
    engine::Ref<engine::UIImage> image = MainImage;
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(address).OnCompleted(
        [image](std::shared_ptr<engine::Sprite> sprite) {
            if (image && sprite) image->SetSprite(std::move(sprite));
        });
}

void InventoryUIItem::SetupWithKey(const std::string& key) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    SetImage(catalog ? catalog->FindDefinition(key) : nullptr);
}

void InventoryUIItem::SetTitle(const std::string& text) {
    if (Title) Title->SetText(text);
}

void InventoryUIItem::SetDescription(const std::string& text) {
    if (Description) Description->SetText(text);
}

void InventoryUIItem::SetAvailableCounts(int available, int required) {
    _available = available;
    _required = required;
    if (Number) {
        Number->SetText(required != 0 ? std::to_string(available) + "/" + std::to_string(required)
                                      : std::to_string(available));
    }
    if (NumberImage) NumberImage->SetColor(available < required ? NotEnoughCountColor : engine::Color(1, 1, 1, 1));
}

void InventoryUIItem::FindParts() {
    if (_found) return;
    _found = true;
    if (engine::Transform* parent = GetTransform().Parent()) {
        if (engine::Transform* highlight = parent->Find(HighlightName)) {
            _highlight = engine::Ref<engine::RectTransform>(highlight->GetGameObject().GetComponent<engine::RectTransform>());
        }
    }
    _rt = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    _canvas = engine::Ref<engine::Canvas>(GetGameObject().GetComponentInParent<engine::Canvas>());
    _audio = engine::Ref<AudioPlay>(GetGameObject().GetComponentInParent<AudioPlay>());
}

void InventoryUIItem::OnSelect(engine::BaseEventData& data) {
    FindParts();
    engine::RectTransform* highlight = _highlight.Get();
    engine::RectTransform* rect = _rt.Get();
    if (highlight && rect && rect->AnchoredPosition() != glm::vec2(0)) {
        engine::UiTweens::AnchorPos(*highlight, rect->AnchoredPosition(), 0.2).SetEase(engine::Ease::OutBack);
    }
    if (AudioPlay* audio = _audio.Get()) audio->Play();
    if (engine::Canvas* canvas = _canvas.Get()) canvas->GetGameObject().SendMessageUpwards(ItemSelected);
    if (ISelectableItemHandler* handler = EventHandler()) handler->OnItemSelected(this);
    engine::Selectable::OnSelect(data);
}

void InventoryUIItem::OnDeselect(engine::BaseEventData& data) { engine::Selectable::OnDeselect(data); }

void InventoryUIItem::OnPointerClick(engine::PointerEventData&) {
    FindParts();
    if (engine::Canvas* canvas = _canvas.Get()) canvas->GetGameObject().SendMessageUpwards(ItemClicked);
    if (ISelectableItemHandler* handler = EventHandler()) handler->OnItemClicked(this);
}
