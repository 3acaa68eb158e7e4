/*
 * Exposes a light's settings as named fields and keeps the light registered with the renderer
 * while it is enabled.
 */
#include "Engine/Rendering/Light.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Renderer.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Light, Light);

void Light::Reflect(TypeBuilder& type) {
    type.Field("type", &Light::_type)
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("range", &Light::_range);
}

void Light::OnEnable() { Renderer::Current().Register(*this); }

void Light::OnDisable() {
    // The renderer may already be gone, for instance when OnDestroy() comes through here.
    if (Renderer* renderer = Renderer::Find()) renderer->Unregister(*this);
}

void Light::OnDestroy() { OnDisable(); }

}  // namespace engine
