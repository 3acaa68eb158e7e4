/*
 * Makes and copies components from a type's table and looks up its fields and messages by name.
 * Create stamps the type on the new component and Clone builds on Create, so both give null
 * without a factory.
 */
#include "Engine/Core/ComponentType.h"

#include "Engine/Core/Component.h"

namespace engine {

std::unique_ptr<Component> ComponentType::Create() const {
    if (!_factory) {
        return nullptr;
    }
    auto component = _factory();
    component->_type = this;
    return component;
}

std::unique_ptr<Component> ComponentType::Clone(const Component& original) const {
    auto component = Create();
    if (!component) {
        return nullptr;
    }
    component->_enabled = original._enabled;
    // Only declared fields are copied; state such as _awoken and _started keeps its fresh value.
    for (auto& field : _fields) {
        field.copy(*component, original);
    }
    return component;
}

const ComponentType::Field* ComponentType::FindField(const std::string& name) const {
    for (auto& field : _fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const ComponentType::MessageHandler* ComponentType::FindMessage(std::string_view name) const {
    auto found = _messages.find(std::string(name));
    return found == _messages.end() ? nullptr : &found->second;
}

void ComponentType::AddField(Field field) {
    for (auto& existing : _fields) {
        if (existing.name == field.name) {
            // A repeated name replaces the earlier field in place, so names stay unique and the
            // order is kept.
            existing = std::move(field);
            return;
        }
    }
    _fields.push_back(std::move(field));
}

void ComponentType::AddMessage(std::string name, MessageHandler handler) { _messages[std::move(name)] = std::move(handler); }

}  // namespace engine
