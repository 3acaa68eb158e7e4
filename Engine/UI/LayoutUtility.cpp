/*
 * Answers a parent's size queries about a child from the child's enabled components. A nested
 * group answers with the totals from its last calculation, so inner groups must be calculated
 * before outer ones. Text height is measured at the current width, so widths have to be set before
 * heights are calculated.
 */
#include "Engine/UI/LayoutUtility.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"

namespace engine {

namespace {
const LayoutElement* ElementOf(const RectTransform& rect) {
    auto* element = rect.GetComponent<LayoutElement>();
    // A disabled element counts as absent, and its ignore flag stops working too.
    return element && element->Enabled() ? element : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform& rect) {
    auto* group = rect.GetComponent<LayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

float ContentPreferred(const RectTransform& rect, int axis) {
    // A group hides the graphic on the same object, so a background picture's own size doesn't
    // affect the layout.
    if (const LayoutGroup* group = GroupOf(rect)) return group->PreferredSize(axis);
    auto* graphic = rect.GetComponent<Graphic>();
    if (!graphic || !graphic->Enabled()) return 0;
    // A wrapped text is as tall as it needs to be at the width it was given.
    if (auto* text = dynamic_cast<UIText*>(graphic); text && axis == 1) return text->PreferredHeight(rect.Size().x);
    // A graphic may report a negative size when it has none, as RawImage does without a texture;
    // that becomes 0.
    return std::max(0.0f, graphic->PreferredSize()[axis]);
}
}  // namespace

bool LayoutUtility::Ignored(const RectTransform& rect) {
    if (!rect.GetGameObject().ActiveSelf() || rect.IsDestroyed()) return true;
    const LayoutElement* element = ElementOf(rect);
    return element && element->IgnoreLayout();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    // Zero counts as set, and then the group's minimum isn't consulted.
    if (const LayoutElement* element = ElementOf(rect); element && element->Min(axis) >= 0) return element->Min(axis);
    if (const LayoutGroup* group = GroupOf(rect)) return group->MinSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // The minimum wins over a smaller preferred size: minimum 80 with preferred 50 gives 80.
    float min = GetMinSize(rect, axis);
    if (const LayoutElement* element = ElementOf(rect); element && element->Preferred(axis) >= 0) {
        return std::max(min, element->Preferred(axis));
    }
    return std::max(min, ContentPreferred(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* element = ElementOf(rect); element && element->Flexible(axis) >= 0) {
        return element->Flexible(axis);
    }
    if (const LayoutGroup* group = GroupOf(rect)) return group->FlexibleSize(axis);
    return 0;
}

}  // namespace engine
