/*
 * Drives components from waking to destruction. Activate calls Awake once, then OnEnable, and
 * queues the component; RunStarts calls Start and puts it on the frame hook lists that the Run
 * methods walk. Deactivate and QueueDestroy blank list slots instead of erasing them, and
 * CompactHooks closes the gaps later. Destruction is only queued until FlushDestroyed calls the
 * last hooks and frees the memory. Hooks may call back into the world at nearly every step, so
 * flags are set before each call and checked again after it.
 */
#include "Engine/Core/World.h"

#include <algorithm>
#include <unordered_set>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace engine {

namespace {
World* currentWorld = nullptr;

// These index _hooks, and AddToHooks tests bit 1u << list, so the type's hook bits must keep this
// order: list 2 is filled from bit 4.
constexpr int UpdateList = 0;
constexpr int LateUpdateList = 1;
constexpr int FixedUpdateList = 2;
constexpr int PauseList = 3;

void ReportHookException(Component& component, const char* hookName, const char* what) {
    Log::Exception(std::string("Exception in ") + hookName + " of " + component.Type().Name() + " on '" +
                   component.Name() + "': " + what);
}
}  // namespace

// Swallows and logs whatever the hook throws, so one failing component doesn't stop the step that
// called it.
void CallHookSafely(Component& component, void (*call)(Component&), const char* hookName) {
    try {
        call(component);
    } catch (const std::exception& exception) {
        ReportHookException(component, hookName, exception.what());
    } catch (...) {
        ReportHookException(component, hookName, "unknown exception");
    }
}

World::World() = default;

// Clear comes before unbinding, so hooks it runs can still reach this world through Current().
World::~World() {
    Clear();
    if (currentWorld == this) {
        currentWorld = nullptr;
    }
}

// With no world bound, a static fallback is bound and stays current until another Bind or its own
// destruction.
World& World::Current() {
    if (!currentWorld) {
        static World fallback;
        currentWorld = &fallback;
    }
    return *currentWorld;
}

void World::Bind(World* world) { currentWorld = world; }

// _objects owns the object while _order holds a plain pointer to it; FlushDestroyed erases from
// both together.
GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    _objects.push_back(std::move(object));
    _order.push_back(raw);
    return raw;
}

// Can be called repeatedly, as the flags let each stage run only when due. Awake runs on the first
// call even if the component is disabled or its object inactive; OnEnable needs both to be active.
void World::Activate(Component& component) {
    if (component.IsDestroyed()) return;
    if (!component._awoken) {
        component._awoken = true;
        CallHookSafely(component, [](Component& c) { c.Awake(); }, "Awake");
        if (component.IsDestroyed()) return;
    }
    GameObject& object = component.GetGameObject();
    if (!component._enabled || !object.ActiveInHierarchy() || object._dormant || component._enableCalled) return;
    component._enableCalled = true;
    CallHookSafely(component, [](Component& c) { c.OnEnable(); }, "OnEnable");
    // OnEnable may have destroyed or deactivated the component; Deactivate shows this by clearing
    // _enableCalled.
    if (component.IsDestroyed() || !component._enableCalled) return;
    // A component that has started rejoins its lists at once. Others wait for RunStarts, so no
    // frame hook comes before Start.
    if (component._started) {
        AddToHooks(component);
    } else if (!component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(&component);
    }
}

// The flag is cleared first, so a nested call from OnDisable returns at once. A pending start
// stays queued, and RunStarts skips it if the component is still off.
void World::Deactivate(Component& component) {
    if (!component._enableCalled) return;
    component._enableCalled = false;
    RemoveFromHooks(component);
    CallHookSafely(component, [](Component& c) { c.OnDisable(); }, "OnDisable");
}

void World::AddToHooks(Component& component) {
    std::uint32_t hooks = component.Type().Hooks();
    for (int list = 0; list < HookListCount; ++list) {
        // A slot of -1 means "not in this list"; the test keeps a component from being listed
        // twice.
        if ((hooks & (1u << list)) && component._hookSlots[list] < 0) {
            component._hookSlots[list] = static_cast<int>(_hooks[list].size());
            _hooks[list].push_back(&component);
        }
    }
}

void World::RemoveFromHooks(Component& component) {
    for (int list = 0; list < HookListCount; ++list) {
        int slot = component._hookSlots[list];
        if (slot >= 0) {
            // Blanked rather than erased: a loop may be walking this list by index, and erasing
            // would shift later components so that one is missed.
            _hooks[list][static_cast<size_t>(slot)] = nullptr;
            component._hookSlots[list] = -1;
            ++_holes[list];
        }
    }
}

// Closes the gaps and renumbers the slots: [A, null, C] becomes [A, C], and C's slot goes from 2
// to 1. Must not run while the list is being walked.
void World::CompactHooks(int list) {
    if (_holes[list] == 0) return;
    auto& hooks = _hooks[list];
    std::erase(hooks, nullptr);
    for (size_t i = 0; i < hooks.size(); ++i) {
        hooks[i]->_hookSlots[list] = static_cast<int>(i);
    }
    _holes[list] = 0;
}

