/*
 * Keeps a boolean and the enabled state of its graphic equal. Clicks, submits and the setters go
 * through Set, while a value loaded by reflection first reaches the graphic in OnEnable.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Graphic.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Toggle, Toggle);

void Toggle::Reflect(TypeBuilder& type) {
    Selectable::Reflect(type);
    type.Field("isOn", &Toggle::_isOn).Field("graphic", &Toggle::_graphic).Field("onValueChanged", &Toggle::_onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) graphic->SetEnabled(_isOn);
}

void Toggle::Set(bool value, bool notify) {
    // Setting the value it already has does nothing, so a listener that writes the same value back
    // cannot start a loop.
    if (_isOn == value) return;
    _isOn = value;
    ShowGraphic();
    // Listeners run last and find the new value and graphic in place.
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActive() && IsInteractable()) Set(!_isOn, true);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsActive() && IsInteractable()) Set(!_isOn, true);
}

}  // namespace engine
