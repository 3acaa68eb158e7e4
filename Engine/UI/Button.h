#pragma once

#include "Engine/Core/WiredEvent.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// Raises onClick when clicked (released over itself after a press on it) or
// submitted while selected, if it is active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Reflect(TypeBuilder& type);

    WiredEvent& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    void Press();

    WiredEvent _onClick;
};

}  // namespace engine
