/*
 * Registers the component and exposes its overlay template as a reflected field.
 */
#include "Scripts/Painting/PaintingManager.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(PaintingManager);

void PaintingManager::Reflect(engine::TypeBuilder& type) {
    type.Field("ScreenshotTemplate", &PaintingManager::ScreenshotTemplate);
}
