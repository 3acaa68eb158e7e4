/*
 * Resizes the object's rectangle to its minimum or preferred content size, one axis per call.
 * LayoutUtility measures and RectTransform applies the result; an unconstrained axis or a missing
 * RectTransform leaves the size untouched.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::ContentSizeFitter, ContentSizeFitter);

void ContentSizeFitter::Reflect(TypeBuilder& type) {
    type.Field("horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::_verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
    // Axis 0 is horizontal; any other value is taken as vertical.
    FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    auto* rect = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rect) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
