/*
 * Pointer and selection events set three flags, and UpdateState turns these, together with whether
 * the control may be used, into one state and its tint. Directional moves go through a finder,
 * which returns a named neighbour or searches the selectables registered with the UI system, and
 * then the event system is asked to move the selection. Enabling registers the control and
 * disabling removes it, so the search meets those enabled. Subclasses can change navigation by
 * overriding the four finders alone.
 */
#include "Engine/UI/Selectable.h"

#include <cmath>
#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Selectable, Selectable);

// Each entry is written straight into `out`, so keys that are absent leave what it held, and after
// a failure the entries read before the bad one have already taken effect.
bool FieldCodec<ColorBlock>::Read(const nlohmann::json& value, ColorBlock& out, FieldContext& context) {
    if (!value.is_object()) {
        context.Error("expected colours like {\"normalColor\": \"#FFFFFF\"}, found " + value.dump());
        return false;
    }
    for (auto& [key, entry] : value.items()) {
        Color* target = key == "normalColor"        ? &out.normalColor
                        : key == "highlightedColor" ? &out.highlightedColor
                        : key == "pressedColor"     ? &out.pressedColor
                        : key == "selectedColor"    ? &out.selectedColor
                        : key == "disabledColor"    ? &out.disabledColor
                                                    : nullptr;
        if (target) {
            if (!FieldCodec<Color>::Read(entry, *target, context)) return false;
        } else if (key == "colorMultiplier") {
            if (!FieldCodec<float>::Read(entry, out.colorMultiplier, context)) return false;
        } else {
            // An unknown key is an error, so a misspelt colour name is reported and not silently
            // ignored.
            context.Error("unknown colour key '" + key + "'");
            return false;
        }
    }
    return true;
}

void Selectable::Reflect(TypeBuilder& type) {
    type.Field("interactable", &Selectable::_interactable)
        .Field("transition", &Selectable::_transition)
        .Field("colors", &Selectable::_colors)
        .Field("targetGraphic", &Selectable::_targetGraphic)
        .Field("navigation", &Selectable::_navigationMode)
        .Field("selectOnUp", &Selectable::_selectOnUp)
        .Field("selectOnDown", &Selectable::_selectOnDown)
        .Field("selectOnLeft", &Selectable::_selectOnLeft)
        .Field("selectOnRight", &Selectable::_selectOnRight);
}

void Selectable::OnEnable() {
    UiSystem::Current().Register(*this);
    // A copy of a selected or pressed control starts fresh.
    EventSystem* system = EventSystem::Current();
    // The event system decides, not the old flag: a control enabled while it is already the
    // selected object comes up selected, and without an event system it comes up unselected.
    _hasSelection = system && system->CurrentSelectedGameObject() == &GetGameObject();
    _pointerInside = _pointerDown = false;
    UpdateState();
}

void Selectable::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
    _pointerInside = _pointerDown = _hasSelection = false;
    // Takes the state's tint off, so the graphic doesn't stay pressed or greyed while nothing
    // updates it.
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTransitionTint(Color::White());
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // Asks IsInteractable, which reads the field just written, and not `value`: the selection is
    // also given up when a group above still forbids interaction.
    if (!IsInteractable() && EventSystem::Current() &&
        EventSystem::Current()->CurrentSelectedGameObject() == &GetGameObject()) {
        EventSystem::Current()->SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

bool Selectable::IsActive() const { return !IsDestroyed() && IsActiveAndEnabled(); }

void Selectable::SetExplicitNavigation(Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
    _navigationMode = NavigationMode::Explicit;
    _selectOnUp = up;
    _selectOnDown = down;
    _selectOnLeft = left;
    _selectOnRight = right;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    // A call made while the event system is in the middle of changing the selection does nothing,
    // so callers can't take it that this control is selected afterwards.
    if (!system || system->AlreadySelecting()) return;
    system->SetSelectedGameObject(&GetGameObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order is the precedence. A disabled control looks disabled even while held, and a
    // selected one keeps the selected colour under the pointer.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState() {
    // The object's own graphic is the default target, looked up here so that a control works
    // without naming one.
    if (!_targetGraphic.WasSet()) _targetGraphic = GetComponent<Graphic>();
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic || _transition != Transition::ColorTint) return;
    Color colour = _colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: colour = _colors.normalColor; break;
        case SelectionState::Highlighted: colour = _colors.highlightedColor; break;
        case SelectionState::Pressed: colour = _colors.pressedColor; break;
        case SelectionState::Selected: colour = _colors.selectedColor; break;
        case SelectionState::Disabled: colour = _colors.disabledColor; break;
    }
    // The multiplier may brighten, but each channel stops at 1. At 2, a channel of 0.4 becomes
    // 0.8, while 0.78 gives 1.56 and is cut to 1; alpha is scaled too, so 0.5 becomes opaque.
    float m = _colors.colorMultiplier;
    graphic->SetTransitionTint({std::min(colour.r * m, 1.0f), std::min(colour.g * m, 1.0f),
                                std::min(colour.b * m, 1.0f), std::min(colour.a * m, 1.0f)});
}

