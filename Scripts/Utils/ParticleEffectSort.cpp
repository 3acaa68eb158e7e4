/*
 * Sets the sorting order of the object's particle renderer once, in Start, from its z at that
 * moment: z 1.5 rounds to 2 and gives -4.
 */
#include "Scripts/Utils/ParticleEffectSort.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/ParticleSystem.h"

TEATIME_COMPONENT(ParticleEffectSort);

int ParticleEffectSort::OrderFor(float z) { return -2 * static_cast<int>(std::nearbyint(z)); }

void ParticleEffectSort::Start() {
    if (auto* renderer = GetComponent<engine::ParticleSystemRenderer>()) {
        renderer->SetSortingOrder(OrderFor(GetTransform().Position().z));
    }
}
