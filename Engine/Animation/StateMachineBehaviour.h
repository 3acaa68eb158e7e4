#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code that runs when an animator enters, stays in or leaves a state.
// Controllers name behaviours by type name; each animator gets its own
// instances. Register a type with TEATIME_STATE_BEHAVIOUR(Type).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static StateBehaviourRegistry& Instance();

    bool Register(const std::string& name, Factory factory);
    // Null when no type of that name is registered.
    std::unique_ptr<StateMachineBehaviour> Create(const std::string& name) const;

private:
    std::map<std::string, Factory> _factories;
};

}  // namespace engine

#define TEATIME_STATE_BEHAVIOUR_AS(Type, TypeName)                                            \
    static const bool teatimeStateBehaviour_##TypeName [[maybe_unused]] =                     \
        ::engine::StateBehaviourRegistry::Instance().Register(#TypeName, [] {                 \
            return std::unique_ptr<::engine::StateMachineBehaviour>(new Type());              \
        })
#define TEATIME_STATE_BEHAVIOUR(Type) TEATIME_STATE_BEHAVIOUR_AS(Type, Type)
