/*
 * Describes component types to the loader, the cloner and the message system. TypeBuilder turns
 * member pointers into closures over a plain Component and stores them in the ComponentType, so
 * their users need not know the concrete class. Loading goes through FieldCodec, where references
 * are resolved in a queued second step. Cloning copies a field first and then remaps its
 * references, and messages convert their argument to the parameter's type before the call.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Core/ComponentType.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/WiredEvent.h"

namespace engine {

// Object references in content: {"ref": "<object id in the same file>"}.
// A component reference resolves to that object's component of the type.
template <class T>
struct FieldCodec<Ref<T>> {
    // The return value covers only the shape of the JSON. An unknown id or a missing component is
    // reported later, through the context given to the queued step.
    static bool Read(const nlohmann::json& value, Ref<T>& out, FieldContext& context) {
        if (value.is_null()) {
            out.Reset();
            return true;
        }
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            context.Error("expected an object reference like {\"ref\": \"id\"}, found " + value.dump());
            return false;
        }
        std::string id = value["ref"].get<std::string>();
        std::string place = context.Place();
        // Queued because the id may belong to an object further on in the file. `out` is captured
        // by reference and must not move before this runs; the id and place are copied, as they
        // are locals.
        context.Defer([&out, id, place](FieldContext& later) {
            GameObject* object = later.FindObject(id);
            if (!object) {
                later.SetPlace(place);
                later.Error("no object with id '" + id + "'");
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Ref<GameObject>(object);
            } else {
                // The JSON names only the object; the component is found by the field's own type.
                T* component = object->GetComponent<T>();
                if (!component) {
                    later.SetPlace(place);
                    later.Error("object '" + id + "' has no component of the referenced type");
                    return;
                }
                out = Ref<T>(component);
            }
        });
        return true;
    }
};

bool ReadMessageArg(const nlohmann::json& value, MessageArg& out, FieldContext& context);

// [{"target": {"ref": "id"}, "message": "Name", "arg": <text|number|bool|ref>}]
// Once the file's references resolve, some component of each target must
// answer its message, or the load fails naming the call.
template <>
struct FieldCodec<WiredEvent> {
    static bool Read(const nlohmann::json& value, WiredEvent& out, FieldContext& context);

private:
    static void CheckReceiverOnLoad(const WiredEvent::Call& call, std::string place, FieldContext& context);
};

namespace detail {

// Fits an argument to a parameter type and returns false if the kinds differ. Kinds are not
// converted into each other: the text "5" does not become a number, nor does a bool. A call
// without an argument gives the type's default, such as 0, an empty text or a null object.
template <class A>
bool ConvertMessageArg(const MessageArg& arg, A& out) {
    using D = std::decay_t<A>;
    if (std::holds_alternative<std::monostate>(arg)) {
        out = D{};
        return true;
    }
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (auto* text = std::get_if<std::string>(&arg)) {
            // A string_view parameter looks into the text held by `arg`, so it is valid only as
            // long as that argument.
            out = *text;
            return true;
        }
    } else if constexpr (std::is_same_v<D, bool>) {
        // bool is an arithmetic type as well, so it needs its own branch ahead of the numeric one,
        // which accepts only doubles.
        if (auto* flag = std::get_if<bool>(&arg)) {
            out = *flag;
            return true;
        }
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* number = std::get_if<double>(&arg)) {
            // Integer parameters lose the fraction: 2.9 arrives as 2.
            out = static_cast<D>(*number);
            return true;
        }
    } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
        if (auto* object = std::get_if<Ref<GameObject>>(&arg)) {
            out = *object;
            return true;
        }
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* object = std::get_if<Ref<GameObject>>(&arg)) {
            out = object->Get();
            return true;
        }
    } else {
        // The condition depends on D, so it fails only when a message with an unsupported
        // parameter type is declared.
        static_assert(sizeof(D) == 0, "message arguments are text, number, bool or object");
    }
    return false;
}

// Fields whose references a clone re-points into its own tree.
template <class V>
struct HoldsRefs : std::false_type {};
template <class V>
struct HoldsRefs<Ref<V>> : std::true_type {};
// A list takes the answer of its element type, at any depth: a list of lists of Ref is true, a
// list of int is false.
template <class V>
struct HoldsRefs<std::vector<V>> : HoldsRefs<V> {};
template <>
struct HoldsRefs<WiredEvent> : std::true_type {};

}  // namespace detail

// Declares a component type's fields and messages. Each type's static
// Reflect(TypeBuilder&) calls it; a derived type calls its base's Reflect
// first to inherit them.
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : _type(type) {}

    // Only the member pointer is captured, so one closure serves all components of the type. The
    // static_cast is unchecked: callers must pass a component that really is a C.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        ComponentType::Field field;
        field.name = name;
        field.read = [member](Component& component, const nlohmann::json& value, FieldContext& context) {
            return FieldCodec<V>::Read(value, static_cast<C&>(component).*member, context);
        };
        static_assert(std::is_copy_assignable_v<V>, "a declared field is copied when its object is cloned");
        field.copy = [member](Component& to, const Component& from) {
            CopyField(static_cast<C&>(to).*member, static_cast<const C&>(from).*member);
        };
        // `remap` stays unset for fields that can't hold references.
        if constexpr (detail::HoldsRefs<V>::value) {
            field.remap = [member](Component& component, const std::function<GameObject*(GameObject*)>& map) {
                Remap(static_cast<C&>(component).*member, map);
            };
        }
        _type.AddField(std::move(field));
        return *this;
    }

    // For methods without a parameter: an argument sent along is ignored, and the method's result
    // is discarded.
    template <class C, class R>
    TypeBuilder& Message(std::string name, R (C::*method)()) {
        _type.AddMessage(std::move(name), [method](Component& component, const MessageArg&) {
            (static_cast<C&>(component).*method)();
        });
        return *this;
    }

    template <class C, class R, class A>
    TypeBuilder& Message(std::string name, R (C::*method)(A)) {
        // Copied first because `name` is moved into AddMessage while the closure still needs the
        // text for its error.
        std::string label = name;
        _type.AddMessage(std::move(name), [method, label](Component& component, const MessageArg& arg) {
            // Decayed so that a parameter such as `const std::string&` has a real object to bind
            // to during the call.
            std::decay_t<A> value{};
            if (!detail::ConvertMessageArg(arg, value)) {
                Log::Error("Message '" + label + "' got an argument of the wrong kind: " + DescribeMessageArg(arg));
                return;
            }
            (static_cast<C&>(component).*method)(value);
        });
        return *this;
    }

private:
    using ObjectMap = std::function<GameObject*(GameObject*)>;

    // The general case. For a WiredEvent, overload resolution prefers the non-template version
    // below.
    template <class V>
    static void CopyField(V& to, const V& from) {
        to = from;
    }
    // Listeners added at run time belong to the original; only the calls
    // wired in content are the event's data.
    static void CopyField(WiredEvent& to, const WiredEvent& from) { to.calls = from.calls; }

    // Nested lists come back to this overload until the elements are references or events.
    template <class V>
    static void Remap(std::vector<V>& list, const ObjectMap& map) {
        for (V& element : list) Remap(element, map);
    }
    static void Remap(WiredEvent& event, const ObjectMap& map) {
        for (WiredEvent::Call& call : event.calls) {
            Remap(call.target, map);
            // The argument can name an object too, and it needs the same treatment as the target.
            if (auto* object = std::get_if<Ref<GameObject>>(&call.arg)) Remap(*object, map);
        }
    }
    // Runs on the clone, whose copied reference still points where the original's did. If `map`
    // gives null, the reference is left alone. Say A with child B is cloned as A2 with B2, and
    // `map` knows just those pairs: a reference to B becomes B2, while one to an outside object C
    // stays C.
    template <class V>
    static void Remap(Ref<V>& ref, const ObjectMap& map) {
        V* target = ref.Get();
        if (!target) return;
        if constexpr (std::is_same_v<V, GameObject>) {
            if (GameObject* mapped = map(target)) ref = Ref<GameObject>(mapped);
        } else {
            if (GameObject* mapped = map(&target->GetGameObject())) {
                // A component has no entry of its own in the map, so it is reached through its
                // object. If the mapped object lacks such a component, the old reference stays.
                if (V* component = mapped->template GetComponent<V>()) ref = Ref<V>(component);
            }
        }
    }

    ComponentType& _type;
};

}  // namespace engine
