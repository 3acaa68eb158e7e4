#pragma once

#include <string>

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiValueEvent.h"

namespace engine {

// A line of text the player types. A click or submit starts editing; while
// editing, typed text (ProcessTextInput, from the window's text events) and
// backspace change it; submit, or losing the selection, ends the edit. The
// text component shows the text; the placeholder shows only while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Reflect(TypeBuilder& type);
    void OnEnable() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetTextComponent(UIText* text);
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    void ProcessTextInput(const std::string& utf8);
    void Backspace();

    UiValueEvent<std::string>& OnValueChanged() { return _onValueChanged; }
    UiValueEvent<std::string>& OnEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

private:
    void Set(std::string text, bool notify);
    void Show();

    std::string _text;
    int _characterLimit = 0;
    Ref<UIText> _textComponent;
    Ref<Graphic> _placeholder;
    UiValueEvent<std::string> _onValueChanged;
    UiValueEvent<std::string> _onEndEdit;
    bool _focused = false;
};

}  // namespace engine
