/*
 * Gives graphics their reflected fields, their lookups of rect transform and canvas, and a default
 * hit test over the whole rectangle.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder& type) {
    type.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

// Without a rect transform nothing is hit.
bool Graphic::HitTest(glm::vec2 localPoint) const {
    RectTransform* rect = GetRectTransform();
    return rect && rect->Rect().Contains(localPoint);
}

}  // namespace engine
