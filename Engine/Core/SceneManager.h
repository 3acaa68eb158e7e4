#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Loads and unloads scenes. Loads complete on a later frame; a scene that is
// not in the project's scene list is refused. Objects kept with
// DontDestroyOnLoad live in a scene of their own that is never unloaded.
class SceneManager {
public:
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";
    using SceneReader = std::function<bool(Scene& scene, std::string& error)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static void Bind(SceneManager* manager);

    // How a scene's objects are made; the asset loader provides this.
    void SetSceneReader(std::function<bool(const std::string& name, Scene& scene, std::string& error)> reader);

    // True once loaded; false (never an exception) when it could not load.
    Promise<bool> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Always completes: false when the scene was not loaded.
    Promise<bool> UnloadSceneAsync(const std::string& name);

    Scene* ActiveScene();
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int SceneCount() const;  // loaded scenes, the persistent one not counted
    Scene* GetSceneAt(int index) const;
    std::vector<std::string> LoadedSceneNames() const;
    Scene& PersistentScene();

    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;

    // Runs the queued loads and unloads; the engine calls it once a frame.
    void Process();
    bool Busy() const { return !_pending.empty(); }
    // Unloads everything (at shutdown).
    void Clear();

private:
    struct Operation {
        bool load = true;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        Promise<bool> done;
        std::int64_t requestedFrame = 0;
    };

    void RunLoad(Operation& operation);
    void RunUnload(Operation& operation);
    void UnloadNow(Scene& scene);
    Scene& DefaultScene();

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::deque<Operation> _pending;
    std::function<bool(const std::string&, Scene&, std::string&)> _reader;
    int _nextHandle = 1;
};

}  // namespace engine
