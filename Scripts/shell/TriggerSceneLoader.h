#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class Collider;
class TypeBuilder;
}  // namespace engine

// A scene change with its own settings: the scene to load on top of the base,
// the one to unload first, and where and how the player stands afterwards.
// It runs when the player walks into the object's trigger volume, on the
// message "Trigger", or when fired by id.
class TriggerSceneLoader : public engine::Component {
public:
    static constexpr float DefaultDuration = 0.3f;

    static void Reflect(engine::TypeBuilder& type);

    std::string ScenePath;
    std::string UnloadScenePath;
    glm::vec3 PlayerPosition{0};
    // The animator state the character plays after the change, or empty.
    std::string PlayerState;
    // Fade seconds; 0 or less takes the default.
    float OverrideDuration = 0;
    bool DisableAutoTrigger = false;
    std::string Id;

    // The darkening time a change of this trigger takes.
    float FadeDuration() const { return OverrideDuration > 0 ? OverrideDuration : DefaultDuration; }

    void Trigger();
    void TriggerWithId(const std::string& id);
    // A given unload scene replaces that trigger's own for all later uses.
    void TriggerWithId(const std::string& id, const std::string& unloadScenePath);

    void OnTriggerEnter(engine::Collider& other) override;
};
