/*
 * Measures and places children in one line, for the row group and the column group alike.
 * CalculateAlongAxis gathers the children's sizes for one axis and stores the totals through
 * SetSizes; SetChildrenAlongAxis reads those totals back and divides the group's real size among
 * the same children. The calculation therefore has to run before the placement on each axis. Both
 * get a child's numbers from ChildSizes, so that the totals match the sizes handed out.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder& type) {
    LayoutGroup::Reflect(type);
    type.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child reports its size delta as both minimum and preferred, so its slot
        // neither shrinks nor grows between the two.
        min = preferred = child.SizeDelta()[axis];
        flexible = 0;
    }
    // Forced expansion only raises the weight to 1: a child with 0 joins in sharing the surplus,
    // while one that asks for 3 keeps 3.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool vertical) {
    float padding = PaddingAlong(axis);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the line: axis 1 for a row, axis 0 for a column.
    bool across = vertical != (axis == 1);
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, so one is taken off: three children of 100 with
    // spacing 10 and no padding make 330 - 10 = 320. With no children only the padding remains.
    if (!across && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetSizes(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    float size = OwnSize(axis);
    bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical != (axis == 1);
    auto children = LayoutChildren();
    if (across) {
        float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With 200 inside the padding, a child with minimum 50 and preferred size 120 gets
            // 120, or the full 200 if it is flexible.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The group may not resize this child, so it only aligns it within the slot.
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
            }
        }
        return;
    }
    float position = PaddingStart(axis);
    float flexibleShare = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        if (FlexibleSize(axis) == 0) {
            // StartOffset adds the padding itself, while the stored preferred size already
            // includes it, hence the subtraction.
            position = StartOffset(axis, PreferredSize(axis) - PaddingAlong(axis));
        } else {
            // A surplus of 60 over a total weight of 3 gives 20 per unit, so a child with weight 2
            // grows by 40.
            flexibleShare = surplus / FlexibleSize(axis);
        }
    }
    float towardsPreferred = 0;
    // Equal totals would divide by zero. Otherwise a minimum of 100, a preferred size of 300 and a
    // real size of 200 give 0.5, and each child stops halfway between its own two sizes. Below the
    // minimum the factor stays 0 and the children overflow.
    if (MinSize(axis) != PreferredSize(axis)) {
        towardsPreferred = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * towardsPreferred + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildAlongAxis(*child, axis, position + (childSize - child->SizeDelta()[axis]) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child doesn't
        // shift its neighbours.
        position += childSize + _spacing;
    }
}

}  // namespace engine
