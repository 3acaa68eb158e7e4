/*
 * Keeps a value between two limits and shows it by moving the anchors of a fill and a handle.
 * Presses and drags turn the pointer's place into a fraction of the range, while directional moves
 * step the value when no neighbour lies that way. Set stores a changed value, redraws and then
 * notifies. Awake brings the value into range before OnEnable first draws it.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/CanvasProjection.h"
#include "Engine/UI/RectTransformUtility.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Slider, Slider);

void Slider::Reflect(TypeBuilder& type) {
    Selectable::Reflect(type);
    type.Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("onValueChanged", &Slider::_onValueChanged);
}

// Written directly and not through Set, so bringing a loaded value into range notifies nobody.
void Slider::Awake() { _value = Clamp(_value); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first. With a
    // minimum of 10 and a maximum of 0, a value of 12 becomes 10.
    float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Compared after clamping, so pushing further past an end neither redraws nor notifies.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    // Comes last, so a listener that reads the slider finds the new value and visuals in place.
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet its fraction of the range has changed: 5 in
    // 0 to 10 stands at 0.5, but in -10 to 10 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: 7 between 10 and 0 gives -3 / -10 =
    // 0.3.
    if (_maxValue == _minValue) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(_minValue + (_maxValue - _minValue) * value); }

int Slider::Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

float Slider::StepSize() const { return _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f; }

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Only the anchors along the slider's axis are written; those across keep their layout. At 0.3
    // the fill spans 0 to 0.3 and the handle sits at 0.3; reversed, the fill spans 0.7 to 1 and
    // the handle sits at 0.7.
    int axis = Axis();
    float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 low = fill->AnchorMin(), high = fill->AnchorMax();
        if (Reversed()) {
            low[axis] = 1 - n;
            high[axis] = 1;
        } else {
            low[axis] = 0;
            high[axis] = n;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 low = handle->AnchorMin(), high = handle->AnchorMax();
        low[axis] = high[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

// The pointer's place along the area that the handle (or else the fill) moves in.
void Slider::UpdateDrag(PointerEventData& data) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so the pointer's fraction of that same parent puts the
    // handle right under it.
    if (RectTransform* handle = _handleRect.Get()) area = handle->ParentRectTransform();
    if (!area) {
        if (RectTransform* fill = _fillRect.Get()) area = fill->ParentRectTransform();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, local)) return;
    UiRect rect = area->Rect();
    int axis = Axis();
    if (rect.Size()[axis] <= 0) return;
    // With a lower edge at -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75, or
    // 0.25 when reversed. Past the ends the fraction stays at 0 or 1.
    float n = std::clamp((local[axis] - rect.Min()[axis]) / rect.Size()[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // Returns before the base method, so an unusable slider is neither selected nor marked as
    // pressed.
    if (!IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each event, because the slider can be disabled in the middle of a drag.
    if (IsActive() && IsInteractable()) UpdateDrag(data);
}

// Without the threshold the handle follows the first small movement of the pointer.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& data) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    int axis = Axis();
    bool across = (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right) ? axis == 0 : axis == 1;
    bool forward = data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up;
    // None has to be ruled out here: on a vertical slider it makes `across` true.
    if (data.moveDir != MoveDirection::None && across) {
        Selectable* away = forward ? (axis == 0 ? FindSelectableOnRight() : FindSelectableOnUp())
                                   : (axis == 0 ? FindSelectableOnLeft() : FindSelectableOnDown());
        // A neighbour along the axis wins over stepping, so the value changes only where there is
        // nowhere to go.
        if (!away) {
            // Right raises the value from left to right but lowers it from right to left.
            float step = (forward != Reversed()) ? StepSize() : -StepSize();
            SetValue(_value + step);
            data.Use();
            return;
        }
    }
    Selectable::OnMove(data);
}

Selectable* Slider::FindSelectableOnLeft() const {
    // Reporting no neighbour along its own axis is what makes OnMove step the value in Automatic
    // mode; other modes still hand the selection on.
    if (_navigationMode == NavigationMode::Automatic && Axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight() const {
    if (_navigationMode == NavigationMode::Automatic && Axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp() const {
    // A vertical slider keeps up and down for its value in the same way, while a horizontal one
    // lets them navigate.
    if (_navigationMode == NavigationMode::Automatic && Axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown() const {
    if (_navigationMode == NavigationMode::Automatic && Axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

}  // namespace engine
