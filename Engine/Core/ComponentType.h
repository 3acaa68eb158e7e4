#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/FieldContext.h"
#include "Engine/Core/MessageArg.h"

namespace engine {

class Component;
class GameObject;

// What the engine knows of one component type: how to make it, which hooks it
// overrides, the fields content may set and the messages it answers by name.
// Nothing outside this table can be reached by a name that came from data.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<bool(Component&, const nlohmann::json&, FieldContext&)>;
    using FieldCopier = std::function<void(Component& to, const Component& from)>;
    using Remapper = std::function<void(Component&, const std::function<GameObject*(GameObject*)>&)>;
    using MessageHandler = std::function<void(Component&, const MessageArg&)>;

    struct Field {
        std::string name;
        FieldReader read;
        FieldCopier copy;
        Remapper remap;  // set only for fields that hold object references
    };

    ComponentType(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}

    const std::string& Name() const { return _name; }
    std::type_index TypeIndex() const { return _type; }
    std::uint32_t Hooks() const { return _hooks; }

    std::unique_ptr<Component> Create() const;
    // A fresh component with the original's enabled flag and declared fields:
    // what content can set is what a clone copies. Null when the type cannot
    // be created.
    std::unique_ptr<Component> Clone(const Component& original) const;
    bool CanCreate() const { return static_cast<bool>(_factory); }

    const Field* FindField(const std::string& name) const;
    const std::vector<Field>& Fields() const { return _fields; }
    const MessageHandler* FindMessage(std::string_view name) const;
    bool Answers(std::string_view message) const { return FindMessage(message) != nullptr; }

    // Used by TypeBuilder and the registry.
    void SetHooks(std::uint32_t hooks) { _hooks = hooks; }
    void SetFactory(Factory factory) { _factory = std::move(factory); }
    void AddField(Field field);
    void AddMessage(std::string name, MessageHandler handler);

private:
    std::string _name;
    std::type_index _type;
    std::uint32_t _hooks = 0;
    Factory _factory;
    std::vector<Field> _fields;
    std::unordered_map<std::string, MessageHandler> _messages;
};

}  // namespace engine
