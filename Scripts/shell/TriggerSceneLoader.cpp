#include "Scripts/shell/TriggerSceneLoader.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/shell/LoadingScreen.h"

TEATIME_COMPONENT(TriggerSceneLoader);

void TriggerSceneLoader::Reflect(engine::TypeBuilder& type) {
    type.Field("ScenePath", &TriggerSceneLoader::ScenePath)
        .Field("UnloadScenePath", &TriggerSceneLoader::UnloadScenePath)
        .Field("PlayerPosition", &TriggerSceneLoader::PlayerPosition)
        .Field("PlayerState", &TriggerSceneLoader::PlayerState)
        .Field("OverrideDuration", &TriggerSceneLoader::OverrideDuration)
        .Field("DisableAutoTrigger", &TriggerSceneLoader::DisableAutoTrigger)
        .Field("Id", &TriggerSceneLoader::Id)
        .Message("Trigger", &TriggerSceneLoader::Trigger)
        .Message("TriggerWithId", static_cast<void (TriggerSceneLoader::*)(const std::string&)>(
                                      &TriggerSceneLoader::TriggerWithId));
}

void TriggerSceneLoader::TriggerWithId(const std::string& id) { TriggerWithId(id, {}); }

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
    // Settings are read when the screen is there, so a trigger changed in
    // between is carried out as it stands then.
    engine::Ref<TriggerSceneLoader> self(this);
    LoadingScreen::Open([self](LoadingScreen& screen) {
        if (!self) return;
        screen.SetPlayerPositionOnLoad(self->PlayerPosition);
        screen.SetPlayerPoseOnLoad(self->PlayerState);
        screen.FadeDuration = self->FadeDuration();
        screen.ChangeScene(self->ScenePath, self->UnloadScenePath);
    });
}

void TriggerSceneLoader::OnTriggerEnter(engine::Collider& other) {
    if (DisableAutoTrigger) return;
    if (other.GetGameObject().Name() != "Player") return;
    Trigger();
}
