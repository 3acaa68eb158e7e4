#pragma once

#include <any>

#include "Engine/UI/Button.h"

namespace engine {
class Canvas;
class RectTransform;
class TypeBuilder;
}  // namespace engine

// Every screen's button. Instead of a callback per button, it reports its
// selection, click and hover to the screen that owns its canvas as the
// messages "ButtonSelected", "ButtonClick", "ButtonPointerEnter" and
// "ButtonPointerExit"; the argument is the button's object, and the screen
// dispatches on its name.
class SelectableButton : public engine::Button {
public:
    static void Reflect(engine::TypeBuilder& type);

    SelectableButton() = default;

    // A payload a screen attaches to the button and reads back in its handlers.
    std::any Data;

    void OnEnable() override;
    void OnSelect(engine::BaseEventData& data) override;
    void OnDeselect(engine::BaseEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void SelectionStep();
    void FindCanvas();
    engine::GameObject* CanvasObject() const;

    engine::Ref<engine::RectTransform> _highlight;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Canvas> _canvas;
};
