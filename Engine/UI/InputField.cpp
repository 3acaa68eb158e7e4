/*
 * Keeps the edited text and sends changes made in code, by typing or by backspace through Set,
 * which applies the limit, refreshes the display and raises the change event if asked. Typing and
 * backspace act only while the field is focused. Click and submit give it the focus; a second
 * submit or a deselect takes it away and raises the end-edit event.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Text/Utf8.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::InputField, InputField);

void InputField::Reflect(TypeBuilder& type) {
    Selectable::Reflect(type);
    type.Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("onValueChanged", &InputField::_onValueChanged)
        .Field("onEndEdit", &InputField::_onEndEdit);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::SetTextComponent(UIText* text) {
    _textComponent = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::Show() {
    if (UIText* text = _textComponent.Get()) text->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::Set(std::string text, bool notify) {
    // The limit counts code points, not bytes, so the cut never splits a character's encoding.
    // Zero or less means no limit.
    if (_characterLimit > 0 && Utf8::CountCodepoints(text) > static_cast<size_t>(_characterLimit)) {
        std::string kept;
        size_t position = 0;
        for (int count = 0; count < _characterLimit && position < text.size(); ++count) {
            Utf8::Append(kept, Utf8::Next(text, position));
        }
        text = std::move(kept);
    }
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::ActivateInputField() {
    if (IsActive() && IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
    // A deselect that follows a submit stops here, so one edit ends with one event.
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again doesn't raise it
    // twice.
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::ProcessTextInput(const std::string& utf8) {
    if (_focused) Set(_text + utf8, true);
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for the bytes C3 A9 it
    // moves from A9 to C3 and removes both.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    Set(_text.substr(0, end), true);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit(BaseEventData&) {
    if (_focused) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

}  // namespace engine
