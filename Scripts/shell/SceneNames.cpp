#include "Scripts/shell/SceneNames.h"

#include "Engine/Core/SceneManager.h"

namespace SceneNames {

namespace {
// The name alone, as a view into the path: asked every frame by the clock,
// so it allocates nothing.
std::string_view Bare(std::string_view scenePath) {
    size_t slash = scenePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}
}  // namespace

std::string Name(const std::string& scenePath) { return std::string(Bare(scenePath)); }

// Scenes are asked of the scene manager itself: a list of our own would have
// to follow every load and unload, and once it missed one (the base scene
// left with a content scene on top) it went on naming scenes long gone.
std::string LoadedAs(const std::string& scenePath) {
    const engine::Scene* scene = FindLoaded(scenePath);
    return scene ? scene->Name() : std::string();
}

const engine::Scene* FindLoaded(std::string_view scenePath) {
    std::string_view wanted = Bare(scenePath);
    if (wanted.empty()) return nullptr;
    engine::SceneManager& scenes = engine::SceneManager::Current();
    const engine::Scene* found = nullptr;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene* scene = scenes.GetSceneAt(i);
        if (scene && scene->IsLoaded() && Bare(scene->Name()) == wanted) found = scene;
    }
    return found;
}

bool IsLoaded(const std::string& scenePath) { return FindLoaded(scenePath) != nullptr; }

}  // namespace SceneNames
