#include "Scripts/activities/CustomerBehaviour.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(CustomerBehaviour);

void CustomerBehaviour::Reflect(engine::TypeBuilder&) {}
