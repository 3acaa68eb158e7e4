/*
 * Registers the layout override component and exposes its fields to reflection, with width and
 * height as separate entries although layout code reads them by axis through Min, Preferred and
 * Flexible.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::LayoutElement, LayoutElement);

void LayoutElement::Reflect(TypeBuilder& type) {
    type.Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("minWidth", &LayoutElement::_minWidth)
        .Field("minHeight", &LayoutElement::_minHeight)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::_flexibleHeight);
}

}  // namespace engine
