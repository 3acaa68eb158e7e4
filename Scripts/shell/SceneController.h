#pragma once

#include <string>

// The base scene's start-up gate. Until it is built, the loaded scenes are
// asked of the scene manager.
class SceneController {
public:
    // Compared by scene name without its folder: "Scenes/World" and "World" agree.
    static bool IsSceneLoaded(const std::string& scene);
};
