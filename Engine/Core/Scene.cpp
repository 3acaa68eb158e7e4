/*
 * Keeps a scene's root objects in the order added, without duplicates; it does not own them.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* object) {
    if (std::find(_roots.begin(), _roots.end(), object) == _roots.end()) {
        _roots.push_back(object);
    }
}

void Scene::RemoveRoot(GameObject* object) { std::erase(_roots, object); }

}  // namespace engine
