#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

// Scene names as the game compares them: by the name alone, without folder
// or extension, so "Scenes/World", "World" and "Other/World.scene" agree.
namespace SceneNames {

inline constexpr const char* Opening = "Scenes/Opening";
inline constexpr const char* World = "Scenes/World";
inline constexpr const char* Base = "Scenes/WorldBase";
inline constexpr const char* Title = "Scenes/Init";

std::string Name(const std::string& scenePath);
// Answers from the scenes the scene manager has loaded now.
bool IsLoaded(const std::string& scenePath);
// The name a loaded scene was loaded by, or empty when none has that name.
std::string LoadedAs(const std::string& scenePath);
// The loaded scene of that name, or null.
const engine::Scene* FindLoaded(std::string_view scenePath);

}  // namespace SceneNames
