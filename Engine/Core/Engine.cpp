/*
 * Runs one engine from construction to teardown and advances it frame by frame. Bind points the
 * static accessors of time, world, scenes, tasks, assets, settings and application at this
 * engine's members, so stepping, pausing and teardown call it before they run hooks or systems.
 * Step fixes the order in which world, tasks and systems take their turns, with ForEachSystem
 * carrying a phase to the systems. Engines nest: the destructor makes the earlier one current
 * again.
 */
#include "Engine/Core/Engine.h"
#include "Engine/Core/MemoryTuning.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
constexpr int MaxFixedStepsPerFrame = 8;

std::string ChooseContentRoot(const std::string& requested) {
    if (!requested.empty()) return requested;
    // A variable that is set but empty counts as unset, so the relative folder Content is used.
    if (const char* fromEnvironment = std::getenv("TEATIME_CONTENT"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return "Content";
}
}  // namespace

Engine::Engine(EngineOptions options) : _contentRoot(ChooseContentRoot(options.contentRoot)) {
    KeepLargeBuffersInTheHeap();
    // Saved before Bind overwrites the pointer. The destructor binds this engine again, so it must
    // still exist then.
    _previous = currentEngine;
    _assets = std::make_unique<AssetLoader>(_contentRoot);
    // Application's setters act on the bound application, so bind first.
    Bind();
    Application::SetPlatform(options.platform);
    Application::SetHeadless(options.headless);
    if (!options.dataPath.empty()) Application::SetPersistentDataPath(options.dataPath);
    Random::InitState(options.seed);
    _scenes.SetSceneReader([this](const std::string& name, Scene& scene, std::string& error) {
        return _assets->ReadScene(name, scene, error);
    });
    if (options.loadProjectSettings) {
        std::string bytes;
        std::string error;
        nlohmann::json root;
        // The chain stops at the first failure, which leaves its message in error; it is logged
        // and construction goes on.
        if (!_assets->ReadBytes(ProjectSettings::FileName, bytes, error) ||
            !ParseJson(bytes, ProjectSettings::FileName, root, error) ||
            !_settings.Load(root, ProjectSettings::FileName, error)) {
            Log::Error("Project settings not loaded from the content folder \"" + _contentRoot + "\": " + error);
        }
    }
}

Engine::~Engine() {
    // Another engine may have been bound since, and whatever runs during teardown must reach this
    // one through the static accessors.
    Bind();
    _scenes.Clear();
    _world.Clear();
    if (_assets) _assets->AbandonPending();
    _scheduler.DropAll();
    // These lists hold raw pointers to the systems, so they are emptied before EndSystems destroys
    // what they point to.
    _systemsBySlot.clear();
    _running.clear();
    _joining.clear();
    EndSystems();
    _world.Clear();
    currentEngine = _previous;
    if (_previous) {
        _previous->Bind();
    } else {
        Time::Bind(nullptr);
        World::Bind(nullptr);
        SceneManager::Bind(nullptr);
        Scheduler::Bind(nullptr);
        AssetLoader::Bind(nullptr);
        ProjectSettings::Bind(nullptr);
        Application::Bind(nullptr);
    }
}

void Engine::Bind() {
    currentEngine = this;
    Time::Bind(&_time);
    World::Bind(&_world);
    SceneManager::Bind(&_scenes);
    Scheduler::Bind(&_scheduler);
    AssetLoader::Bind(_assets.get());
    ProjectSettings::Bind(&_settings);
    Application::Bind(&_application);
}

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

// Reverse order of start: a system may use the ones started before it up to
// its own end (the window's input source writes into the input system).
void Engine::EndSystems() {
    while (!_startOrder.empty()) {
        System* last = _startOrder.back();
        _startOrder.pop_back();
        auto owned = std::find_if(_systems.begin(), _systems.end(),
                                  [last](const std::unique_ptr<System>& system) { return system.get() == last; });
        if (owned == _systems.end()) continue;
        // Taken out of the list before it is destroyed, so the list is whole while the system's
        // destructor runs.
        std::unique_ptr<System> ending = std::move(*owned);
        _systems.erase(owned);
    }
    _systems.clear();
}

std::size_t Engine::NextSystemSlot() {
    // One counter serves all engines, so a system type has the same slot in each. A type with slot
    // 5 makes a fresh engine's table six entries long, with null in the unused ones.
    static std::size_t slots = 0;
    return slots++;
}

void Engine::AddSystem(std::size_t slot, std::unique_ptr<System> system) {
    if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
    _systemsBySlot[slot] = system.get();
    _joining.push_back(system.get());
    _startOrder.push_back(system.get());
    _systems.push_back(std::move(system));
    // Kept in running order too: the engine's end takes them down from the last.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// Runs one phase over the systems in order. A std::exception from one system is logged and the
// rest still get their turn. The depth count keeps a nested phase from re-sorting the list that an
// outer one is walking.
template <class F>
void Engine::ForEachSystem(F&& call) {
    // A system may add another while it runs; that one joins at the next phase.
    if (_phaseDepth == 0 && !_joining.empty()) {
        _running.insert(_running.end(), _joining.begin(), _joining.end());
        _joining.clear();
        std::stable_sort(_running.begin(), _running.end(),
                         [](const System* a, const System* b) { return a->Order() < b->Order(); });
    }
    ++_phaseDepth;
    for (std::size_t i = 0, count = _running.size(); i < count; ++i) {
        try {
            call(*_running[i]);
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Exception in an engine system: ") + exception.what());
        }
    }
    --_phaseDepth;
}

void Engine::RunFixedSteps() {
    _time.fixedAccumulator += _time.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
    // frame. The small tolerance keeps a rounding shortfall from delaying a step that is due.
    while (_time.fixedAccumulator + 1e-9 >= _time.fixedDeltaTime && steps < MaxFixedStepsPerFrame) {
        _time.fixedAccumulator -= _time.fixedDeltaTime;
        ++steps;
        _time.inFixedStep = true;
        _world.RunFixedUpdate();
        ForEachSystem([](System& system) { system.FixedStep(); });
        _time.inFixedStep = false;
    }
    // A long stall does not turn into a burst of catch-up steps.
    if (steps == MaxFixedStepsPerFrame) _time.fixedAccumulator = 0;
}

void Engine::Step(double seconds) {
    Bind();
    if (seconds < 0) seconds = 0;
    _time.frameCount++;
    _time.unscaledDeltaTime = static_cast<float>(seconds);
    // Scaled time feeds the game clock and the fixed steps: 0.02 seconds at a timeScale of 0.5
    // gives a deltaTime of 0.01.
    _time.deltaTime = static_cast<float>(seconds * _time.timeScale);
    _time.time += _time.deltaTime;
    _time.unscaledTime += seconds;
    _time.realtime += seconds;

    ForEachSystem([](System& system) { system.BeginFrame(); });
    _scenes.Process();
    _assets->ProcessPending();
    _world.RunStarts();
    RunFixedSteps();
    _world.RunUpdate();
    _scheduler.RunFrame();
    ForEachSystem([](System& system) { system.Update(); });
    _world.RunLateUpdate();
    ForEachSystem([](System& system) { system.LateUpdate(); });
    _world.RunStarts();
    ForEachSystem([](System& system) { system.Render(); });
    _scheduler.RunEndOfFrame();
    ForEachSystem([](System& system) { system.EndFrame(); });
    _world.FlushDestroyed();
}

void Engine::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

void Engine::StepSeconds(double seconds, double frame) {
    // The last step is shortened to land on the target: 0.04 seconds in frames of 0.016 runs
    // 0.016, 0.016 and 0.008.
    double target = _time.unscaledTime + seconds;
    while (_time.unscaledTime + 1e-9 < target) Step(std::min(frame, target - _time.unscaledTime));
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    Bind();
    _world.SendApplicationPause(paused);
    ForEachSystem([paused](System& system) { system.OnApplicationPause(paused); });
}

}  // namespace engine
