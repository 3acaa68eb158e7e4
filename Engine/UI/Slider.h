#pragma once

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiValueEvent.h"

namespace engine {

// A value between a minimum and a maximum (whole numbers when asked), set
// by pressing or dragging along its area, or by navigation across it; the
// fill rectangle stretches to the value and the handle stands at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Reflect(TypeBuilder& type);
    void Awake() override;
    void OnEnable() override;

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    UiValueEvent<float>& OnValueChanged() { return _onValueChanged; }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;
    // Across its own axis it changes the value instead of handing on the selection.
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    float StepSize() const;
    int Axis() const;
    bool Reversed() const;
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& data);

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    UiValueEvent<float> _onValueChanged;
};

}  // namespace engine
