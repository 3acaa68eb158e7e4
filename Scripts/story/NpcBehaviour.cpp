#include "Scripts/story/NpcBehaviour.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(NpcBehaviour);

void NpcBehaviour::Reflect(engine::TypeBuilder&) {}
