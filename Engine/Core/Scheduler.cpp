/*
 * Runs tasks, posted calls and timers on the main loop. A suspended task waits as a handle in one
 * of several lists, by what it waits for; RunFrame and RunEndOfFrame take out those that are due
 * and resume them. Each started task has a shared TaskRoot that holds its frame and its owner, and
 * Resume asks it whether the task may still run. Frames are destroyed only in ReapRoots, at the
 * end of the frame, or in DropAll.
 */
#include "Engine/Core/Scheduler.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace engine {

namespace {
Scheduler* currentScheduler = nullptr;

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

namespace detail {
void FinishRoot(TaskRoot& root, std::exception_ptr error) {
    root.done = true;
    root.error = error;
    // The error is both kept on the root and logged here, so a failure shows even if nobody looks
    // at the handle.
    if (error) {
        Log::Exception("Unhandled exception in a task: " + DescribeException(error));
    }
}
}  // namespace detail

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
    DropAll();
}

Scheduler& Scheduler::Current() {
    if (!currentScheduler) {
        static Scheduler fallback;
        currentScheduler = &fallback;
    }
    return *currentScheduler;
}

void Scheduler::Bind(Scheduler* scheduler) { currentScheduler = scheduler; }

TaskHandle Scheduler::Start(Task<> task, Ref<Object> owner) {
    auto root = std::make_shared<TaskRoot>();
    // Read before the move, and from WasSet rather than Alive, so an owner that is already
    // destroyed is not mistaken for no owner.
    root->hasOwner = owner.WasSet();
    root->owner = std::move(owner);
    if (!task.Valid()) {
        root->done = true;
        return TaskHandle(root);
    }
    auto handle = task.Release();
    handle.promise().root = root;
    root->frame = handle;
    _roots.push_back(root);
    // The task runs at once, up to its first suspension, and may be finished when Start returns.
    // Its root must be in place before this, since an await reads it from the promise.
    handle.resume();
    return TaskHandle(root);
}

bool Scheduler::Resume(const Waiter& waiter) {
    TaskRoot* root = waiter.root.get();
    if (root) {
        // The frame of a finished task may already be destroyed, so the handle must not be
        // touched. A waiter without a root is resumed unchecked.
        if (root->Finished()) {
            return false;
        }
        if (root->OwnerGone()) {
            root->dropped = true;
            return false;
        }
    }
    waiter.handle.resume();
    return true;
}

void Scheduler::ResumeAt(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root, Clock clock, double due) {
    _timed.push_back(Waiter{handle, std::move(root), clock, due, 0, {}});
}

void Scheduler::ResumeNextFrame(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root) {
    // Notes the current frame: a wait begun in frame 7 resumes in frame 8, even if RunTimed has
    // yet to run in frame 7.
    _nextFrame.push_back(Waiter{handle, std::move(root), Clock::Scaled, 0, Time::FrameCount(), {}});
}

void Scheduler::ResumeAtEndOfFrame(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root) {
    _endOfFrame.push_back(Waiter{handle, std::move(root), Clock::Scaled, 0, 0, {}});
}

void Scheduler::ResumeWhen(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root,
                           std::function<bool()> condition) {
    // Even a condition that is already true waits one interval. The unscaled clock keeps the
    // polling independent of scaled time.
    double due = Time::UnscaledTimeSinceStart() + PollInterval;
    _polled.push_back(Waiter{handle, std::move(root), Clock::Unscaled, due, 0, std::move(condition)});
}

void Scheduler::ResumeSoon(std::coroutine_handle<> handle, std::shared_ptr<TaskRoot> root) {
    // Only `_ready` and `_posted` are locked, which lets other threads complete promises; the
    // other lists belong to the main loop.
    std::lock_guard lock(_readyMutex);
    _ready.push_back(Waiter{handle, std::move(root), Clock::Scaled, 0, 0, {}});
}

void Scheduler::Post(std::function<void()> action) {
    std::lock_guard lock(_readyMutex);
    _posted.push_back(std::move(action));
}

void Scheduler::AddTimer(Ref<Object> owner, std::string tag, double delay, double repeat,
                         std::function<void()> action) {
    // A negative delay counts as zero, and a repeat of zero or less means the timer runs once.
    _timers.push_back(Timer{std::move(owner), std::move(tag), Time::TimeSinceStart() + std::max(0.0, delay),
                            repeat, std::move(action)});
}

void Scheduler::CancelTimers(const Object* owner, const std::string* tag) {
    for (auto& timer : _timers) {
        if (timer.owner.Get() == owner && (!tag || timer.tag == *tag)) {
            // Only marked, because a running timer action may call this, and erasing would shift
            // the entries RunTimers is stepping through. A null tag matches all of the owner's
            // timers.
            timer.cancelled = true;
        }
    }
}

bool Scheduler::HasTimer(const Object* owner, const std::string* tag) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const Timer& timer) {
        return !timer.cancelled && timer.owner.Get() == owner && (!tag || timer.tag == *tag);
    });
}

void Scheduler::RunReady() {
    for (;;) {
        std::vector<Waiter> ready;
        std::vector<std::function<void()>> posted;
        {
            // Swapped out under the lock and run without it, since the actions may call Post or
            // ResumeSoon. The loop goes on until both lists stay empty, so work added meanwhile
            // still runs in this call.
            std::lock_guard lock(_readyMutex);
            ready.swap(_ready);
            posted.swap(_posted);
        }
        if (ready.empty() && posted.empty()) {
            return;
        }
        for (auto& action : posted) {
            try {
                action();
            } catch (const std::exception& exception) {
                Log::Exception(std::string("Exception in a posted call: ") + exception.what());
            }
        }
        for (auto& waiter : ready) {
            Resume(waiter);
        }
    }
}

