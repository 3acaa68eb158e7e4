#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

namespace engine {

class Scene;

// A named thing in a scene: a transform and its components. Made by
// GameObject::Create, by cloning, or from content (scenes and templates).
class GameObject final : public Object {
public:
    // A new active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Clones `original` (active or not) under `parent`. The clone's own
    // references into the cloned tree point at the clone.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // Marks the object (and its children) or component destroyed at once;
    // the hooks run and the memory goes at the end of the frame.
    static void Destroy(Object* target);
    static void Destroy(const Ref<GameObject>& target) { Destroy(target.Get()); }
    static void DontDestroyOnLoad(GameObject* object);

    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The first active object of that name, at any depth.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Messages reach the declared handlers of the object's components.
    // Inactive objects receive no messages; disabled components do.
    // Returns whether any component answered.
    bool SendMessage(std::string_view message, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    bool SendMessageUpwards(std::string_view message, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    bool BroadcastMessage(std::string_view message, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectBuilder;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);
    bool Deliver(std::string_view message, const MessageArg& arg);
    void MarkTreeDestroyed();
    void RefreshActiveInHierarchy();
    void UpdateActive(bool parentActive);
    void MoveToScene(Scene* scene);
    void Wake();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    // Objects built from content stay dormant until the whole file is built.
    bool _dormant = false;
    Scene* _scene = nullptr;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "Engine/Core/GameObject.inl"
