/*
 * Registers the component and its two points by field name.
 */
#include "Scripts/Lib/Bezier/Line.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(Line);

void Line::Reflect(engine::TypeBuilder& type) { type.Field("p0", &Line::p0).Field("p1", &Line::p1); }
