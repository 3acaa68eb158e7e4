#include "Scripts/activities/TeashopOvenItem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/Constants.h"

TEATIME_COMPONENT(TeashopOvenItem);

void TeashopOvenItem::Reflect(engine::TypeBuilder& type) {
    type.Message(Constants::InteractableMessages::PlayerInteract, &TeashopOvenItem::OnPlayerInteract);
}

void TeashopOvenItem::OnPlayerInteract() { engine::Log::Info("TeashopOvenItem: the teashop is not built yet"); }
