#include "Engine/Physics/BoxCollider.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder& type) {
    Collider::Reflect(type);
    type.Field("size", &BoxCollider::_size);
}

ColliderShape BoxCollider::Shape() const { return ColliderShape::Box(_center, _size); }

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

}  // namespace engine
