#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"

namespace engine {

// Resumes suspended tasks and runs timed calls, always on the main loop. The
// engine calls RunFrame once a frame after the Update hooks and RunEndOfFrame
// at the very end of the frame.
class Scheduler {
public:
    static constexpr double PollInterval = 0.1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();
    static void Bind(Scheduler* scheduler);

    // Runs the task now up to its first suspension. With an owner, the task is
    // dropped (never resumed again) once the owner is destroyed.
    TaskHandle Start(Task<> task, Ref<Object> owner = {});
    template <class T>
    TaskHandle Start(Task<T> task, Ref<Object> owner = {}) {
        return Start(Discard(std::move(task)), std::move(owner));
    }

    enum class Clock { Scaled, Unscaled };
    void ResumeAt(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root, Clock clock, double due);
    void ResumeNextFrame(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root);
    void ResumeAtEndOfFrame(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root);
    void ResumeWhen(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root, std::function<bool()> condition);
    // Thread-safe: the handle is resumed by the next RunFrame (or the current one).
    void ResumeSoon(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root);
    // Thread-safe: runs `action` on the main loop in the next RunFrame.
    void Post(std::function<void()> action);

    // A timed call tied to an owner: dropped when the owner dies, cancellable
    // by owner and tag. A repeat interval above zero makes it repeat.
    void AddTimer(Ref<Object> owner, std::string tag, double delay, double repeat, std::function<void()> action);
    void CancelTimers(const Object* owner, const std::string* tag);
    bool HasTimer(const Object* owner, const std::string* tag) const;

    void RunFrame();
    void RunEndOfFrame();
    // Destroys every suspended task; used when the engine shuts down.
    void DropAll();

    size_t RunningTaskCount() const;

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::shared_ptr<TaskRoot> root;
        Clock clock = Clock::Scaled;
        double due = 0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
    };
    struct Timer {
        Ref<Object> owner;
        std::string tag;
        double due = 0;
        double repeat = 0;
        std::function<void()> action;
        bool cancelled = false;
    };

    static Task<> Discard(auto task) { co_await std::move(task); }
    static bool Resume(const Waiter& waiter);
    void RunReady();
    void RunTimed();
    void RunTimers();
    void ReapRoots();

    std::vector<std::shared_ptr<TaskRoot>> _roots;
    std::vector<Waiter> _timed;
    std::vector<Waiter> _nextFrame;
    std::vector<Waiter> _endOfFrame;
    std::vector<Waiter> _polled;
    std::vector<Timer> _timers;
    mutable std::mutex _readyMutex;
    std::vector<Waiter> _ready;
    std::vector<std::function<void()>> _posted;
};

// Awaitables for tasks.
struct Delay {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle);
    void await_resume() const noexcept {}
};

struct DelayRealtime {
    int milliseconds;
    bool await_ready() const noexcept { return milliseconds <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Scheduler::Current().ResumeNextFrame(handle, handle.promise().root);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Scheduler::Current().ResumeAtEndOfFrame(handle, handle.promise().root);
    }
    void await_resume() const noexcept {}
};

// Checks the condition now, then every 100 ms of real time.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Scheduler::Current().ResumeWhen(handle, handle.promise().root, condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine

#include "Engine/Core/Time.h"

namespace engine {
template <class P>
void Delay::await_suspend(std::coroutine_handle<P> handle) {
    Scheduler::Current().ResumeAt(handle, handle.promise().root, Scheduler::Clock::Scaled,
                                  Time::TimeSinceStart() + seconds);
}
template <class P>
void DelayRealtime::await_suspend(std::coroutine_handle<P> handle) {
    Scheduler::Current().ResumeAt(handle, handle.promise().root, Scheduler::Clock::Unscaled,
                                  Time::UnscaledTimeSinceStart() + milliseconds / 1000.0);
}
}  // namespace engine
