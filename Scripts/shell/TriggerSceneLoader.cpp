/*
 * Gathers the settings of one scene change and hands them to LoadingScreen::RequestChange. The
 * trigger volume, the message "Trigger" and the calls by id all end in Trigger, which reads the
 * component's fields at that moment. An object may carry several of these components, and the id
 * tells them apart.
 */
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

// The empty second argument leaves the matching loader's own UnloadScenePath as it is.
void TriggerSceneLoader::TriggerWithId(const std::string& id) { TriggerWithId(id, {}); }

void TriggerSceneLoader::TriggerWithId(const std::string& id, const std::string& unloadScenePath) {
    std::vector<TriggerSceneLoader*> loaders;
    GetGameObject().GetComponents(loaders);
    // The first component whose Id matches runs and the search stops, so a duplicate Id further on
    // is not reached; with no match nothing happens.
    for (TriggerSceneLoader* loader : loaders) {
        if (loader->Id != id) continue;
        if (!unloadScenePath.empty()) loader->UnloadScenePath = unloadScenePath;
        loader->Trigger();
        return;
    }
}

// The settings are taken as they stand now: a trigger refused because
// another change runs leaves that change as it was.
void TriggerSceneLoader::Trigger() {
    LoadingScreen::RequestChange(
        SceneChangeRequest{ScenePath, UnloadScenePath, PlayerPosition, PlayerState, FadeDuration(), {}});
}

void TriggerSceneLoader::OnTriggerEnter(engine::Collider& other) {
    if (DisableAutoTrigger) return;
    if (other.GetGameObject().Name() != "Player") return;
    Trigger();
}
