#include "Scripts/Utils/SpriteMultiply.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Sprite.h"

TEATIME_COMPONENT(SpriteMultiply);

void SpriteMultiply::Reflect(engine::TypeBuilder& type) { type.Field("MultiplySprite", &SpriteMultiply::MultiplySprite); }

void SpriteMultiply::Init() { ++_initCount; }
