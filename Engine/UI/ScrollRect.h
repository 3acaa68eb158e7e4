#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

class TypeBuilder;

// A view onto content larger than itself. The normalised position along an
// axis is 0 with the content's lower (or left) edge in view and 1 with its
// upper (or right) edge in view. Dragging moves the content with the
// pointer; a clamped view keeps the content covering the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    static void Reflect(TypeBuilder& type);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    glm::vec2 GetNormalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void SetNormalizedPosition(glm::vec2 value);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    bool Dragging() const { return _dragging; }
    // Raised with the normalised position whenever the content moves.
    Event<glm::vec2> OnValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    ScrollRect() = default;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 Size() const { return max - min; }
    };
    // Both in the viewport's local space; the content's grown to the view's size when smaller.
    bool ComputeBounds(Bounds& view, Bounds& content) const;
    void SetContentAnchoredPosition(glm::vec2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Clamped;
    bool _dragging = false;
    glm::vec2 _pointerStart{0};
    glm::vec2 _contentStart{0};
};

}  // namespace engine