namespace {
// Where a ray from the rectangle's centre in `direction` leaves it.
glm::vec2 PointOnEdge(const UiRect& rect, glm::vec2 direction) {
    // Dividing by the larger component brings it to 1 or -1, which reaches the border. In a
    // rectangle of 200 by 50, (2, 1) becomes (1, 0.5) and lands 100 right and 12.5 up from the
    // centre.
    float longest = std::max(std::fabs(direction.x), std::fabs(direction.y));
    if (longest == 0) return rect.Center();
    direction /= longest;
    return rect.Center() + direction * rect.Size() * 0.5f;
}
}  // namespace

Selectable* Selectable::FindSelectable(glm::vec3 direction) const {
    RectTransform* rect = GetComponent<RectTransform>();
    UiSystem* system = UiSystem::Find();
    // Normalising a zero direction would divide by zero, so it counts as finding nothing.
    if (!rect || !system || glm::length(direction) == 0) return nullptr;
    rect->Sync();
    direction = glm::normalize(direction);
    const Transform& transform = GetTransform();
    // `direction` is in world space, while the edge point is found in the rectangle's own space,
    // so the control's rotation is undone first.
    glm::vec3 localDirection = glm::inverse(transform.Rotation()) * direction;
    glm::vec3 origin = transform.TransformPoint({PointOnEdge(rect->Rect(), glm::vec2(localDirection)), 0});
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* other : system->Selectables()) {
        // A control with navigation None is skipped as a target too, not just as a starting point.
        if (other == this || !other->IsActive() || !other->IsInteractable() ||
            other->_navigationMode == NavigationMode::None) {
            continue;
        }
        RectTransform* otherRect = other->GetComponent<RectTransform>();
        if (!otherRect) continue;
        otherRect->Sync();
        glm::vec3 centre = other->GetTransform().TransformPoint({otherRect->Rect().Center(), 0});
        glm::vec3 toward = centre - origin;
        float along = glm::dot(direction, toward);
        // Drops controls level with the edge or behind it. It also keeps a zero distance out of
        // the division below.
        if (along <= 0) continue;
        // Straight ahead and near beats far or off to the side.
        float score = along / glm::dot(toward, toward);
        // A centre 100 straight ahead scores 100 / 10000 = 0.01; one 100 ahead and 100 aside
        // scores 100 / 20000 = 0.005, the same as one 200 straight ahead. On a tie the one met
        // first stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // Explicit mode never falls back to the search: an empty reference means there is no neighbour
    // on that side.
    if (_navigationMode == NavigationMode::Explicit) return _selectOnLeft.Get();
    if (_navigationMode == NavigationMode::Horizontal || _navigationMode == NavigationMode::Automatic) {
        // Left is the control's own left, so navigation turns with a rotated control.
        return FindSelectable(GetTransform().Rotation() * glm::vec3(-1, 0, 0));
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (_navigationMode == NavigationMode::Explicit) return _selectOnRight.Get();
    if (_navigationMode == NavigationMode::Horizontal || _navigationMode == NavigationMode::Automatic) {
        return FindSelectable(GetTransform().Rotation() * glm::vec3(1, 0, 0));
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (_navigationMode == NavigationMode::Explicit) return _selectOnUp.Get();
    // Up and down are searched in Vertical and Automatic modes; Horizontal ends in null here.
    if (_navigationMode == NavigationMode::Vertical || _navigationMode == NavigationMode::Automatic) {
        return FindSelectable(GetTransform().Rotation() * glm::vec3(0, 1, 0));
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (_navigationMode == NavigationMode::Explicit) return _selectOnDown.Get();
    if (_navigationMode == NavigationMode::Vertical || _navigationMode == NavigationMode::Automatic) {
        return FindSelectable(GetTransform().Rotation() * glm::vec3(0, -1, 0));
    }
    return nullptr;
}

void Selectable::Navigate(AxisEventData& data, Selectable* target) {
    // With no active target the event stays unused and the selection where it is.
    if (!target || !target->IsActive()) return;
    data.Use();
    if (EventSystem* system = data.GetEventSystem()) system->SetSelectedGameObject(&target->GetGameObject(), data);
}

void Selectable::OnMove(AxisEventData& data) {
    switch (data.moveDir) {
        // The finders are virtual, so an override decides the neighbour here as well; a null
        // result is handled by Navigate.
        case MoveDirection::Left: Navigate(data, FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(data, FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(data, FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(data, FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (IsInteractable() && _navigationMode != NavigationMode::None) {
        if (EventSystem* system = data.GetEventSystem()) system->SetSelectedGameObject(&GetGameObject(), data);
    }
    // Set even when the control can't be used. The disabled state outranks it, and the pressed
    // colour shows if the control becomes usable while still held.
    _pointerDown = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The other two flags are untouched, so the control falls back to selected, highlighted or
    // normal as they say.
    _pointerDown = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    UpdateState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    UpdateState();
}

}  // namespace engine
