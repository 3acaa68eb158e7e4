/*
 * Delivers an event first to the calls wired in content and then to run-time listeners, which are
 * removed by the id AddListener returned.
 */
#include "Engine/Core/WiredEvent.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

namespace engine {

int WiredEvent::AddListener(std::function<void()> listener) {
    int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void WiredEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Listener& listener) { return listener.id == id; });
}

void WiredEvent::RemoveAllListeners() { _listeners.clear(); }

// Both lists are copied before running, so handlers may add or remove entries freely; a listener
// removed midway still runs this once. A listener's std::exception is logged and the next one
// continues.
void WiredEvent::Invoke() {
    auto callsNow = calls;
    for (auto& call : callsNow) {
        if (GameObject* target = call.target.Get()) {
            target->SendMessage(call.message, call.arg, SendMessageOptions::RequireReceiver);
        }
    }
    auto listenersNow = _listeners;
    for (auto& listener : listenersNow) {
        try {
            listener.action();
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Exception in an event listener: ") + exception.what());
        }
    }
}

}  // namespace engine