void World::RunStarts() {
    std::vector<Ref<Component>> queue;
    // Components activated during a Start land in the fresh queue and wait for the next RunStarts.
    queue.swap(_startQueue);
    for (auto& ref : queue) {
        Component* component = ref.Get();
        if (!component) continue;
        // Cleared before the skip below, so a component that was disabled while waiting can be
        // queued again when it is next activated.
        component->_startQueued = false;
        if (component->_started || !component->_enableCalled) continue;
        component->_started = true;
        CallHookSafely(*component, [](Component& c) { c.Start(); }, "Start");
        if (component->IsDestroyed() || !component->_enableCalled) continue;
        AddToHooks(*component);
    }
}

// The per-frame loops are written out per hook so that each call is one
// virtual call, with nothing but a null test around it.
#define TEATIME_RUN_HOOK(LIST, CALL, NAME)                                            \
    do {                                                                              \
        auto& hooks = _hooks[LIST];                                                   \
        const size_t count = hooks.size();                                            \
        for (size_t i = 0; i < count; ++i) {                                          \
            Component* component = hooks[i];                                          \
            if (!component) continue;                                                 \
            try {                                                                     \
                component->CALL;                                                      \
            } catch (const std::exception& exception) {                               \
                ReportHookException(*component, NAME, exception.what());              \
            } catch (...) {                                                           \
                ReportHookException(*component, NAME, "unknown exception");           \
            }                                                                         \
        }                                                                             \
        CompactHooks(LIST);                                                           \
    } while (false)

// As in the other hook runs, the count is taken before the loop: a component added midway is first
// called on the next run, while one removed midway leaves a null that is skipped.
void World::RunUpdate() { TEATIME_RUN_HOOK(UpdateList, Update(), "Update"); }
void World::RunLateUpdate() { TEATIME_RUN_HOOK(LateUpdateList, LateUpdate(), "LateUpdate"); }
void World::RunFixedUpdate() { TEATIME_RUN_HOOK(FixedUpdateList, FixedUpdate(), "FixedUpdate"); }
void World::SendApplicationPause(bool paused) {
    TEATIME_RUN_HOOK(PauseList, OnApplicationPause(paused), "OnApplicationPause");
}

#undef TEATIME_RUN_HOOK

void World::QueueDestroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkTreeDestroyed();
    _destroyObjects.push_back(&object);
}

// The component leaves the frame lists at once, but _enableCalled stays set so that FlushDestroyed
// still calls OnDisable.
void World::QueueDestroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    RemoveFromHooks(component);
    _destroyComponents.push_back(&component);
}

// Tears down children before their parent and records each object in doomed; the memory is freed
// later by the caller.
void World::DestroyNow(GameObject& object, std::unordered_set<GameObject*>& doomed) {
    doomed.insert(&object);
    // A copy, because each child detaches itself from this object during the recursion.
    auto children = object.GetTransform().Children();
    for (Transform* child : children) {
        DestroyNow(child->GetGameObject(), doomed);
    }
    // Every component gets OnDisable before the first OnDestroy, so the object's components are
    // all still undestroyed while they switch off.
    for (auto& component : object._components) {
        if (component->_enableCalled) {
            component->_enableCalled = false;
            CallHookSafely(*component, [](Component& c) { c.OnDisable(); }, "OnDisable");
        }
    }
    for (auto& component : object._components) {
        // A component that never woke gets no OnDestroy.
        if (component->_awoken) {
            CallHookSafely(*component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
        }
    }
    object.GetTransform().DetachFromParent();
    if (object._scene) {
        object._scene->RemoveRoot(&object);
        object._scene = nullptr;
    }
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may queue more destruction, so this repeats until both queues are
    // empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Moved out first, so that hooks append to the member queue and not to the list being
        // walked.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (Component* component : components) {
            GameObject& owner = component->GetGameObject();
            if (owner.IsDestroyed()) continue;  // goes with its object below
            if (component->_enableCalled) {
                component->_enableCalled = false;
                CallHookSafely(*component, [](Component& c) { c.OnDisable(); }, "OnDisable");
            }
            if (component->_awoken) {
                CallHookSafely(*component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
            }
            std::erase_if(owner._components, [component](const auto& owned) { return owned.get() == component; });
        }

        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        std::unordered_set<GameObject*> doomed;
        for (GameObject* object : objects) {
            // An object may already have gone with its parent earlier in this batch; its hooks
            // must not run twice.
            if (!doomed.count(object)) DestroyNow(*object, doomed);
        }
        if (doomed.empty()) continue;
        std::erase_if(_order, [&](GameObject* object) { return doomed.count(object) != 0; });
        std::erase_if(_objects, [&](const auto& owned) { return doomed.count(owned.get()) != 0; });
    }
    for (int list = 0; list < HookListCount; ++list) {
        CompactHooks(list);
    }
}

// Queues only objects without a parent, since DestroyNow reaches the children. The flag makes a
// nested Clear from a hook do nothing.
void World::Clear() {
    if (_clearing) return;
    _clearing = true;
    for (GameObject* object : _order) {
        if (!object->IsDestroyed() && !object->GetTransform().Parent()) {
            QueueDestroy(*object);
        }
    }
    FlushDestroyed();
    _startQueue.clear();
    _clearing = false;
}

}  // namespace engine
