/*
 * Turns the UI events of a button into messages sent to the object of its canvas, each with the
 * button's object as argument, and then lets the base button handle the event. OnEnable looks up
 * the neighbours that the handlers use: the sibling named "Highlight", the button's own rectangle
 * and the canvas above it. Selection and click share one step that moves the highlight.
 */
#include "Scripts/shell/SelectableButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

TEATIME_COMPONENT(SelectableButton);

void SelectableButton::Reflect(engine::TypeBuilder& type) { engine::Button::Reflect(type); }

void SelectableButton::OnEnable() {
    engine::Button::OnEnable();
    // Cleared first, so a button enabled again under a parent without a "Highlight" does not go on
    // moving the old one.
    _highlight.Reset();
    if (engine::Transform* parent = GetTransform().Parent()) {
        if (engine::Transform* highlight = parent->Find("Highlight")) {
            _highlight = highlight->GetGameObject().GetComponent<engine::RectTransform>();
        }
    }
    _rt = GetComponent<engine::RectTransform>();
    FindCanvas();
}

void SelectableButton::FindCanvas() { _canvas = GetComponentInParent<engine::Canvas>(); }

engine::GameObject* SelectableButton::CanvasObject() const {
    engine::Canvas* canvas = _canvas.Get();
    return canvas ? &canvas->GetGameObject() : nullptr;
}

// The highlight slides under the selected button, unless the button sits at
// the exact origin of its layout (a placeholder position).
void SelectableButton::SelectionStep() {
    engine::RectTransform* highlight = _highlight.Get();
    engine::RectTransform* rt = _rt.Get();
    if (highlight && rt && rt->AnchoredPosition() != glm::vec2(0, 0)) {
        glm::vec2 target = rt->AnchoredPosition();
        engine::Tweens::To([highlight] { return highlight->AnchoredPosition(); },
                           [highlight](glm::vec2 p) { highlight->SetAnchoredPosition(p); }, target, 0.2)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(engine::Ref<engine::RectTransform>(highlight));
    }
    // Without navigation the highlight still moves, but no "ButtonSelected" is sent.
    if (GetNavigationMode() == engine::NavigationMode::None) return;
    if (engine::GameObject* canvas = CanvasObject()) {
        canvas->SendMessageUpwards("ButtonSelected", engine::Ref<engine::GameObject>(&GetGameObject()));
    }
}

void SelectableButton::OnSelect(engine::BaseEventData& data) {
    SelectionStep();
    engine::Button::OnSelect(data);
}

void SelectableButton::OnDeselect(engine::BaseEventData& data) { engine::Button::OnDeselect(data); }

void SelectableButton::OnPointerEnter(engine::PointerEventData& data) {
    // The canvas may not have been found in OnEnable, so hovering looks again. The exit and click
    // handlers use whatever was found by then.
    if (!_canvas) FindCanvas();
    if (engine::GameObject* canvas = CanvasObject()) {
        canvas->SendMessage("ButtonPointerEnter", engine::Ref<engine::GameObject>(&GetGameObject()));
    }
    engine::Button::OnPointerEnter(data);
}

void SelectableButton::OnPointerExit(engine::PointerEventData& data) {
    if (engine::GameObject* canvas = CanvasObject()) {
        canvas->SendMessage("ButtonPointerExit", engine::Ref<engine::GameObject>(&GetGameObject()));
    }
    engine::Button::OnPointerExit(data);
}

void SelectableButton::OnPointerClick(engine::PointerEventData& data) {
    // A click runs the selection step too, so with navigation on the screen gets "ButtonSelected"
    // before "ButtonClick".
    SelectionStep();
    if (engine::GameObject* canvas = CanvasObject()) {
        canvas->SendMessageUpwards("ButtonClick", engine::Ref<engine::GameObject>(&GetGameObject()));
    }
    engine::Button::OnPointerClick(data);
}
