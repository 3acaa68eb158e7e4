/*
 * Scrolls by changing the content's anchored position; the normalised position is not stored but
 * worked out from the live rectangles each time. Reading, setting and clamping all rest on the
 * same measurement of view and content in the viewport's local space. A drag records the pointer
 * and the content where it starts, and each later drag event places the content from that pair.
 * Listeners are told after the content has reached its final place.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/RectTransformUtility.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::ScrollRect, ScrollRect);

void ScrollRect::Reflect(TypeBuilder& type) {
    type.Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    RectTransform* contentRect = _content.Get();
    RectTransform* viewport = Viewport();
    if (!contentRect || !viewport) return false;
    // The viewport's Transform is read directly below, so anchors have to be applied first; this
    // covers the viewport when it is an ancestor of the content.
    contentRect->Sync();
    UiRect viewRect = viewport->Rect();
    view = {viewRect.Min(), viewRect.Max()};
    auto corners = contentRect->WorldCorners();
    const Transform& viewTransform = viewport->GetTransform();
    content.min = content.max = glm::vec2(viewTransform.InverseTransformPoint(corners[0]));
    // Taking the extremes of all four corners gives an upright box even when the content is turned
    // against the viewport.
    for (auto& corner : corners) {
        glm::vec2 local(viewTransform.InverseTransformPoint(corner));
        content.min = glm::min(content.min, local);
        content.max = glm::max(content.max, local);
    }
    // Content smaller than the view counts as the view's size, around its pivot.
    glm::vec2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 high, content 200 high and a pivot y of 1, the missing 100 all goes
        // below: the upper edge stays and the lower one drops by 100.
        float missing = view.Size()[axis] - content.Size()[axis];
        if (missing > 0) {
            content.min[axis] -= missing * pivot[axis];
            content.max[axis] += missing * (1 - pivot[axis]);
        }
    }
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, content;
    if (!ComputeBounds(view, content)) return 0;
    float hidden = content.Size()[axis] - view.Size()[axis];
    // With nothing hidden the division below would blow up, so the answer is just which side the
    // content is on.
    if (hidden <= 0.001f) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds view, content;
    RectTransform* contentRect = _content.Get();
    if (!ComputeBounds(view, content)) return;
    float hidden = content.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with 200 hidden and the view's lower edge at 0, a value
    // of 0.25 wants the content's lower edge at -50.
    float wantedMin = view.min[axis] - value * hidden;
    glm::vec2 position = contentRect->AnchoredPosition();
    float shift = wantedMin - content.min[axis];
    if (std::fabs(shift) <= 0.001f) return;
    position[axis] += shift;
    contentRect->SetAnchoredPosition(position);
    OnValueChanged.Raise(GetNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* contentRect = _content.Get();
    if (!contentRect) return;
    glm::vec2 before = contentRect->AnchoredPosition();
    if (!_horizontal) position.x = before.x;
    if (!_vertical) position.y = before.y;
    // The move is made before clamping because ComputeBounds measures the content where it
    // actually is.
    contentRect->SetAnchoredPosition(position);
    if (_movementType == MovementType::Clamped) {
        Bounds view, content;
        if (ComputeBounds(view, content)) {
            glm::vec2 offset(0);
            for (int axis = 0; axis < 2; ++axis) {
                // Content is at least as large as the view here, so a gap can open at one end
                // only. A view of 0 to 100 with content at 20 to 320 gives -20, which closes the
                // gap.
                float toMin = view.min[axis] - content.min[axis];
                float toMax = view.max[axis] - content.max[axis];
                if (toMin < -0.001f) {
                    offset[axis] = toMin;
                } else if (toMax > 0.001f) {
                    offset[axis] = toMax;
                }
            }
            if (offset != glm::vec2(0)) contentRect->SetAnchoredPosition(contentRect->AnchoredPosition() + offset);
        }
    }
    // Compared after clamping, so pulling against an edge that gives no way raises nothing.
    if (contentRect->AnchoredPosition() != before) OnValueChanged.Raise(GetNormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* viewport = Viewport();
    RectTransform* contentRect = _content.Get();
    if (!IsActiveAndEnabled() || !viewport || !contentRect) return;
    // From where the press began, so the content keeps under the pointer past the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, data.pressPosition, _pointerStart)) return;
    _contentStart = contentRect->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* viewport = Viewport();
    if (!_dragging || !viewport) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, data.position, local)) return;
    // Worked out from the start, not from the last event, so clamped movement doesn't add up: the
    // content meets the pointer again when it comes back.
    SetContentAnchoredPosition(_contentStart + (local - _pointerStart));
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

}  // namespace engine
