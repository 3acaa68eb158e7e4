#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Event.h"

namespace engine {

class InputControl;

// A stream of button presses from every device: next for each press, complete
// once when the input system ends. The subscription is the disposable.
class AnyButtonPress {
public:
    using Next = std::function<void(const InputControl&)>;
    using Complete = std::function<void()>;

    AnyButtonPress();
    ~AnyButtonPress();
    AnyButtonPress(const AnyButtonPress&) = delete;
    AnyButtonPress& operator=(const AnyButtonPress&) = delete;

    // After completion a subscriber is completed at once.
    [[nodiscard]] Subscription Subscribe(Next next, Complete complete = {});
    bool Completed() const { return _state->completed; }
    size_t ObserverCount() const;

    void Push(const InputControl& control);
    void CompleteAll();

private:
    struct Observer {
        std::uint64_t id;
        Next next;
        Complete complete;
        bool removed = false;
    };
    struct State {
        std::vector<Observer> observers;
        std::uint64_t nextId = 1;
        bool completed = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
