/*
 * Stores and looks up component types in two maps, one owned by C++ type and one of plain pointers
 * by name.
 */
#include "Engine/Core/TypeRegistry.h"

namespace engine {

// Built on first call, so registrations during static initialisation work whichever source file
// runs first.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(const std::string& name, std::type_index type) {
    auto owned = std::make_unique<ComponentType>(name, type);
    ComponentType& added = *owned;
    _byType[type] = std::move(owned);
    _byName[name] = &added;
    return added;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second.get();
}

}  // namespace engine
