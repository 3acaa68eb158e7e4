/*
 * Creates, finds, switches, clones and destroys game objects and passes messages to their
 * components. The World takes over each new object through Adopt, and the rest of the code works
 * with plain pointers. An object's own switch and its parent's state combine into
 * _activeInHierarchy; a change there walks down the tree and activates or deactivates components
 * through the World. Dormant objects only record that state until Wake. Instantiate relies on
 * this: it copies, remaps and places the whole tree while dormant, and wakes it last.
 */
#include "Engine/Core/GameObject.h"

#include <functional>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

namespace engine {

std::string DescribeMessageArg(const MessageArg& arg) {
    // One overload per alternative of MessageArg, as std::visit demands; a new alternative needs
    // one here too. The double 2 reads "number 2.000000", because std::to_string prints six
    // decimals.
    struct Describe {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(const std::string& text) const { return "text \"" + text + "\""; }
        std::string operator()(double number) const { return "number " + std::to_string(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const Ref<GameObject>& object) const {
            return object ? "object '" + object->Name() + "'" : "a destroyed object";
        }
    };
    return std::visit(Describe{}, arg);
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    _components.clear();
}

GameObject* GameObject::Create(std::string name) {
    GameObject* object = World::Current().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    Scene* scene = SceneManager::Current().ActiveScene();
    object->_scene = scene;
    scene->AddRoot(object);
    // Set directly rather than through UpdateActive: a new root has no inactive parent and no
    // components to activate yet.
    object->_activeInHierarchy = true;
    return object;
}

void GameObject::Destroy(Object* target) {
    // Null and already destroyed targets are dropped here, so destroying something twice does not
    // queue it again.
    if (!target || target->IsDestroyed()) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        World::Current().QueueDestroy(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        World::Current().QueueDestroy(*component);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Works on the root of the tree, so a call on a child takes its parents and siblings along.
    Transform& root = object->GetTransform().Root();
    GameObject& top = root.GetGameObject();
    // Must come before MoveToScene, which overwrites _scene and with it the only link used here to
    // the old scene.
    if (top._scene) top._scene->RemoveRoot(&top);
    Scene& persistent = SceneManager::Current().PersistentScene();
    top.MoveToScene(&persistent);
    persistent.AddRoot(&top);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : World::Current().Objects()) {
        // Objects that are inactive, themselves or through a parent, are passed over, as in the
        // other two searches.
        if (!object->IsDestroyed() && object->_activeInHierarchy && object->_tag == tag) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : World::Current().Objects()) {
        if (!object->IsDestroyed() && object->_activeInHierarchy && object->_tag == tag) found.push_back(object);
    }
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* object : World::Current().Objects()) {
        if (!object->IsDestroyed() && object->_activeInHierarchy && object->_name == name) return object;
    }
    return nullptr;
}

void GameObject::SetTag(std::string tag) {
    // An undefined tag is logged and the old one stays.
    if (!ProjectSettings::Current().HasTag(tag)) {
        Log::Error("Tag '" + tag + "' is not defined in the project settings");
        return;
    }
    _tag = std::move(tag);
}

void GameObject::SetLayer(int layer) {
    // Layer numbers serve as bit positions in the int masks that LayerMask builds, hence the limit
    // of 31. A refused number leaves the old layer.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0 to 31");
        return;
    }
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform.Children()) child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// Recomputes the state from the parent's; a root counts as having an active parent.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform.Parent();
    UpdateActive(parent ? parent->GetGameObject()._activeInHierarchy : true);
}

void GameObject::UpdateActive(bool parentActive) {
    bool now = _activeSelf && parentActive && !IsDestroyed();
    // Descendants depend on this object only through this flag, so when it stays the same the walk
    // can stop. Switching off a child below an inactive parent gives false before and after, and
    // no component is touched.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // A dormant object keeps only the new flag; Wake reads it later and activates the components
    // then.
    if (!_dormant) {
        World& world = World::Current();
        // Goes by index because a component added during the loop may reallocate the vector, which
        // would invalidate iterators.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& component = *_components[i];
            if (now) {
                world.Activate(component);
            } else {
                world.Deactivate(component);
            }
        }
    }
    auto children = _transform.Children();
    // Children follow after this object's own components, and each combines the new state with its
    // own switch.
    for (Transform* child : children) child->GetGameObject().UpdateActive(now);
}

