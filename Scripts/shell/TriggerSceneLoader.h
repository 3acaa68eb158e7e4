#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// The scene-change component. Until scene changes are built, firing one only
// logs which change was asked for.
class TriggerSceneLoader : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string ScenePath;
    std::string UnloadScenePath;
    std::string Id;

    void TriggerWithId(const std::string& id, const std::string& unloadScenePath = {});
    void Trigger();
};
