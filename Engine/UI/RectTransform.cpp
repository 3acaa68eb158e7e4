/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position on
 * the Transform. SyncWith does this for one object, and Sync runs it from the topmost ancestor
 * down, since each step needs the rectangle above it. The last position written and its anchor
 * reference are remembered, so a move made directly on the Transform is taken over as a new
 * anchored position. A root canvas outside world space takes its rectangle from its pixel area
 * instead.
 */
#include "Engine/UI/RectTransform.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::RectTransform, RectTransform);

void RectTransform::Reflect(TypeBuilder& type) {
    type.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::SizedByCanvas(UiRect& rect) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->GetRenderMode() == RenderMode::WorldSpace || !canvas->IsRootCanvas()) return false;
    // In canvas units, centred on the origin: 1920 x 1080 pixels at a factor of 2 give 960 x 540,
    // starting at (-480, -270).
    glm::vec2 size = canvas->PixelRect().Size() / canvas->ScaleFactor();
    rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return true;
}

UiRect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->Rect() : UiRect{};
}

UiRect RectTransform::RectWith(const UiRect& parentRect) const {
    UiRect own;
    if (SizedByCanvas(own)) return own;
    // The size delta is added to the span between the anchors: in a parent 400 wide, anchors 0 and
    // 1 with a delta of -20 give 380. With both anchors at one point the delta is the whole size.
    glm::vec2 size = (_anchorMax - _anchorMin) * parentRect.Size() + _sizeDelta;
    // The rectangle is relative to the pivot, which lies at its origin.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::Rect() const { return RectWith(ParentRect()); }

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    glm::vec2 low = parentRect.Min() + parentRect.Size() * _anchorMin;
    glm::vec2 high = parentRect.Min() + parentRect.Size() * _anchorMax;
    // The anchored position is measured from here, the point at the pivot's fraction between the
    // anchors.
    return low + (high - low) * _pivot;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    glm::vec2 local(GetTransform().LocalPosition());
    // The Transform was moved since the last write. The offset uses the reference of that write,
    // because the current one may already differ.
    if (_hasWritten && local != _written) return local - _writtenReference;
    return _anchoredPosition;
}

UiRect RectTransform::SyncWith(const UiRect& parentRect) const {
    Transform& transform = GetTransform();
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas && canvas->GetRenderMode() != RenderMode::WorldSpace && canvas->IsRootCanvas()) {
        UiRect pixels = canvas->PixelRect();
        float factor = canvas->ScaleFactor();
        glm::vec3 local = transform.LocalPosition();
        transform.SetLocalPosition({pixels.Center(), local.z});
        // The scale turns canvas units back into pixels for everything below.
        transform.SetLocalScale({factor, factor, factor});
        glm::vec2 size = pixels.Size() / factor;
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    glm::vec2 reference = AnchorReference(parentRect);
    glm::vec3 local = transform.LocalPosition();
    // Has to come before the wanted position is computed, or the outside move would be undone.
    // Written at 50 with reference 30 and then moved to 70, the anchored position becomes 40.
    if (_hasWritten && glm::vec2(local) != _written) _anchoredPosition = glm::vec2(local) - _writtenReference;
    glm::vec2 wanted = reference + _anchoredPosition;
    if (wanted != glm::vec2(local)) transform.SetLocalPosition({wanted, local.z});
    _written = wanted;
    _writtenReference = reference;
    _hasWritten = true;
    return RectWith(parentRect);
}

void RectTransform::Sync() const {
    std::vector<const RectTransform*> chain;
    // Collected from this object upwards and walked in reverse. The chain ends at the first parent
    // without a RectTransform.
    for (const RectTransform* at = this; at; at = at->ParentRectTransform()) chain.push_back(at);
    UiRect parentRect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) parentRect = (*it)->SyncWith(parentRect);
}

// Keeps the anchored position through a change of anchors or pivot.
void RectTransform::Rewrite() {
    // Makes SyncWith trust the stored anchored position instead of reading the old local position
    // as an outside move. Callers must store the position they want first.
    _hasWritten = false;
    SyncWith(ParentRect());
}

void RectTransform::OnEnable() { UiLayout::MarkDirty(); }
void RectTransform::OnDisable() { UiLayout::MarkDirty(); }

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value == _anchorMin) return;
    // Read before the anchor changes, so that a move made on the Transform is kept and not dropped
    // by Rewrite.
    _anchoredPosition = AnchoredPosition();
    UiLayout::Change(_anchorMin, value);
    Rewrite();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == _anchorMax) return;
    _anchoredPosition = AnchoredPosition();
    UiLayout::Change(_anchorMax, value);
    Rewrite();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == _pivot) return;
    _anchoredPosition = AnchoredPosition();
    UiLayout::Change(_pivot, value);
    Rewrite();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    _anchoredPosition = value;
    Rewrite();
}

void RectTransform::SetSizeDelta(glm::vec2 value) { UiLayout::Change(_sizeDelta, value); }

// The lower left corner measured from the lower anchor; OffsetMax is the upper right corner
// measured from the upper one.
glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMin();
    // Moves the pivot just enough to leave the opposite corner in place: with pivot 0.5, raising
    // the offset by 10 shrinks the size by 10 and shifts the position by 5.
    glm::vec2 anchored = AnchoredPosition() + offset * (glm::vec2(1) - _pivot);
    UiLayout::Change(_sizeDelta, _sizeDelta - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMax();
    glm::vec2 anchored = AnchoredPosition() + offset * _pivot;
    UiLayout::Change(_sizeDelta, _sizeDelta + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The part of the size that the anchors already give: with a parent of 400, anchors 0.25 and
    // 0.75 span 200, so a size of 250 needs a delta of 50.
    float span = (_anchorMax[axis] - _anchorMin[axis]) * ParentRect().Size()[axis];
    UiLayout::Change(_sizeDelta[axis], size - span);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    // Read whole before the anchors change; only the component on this axis is replaced below, so
    // the other axis keeps its position.
    glm::vec2 anchored = AnchoredPosition();
    // Both anchors go to the same edge, which makes the size delta the full size on this axis.
    UiLayout::Change(_anchorMin[axis], far ? 1.0f : 0.0f);
    UiLayout::Change(_anchorMax[axis], far ? 1.0f : 0.0f);
    UiLayout::Change(_sizeDelta[axis], size);
    // From a far edge the position runs negative: inset 10, size 40 and pivot 0.5 give -10 - 20 =
    // -30 from the top, and 10 + 20 = 30 from the left.
    anchored[axis] = far ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchoredPosition(anchored);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    // Brings this object's and its ancestors' Transforms up to date first, since TransformPoint
    // works from them.
    Sync();
    UiRect rect = Rect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.x, rect.y, 0}),
            transform.TransformPoint({rect.x, rect.y + rect.height, 0}),
            transform.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0}),
            transform.TransformPoint({rect.x + rect.width, rect.y, 0})};
}

}  // namespace engine
