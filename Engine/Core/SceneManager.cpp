/*
 * Queues scene loads and unloads and runs them from Process on a later frame, answering through
 * the promise returned with each request. A load adds a Scene, makes it active, lets the reader
 * fill it, then raises SceneLoaded; an unload destroys the roots, moves the active scene on and
 * raises SceneUnloaded. An unloaded Scene stays in the list until a later Process finds it without
 * roots, so pointers to it hold for the rest of the current pass.
 */
#include "Engine/Core/SceneManager.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Time.h"

namespace engine {

namespace {
SceneManager* currentManager = nullptr;
constexpr const char* DefaultSceneName = "Untitled";
}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    // A manager bound later must stay bound when an older one is destroyed.
    if (currentManager == this) currentManager = nullptr;
}

SceneManager& SceneManager::Current() {
    // With nothing bound, a function-local manager takes the place, and stays current until Bind
    // names another.
    if (!currentManager) {
        static SceneManager fallback;
        currentManager = &fallback;
    }
    return *currentManager;
}

void SceneManager::Bind(SceneManager* manager) { currentManager = manager; }

void SceneManager::SetSceneReader(std::function<bool(const std::string&, Scene&, std::string&)> reader) {
    _reader = std::move(reader);
}

Promise<bool> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Operation operation{true, name, mode, Promise<bool>(), Time::FrameCount()};
    // Copied before the operation is moved into the queue; both copies share one state, so the
    // caller sees the queued one complete.
    Promise<bool> done = operation.done;
    _pending.push_back(std::move(operation));
    return done;
}

Promise<bool> SceneManager::UnloadSceneAsync(const std::string& name) {
    Operation operation{false, name, LoadSceneMode::Additive, Promise<bool>(), Time::FrameCount()};
    Promise<bool> done = operation.done;
    _pending.push_back(std::move(operation));
    return done;
}

Scene& SceneManager::DefaultScene() {
    auto scene = std::make_unique<Scene>(DefaultSceneName, _nextHandle++);
    scene->_loaded = true;
    _active = scene.get();
    _scenes.push_back(std::move(scene));
    return *_active;
}

// Never null: with no active scene, a default one is made, which then counts as loaded like the
// others.
Scene* SceneManager::ActiveScene() { return _active ? _active : &DefaultScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == _persistent.get()) return false;
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& scene : _scenes) {
        // With the same name loaded twice, the one loaded first is found.
        if (scene->IsLoaded() && scene->Name() == name) return scene.get();
    }
    return nullptr;
}

int SceneManager::SceneCount() const {
    return static_cast<int>(std::count_if(_scenes.begin(), _scenes.end(), [](auto& s) { return s->IsLoaded(); }));
}

Scene* SceneManager::GetSceneAt(int index) const {
    int at = 0;
    for (auto& scene : _scenes) {
        if (!scene->IsLoaded()) continue;
        // Counts loaded scenes only: with A loaded, B unloaded but still listed, and C loaded,
        // index 1 gives C.
        if (at++ == index) return scene.get();
    }
    return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (auto& scene : _scenes) {
        if (scene->IsLoaded()) names.push_back(scene->Name());
    }
    return names;
}

Scene& SceneManager::PersistentScene() {
    if (!_persistent) {
        // Kept outside `_scenes`, so lookups, counts and a Single load pass it by.
        _persistent = std::make_unique<Scene>(PersistentSceneName, _nextHandle++);
        _persistent->_loaded = true;
    }
    return *_persistent;
}

void SceneManager::Process() {
    // Scenes unloaded last frame have had their objects flushed by now.
    std::erase_if(_scenes, [](auto& scene) { return !scene->IsLoaded() && scene->RootCount() == 0; });
    std::int64_t frame = Time::FrameCount();
    // A request made in frame 10 runs in frame 11 at the earliest. Requests queued by handlers
    // during this loop carry the current frame, so they stop it rather than extend it.
    while (!_pending.empty() && _pending.front().requestedFrame < frame) {
        Operation operation = std::move(_pending.front());
        _pending.pop_front();
        if (operation.load) {
            RunLoad(operation);
        } else {
            RunUnload(operation);
        }
    }
}

void SceneManager::RunLoad(Operation& operation) {
    const std::string& name = operation.name;
    // Checked before anything is unloaded, so a refused Single load leaves the current scenes as
    // they were.
    if (!ProjectSettings::Current().IsSceneListed(name)) {
        Log::Error("Scene '" + name + "' is not in the project's scene list; not loaded");
        operation.done.TrySetResult(false);
        return;
    }
    if (operation.mode == LoadSceneMode::Single) {
        // Collected first, because UnloadNow raises an event whose handlers may add to `_scenes`,
        // for instance by asking for the active scene.
        std::vector<Scene*> loaded;
        for (auto& scene : _scenes) {
            if (scene->IsLoaded()) loaded.push_back(scene.get());
        }
        for (Scene* scene : loaded) UnloadNow(*scene);
    }
    _scenes.push_back(std::make_unique<Scene>(name, _nextHandle++));
    Scene& scene = *_scenes.back();
    Scene* previousActive = _active;
    // Objects made while the scene's own objects wake belong to it.
    _active = &scene;
    scene._loaded = true;
    std::string error;
    bool ok = _reader ? _reader(name, scene, error) : (error = "no scene reader is set", false);
    if (!ok) {
        Log::Error("Scene '" + name + "' could not load: " + error);
        // Destroys whatever the reader had already made. SceneUnloaded is raised here although
        // SceneLoaded never was, and scenes that a Single load removed do not come back.
        UnloadNow(scene);
        _active = previousActive && previousActive->IsLoaded() ? previousActive : nullptr;
        operation.done.TrySetResult(false);
        return;
    }
    // An additive load gives the active place back, unless the default scene held it: with "Town"
    // active it stays active, with "Untitled" active the new scene takes over.
    if (operation.mode == LoadSceneMode::Additive && previousActive && previousActive->IsLoaded() &&
        previousActive->Name() != DefaultSceneName) {
        _active = previousActive;
    }
    SceneLoaded.Raise(scene, operation.mode);
    operation.done.TrySetResult(true);
}

void SceneManager::RunUnload(Operation& operation) {
    Scene* scene = GetSceneByName(operation.name);
    if (!scene) {
        Log::Warning("Scene '" + operation.name + "' is not loaded; nothing to unload");
        operation.done.TrySetResult(false);
        return;
    }
    UnloadNow(*scene);
    operation.done.TrySetResult(true);
}

void SceneManager::UnloadNow(Scene& scene) {
    // A copy, so the loop holds even if destroying a root changes the scene's own list.
    auto roots = scene.RootObjects();
    for (GameObject* root : roots) GameObject::Destroy(root);
    bool wasLoaded = scene._loaded;
    // Cleared before the search below, so that this scene cannot be picked as the next active one.
    scene._loaded = false;
    if (_active == &scene) {
        _active = nullptr;
        for (auto& other : _scenes) {
            if (other->IsLoaded()) {
                _active = other.get();
                break;
            }
        }
    }
    if (wasLoaded) SceneUnloaded.Raise(scene);
}

void SceneManager::Clear() {
    _pending.clear();
    for (auto& scene : _scenes) {
        if (scene->IsLoaded()) UnloadNow(*scene);
    }
    if (_persistent) {
        auto roots = _persistent->RootObjects();
        for (GameObject* root : roots) GameObject::Destroy(root);
    }
    // The next call to ActiveScene then starts a new default scene.
    _active = nullptr;
}

}  // namespace engine
