/*
 * Puts the edge chain's points and radius on its type description as two named fields.
 */
#include "Engine/Physics/EdgeCollider2D.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::Reflect(TypeBuilder& type) {
    type.Field("points", &EdgeCollider2D::_points).Field("edgeRadius", &EdgeCollider2D::_edgeRadius);
}

}  // namespace engine
