#include "Scripts/shell/SceneController.h"

#include "Engine/Core/SceneManager.h"

namespace {
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool SceneController::IsSceneLoaded(const std::string& scene) {
    std::string wanted = BaseName(scene);
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (BaseName(loaded) == wanted) return true;
    }
    return false;
}
