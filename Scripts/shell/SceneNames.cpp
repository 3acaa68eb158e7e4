#include "Scripts/shell/SceneNames.h"

#include "Engine/Core/SceneManager.h"

namespace SceneNames {

std::string Name(const std::string& scenePath) {
    size_t slash = scenePath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Scenes are asked of the scene manager itself: a list of our own would have
// to follow every load and unload, and once it missed one (the base scene
// left with a content scene on top) it went on naming scenes long gone.
std::string LoadedAs(const std::string& scenePath) {
    std::string wanted = Name(scenePath);
    if (wanted.empty()) return {};
    std::string found;
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (Name(loaded) == wanted) found = loaded;
    }
    return found;
}

bool IsLoaded(const std::string& scenePath) { return !LoadedAs(scenePath).empty(); }

}  // namespace SceneNames
