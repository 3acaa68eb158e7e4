/*
 * Keeps a list of options with one chosen index, shows that option in a caption, and opens a
 * pop-up list to change it. Show clones the template, then clones its item once per option, and
 * puts a blocker over the root canvas behind the list. Choosing an item, clicking the blocker,
 * cancelling or disabling the dropdown ends in Hide, which destroys the list and the blocker. The
 * refs to these objects are filled by Show and emptied by Hide.
 */
#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/DropdownItem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIImage.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Dropdown, Dropdown);

void Dropdown::Reflect(TypeBuilder& type) {
    Selectable::Reflect(type);
    type.Field("options", &Dropdown::_options)
        .Field("value", &Dropdown::_value)
        .Field("template", &Dropdown::_template)
        .Field("captionText", &Dropdown::_captionText)
        .Field("onValueChanged", &Dropdown::_onValueChanged);
}

void Dropdown::Start() {
    if (RectTransform* list = _template.Get()) list->GetGameObject().SetActive(false);
    // The stored index may not fit the options: with 3 options, 7 becomes 2 and -1 becomes 0.
    _value = _options.empty() ? 0 : std::clamp(_value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    // Assigned directly rather than through Set, so onValueChanged is not raised.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (!_options.empty()) value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping: with 3 options and 2 already chosen, setting 9 becomes 2 and raises
    // nothing.
    if (value == _value) return;
    _value = value;
    RefreshShownValue();
    if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    UIText* caption = _captionText.Get();
    if (!caption) return;
    // An index outside the options, as when there are none, gives an empty caption instead of
    // reading past the vector.
    bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
    caption->SetText(valid ? _options[_value] : std::string());
}

std::vector<GameObject*> Dropdown::Items() const {
    std::vector<GameObject*> items;
    for (auto& item : _items) {
        if (GameObject* object = item.Get()) items.push_back(object);
    }
    return items;
}

GameObject* Dropdown::MakeBlocker(Canvas& root) {
    GameObject* blocker = GameObject::Create("Blocker");
    blocker->GetTransform().SetParent(&root.GetTransform(), false);
    auto* rect = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the blocker over the whole root
    // canvas.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // One below the list, so the list's items stay in front of the blocker and a click beside them
    // lands on the blocker.
    canvas->SetSortingOrder(ListSortingOrder - 1);
    blocker->AddComponent<UIImage>()->SetColor(Color::Clear());
    auto* button = blocker->AddComponent<Button>();
    button->SetNavigationMode(NavigationMode::None);
    Ref<Dropdown> self(this);
    button->OnClick().AddListener([self] {
        if (self) self->Hide();
    });
    return blocker;
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    RectTransform* listTemplate = _template.Get();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!listTemplate || !canvas) {
        Log::Error("Dropdown '" + GetGameObject().Name() + "' has no list template or no canvas to show it on");
        return;
    }
    GameObject& original = listTemplate->GetGameObject();
    // Checked on the template before anything is created, so that a template without a toggle
    // leaves no blocker or list behind.
    Toggle* templateItem = original.GetComponentInChildren<Toggle>(true);
    if (!templateItem) {
        Log::Error("Dropdown '" + GetGameObject().Name() + "': its list template holds no item with a toggle");
        return;
    }
    Canvas& root = *canvas->RootCanvas();
    _blocker = MakeBlocker(root);

    GameObject* list = GameObject::Instantiate(original, original.GetTransform().Parent());
    list->SetName("Dropdown List");
    list->SetActive(true);
    Canvas* listCanvas = list->GetComponent<Canvas>();
    if (!listCanvas) listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(ListSortingOrder);
    _list = list;

    // The item inside the cloned list is the pattern for the rows; it is switched off once they
    // are copied, so it does not show next to them.
    Toggle* itemToggle = list->GetComponentInChildren<Toggle>(true);
    GameObject& item = itemToggle->GetGameObject();
    auto* itemRect = item.GetComponent<RectTransform>();
    Transform* container = item.GetTransform().Parent();
    float itemHeight = itemRect ? itemRect->Size().y : 0;
    glm::vec2 firstPosition = itemRect ? itemRect->AnchoredPosition() : glm::vec2(0);
    _items.clear();
    Ref<Dropdown> self(this);
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
        GameObject* copy = GameObject::Instantiate(item, container);
        copy->SetName("Item " + std::to_string(i) + ": " + _options[i]);
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<RectTransform>()) {
            // For a first y of -10 and a height of 20, rows lie at -10, -30 and -50, and three
            // options make the content 60 high.
            rect->SetAnchoredPosition(firstPosition - glm::vec2(0, itemHeight * static_cast<float>(i)));
        }
        if (auto* label = copy->GetComponentInChildren<UIText>()) label->SetText(_options[i]);
        auto* toggle = copy->GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(i == _value);
        // The toggle's new state is ignored: clicking the chosen row turns it off, yet still picks
        // it and closes the list.
        toggle->OnValueChanged().AddListener([self, i](bool) {
            if (!self) return;
            self->SetValue(i);
            self->Hide();
        });
        copy->AddComponent<DropdownItem>()->SetDropdown(this);
        _items.emplace_back(copy);
    }
    item.SetActive(false);
    if (container) {
        if (auto* content = container->GetGameObject().GetComponent<RectTransform>()) {
            glm::vec2 size = content->SizeDelta();
            content->SetSizeDelta({size.x, itemHeight * static_cast<float>(_options.size())});
        }
    }
    if (EventSystem* system = EventSystem::Current(); system && _value < static_cast<int>(_items.size())) {
        if (!system->AlreadySelecting()) system->SetSelectedGameObject(_items[_value].Get());
    }
}

void Dropdown::Hide() {
    // Read before the refs are cleared. Selection returns to the dropdown only if a list was open,
    // so Hide on a closed one does not take it from another object.
    bool wasShown = IsExpanded();
    if (GameObject* list = _list.Get()) GameObject::Destroy(list);
    if (GameObject* blocker = _blocker.Get()) GameObject::Destroy(blocker);
    _list.Reset();
    _blocker.Reset();
    _items.clear();
    if (wasShown && IsActive()) Select();
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
