/*
 * Registers the row layout group with the type registry under its plain name.
 */
#include "Engine/UI/HorizontalLayoutGroup.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::HorizontalLayoutGroup, HorizontalLayoutGroup);

}  // namespace engine
