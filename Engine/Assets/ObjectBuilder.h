#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/FieldContext.h"

namespace engine {

class AssetLoader;
class GameObject;
class Scene;
class Transform;

// Turns the object trees of a scene or template file into game objects.
// Everything it builds stays dormant (no hooks) until Finish, which resolves
// object references and then wakes the objects in hierarchy order, so every
// creation hook of one load runs before any first-frame hook. On any error
// nothing is woken and everything built is destroyed.
class ObjectBuilder {
public:
    ObjectBuilder(AssetLoader& loader, std::string source);

    // The scene file's "objects" list, as roots of `scene`.
    bool BuildScene(const nlohmann::json& file, Scene& scene);
    // One object tree (a template file's content) under `parent`, or as a
    // root of `scene`.
    GameObject* BuildTree(const nlohmann::json& node, Transform* parent, Scene* scene);
    bool Finish();

    const std::vector<std::string>& Errors() const { return _context.Errors(); }
    std::string FirstError() const { return Errors().empty() ? std::string() : Errors().front(); }

private:
    static constexpr int MaxTemplateDepth = 16;
    // Objects inside objects, counted across templates; deeper is refused
    // before the building recursion can run out of stack.
    static constexpr int MaxObjectDepth = 64;

    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene* scene, FieldContext& context,
                          const std::string& place, int depth);
    GameObject* BuildTemplateInstance(const nlohmann::json& node, Transform* parent, Scene* scene,
                                      FieldContext& context, const std::string& place, int depth);
    bool ApplyObjectFields(const nlohmann::json& node, GameObject& object, FieldContext& context);
    bool ApplyComponents(const nlohmann::json& node, GameObject& object, FieldContext& context, const std::string& place);
    bool BuildChildren(const nlohmann::json& node, GameObject& object, Scene* scene, FieldContext& context,
                       const std::string& place, int depth);
    void Fail(FieldContext& context, const std::string& message);
    // Marks the build failed after `context` took an error; always false.
    bool Failed(FieldContext& context);

    AssetLoader& _loader;
    FieldContext _context;
    std::vector<GameObject*> _built;  // roots, in order
    std::vector<std::unique_ptr<FieldContext>> _templateContexts;
    bool _failed = false;
    int _objectDepth = 0;
};

}  // namespace engine
