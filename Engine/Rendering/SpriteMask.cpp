/*
 * Exposes a mask's settings as reflected fields and boxes in its sprite with the helper that
 * sprite renderers use.
 */
#include "Engine/Rendering/SpriteMask.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteGeometry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::SpriteMask, SpriteMask);

void SpriteMask::Reflect(TypeBuilder& type) {
    type.Field("sprite", &SpriteMask::_sprite)
        .Field("alphaCutoff", &SpriteMask::_alphaCutoff)
        .Field("upright", &SpriteMask::_upright);
}

Bounds SpriteMask::GetBounds() const {
    if (!_sprite) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
    // A null camera lets Facing choose the main one, or the world axes if there is none.
    return SpriteGeometry::WorldBounds(*_sprite, GetTransform(), _upright, SpriteGeometry::Facing(nullptr));
}

}  // namespace engine
