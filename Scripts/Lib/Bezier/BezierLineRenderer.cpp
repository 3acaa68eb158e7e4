#include "Scripts/Lib/Bezier/BezierLineRenderer.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(BezierLineRenderer);
