#include "Scripts/shell/TriggerSceneLoader.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(TriggerSceneLoader);

void TriggerSceneLoader::Reflect(engine::TypeBuilder& type) {
    type.Field("ScenePath", &TriggerSceneLoader::ScenePath)
        .Field("UnloadScenePath", &TriggerSceneLoader::UnloadScenePath)
        .Field("Id", &TriggerSceneLoader::Id)
        .Message("Trigger", &TriggerSceneLoader::Trigger);
}

void TriggerSceneLoader::TriggerWithId(const std::string& id, const std::string& unloadScenePath) {
    std::vector<TriggerSceneLoader*> loaders;
    GetGameObject().GetComponents(loaders);
    for (TriggerSceneLoader* loader : loaders) {
        if (loader->Id != id) continue;
        if (!unloadScenePath.empty()) loader->UnloadScenePath = unloadScenePath;
        loader->Trigger();
        return;
    }
}

void TriggerSceneLoader::Trigger() {
    engine::Log::Info("TriggerSceneLoader '" + Id + "': scene changes are not built yet (" + ScenePath + ")");
}
