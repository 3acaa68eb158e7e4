#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name (the address it was loaded from) and its root
// objects in order.
class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    int RootCount() const { return static_cast<int>(_roots.size()); }

    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

private:
    friend class SceneManager;
    std::string _name;
    int _handle;
    bool _loaded = false;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
