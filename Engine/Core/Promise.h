/*
 * Hands a single value or error from whoever completes it to waiting tasks and callbacks. Copies
 * of a promise share one mutex-guarded state, so the producer can hold one copy and the consumer
 * another. Completion fills that state once, takes out the waiters and callbacks, and passes them
 * to the current Scheduler to run; a task that awaits after completion carries on without
 * suspending.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Engine/Core/Scheduler.h"

namespace engine {

namespace detail {
template <class T>
struct PromiseValue {
    std::optional<T> value;
};
// Has no `value`, so code that reads one must sit behind an `is_void_v` check.
template <>
struct PromiseValue<void> {};
}  // namespace detail

// A one-shot result that a callback completes at most once. Tasks await it;
// plain code can add completion callbacks. Waiters resume on the main loop.
template <class T = void>
class Promise {
    struct State : detail::PromiseValue<T> {
        std::mutex mutex;
        bool completed = false;
        std::exception_ptr error;
        struct Waiter {
            std::coroutine_handle<> handle;
            // Shared, so the Scheduler can still ask whether the task has finished or lost its
            // owner before it touches the handle, however late the promise completes.
            std::shared_ptr<TaskRoot> root;
        };
        std::vector<Waiter> waiters;
        std::vector<std::function<void()>> callbacks;
    };

public:
    Promise() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const {
        std::lock_guard lock(_state->mutex);
        return _state->completed;
    }
    bool IsFaulted() const {
        std::lock_guard lock(_state->mutex);
        return _state->error != nullptr;
    }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        return Complete([&](State& state) { state.value.emplace(std::move(value)); });
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        return Complete([](State&) {});
    }
    bool TrySetException(std::exception_ptr error) {
        return Complete([&](State& state) { state.error = error; });
    }
    bool TrySetError(const std::string& message) { return TrySetException(std::make_exception_ptr(std::runtime_error(message))); }

    // Runs on the main loop after completion (at once if already complete).
    void OnCompleted(std::function<void()> callback) {
        {
            std::lock_guard lock(_state->mutex);
            if (!_state->completed) {
                _state->callbacks.push_back(std::move(callback));
                return;
            }
        }
        // Called with the lock released, on the calling thread, so the callback can use this same
        // promise without locking the mutex twice.
        callback();
    }

    // The result; throws the error of a faulted promise, or if not complete.
    decltype(auto) Result() const {
        std::lock_guard lock(_state->mutex);
        if (!_state->completed) {
            throw std::logic_error("promise not completed");
        }
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            // A reference into the shared state, good only while some copy of the promise keeps
            // that state alive.
            return static_cast<const T&>(*_state->value);
        }
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const {
            std::lock_guard lock(state->mutex);
            return state->completed;
        }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> handle) {
            std::lock_guard lock(state->mutex);
            // Checked again under the lock, because completion can fall between await_ready and
            // here; a waiter added after the swap in Complete would never be resumed. Returning
            // false lets the task carry on at once.
            if (state->completed) {
                return false;
            }
            state->waiters.push_back({handle, handle.promise().root});
            return true;
        }
        auto await_resume() const {
            std::lock_guard lock(state->mutex);
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                // Returns a copy, so several tasks can await the same promise.
                return *state->value;
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    template <class F>
    bool Complete(F&& fill) {
        std::vector<typename State::Waiter> waiters;
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->completed) {
                return false;
            }
            fill(*_state);
            _state->completed = true;
            waiters.swap(_state->waiters);
            callbacks.swap(_state->callbacks);
        }
        // From here on the promise's lock is released. When RunReady takes both kinds in one pass,
        // it runs the posted callbacks before it resumes the tasks.
        auto& scheduler = Scheduler::Current();
        for (auto& waiter : waiters) {
            scheduler.ResumeSoon(waiter.handle, waiter.root);
        }
        for (auto& callback : callbacks) {
            scheduler.Post(std::move(callback));
        }
        return true;
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
