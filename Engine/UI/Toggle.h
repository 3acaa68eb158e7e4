#pragma once

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiValueEvent.h"

namespace engine {

// On or off, flipped by a click or submit; its graphic (a check mark) is
// shown only while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Reflect(TypeBuilder& type);

    void OnEnable() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UiValueEvent<bool>& OnValueChanged() { return _onValueChanged; }
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    UiValueEvent<bool> _onValueChanged;
};

}  // namespace engine
