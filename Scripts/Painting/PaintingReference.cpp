#include "Scripts/Painting/PaintingReference.h"

#include "Engine/Core/Log.h"

void PaintingReference::Create(glm::vec3, const std::string& paintingKey, const std::string& referenceKey) {
    engine::Log::Warning("No painting pickups yet: " + paintingKey +
                         (referenceKey.empty() ? std::string(" (idea)") : " reference " + referenceKey) + " not thrown");
}
