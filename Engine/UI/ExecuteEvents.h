#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

namespace engine {

// Delivers a UI event to the components of an object that implement its
// handler interface. An exception in one handler is logged and the others
// still run.
class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        for (auto& component : object.Components()) {
            if (Usable(*component) && dynamic_cast<Handler*>(component.get())) return true;
        }
        return false;
    }

    // Returns whether any component handled it.
    template <class Handler, class F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& component : object->Components()) {
            if (Usable(*component) && dynamic_cast<Handler*>(component.get())) handlers.emplace_back(component.get());
        }
        for (auto& ref : handlers) {
            Component* component = ref.Get();
            if (!component || !Usable(*component)) continue;
            try {
                call(*dynamic_cast<Handler*>(component));
            } catch (const std::exception& exception) {
                Log::Exception(std::string("Exception in a UI event handler on '") + object->Name() +
                               "': " + exception.what());
            }
        }
        return !handlers.empty();
    }

    // The object itself or its nearest ancestor that can handle the event.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* at = object; at; at = at->GetTransform().Parent() ? &at->GetTransform().Parent()->GetGameObject() : nullptr) {
            if (!at->IsDestroyed() && at->ActiveInHierarchy() && CanHandle<Handler>(*at)) return at;
        }
        return nullptr;
    }

    // Executes on the nearest handler at or above `object`; returns it.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* handler = GetEventHandler<Handler>(object);
        if (handler) Execute<Handler>(handler, call);
        return handler;
    }

private:
    static bool Usable(const Component& component) {
        return !component.IsDestroyed() && component.Enabled();
    }
};

}  // namespace engine
