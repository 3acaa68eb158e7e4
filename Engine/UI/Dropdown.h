#pragma once

#include <string>
#include <vector>

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiValueEvent.h"

namespace engine {

// A choice among text options. Its caption shows the chosen option; a click
// or submit shows the list, built from the template (an inactive object
// holding one item: a toggle with a text) with one item per option, over the
// rest of the screen and behind it a blocker that hides the list when
// pressed. Choosing an item sets the value and hides the list.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    static void Reflect(TypeBuilder& type);

    Dropdown() = default;

    void Start() override;
    void OnDisable() override;

    const std::vector<std::string>& Options() const { return _options; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    UiValueEvent<int>& OnValueChanged() { return _onValueChanged; }
    void RefreshShownValue();
    void SetCaptionText(UIText* text) { _captionText = text; }
    void SetTemplate(RectTransform* list) { _template = list; }

    bool IsExpanded() const { return _list.Alive(); }
    void Show();
    void Hide();
    // The items of the shown list, in option order (empty while hidden).
    std::vector<GameObject*> Items() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

    static constexpr int ListSortingOrder = 30000;

private:
    void Set(int value, bool notify);
    GameObject* MakeBlocker(Canvas& root);

    std::vector<std::string> _options;
    int _value = 0;
    Ref<RectTransform> _template;
    Ref<UIText> _captionText;
    UiValueEvent<int> _onValueChanged;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
    std::vector<Ref<GameObject>> _items;
};

}  // namespace engine
