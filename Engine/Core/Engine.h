#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/System.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace engine {

class AssetLoader;

struct EngineOptions {
    std::string contentRoot;  // empty: $TEATIME_CONTENT, else ./Content
    std::string dataPath;     // empty: the platform default
    Platform platform = Platform::LinuxPlayer;
    bool headless = true;
    std::uint64_t seed = 1;
    bool loadProjectSettings = true;
};

// One running engine: its objects, scenes, tasks, assets, time and systems.
// Constructing one makes it current; tests make a fresh one each.
// The caller advances frames with Step.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `seconds` unscaled time.
    void Step(double seconds = 1.0 / 60.0);
    void StepFrames(int frames, double seconds = 1.0 / 60.0);
    // Steps fixed frames until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double frame = 1.0 / 60.0);
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }

    World& GetWorld() { return _world; }
    SceneManager& Scenes() { return _scenes; }
    Scheduler& Tasks() { return _scheduler; }
    AssetLoader& Assets() { return *_assets; }
    ProjectSettings& Settings() { return _settings; }
    Application& App() { return _application; }
    Time::State& TimeState() { return _time; }
    const std::string& ContentRoot() const { return _contentRoot; }

    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto system = std::make_unique<T>();
        T& added = *system;
        AddSystem(SystemSlot<T>(), std::move(system));
        return added;
    }
    template <class T>
    T* FindSystem() const {
        std::size_t slot = SystemSlot<T>();
        return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot]) : nullptr;
    }

private:
    // Systems are found every frame: each type gets a slot number once, and
    // the engine keeps its system of that type at that index.
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    static std::size_t NextSystemSlot();
    void AddSystem(std::size_t slot, std::unique_ptr<System> system);
    void EndSystems();
    template <class F>
    void ForEachSystem(F&& call);
    void Bind();
    void RunFixedSteps();

    Engine* _previous = nullptr;
    std::string _contentRoot;
    Time::State _time;
    Application _application;
    ProjectSettings _settings;
    World _world;
    SceneManager _scenes;
    Scheduler _scheduler;
    std::unique_ptr<AssetLoader> _assets;
    std::vector<std::unique_ptr<System>> _systems;
    // In the order they were added: they end in the reverse of it.
    std::vector<System*> _startOrder;
    std::vector<System*> _systemsBySlot;
    // In running order; systems added while a phase runs join at the next phase.
    std::vector<System*> _running;
    std::vector<System*> _joining;
    int _phaseDepth = 0;
    bool _paused = false;
};

}  // namespace engine
