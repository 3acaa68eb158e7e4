#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"

namespace engine {

class Graphic;
class TypeBuilder;

// How a selectable hands the selection on when navigated: not at all, to
// the nearest selectable in the direction (only across, only up and down,
// or both), or to the ones named.
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

// Colours of the target graphic in each state, times the multiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// {"normalColor": colour, "highlightedColor": ..., "colorMultiplier": 1}; keys left out keep their defaults.
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(const nlohmann::json& value, ColorBlock& out, FieldContext& context);
};

// Base of the controls: it takes the selection on a press and through
// navigation, and tints its target graphic by state.
class Selectable : public Component,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    static void Reflect(TypeBuilder& type);

    void OnEnable() override;
    void OnDisable() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable and allowed by every fading group above it.
    bool IsInteractable() const;
    bool IsActive() const;
    NavigationMode GetNavigationMode() const { return _navigationMode; }
    void SetNavigationMode(NavigationMode mode) { _navigationMode = mode; }
    void SetExplicitNavigation(Selectable* up, Selectable* down, Selectable* left, Selectable* right);
    ColorBlock& Colors() { return _colors; }
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    // Makes this the event system's selected object.
    void Select();
    SelectionState CurrentSelectionState() const;
    // Tints the target for the current state (the UI does so before drawing).
    void UpdateState();

    // Nearest by the navigation mode; null when there is none.
    Selectable* FindSelectable(glm::vec3 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    void OnMove(AxisEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void Navigate(AxisEventData& data, Selectable* target);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    NavigationMode _navigationMode = NavigationMode::Automatic;
    Ref<Selectable> _selectOnUp, _selectOnDown, _selectOnLeft, _selectOnRight;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace engine
