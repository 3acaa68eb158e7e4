#include "Scripts/story/NpcManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Scripts/story/ActorFields.h"

TEATIME_COMPONENT(NpcManager);

NpcManager* NpcManager::_instance = nullptr;

void NpcManager::Reflect(engine::TypeBuilder&) {}

NpcManager* NpcManager::Instance() { return _instance; }

void NpcManager::Awake() { _instance = this; }

void NpcManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

std::string NpcManager::GetNpcState(const std::string& npc) { return ActorFields(npc).State(); }
