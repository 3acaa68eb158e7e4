#include "Engine/Navigation/NavigationSystem.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/TerrainCollider.h"

namespace engine {

NavigationSystem::NavigationSystem() {
    Engine& engine = Engine::Current();
    _sceneLoaded = engine.Scenes().SceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { _dirty = true; });
    _sceneUnloaded = engine.Scenes().SceneUnloaded.Subscribe([this](Scene&) { _dirty = true; });
    _walkableChanged = engine.GetSystem<PhysicsSystem>().WalkableChanged.Subscribe([this] { _dirty = true; });
}

NavigationSystem& NavigationSystem::Current() { return Engine::Current().GetSystem<NavigationSystem>(); }

NavMeshBuildSettings NavigationSystem::ReadSettings(const nlohmann::json& section) {
    NavMeshBuildSettings settings;
    if (section.is_null()) {
        return settings;
    }
    if (!section.is_object()) {
        Log::Warning("Project settings: \"navigation\" is not an object; using the default agent size");
        return settings;
    }
    auto read = [&](const char* key, auto& value) {
        auto found = section.find(key);
        if (found == section.end()) {
            return;
        }
        if (!found->is_number()) {
            Log::Warning(std::string("Project settings: navigation.") + key + " is not a number; using the default");
            return;
        }
        value = found->get<std::remove_reference_t<decltype(value)>>();
    };
    read("agentRadius", settings.agentRadius);
    read("agentHeight", settings.agentHeight);
    read("agentMaxClimb", settings.agentMaxClimb);
    read("agentMaxSlope", settings.agentMaxSlope);
    read("cellSize", settings.cellSize);
    read("cellHeight", settings.cellHeight);
    read("tileSize", settings.tileSize);
    read("maxObstacles", settings.maxObstacles);
    return settings.Sanitised();
}

bool NavigationSystem::Rebuild() {
    _dirty = false;
    NavMeshSource source;
    for (Collider* collider : Engine::Current().GetSystem<PhysicsSystem>().Colliders()) {
        if (!collider->Walkable()) {
            continue;
        }
        Pose pose = collider->CurrentPose();
        if (auto* terrain = dynamic_cast<TerrainCollider*>(collider)) {
            if (auto data = terrain->Data()) {
                pose.position += pose.scale * terrain->Center();
                source.AddHeightField(*data, pose);
            }
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
            if (auto data = mesh->Data()) {
                source.AddMesh(*data, pose);
            }
        }
    }
    if (source.Empty()) {
        if (_world.HasMesh()) {
            Log::Info("Navigation: no walkable ground is loaded; the navigation mesh is cleared");
        }
        _world.ClearMesh();
        return false;
    }
    NavMeshBuildSettings settings = ReadSettings(ProjectSettings::Current().Section("navigation"));
    return _world.Build(source, settings);
}

void NavigationSystem::EnsureBuilt() {
    if (_dirty) {
        Rebuild();
    }
}

void NavigationSystem::Update() {
    EnsureBuilt();
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->SyncPose();
    }
    _world.Update(Time::DeltaTime());
    std::vector<NavMeshAgent*> agents = _agents;
    for (NavMeshAgent* agent : agents) {
        agent->FollowAgent();
    }
}

void NavigationSystem::Register(NavMeshAgent& agent) { _agents.push_back(&agent); }
void NavigationSystem::Unregister(NavMeshAgent& agent) { std::erase(_agents, &agent); }
void NavigationSystem::Register(NavMeshObstacle& obstacle) { _obstacles.push_back(&obstacle); }
void NavigationSystem::Unregister(NavMeshObstacle& obstacle) { std::erase(_obstacles, &obstacle); }

}  // namespace engine