void GameObject::MoveToScene(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform.Children()) child->GetGameObject().MoveToScene(scene);
}

void GameObject::Wake() {
    if (!_dormant) return;
    // Cleared before the components are activated, so that one added meanwhile is activated by
    // Attach instead of being held back.
    _dormant = false;
    if (_activeInHierarchy) {
        World& world = World::Current();
        for (size_t i = 0; i < _components.size(); ++i) world.Activate(*_components[i]);
    }
    auto children = _transform.Children();
    // An inactive object still passes the wake-up on; otherwise its children would stay dormant
    // and a later SetActive would not reach their components.
    for (Transform* child : children) child->GetGameObject().Wake();
}

// Marks the object, its components and everything below it. Each component is marked before its
// Deactivate call, so IsDestroyed already reads true there. Components destroyed earlier are not
// marked again but are still deactivated.
void GameObject::MarkTreeDestroyed() {
    MarkDestroyed();
    World& world = World::Current();
    for (auto& component : _components) {
        if (!component->IsDestroyed()) {
            component->MarkDestroyed();
        }
        world.Deactivate(*component);
    }
    for (Transform* child : _transform.Children()) child->GetGameObject().MarkTreeDestroyed();
}

Component* GameObject::AddComponent(const ComponentType& type) {
    auto component = type.Create();
    if (!component) {
        Log::Error("Component type " + type.Name() + " cannot be created");
        return nullptr;
    }
    return Attach(std::move(component), type);
}

// Takes ownership of the component and ties it to this object. The type is kept by address, so it
// must outlive the component.
Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_type = &type;
    _components.push_back(std::move(component));
    // Comes last because activation needs the owner and type set above. On a dormant or inactive
    // object the component waits for Wake or UpdateActive.
    if (!_dormant && _activeInHierarchy && !IsDestroyed()) {
        World::Current().Activate(*raw);
    }
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& component : _components) {
        // Compares the component's own type name only; the name of a base class finds nothing.
        if (!component->IsDestroyed() && component->Type().Name() == typeName) return component.get();
    }
    return nullptr;
}

// Works in two passes: first it gathers the components that answer, then it calls them through
// Refs. A handler may thus add components without upsetting the loop, and a component destroyed by
// an earlier handler is skipped. The result says whether there were receivers, even if a handler
// threw.
bool GameObject::Deliver(std::string_view message, const MessageArg& arg) {
    if (IsDestroyed() || !_activeInHierarchy) return false;
    std::vector<Ref<Component>> receivers;
    for (auto& component : _components) {
        if (!component->IsDestroyed() && component->Type().Answers(message)) receivers.emplace_back(component.get());
    }
    for (auto& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component) continue;
        // A std::exception from one handler is logged here, so the remaining receivers still get
        // the message.
        try {
            (*component->Type().FindMessage(message))(*component, arg);
        } catch (const std::exception& exception) {
            Log::Exception("Exception in message '" + std::string(message) + "' of " + component->Type().Name() +
                           " on '" + _name + "': " + exception.what());
        }
    }
    return !receivers.empty();
}

namespace {
bool Report(bool answered, std::string_view message, const GameObject& object, SendMessageOptions options) {
    if (!answered && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage '" + std::string(message) + "' has no receiver on '" + object.Name() + "'");
    }
    return answered;
}
}  // namespace

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg, SendMessageOptions options) {
    return Report(Deliver(message, arg), message, *this, options);
}

bool GameObject::SendMessageUpwards(std::string_view message, const MessageArg& arg, SendMessageOptions options) {
    bool answered = false;
    std::vector<Ref<GameObject>> chain;
    // The chain is fixed before the first delivery, so a handler that changes parents does not
    // change who is asked.
    for (Transform* at = &_transform; at; at = at->Parent()) chain.emplace_back(&at->GetGameObject());
    for (auto& link : chain) {
        // The right side of |= is evaluated whatever answered holds, so an early answer does not
        // stop the message.
        if (GameObject* object = link.Get()) answered |= object->Deliver(message, arg);
    }
    return Report(answered, message, *this, options);
}

