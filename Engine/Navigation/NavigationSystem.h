#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// The engine's navigation: one mesh built from the walkable terrain and mesh
// colliders of the loaded scenes, rebuilt (at most once a frame) after a
// scene loads or unloads or a walkable collider comes or goes. Agents move
// once a frame, after the Update hooks, and carry their objects with them.
class NavigationSystem : public System {
public:
    NavigationSystem();
    static NavigationSystem& Current();

    int Order() const override { return -50; }
    void Update() override;

    NavigationWorld& World() { return _world; }
    // Rebuilds now when something asked for a rebuild since the last one.
    void EnsureBuilt();
    void RequestRebuild() { _dirty = true; }
    bool Rebuild();

    // The "navigation" section of the project settings; bad values are logged
    // and replaced with defaults.
    static NavMeshBuildSettings ReadSettings(const nlohmann::json& section);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

private:
    NavigationWorld _world;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
    Subscription _sceneLoaded;
    Subscription _sceneUnloaded;
    Subscription _walkableChanged;
    bool _dirty = true;
};

}  // namespace engine
