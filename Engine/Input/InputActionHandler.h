#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionContext.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type);

// A callback for action callbacks, bound to an object. Two handlers made from
// the same method of the same object compare equal, so a handler can be
// unsubscribed with a freshly made copy. A handler whose object is destroyed
// reads as dead and is never called.
class InputActionHandler {
public:
    using Function = std::function<void(const InputActionContext&)>;

    InputActionHandler() = default;

    template <class T, class Declaring>
    InputActionHandler(T* target, void (Declaring::*method)(const InputActionContext&))
        : _binding(std::make_shared<MethodBinding<T, Declaring>>(target, method)) {}

    // A handler from any callable, kept alive with `owner`; it equals only its own copies.
    template <class O>
    static InputActionHandler FromFunction(O* owner, Function function, std::string typeName = {}) {
        InputActionHandler handler;
        handler._binding = std::make_shared<FunctionBinding<O>>(owner, std::move(function),
                                                                typeName.empty() ? ReadableTypeName(typeid(O))
                                                                                 : std::move(typeName));
        return handler;
    }

    explicit operator bool() const { return static_cast<bool>(_binding); }
    bool Alive() const { return _binding && _binding->Alive(); }
    // The name of the type that declares the method ("PlayerController").
    std::string DeclaringTypeName() const { return _binding ? _binding->TypeName() : std::string(); }
    void operator()(const InputActionContext& context) const {
        if (Alive()) {
            _binding->Invoke(context);
        }
    }

    friend bool operator==(const InputActionHandler& a, const InputActionHandler& b) {
        if (a._binding == b._binding) {
            return true;
        }
        return a._binding && b._binding && a._binding->Equals(*b._binding);
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual bool Alive() const = 0;
        virtual void Invoke(const InputActionContext& context) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
        virtual std::string TypeName() const = 0;
    };

    template <class T, class Declaring>
    struct MethodBinding final : Binding {
        using Method = void (Declaring::*)(const InputActionContext&);
        MethodBinding(T* target, Method method) : target(target), method(method) {}
        bool Alive() const override { return target.Alive(); }
        void Invoke(const InputActionContext& context) const override { (target.Get()->*method)(context); }
        bool Equals(const Binding& other) const override {
            auto* same = dynamic_cast<const MethodBinding*>(&other);
            return same && same->method == method && same->target.Identity() == target.Identity() &&
                   target.WasSet();
        }
        std::string TypeName() const override { return ReadableTypeName(typeid(Declaring)); }
        Ref<T> target;
        Method method;
    };

    template <class O>
    struct FunctionBinding final : Binding {
        FunctionBinding(O* owner, Function function, std::string name)
            : owner(owner), function(std::move(function)), name(std::move(name)) {}
        bool Alive() const override { return owner.Alive() && function; }
        void Invoke(const InputActionContext& context) const override { function(context); }
        bool Equals(const Binding&) const override { return false; }
        std::string TypeName() const override { return name; }
        Ref<O> owner;
        Function function;
        std::string name;
    };

    std::shared_ptr<const Binding> _binding;
};

}  // namespace engine