void Scheduler::RunTimed() {
    double scaled = Time::TimeSinceStart();
    double unscaled = Time::UnscaledTimeSinceStart();
    std::int64_t frame = Time::FrameCount();

    std::vector<Waiter> due;
    // Moves due waiters out in their order before any is resumed, so a task that waits again can
    // add to these lists freely.
    auto takeDue = [&](std::vector<Waiter>& list, auto isDue) {
        auto split = std::stable_partition(list.begin(), list.end(), [&](const Waiter& w) { return !isDue(w); });
        std::move(split, list.end(), std::back_inserter(due));
        list.erase(split, list.end());
    };
    takeDue(_nextFrame, [&](const Waiter& w) { return w.frame < frame; });
    takeDue(_timed, [&](const Waiter& w) {
        // The tolerance absorbs rounding: a due time of 0.1 + 0.2 comes out just above 0.3, and
        // without it a clock reading 0.3 would miss it by a frame.
        return (w.clock == Clock::Scaled ? scaled : unscaled) >= w.due - 1e-9;
    });
    for (auto& waiter : due) {
        Resume(waiter);
    }

    std::vector<Waiter> polled;
    // Taken out whole, so conditions and resumed tasks can register new waits while this loop
    // runs.
    polled.swap(_polled);
    for (auto& waiter : polled) {
        // Tested before the condition is called, as the condition may use things that went away
        // with the owner.
        if (waiter.root && (waiter.root->Finished() || waiter.root->OwnerGone())) {
            if (waiter.root->OwnerGone()) {
                waiter.root->dropped = true;
            }
            continue;
        }
        if (unscaled < waiter.due - 1e-9) {
            _polled.push_back(std::move(waiter));
            continue;
        }
        bool met = false;
        try {
            // A condition that throws is logged and counts as not met, so it is polled again.
            met = waiter.condition();
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Exception in a waited condition: ") + exception.what());
        }
        if (met) {
            Resume(waiter);
        } else {
            waiter.due = unscaled + PollInterval;
            _polled.push_back(std::move(waiter));
        }
    }
}

void Scheduler::RunTimers() {
    double now = Time::TimeSinceStart();
    // Timers added by an action wait for the next call. Indexes are used because such an addition
    // can reallocate the vector.
    size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = _timers[i];
        if (timer.cancelled || now < timer.due - 1e-9) {
            continue;
        }
        // Also true of an owner that was never set, so a timer needs a live owner to run.
        if (!timer.owner.Alive()) {
            timer.cancelled = true;
            continue;
        }
        // The copy and the rescheduling come before the call: the action may add timers, after
        // which `timer` could dangle.
        auto action = timer.action;
        if (timer.repeat > 0) {
            // Steps from the due time, not from now, and runs once per call. Due at 2.0 with a
            // repeat of 0.5, a timer reached at 3.2 moves to 2.5, then catches up on the next
            // calls until it is due at 3.5.
            timer.due += timer.repeat;
        } else {
            timer.cancelled = true;
        }
        try {
            action();
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Exception in a delayed call: ") + exception.what());
        }
    }
    std::erase_if(_timers, [](const Timer& timer) { return timer.cancelled; });
}

void Scheduler::ReapRoots() {
    for (auto& root : _roots) {
        // Catches tasks that no list here would resume, such as one awaiting a promise that never
        // completes.
        if (!root->Finished() && root->OwnerGone()) {
            root->dropped = true;
        }
    }
    std::vector<std::shared_ptr<TaskRoot>> finished;
    auto split = std::stable_partition(_roots.begin(), _roots.end(),
                                       [](const std::shared_ptr<TaskRoot>& root) { return !root->Finished(); });
    for (auto it = split; it != _roots.end(); ++it) {
        finished.push_back(*it);
    }
    // Taken off the list before any frame is destroyed, because destructors in a frame can run
    // code that starts tasks.
    _roots.erase(split, _roots.end());
    for (auto& root : finished) {
        if (root->frame) {
            auto frame = std::exchange(root->frame, nullptr);
            frame.destroy();
        }
    }
}

void Scheduler::RunFrame() {
    RunReady();
    RunTimed();
    RunTimers();
    // Runs again so that work queued by the tasks and timers above is done in this frame.
    RunReady();
}

void Scheduler::RunEndOfFrame() {
    std::vector<Waiter> waiting;
    // A task that waits for the end of the frame again lands in the emptied list and resumes next
    // frame.
    waiting.swap(_endOfFrame);
    for (auto& waiter : waiting) {
        Resume(waiter);
    }
    ReapRoots();
}

void Scheduler::DropAll() {
    // Marked first, so that the roots already read as dropped while the frames below are being
    // destroyed.
    for (auto& root : _roots) {
        root->dropped = true;
    }
    _timed.clear();
    _nextFrame.clear();
    _endOfFrame.clear();
    _polled.clear();
    _ready.clear();
    _posted.clear();
    _timers.clear();
    auto roots = std::move(_roots);
    _roots.clear();
    for (auto& root : roots) {
        if (root->frame) {
            auto frame = std::exchange(root->frame, nullptr);
            frame.destroy();
        }
    }
}

size_t Scheduler::RunningTaskCount() const {
    return static_cast<size_t>(
        std::count_if(_roots.begin(), _roots.end(), [](const auto& root) { return !root->Finished(); }));
}

}  // namespace engine
