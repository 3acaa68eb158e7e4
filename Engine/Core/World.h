#pragma once

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {

class GameObject;

// Owns every game object and runs the component life cycle: the first-frame
// queue, one list per frame hook (a component is only in the lists of hooks
// it overrides), and destruction at the end of the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static void Bind(World* world);

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    const std::vector<GameObject*>& Objects() const { return _order; }

    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void SendApplicationPause(bool paused);
    void FlushDestroyed();
    // Destroys everything now, hooks included; used at shutdown.
    void Clear();

    // Life-cycle plumbing used by GameObject and Component.
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    size_t HookListSize(int list) const { return _hooks[list].size(); }

private:
    void AddToHooks(Component& component);
    void RemoveFromHooks(Component& component);
    void RunHook(int list, void (*call)(Component&), const char* hookName);
    void CompactHooks(int list);
    void DestroyNow(GameObject& object, std::unordered_set<GameObject*>& doomed);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _order;
    std::array<std::vector<Component*>, HookListCount> _hooks;
    std::array<size_t, HookListCount> _holes{};
    std::vector<Ref<Component>> _startQueue;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    bool _clearing = false;
};

void CallHookSafely(Component& component, void (*call)(Component&), const char* hookName);

}  // namespace engine
