/*
 * A lazily started coroutine type that owns its frame. Awaiting a task links it to its parent,
 * hands down the parent's root and jumps into it; when it ends, control jumps back and
 * await_resume delivers the result or rethrows the error. A coroutine without a continuation is
 * the outermost one, and its end is reported through FinishRoot instead.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Core/TaskRoot.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

void FinishRoot(TaskRoot& root, std::exception_ptr error);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::shared_ptr<TaskRoot> root;
    std::exception_ptr error;

    // Starting suspended leaves time to set `root` and `continuation` before the body runs and may
    // need them.
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            PromiseBase& promise = handle.promise();
            if (promise.continuation) {
                // Returning the handle makes the compiler jump to the parent rather than nest a
                // resume call, so long chains don't deepen the stack. The error stays in this
                // promise until the parent's await_resume rethrows it.
                return promise.continuation;
            }
            if (promise.root) {
                FinishRoot(*promise.root, promise.error);
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    // Suspending at the end keeps the frame, and with it the value or error, alive until the
    // owning Task destroys it.
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

// A coroutine that runs only on the main loop. It starts when awaited, or when
// handed to Scheduler::Start / Component::StartTask (which runs it at once up
// to its first suspension, like a fire-and-forget call). An exception inside
// it reaches whoever awaits it; one that escapes a started task is logged.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    // An empty task counts as ready, so the await skips await_suspend, which would use the null
    // handle, and reaches the throw in await_resume.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        // Passed down before the child runs, so a wait at any depth registers with the root of the
        // whole chain.
        _handle.promise().root = parent.promise().root;
        _handle.promise().continuation = parent;
        return _handle;
    }
    T await_resume() {
        if (!_handle) {
            throw std::logic_error("awaited an empty task");
        }
        auto& promise = _handle.promise();
        // Checked before the value, which is still empty when the body threw.
        if (promise.error) {
            std::rethrow_exception(promise.error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*promise.value);
        }
    }

    // Gives up ownership: from here on the caller must see that the frame is destroyed.
    Handle Release() { return std::exchange(_handle, nullptr); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    void Destroy() {
        if (_handle) {
            // Also destroys the frame's locals and the tasks it is awaiting, so dropping the
            // outermost frame unwinds the chain below it.
            _handle.destroy();
            _handle = nullptr;
        }
    }
    Handle _handle;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
