#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace engine {

class Collider;
class ComponentType;
class GameObject;
class Transform;

enum HookFlags : std::uint32_t {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookApplicationPause = 1u << 3,
};
constexpr int HookListCount = 4;

// The base of all behaviour on a game object. The engine calls the hooks;
// a type that does not override a per-frame hook is never called for it.
// Hooks that a type overrides must be public, so the engine can tell.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const ComponentType& Type() const { return *_type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    void SendMessage(std::string_view message, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

    // Runs the task now up to its first suspension; it is dropped when this
    // component is destroyed, but goes on while the component is disabled.
    TaskHandle StartTask(Task<> task);
    template <class T>
    TaskHandle StartTask(Task<T> task);

    // Calls one of this component's declared messages after a delay of scaled
    // time, optionally repeating; dropped when the component is destroyed.
    void Invoke(const std::string& message, float seconds);
    void InvokeRepeating(const std::string& message, float seconds, float repeatRate);
    void CancelInvoke(const std::string& message);
    void CancelInvoke();
    bool IsInvoking(const std::string& message) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    // Copies take fresh engine state; only the type's own fields are copied.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;
    friend class ComponentType;
    friend class ObjectBuilder;

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;
    int _hookSlots[HookListCount] = {-1, -1, -1, -1};
};

}  // namespace engine
