/*
 * Builds a component type's description at registration: which frame hooks it overrides, how to
 * create it, and its reflected fields. Register and Get check the type map first, so each C++ type
 * is described once and later calls return the same object. The macros at the end run Register
 * from a static initialiser.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "Engine/Core/ComponentType.h"

namespace engine {

class Component;
class TypeBuilder;

template <class T>
constexpr std::uint32_t HookMaskOf();

// Every component type the engine can make, by name and by C++ type.
// Content names types; anything not registered here cannot be created from it.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    const ComponentType& Register(const std::string& name);
    template <class T>
    const ComponentType& Get();

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;

private:
    ComponentType& Add(const std::string& name, std::type_index type);
    // Points into objects that _byType owns. They are held by unique_ptr, so a rehash of that map
    // leaves these pointers valid.
    std::map<std::string, ComponentType*> _byName;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> _byType;
};

}  // namespace engine

#include "Engine/Core/TypeBuilder.h"

namespace engine {

namespace detail {
template <class T>
concept Reflectable = requires(TypeBuilder& builder) { T::Reflect(builder); };
}

template <class T>
constexpr std::uint32_t HookMaskOf() {
    // An inherited member's address has the type of the class that declares it, so &T::Update is a
    // Component member pointer until T or a class in between overrides it. A type overriding only
    // Update gets just HookUpdate.
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        mask |= HookApplicationPause;
    return mask;
}

template <class T>
const ComponentType& TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    // The first registration wins: a repeated call returns the existing entry and ignores the new
    // name.
    if (auto found = _byType.find(std::type_index(typeid(T))); found != _byType.end()) {
        return *found->second;
    }
    ComponentType& type = Add(name, std::type_index(typeid(T)));
    type.SetHooks(HookMaskOf<T>());
    // An abstract type, or one without a default constructor, is registered without a factory.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        type.SetFactory([] { return std::unique_ptr<Component>(new T()); });
    }
    if constexpr (detail::Reflectable<T>) {
        // Named through T so the builder need only be complete where this is used.
        using Builder = std::conditional_t<sizeof(T) != 0, TypeBuilder, void>;
        Builder builder(type);
        T::Reflect(builder);
    }
    return type;
}

template <class T>
const ComponentType& TypeRegistry::Get() {
    if (auto found = _byType.find(std::type_index(typeid(T))); found != _byType.end()) {
        return *found->second;
    }
    return Register<T>(typeid(T).name());
}

}  // namespace engine

// Registers a component type under its name, for content to create it.
#define TEATIME_COMPONENT_AS(Type, TypeName)                                                          \
    static const ::engine::ComponentType& teatimeRegistered_##TypeName [[maybe_unused]] = \
        ::engine::TypeRegistry::Instance().Register<Type>(#TypeName)
// The name is pasted into an identifier, so it must be unqualified; for a namespaced type, use
// TEATIME_COMPONENT_AS with a plain second argument.
#define TEATIME_COMPONENT(Type) TEATIME_COMPONENT_AS(Type, Type)
