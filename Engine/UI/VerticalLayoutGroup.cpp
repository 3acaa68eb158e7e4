/*
 * Registers the column layout group as a component type, named without its namespace.
 */
#include "Engine/UI/VerticalLayoutGroup.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::VerticalLayoutGroup, VerticalLayoutGroup);

}  // namespace engine
