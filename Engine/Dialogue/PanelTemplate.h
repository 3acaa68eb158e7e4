#pragma once

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Transform;

// Makes a drawn panel from a template the game supplies.
class PanelTemplate {
public:
    // Instantiates the template at `address` under `parent` and gives its
    // panel of type P (on the root or below it). A template that does not
    // load, or holds no such panel, is logged (`what` names the panel) and
    // gives none; nothing is left in the scene then.
    template <class P>
    static P* Make(const std::string& address, Transform* parent, const std::string& what, Ref<GameObject>& made) {
        GameObject* object = Instantiate(address, parent, what);
        P* panel = object ? object->GetComponentInChildren<P>(true) : nullptr;
        if (object && !panel) {
            Log::Error("Panel template " + address + " (" + what + ") holds no panel of that kind; it is not used");
            GameObject::Destroy(object);
            object = nullptr;
        }
        made = object;
        return panel;
    }

private:
    static GameObject* Instantiate(const std::string& address, Transform* parent, const std::string& what);
};

}  // namespace engine
