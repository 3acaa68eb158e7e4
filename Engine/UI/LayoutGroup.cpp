/*
 * Supplies what the concrete groups share: the children to place, the padding and alignment
 * arithmetic, and the totals kept per axis. A group stores its totals with SetSizes while
 * calculating, then uses them, and its parent reads them, while placing.
 */
#include "Engine/UI/LayoutGroup.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

void LayoutGroup::Reflect(TypeBuilder& type) {
    type.Field("padding", &LayoutGroup::_padding).Field("childAlignment", &LayoutGroup::_childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<RectTransform>();
        if (rect && !LayoutUtility::Ignored(*rect)) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the enum listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0
    // across and 5 / 3 = 1 gives 0.5 down.
    int index = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::OwnSize(int axis) const {
    auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Size()[axis] : 0;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    // In a width of 200 with padding 10 on both sides, centred content of 100 leaves 80 and starts
    // at 10 + 40 = 50. Content that is too large makes the surplus negative, so centred content
    // sticks out at both ends.
    float surplus = OwnSize(axis) - (required + PaddingAlong(axis));
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetSizes(int axis, float min, float preferred, float flexible) {
    _min[axis] = min;
    // Keeps preferred at or above minimum, so interpolating between the two never runs backwards.
    _preferred[axis] = std::max(min, preferred);
    _flexible[axis] = flexible;
}

}  // namespace engine