bool GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg, SendMessageOptions options) {
    std::vector<Ref<GameObject>> tree;
    // Lists parents before their children. As with the chain above, the tree is recorded first and
    // Refs drop objects destroyed on the way.
    std::function<void(GameObject&)> collect = [&](GameObject& object) {
        tree.emplace_back(&object);
        for (Transform* child : object._transform.Children()) collect(child->GetGameObject());
    };
    collect(*this);
    bool answered = false;
    for (auto& node : tree) {
        if (GameObject* object = node.Get()) answered |= object->Deliver(message, arg);
    }
    return Report(answered, message, *this, options);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Maps each source object to its clone, for redirecting references once the copying is done.
    std::unordered_map<GameObject*, GameObject*> clones;
    World& world = World::Current();
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& source,
                                                                          GameObject* cloneParent) {
        auto* clone = world.Adopt(std::unique_ptr<GameObject>(new GameObject(source._name)));
        clones[const_cast<GameObject*>(&source)] = clone;
        // Keeps Attach from activating components while the tree is still incomplete.
        clone->_dormant = true;
        clone->_tag = source._tag;
        clone->_layer = source._layer;
        clone->_activeSelf = source._activeSelf;
        clone->_transform._localPosition = source._transform._localPosition;
        clone->_transform._localRotation = source._transform._localRotation;
        clone->_transform._localScale = source._transform._localScale;
        // Null only for the top clone, which gets its parent further down, after the remapping.
        if (cloneParent) {
            clone->_transform._parent = &cloneParent->_transform;
            cloneParent->_transform._children.push_back(&clone->_transform);
        }
        for (auto& component : source._components) {
            if (component->IsDestroyed()) continue;
            auto copied = component->Type().Clone(*component);
            // A component that cannot be copied is logged and left out; the rest of the clone is
            // still made.
            if (!copied) {
                Log::Error("Instantiate: " + component->Type().Name() + " on '" + source._name +
                           "' cannot be copied and was left out");
                continue;
            }
            clone->Attach(std::move(copied), component->Type());
        }
        for (Transform* child : source._transform.Children()) {
            if (!child->GetGameObject().IsDestroyed()) copy(child->GetGameObject(), clone);
        }
        return clone;
    };
    GameObject* root = copy(original, nullptr);

    // Null tells the remap function that the target is not part of the copied tree.
    auto map = [&](GameObject* target) -> GameObject* {
        auto found = clones.find(target);
        return found == clones.end() ? nullptr : found->second;
    };
    // Waits until the whole tree is copied, since a field on a parent may refer to a child that is
    // cloned after it.
    for (auto& [source, clone] : clones) {
        for (auto& component : clone->_components) {
            for (auto& field : component->Type().Fields()) {
                if (field.remap) field.remap(*component, map);
            }
        }
    }

    Scene* scene = parent ? parent->GetGameObject().GetScene() : SceneManager::Current().ActiveScene();
    root->MoveToScene(scene);
    if (parent) {
        glm::vec3 position = original.GetTransform().Position();
        glm::quat rotation = original.GetTransform().Rotation();
        root->_transform._parent = parent;
        parent->_children.push_back(&root->_transform);
        // The clone starts with the original's local values. Take a root at x = 2 cloned under an
        // unrotated, unscaled parent at x = 10: it lands at 12, or at 2 with this flag. Without a
        // parent the flag has no effect.
        if (worldPositionStays) {
            root->_transform.SetPosition(position);
            root->_transform.SetRotation(rotation);
        }
    } else {
        scene->AddRoot(root);
    }
    // Fills in the active flags from the top down without activating anything. Wake depends on
    // them, so this has to come first.
    std::function<void(GameObject&, bool)> settle = [&](GameObject& object, bool parentActive) {
        object._activeInHierarchy = object._activeSelf && parentActive;
        for (Transform* child : object._transform.Children()) settle(child->GetGameObject(), object._activeInHierarchy);
    };
    settle(*root, parent ? parent->GetGameObject()._activeInHierarchy : true);
    // Activation starts only here, when links, references, scene and flags are all in place.
    root->Wake();
    return root;
}

}  // namespace engine
