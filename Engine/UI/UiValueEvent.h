#pragma once

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeBuilder.h"
#include "Engine/Core/WiredEvent.h"

namespace engine {

// A control's value event: calls wired in content, each sending its message
// to its target with the new value (or with the call's own argument when it
// has one), then the listeners added at run time. Removing listeners leaves
// the content's calls in place.
template <class T>
class UiValueEvent {
public:
    WiredEvent wired;

    int AddListener(std::function<void(T)> listener) {
        int id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Listener& listener) { return listener.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(const T& value) {
        auto calls = wired.calls;
        for (auto& call : calls) {
            GameObject* target = call.target.Get();
            if (!target) continue;
            MessageArg arg = std::holds_alternative<std::monostate>(call.arg) ? ToArg(value) : call.arg;
            target->SendMessage(call.message, arg, SendMessageOptions::RequireReceiver);
        }
        auto listeners = _listeners;
        for (auto& listener : listeners) {
            try {
                listener.action(value);
            } catch (const std::exception& exception) {
                Log::Exception(std::string("Exception in a UI value listener: ") + exception.what());
            }
        }
    }

private:
    struct Listener {
        int id;
        std::function<void(T)> action;
    };
    static MessageArg ToArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return MessageArg(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return MessageArg(static_cast<double>(value));
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            return MessageArg(std::string(value));
        } else {
            return MessageArg();
        }
    }

    std::vector<Listener> _listeners;
    int _nextId = 1;
};

// Content writes a value event as a wired event: [{"target": {"ref": "id"}, "message": "Name"}].
template <class T>
struct FieldCodec<UiValueEvent<T>> {
    static bool Read(const nlohmann::json& value, UiValueEvent<T>& out, FieldContext& context) {
        return FieldCodec<WiredEvent>::Read(value, out.wired, context);
    }
};

}  // namespace engine
