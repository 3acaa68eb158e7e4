/*
 * Routes pointer clicks and submits into one Press, which raises onClick only while the button is
 * active and interactable, and otherwise drops the input.
 */
#include "Engine/UI/Button.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Button, Button);

void Button::Reflect(TypeBuilder& type) {
    Selectable::Reflect(type);
    type.Field("onClick", &Button::_onClick);
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
