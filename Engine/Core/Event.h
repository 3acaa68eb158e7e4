#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"

namespace engine {

// Held by a listener; unsubscribes when destroyed or reset.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto cancel = std::exchange(_cancel, nullptr)) {
            cancel();
        }
    }
    bool Active() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

// An observer event. Listeners may subscribe or unsubscribe while it is being
// raised: a listener added during a raise is first called by the next raise,
// one removed is not called again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) { return Subscription(Add(std::move(listener), {})); }

    // The listener is dropped once `owner` is destroyed, token or not.
    template <class O>
    Subscription Subscribe(const Ref<O>& owner, Listener listener) {
        return Subscription(Add(std::move(listener), [owner] { return owner.Alive(); }));
    }

    // Subscribes for the event's lifetime; the listener dies with `owner`.
    template <class O>
    void Listen(const Ref<O>& owner, Listener listener) {
        Add(std::move(listener), [owner] { return owner.Alive(); });
    }

    void Raise(Args... args) {
        auto state = _state;
        std::uint64_t last = state->nextId;
        // Lowered on the way out, also when a listener throws, or removed
        // entries would never be compacted again.
        RaiseDepth depth(*state);
        for (size_t i = 0; i < state->entries.size(); ++i) {
            Entry* entry = &state->entries[i];
            if (entry->id >= last || entry->removed) {
                continue;
            }
            if (entry->alive && !entry->alive()) {
                entry->removed = true;
                continue;
            }
            Listener copy = entry->listener;
            copy(args...);
        }
    }

    size_t ListenerCount() const {
        size_t count = 0;
        for (auto& entry : _state->entries) {
            if (!entry.removed && (!entry.alive || entry.alive())) {
                ++count;
            }
        }
        return count;
    }
    void Clear() {
        for (auto& entry : _state->entries) {
            entry.removed = true;
        }
        if (_state->raising == 0) {
            Compact(*_state);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
        std::function<bool()> alive;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int raising = 0;
    };

    struct RaiseDepth {
        explicit RaiseDepth(State& state) : state(state) { ++state.raising; }
        ~RaiseDepth() {
            if (--state.raising == 0) Compact(state);
        }
        RaiseDepth(const RaiseDepth&) = delete;
        RaiseDepth& operator=(const RaiseDepth&) = delete;
        State& state;
    };

    std::function<void()> Add(Listener listener, std::function<bool()> alive) {
        std::uint64_t id = _state->nextId++;
        _state->entries.push_back(Entry{id, std::move(listener), std::move(alive)});
        std::weak_ptr<State> weak = _state;
        return [weak, id] {
            if (auto state = weak.lock()) {
                for (auto& entry : state->entries) {
                    if (entry.id == id) {
                        entry.removed = true;
                    }
                }
            }
        };
    }

    static void Compact(State& state) {
        std::erase_if(state.entries, [](const Entry& entry) { return entry.removed; });
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
