/*
 * Keeps one shared map from behaviour names to factories; registering a name again replaces its
 * factory, and each successful Create runs the factory for a new result.
 */
#include "Engine/Animation/StateMachineBehaviour.h"

namespace engine {

StateBehaviourRegistry& StateBehaviourRegistry::Instance() {
    static StateBehaviourRegistry registry;
    return registry;
}

bool StateBehaviourRegistry::Register(const std::string& name, Factory factory) {
    _factories[name] = std::move(factory);
    return true;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& name) const {
    auto found = _factories.find(name);
    return found == _factories.end() ? nullptr : found->second();
}

}  // namespace engine
