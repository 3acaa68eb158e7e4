#pragma once

// Template members of GameObject and Component; included by GameObject.h.

#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    const ComponentType& type = TypeRegistry::Instance().Get<T>();
    if (!type.CanCreate()) {
        return nullptr;
    }
    return static_cast<T*>(AddComponent(type));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& component : _components) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (auto& component : _components) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !_activeInHierarchy)) return;
    for (auto& component : _components) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive, false);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &_transform; at; at = at->Parent()) {
        if (T* found = at->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
TaskHandle Component::StartTask(Task<T> task) {
    return Scheduler::Current().Start(std::move(task), Ref<Object>(this));
}

}  // namespace engine
