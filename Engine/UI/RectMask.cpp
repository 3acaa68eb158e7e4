/*
 * Registers the mask component, a marker with no data of its own.
 */
#include "Engine/UI/RectMask.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::RectMask, RectMask);

}  // namespace engine
