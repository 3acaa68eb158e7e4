/*
 * Builds game objects from the JSON of scenes and templates in two phases. BuildScene or BuildTree
 * walks the nodes through BuildNode, which makes dormant objects, fills in fields and components
 * and recurses into children and templates. Finish then runs the work the contexts deferred and
 * either wakes the roots or destroys them, so it has to follow a failed build too. The first
 * failure sets _failed, which stays set and stops the walk. Errors are gathered in one context for
 * the file and one for each template instance.
 */
#include "Engine/Assets/ObjectBuilder.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonAsset.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Core/World.h"

namespace engine {

namespace {
// The keys a node may have; BuildNode refuses others, so a new key has to be added here as well as
// read.
const std::vector<std::string> objectKeys{"id",       "name",  "tag",        "layer",    "active",  "position",
                                          "rotation", "scale", "components", "children", "template"};

// The leading space lets the result be appended to a place, as in objects[2] "Door". It runs
// before the node's kind is checked, so it has to cope with a node that is no object.
std::string Describe(const nlohmann::json& node) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) {
        return " " + QuoteText(node["name"].get_ref<const std::string&>());
    }
    return "";
}

// A field reader that missed a wrongly typed value fails the load like any
// other refused value, never the game.
bool ReadField(const ComponentType::Field& field, Component& component, const nlohmann::json& value, FieldContext& context) {
    try {
        return field.read(component, value, context);
    } catch (const nlohmann::json::exception& exception) {
        // This only records the error; ApplyComponents turns the false into a failed build.
        context.Error("a value of the wrong kind: " + QuoteJson(value) + " (" + exception.what() + ")");
        return false;
    }
}

// Counts the objects open on the way down, across templates.
class DepthGuard {
public:
    // The level is copied at construction, so Depth() still gives this object's own level after
    // deeper guards have come and gone. The destructor restores the counter on each way out of
    // BuildNode.
    explicit DepthGuard(int& depth) : _depth(++depth), _counter(depth) {}
    ~DepthGuard() { --_counter; }
    int Depth() const { return _depth; }

private:
    int _depth;
    int& _counter;
};
}  // namespace

ObjectBuilder::ObjectBuilder(AssetLoader& loader, std::string source) : _loader(loader), _context(std::move(source)) {}

// For errors found here; where a reader has already recorded its error, Failed is called alone.
void ObjectBuilder::Fail(FieldContext& context, const std::string& message) {
    context.Error(message);
    Failed(context);
}

// Returns false so callers can fail in one statement.
bool ObjectBuilder::Failed(FieldContext& context) {
    // A template's error names the template; the file being loaded names where it was used.
    if (&context != &_context && context.HasErrors() && !_failed) {
        _context.Error("in template: " + context.Errors().back());
    }
    // Set after the test above, so only the first failure is copied to the file's context.
    _failed = true;
    return false;
}

bool ObjectBuilder::BuildScene(const nlohmann::json& file, Scene& scene) {
    _context.SetPlace("");
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Fail(_context, "a scene file is an object with an \"objects\" list");
        return false;
    }
    for (auto& [key, value] : file.items()) {
        if (key != "objects") {
            Fail(_context, "unknown key " + QuoteText(key) + " (a scene file has only \"objects\")");
            return false;
        }
    }
    const auto& objects = file["objects"];
    for (size_t i = 0; i < objects.size() && !_failed; ++i) {
        std::string place = "objects[" + std::to_string(i) + "]" + Describe(objects[i]);
        // An object that failed halfway is still returned and listed, so that Finish can destroy
        // it.
        if (GameObject* object = BuildNode(objects[i], nullptr, &scene, _context, place, 0)) {
            _built.push_back(object);
        }
    }
    return !_failed;
}

// `scene` counts only without a parent, as a child takes its parent's scene. Null on failure does
// not mean nothing was made: the partial root stays in _built until Finish. On success the object
// is still dormant.
GameObject* ObjectBuilder::BuildTree(const nlohmann::json& node, Transform* parent, Scene* scene) {
    GameObject* object = BuildNode(node, parent, scene, _context, "root" + Describe(node), 0);
    if (object) _built.push_back(object);
    return _failed ? nullptr : object;
}

