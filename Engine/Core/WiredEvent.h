#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Ref.h"

namespace engine {

// An event wired in content: a list of (target object, message, argument)
// calls, plus listeners added at run time. Invoking it sends each message to
// its target (only declared messages answer) and then calls the listeners.
class WiredEvent {
public:
    struct Call {
        Ref<GameObject> target;
        std::string message;
        MessageArg arg;
    };

    std::vector<Call> calls;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return _listeners.size(); }
    void Invoke();

private:
    struct Listener {
        int id;
        std::function<void()> action;
    };
    std::vector<Listener> _listeners;
    int _nextId = 1;
};

}  // namespace engine
