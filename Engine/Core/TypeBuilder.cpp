/*
 * Reads the calls of a wired event from JSON in two stages. The shape of each call is checked at
 * once, while object references and the search for a receiver are queued on the context until
 * objects can be looked up. The queued steps hold references into the event being filled, so it
 * must stay in place until they have run.
 */
#include "Engine/Core/TypeBuilder.h"

namespace engine {

bool ReadMessageArg(const nlohmann::json& value, MessageArg& out, FieldContext& context) {
    if (value.is_null()) {
        out = std::monostate{};
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        out = value.get<bool>();
    } else if (value.is_number()) {
        // Whole numbers become doubles too; the receiver's parameter type decides the final
        // conversion.
        out = value.get<double>();
    } else if (value.is_object() && value.contains("ref")) {
        // Resolved with the other references of the file, into the argument in place.
        out = Ref<GameObject>();
        // The queued step writes to the Ref inside the variant, so `out` must keep holding that
        // alternative until then.
        return FieldCodec<Ref<GameObject>>::Read(value, std::get<Ref<GameObject>>(out), context);
    } else {
        context.Error("a message argument is a text, number, bool or {\"ref\": id}, found " + value.dump());
        return false;
    }
    return true;
}

bool FieldCodec<WiredEvent>::Read(const nlohmann::json& value, WiredEvent& out, FieldContext& context) {
    if (!value.is_array()) {
        context.Error("expected a list of calls, found " + value.dump());
        return false;
    }
    out.calls.clear();
    // Sized once up front: growing the list call by call could move elements that queued steps
    // already refer to.
    out.calls.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const auto& call = value[i];
        if (!call.is_object() || !call.contains("target") || !call.contains("message") || !call["message"].is_string()) {
            context.Error("a call is {\"target\": {\"ref\": id}, \"message\": name, \"arg\": value}");
            return false;
        }
        // Rejecting unknown keys turns a slip such as "args" into an error instead of a call that
        // silently lacks its argument.
        for (auto& [key, ignored] : call.items()) {
            if (key != "target" && key != "message" && key != "arg") {
                context.Error("unknown key \"" + key + "\" in a call");
                return false;
            }
        }
        WiredEvent::Call& into = out.calls[i];
        into.message = call["message"].get<std::string>();
        if (!FieldCodec<Ref<GameObject>>::Read(call["target"], into.target, context)) return false;
        if (call.contains("arg") && !ReadMessageArg(call["arg"], into.arg, context)) return false;
        // The place is built now, with the index of the call, because the context will have moved
        // on when the check runs.
        CheckReceiverOnLoad(into, context.Place() + "[" + std::to_string(i) + "]", context);
    }
    return true;
}

// Queued after the target's own reference, so it runs once that has resolved:
// a misspelt or missing message fails the load instead of the first press.
void FieldCodec<WiredEvent>::CheckReceiverOnLoad(const WiredEvent::Call& call, std::string place,
                                                 FieldContext& context) {
    context.Defer([&call, place = std::move(place)](FieldContext& later) {
        GameObject* target = call.target.Get();
        if (!target) return;  // no target wired, or its reference has already failed
        for (const auto& component : target->Components()) {
            // One answering component is enough.
            if (component->Type().Answers(call.message)) return;
        }
        later.SetPlace(place);
        later.Error("no component of '" + target->Name() + "' answers the message \"" + call.message + "\"");
    });
}

}  // namespace engine