// `depth` counts templates entered, not objects; _objectDepth counts the objects. Before the
// object is made, failures return null; afterwards they return the object, so that its root
// reaches _built.
GameObject* ObjectBuilder::BuildNode(const nlohmann::json& node, Transform* parent, Scene* scene,
                                     FieldContext& context, const std::string& place, int depth) {
    context.SetPlace(place);
    // An instance and the root of its template take a level each: an instance at level 1 has its
    // template's root at level 2, though one object results.
    DepthGuard guard(_objectDepth);
    if (guard.Depth() > MaxObjectDepth) {
        Fail(context, "objects nest more than " + std::to_string(MaxObjectDepth) + " deep");
        return nullptr;
    }
    if (!node.is_object()) {
        Fail(context, "expected an object, found " + QuoteJson(node));
        return nullptr;
    }
    // Keys are checked before anything is made, so a misspelt one leaves no object behind.
    for (auto& [key, value] : node.items()) {
        if (std::find(objectKeys.begin(), objectKeys.end(), key) == objectKeys.end()) {
            Fail(context, "unknown key " + QuoteText(key));
            return nullptr;
        }
    }
    if (node.contains("template")) {
        return BuildTemplateInstance(node, parent, scene, context, place, depth);
    }
    std::string name = "GameObject";
    if (node.contains("name")) {
        if (!node["name"].is_string()) {
            Fail(context, "\"name\" must be a text");
            return nullptr;
        }
        name = node["name"].get<std::string>();
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    // The world owns the object from here on; the raw pointer is what the rest of the build works
    // with.
    GameObject* object = World::Current().Adopt(std::move(owned));
    object->_dormant = true;
    // Both ends of the link are written here, parent to child and child to parent, and must agree.
    // The transform fields read later are stored as local values under this parent.
    if (parent) {
        object->_transform._parent = parent;
        parent->_children.push_back(&object->_transform);
        object->_scene = parent->GetGameObject().GetScene();
    } else {
        object->_scene = scene;
        if (scene) scene->AddRoot(object);
    }
    if (node.contains("id")) {
        if (!node["id"].is_string()) {
            Fail(context, "\"id\" must be a text");
            return object;
        }
        // Ids go to the context of the file they are written in, so two instances of one template
        // keep theirs apart. By the time Finish runs the deferred work, the whole tree has
        // registered its ids.
        context.RegisterObject(node["id"].get<std::string>(), object);
    }
    if (!ApplyObjectFields(node, *object, context)) return object;
    if (!ApplyComponents(node, *object, context, place)) return object;
    // The result can be ignored because a failure below is kept in _failed.
    BuildChildren(node, *object, scene, context, place, depth);
    return object;
}

// Serves plain nodes and template instances alike. An absent key leaves the object's value alone,
// so an instance overrides just the fields it names.
bool ObjectBuilder::ApplyObjectFields(const nlohmann::json& node, GameObject& object, FieldContext& context) {
    if (node.contains("tag")) {
        // The kind is tested first because get<std::string>() throws on any other.
        if (!node["tag"].is_string() || !ProjectSettings::Current().HasTag(node["tag"].get<std::string>())) {
            Fail(context, "tag " + QuoteJson(node["tag"]) + " is not defined in the project settings");
            return false;
        }
        object._tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        const auto& layer = node["layer"];
        // Read wide: a number past the range of int must not wrap into one.
        std::int64_t number = -1;
        if (layer.is_string()) {
            number = ProjectSettings::Current().NameToLayer(layer.get<std::string>());
        } else if (layer.is_number_unsigned()) {
            // Compared while still unsigned: 4294967299 is refused here, where narrowing to a
            // 32-bit int would have made it layer 3.
            number = layer.get<std::uint64_t>() > 31 ? -1 : layer.get<std::int64_t>();
        } else if (layer.is_number_integer()) {
            number = layer.get<std::int64_t>();
        }
        // A value of another kind, such as true or 3.0, left the number at -1 and is refused here
        // too.
        if (number < 0 || number > 31) {
            Fail(context, "layer " + QuoteJson(layer) + " is not defined in the project settings");
            return false;
        }
        object._layer = static_cast<int>(number);
    }
    if (node.contains("active")) {
        // Sets the object's own flag only; its state in the hierarchy is worked out in Finish,
        // once the tree is complete.
        if (!FieldCodec<bool>::Read(node["active"], object._activeSelf, context)) return Failed(context);
    }
    // Read into a temporary, so a refused value does not reach the transform.
    glm::vec3 value;
    if (node.contains("position")) {
        if (!FieldCodec<glm::vec3>::Read(node["position"], value, context)) return Failed(context);
        object._transform._localPosition = value;
    }
    if (node.contains("rotation")) {
        if (!FieldCodec<glm::vec3>::Read(node["rotation"], value, context)) return Failed(context);
        // The file holds three angles, the transform a quaternion.
        object._transform._localRotation = Transform::EulerToQuaternion(value);
    }
    if (node.contains("scale")) {
        if (!FieldCodec<glm::vec3>::Read(node["scale"], value, context)) return Failed(context);
        object._transform._localScale = value;
    }
    return true;
}

bool ObjectBuilder::ApplyComponents(const nlohmann::json& node, GameObject& object, FieldContext& context,
                                    const std::string& place) {
    if (!node.contains("components")) return true;
    const auto& components = node["components"];
    if (!components.is_array()) {
        Fail(context, "\"components\" must be a list");
        return false;
    }
    for (size_t i = 0; i < components.size(); ++i) {
        const auto& entry = components[i];
        std::string at = place + " components[" + std::to_string(i) + "]";
        context.SetPlace(at);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Fail(context, "a component is an object with a \"type\"");
            return false;
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Instance().Find(typeName);
        // A type that is registered but cannot be created is reported as unknown as well.
        if (!type || !type->CanCreate()) {
            Fail(context, "unknown component type " + QuoteText(typeName));
            return false;
        }
        auto component = type->Create();
        if (entry.contains("enabled")) {
            bool enabled = true;
            if (!FieldCodec<bool>::Read(entry["enabled"], enabled, context)) return Failed(context);
            // Set before Attach, which takes the component over; from then on it is reached
            // through `raw`.
            component->_enabled = enabled;
        }
        Component* raw = object.Attach(std::move(component), *type);
        if (!entry.contains("fields")) continue;
        if (!entry["fields"].is_object()) {
            Fail(context, "\"fields\" must be an object");
            return false;
        }
        for (auto& [fieldName, value] : entry["fields"].items()) {
            const auto* field = type->FindField(fieldName);
            if (!field) {
                context.SetPlace(at + " (" + typeName + ")");
                Fail(context, "unknown field " + QuoteText(fieldName) + " of " + typeName);
                return false;
            }
            // Set before reading, so a reader's own errors name the field, as in objects[0] "Door"
            // components[1] (Hinge) fields.angle.
            context.SetPlace(at + " (" + typeName + ") fields." + fieldName);
            if (!ReadField(*field, *raw, value, context)) {
                // A reader that failed without saying why still gets a reason.
                if (!context.HasErrors()) context.Error("the value " + QuoteJson(value) + " was refused");
                return Failed(context);
            }
        }
        for (auto& [key, value] : entry.items()) {
            if (key != "type" && key != "enabled" && key != "fields") {
                context.SetPlace(at);
                Fail(context, "unknown key " + QuoteText(key) + " (a component has \"type\", \"enabled\" and \"fields\")");
                return false;
            }
        }
    }
    return true;
}

bool ObjectBuilder::BuildChildren(const nlohmann::json& node, GameObject& object, Scene* scene,
                                  FieldContext& context, const std::string& place, int depth) {
    if (!node.contains("children")) return true;
    const auto& children = node["children"];
    if (!children.is_array()) {
        // ApplyComponents may have left the place at one of the components.
        context.SetPlace(place);
        Fail(context, "\"children\" must be a list");
        return false;
    }
    // Stops at the first child that fails. Those already built are linked to the parent, so their
    // pointers need not be kept here.
    for (size_t i = 0; i < children.size() && !_failed; ++i) {
        // `depth` is passed on unchanged, since a child enters no template by itself.
        BuildNode(children[i], &object.GetTransform(), scene, context,
                  place + "/children[" + std::to_string(i) + "]" + Describe(children[i]), depth);
    }
    return !_failed;
}

GameObject* ObjectBuilder::BuildTemplateInstance(const nlohmann::json& node, Transform* parent, Scene* scene,
                                                 FieldContext& context, const std::string& place, int depth) {
    if (!node["template"].is_string()) {
        Fail(context, "\"template\" must be an address");
        return nullptr;
    }
    // A template that contains itself would otherwise recurse without end; the limit turns that
    // into an error.
    if (depth >= MaxTemplateDepth) {
        Fail(context, "templates nest too deeply (a template may contain itself)");
        return nullptr;
    }
    if (node.contains("components")) {
        Fail(context, "a template instance cannot add components; add them in the template");
        return nullptr;
    }
    std::string address = node["template"].get<std::string>();
    std::string why;
    // This overload returns the reason instead of logging it, so it can be reported along with the
    // place. `asset` also keeps the JSON alive while BuildNode walks it.
    auto asset = _loader.Load<TemplateAsset>(address, why);
    if (!asset) {
        context.SetPlace(place);
        Fail(context, "template " + QuoteText(address) + " could not be loaded: " + why);
        return nullptr;
    }
    // Held by pointer, so `inner` stays valid when a nested template adds its own context to the
    // vector. The contexts are kept until Finish, which runs their deferred work.
    _templateContexts.push_back(std::make_unique<FieldContext>(address));
    FieldContext& inner = *_templateContexts.back();
    GameObject* object = BuildNode(asset->Data(), parent, scene, inner, "root" + Describe(asset->Data()), depth + 1);
    if (!object || _failed) return object;
    context.SetPlace(place);
    // The instance's id goes to the outer context, which makes the template's root known in the
    // file that uses it.
    if (node.contains("id") && node["id"].is_string()) context.RegisterObject(node["id"].get<std::string>(), object);
    if (node.contains("name") && node["name"].is_string()) object->_name = node["name"].get<std::string>();
    // Follows the template's own fields, so the instance's values win: a template at position
    // 0,0,0 used with 5,0,0 ends up at 5,0,0.
    if (!ApplyObjectFields(node, *object, context)) return object;
    // These children come after the template's own and are read with the outer file's context.
    BuildChildren(node, *object, scene, context, place, depth);
    return object;
}

// Call once, after the build. Template contexts go first, in the order they were entered, then the
// file's own; after a failure no further deferred work is run.
bool ObjectBuilder::Finish() {
    for (auto& inner : _templateContexts) {
        if (!_failed) inner->RunDeferred();
        // Deferred work reports through its context alone, so errors are looked for here and
        // turned into a failure.
        if (inner->HasErrors()) Failed(*inner);
    }
    if (!_failed) {
        _context.RunDeferred();
        if (_context.HasErrors()) _failed = true;
    }
    if (_failed) {
        // Only roots were listed; the rest of the objects hang below them.
        for (GameObject* object : _built) GameObject::Destroy(object);
        _built.clear();
        return false;
    }
    // Goes from parent to child, because a child needs its parent's result: under an inactive
    // root, a child with its own flag set still ends up inactive. It is a std::function so that it
    // can call itself.
    std::function<void(GameObject&, bool)> settle = [&](GameObject& object, bool parentActive) {
        object._activeInHierarchy = object._activeSelf && parentActive;
        for (Transform* child : object._transform.Children()) settle(child->GetGameObject(), object._activeInHierarchy);
    };
    for (GameObject* object : _built) {
        // A tree built under an existing object starts from that object's state, a root without a
        // parent from true.
        Transform* parent = object->GetTransform().Parent();
        settle(*object, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    }
    // A loop of its own, so that anything the first Wake runs finds the active flags of later
    // roots already settled.
    for (GameObject* object : _built) object->Wake();
    return true;
}

}  // namespace engine
