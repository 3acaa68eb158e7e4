#include "Engine/Physics/CapsuleCollider.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder& type) {
    Collider::Reflect(type);
    type.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

ColliderShape CapsuleCollider::Shape() const { return ColliderShape::Capsule(_center, _radius, _height, _direction); }

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

}  // namespace engine
