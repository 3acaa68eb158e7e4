/*
 * Hands each pushed control to the current observers and ends them all once, on CompleteAll or
 * destruction. The state is shared, so callbacks may subscribe, unsubscribe or destroy the stream
 * during a push.
 */
#include "Engine/Input/AnyButtonPress.h"

#include <algorithm>

namespace engine {

AnyButtonPress::AnyButtonPress() : _state(std::make_shared<State>()) {}

AnyButtonPress::~AnyButtonPress() { CompleteAll(); }

Subscription AnyButtonPress::Subscribe(Next next, Complete complete) {
    if (_state->completed) {
        if (complete) {
            complete();
        }
        return {};
    }
    std::uint64_t id = _state->nextId++;
    _state->observers.push_back({id, std::move(next), std::move(complete)});
    std::weak_ptr<State> weak = _state;
    // Only marks the entry, because erasing it here would shift the list under a running Push. The
    // weak pointer lets a subscription outlive the stream.
    return Subscription([weak, id] {
        if (auto state = weak.lock()) {
            for (auto& observer : state->observers) {
                if (observer.id == id) {
                    observer.removed = true;
                }
            }
        }
    });
}

size_t AnyButtonPress::ObserverCount() const {
    return std::count_if(_state->observers.begin(), _state->observers.end(),
                         [](const Observer& observer) { return !observer.removed; });
}

void AnyButtonPress::Push(const InputControl& control) {
    auto state = _state;
    // Observers added by a callback get ids from here on and first hear the next press.
    std::uint64_t last = state->nextId;
    for (size_t i = 0; i < state->observers.size(); ++i) {
        if (state->observers[i].removed || state->observers[i].id >= last) {
            continue;
        }
        // Copied because a subscription made inside the callback may reallocate the list.
        Next next = state->observers[i].next;
        if (next) {
            next(control);
        }
    }
    std::erase_if(state->observers, [](const Observer& observer) { return observer.removed; });
}

void AnyButtonPress::CompleteAll() {
    auto state = _state;
    if (state->completed) {
        return;
    }
    // Set before the callbacks run, so a nested call returns at once.
    state->completed = true;
    auto observers = std::move(state->observers);
    state->observers.clear();
    for (auto& observer : observers) {
        if (!observer.removed && observer.complete) {
            observer.complete();
        }
    }
}

}  // namespace engine
