#pragma once

namespace engine {

class RectTransform;

// The sizes a layout reads for one object along an axis (0 width, 1 height):
// its LayoutElement where that sets them, else its own layout group's sums,
// else its graphic's preferred size; the minimum and flexibility default to 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Not laid out by its parent: inactive, or a LayoutElement says to ignore it.
    static bool Ignored(const RectTransform& rect);
};

}  // namespace engine
