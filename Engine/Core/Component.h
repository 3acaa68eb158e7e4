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

    // Hooks, in the order the engine calls them. A frame runs Start, then
    // FixedUpdate, Update, LateUpdate; see Engine::Step for the systems between.
    // Once, on first activation (a load wakes parents before children, after its references resolve).
    virtual void Awake() {}
    // After Awake, and whenever the component becomes active and enabled again.
    virtual void OnEnable() {}
    // Once, before its first Update: at a frame's start, or after LateUpdate if it was enabled mid-frame.
    virtual void Start() {}
    // Every frame while active and enabled, after the fixed steps and before the resumed tasks.
    virtual void Update() {}
    // Every frame after the systems' Update, so it sees where everything moved to.
    virtual void LateUpdate() {}
    // Every fixed step (Time's fixedDeltaTime of scaled time; none or several a frame), before the physics triggers.
    virtual void FixedUpdate() {}
    // When it stops being active and enabled; for a destroyed one, at the end of that frame.
    virtual void OnDisable() {}
    // At the end of the frame it was destroyed in, after OnDisable; `Ref`s to it already read empty.
    virtual void OnDestroy() {}
    // When the application is paused or resumed (window minimised or unfocused), outside the frame.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // On the fixed step when a collider of this object starts or stops overlapping a trigger volume.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // A clone is made fresh and given the declared fields (ComponentType::Clone),
    // so a type's copy can never miss a field that content sets.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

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
