/*
 * Start measures the sprite once and writes its v range and StartingPoint into the renderer's
 * property block; a sprite set later is not measured. SpriteShaderProperties writes the same
 * _VStart, so on a shared renderer the later write wins.
 */
#include "Scripts/Utils/SpriteUV.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/MaterialProperties.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/SpriteShaderProperties.h"

TEATIME_COMPONENT(SpriteUV);

void SpriteUV::Reflect(engine::TypeBuilder& type) { type.Field("StartingPoint", &SpriteUV::StartingPoint); }

void SpriteUV::Start() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    // Without a renderer or a sprite the block is left alone and MinMax stays (0, 0).
    if (!renderer || !renderer->GetSprite()) return;
    auto corners = renderer->GetSprite()->UV();
    glm::vec4 limits = SpriteShaderProperties::UVLimitsOf({corners.begin(), corners.end()});
    _minMax = {limits.x, limits.y};
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetVector("_SpriteVMinMax", {_minMax.x, _minMax.y, 0, 0});
    block.SetFloat("_VStart", StartingPoint);
    renderer->SetPropertyBlock(block);
}
