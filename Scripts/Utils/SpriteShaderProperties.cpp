#include "Scripts/Utils/SpriteShaderProperties.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(SpriteShaderProperties);
