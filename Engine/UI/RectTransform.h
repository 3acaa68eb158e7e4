#pragma once

#include <array>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/UiRect.h"

namespace engine {

class TypeBuilder;

// The rectangle of a UI object, placed against its parent's rectangle by
// anchors (fractions of the parent), a pivot (a fraction of its own size), the
// pivot's offset from the anchors and the size beyond the anchors' span.
//
// It drives the object's Transform: the local position's x and y are the
// pivot's place in the parent's local space (whose origin is the parent's
// pivot). Moving the Transform directly moves the anchored position with it,
// so tweens of either kind agree.
class RectTransform : public Component {
public:
    static void Reflect(TypeBuilder& type);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    glm::vec2 Pivot() const { return _pivot; }
    // The anchored position stays, so the rectangle moves around the new pivot.
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // In local space, relative to the pivot.
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Sets the size along one axis (0 x, 1 y) with the anchors' span subtracted.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors and pivot stay; the rectangle is placed `inset` in from the
    // parent's edge (0 left, 1 right, 2 top, 3 bottom) with that size.
    enum class Edge { Left, Right, Top, Bottom };
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Lower-left, upper-left, upper-right, lower-right in world space.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The parent's rectangle in its local space (empty at a root).
    UiRect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

    // Brings the Transforms of this object and its UI ancestors in line with
    // their anchors (world corners and conversions do so themselves).
    void Sync() const;
    // The same for this object alone, given its parent's rectangle; returns its own.
    UiRect SyncWith(const UiRect& parentRect) const;
    UiRect RectWith(const UiRect& parentRect) const;

private:
    glm::vec2 AnchorReference(const UiRect& parentRect) const;
    void Rewrite();
    // A root canvas not in world space sizes itself to the screen.
    bool SizedByCanvas(UiRect& rect) const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100, 100};
    mutable glm::vec2 _anchoredPosition{0, 0};
    mutable glm::vec2 _written{0, 0};
    mutable glm::vec2 _writtenReference{0, 0};
    mutable bool _hasWritten = false;
};

}  // namespace engine
