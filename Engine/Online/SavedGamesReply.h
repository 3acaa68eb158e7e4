#pragma once

#include <functional>
#include <utility>

#include "Engine/Core/Promise.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Online/SavedGamesService.h"

namespace engine {

// The awaitable answer to one saved-games request. The first answer wins;
// answers after it (a duplicate, or one after the time-out) are dropped. A
// request that gets no answer at all ends as TimedOut, so no save or load
// waits forever on a service that lost it.
template <class T>
class SavedGamesReply {
public:
    static constexpr double DefaultTimeoutSeconds = 10.0;

    struct Answer {
        SavedGameStatus status = SavedGameStatus::TimedOut;
        T value{};
        bool Ok() const { return status == SavedGameStatus::Success; }
    };

    explicit SavedGamesReply(double timeoutSeconds = DefaultTimeoutSeconds) {
        Scheduler::Current().Start(TimeOut(_answer, timeoutSeconds));
    }

    // The callback to hand the request.
    std::function<void(SavedGameStatus, T)> Callback() const {
        Promise<Answer> answer = _answer;
        return [answer](SavedGameStatus status, T value) mutable {
            answer.TrySetResult(Answer{status, std::move(value)});
        };
    }

    auto operator co_await() const { return _answer.operator co_await(); }

private:
    // Ends as soon as the answer is in, so that no waiting is left behind.
    static Task<> TimeOut(Promise<Answer> answer, double seconds) {
        double due = Time::UnscaledTimeSinceStart() + seconds;
        WaitUntil answeredOrDue{[answer, due] { return answer.IsCompleted() || Time::UnscaledTimeSinceStart() >= due; }};
        co_await answeredOrDue;
        answer.TrySetResult(Answer{SavedGameStatus::TimedOut, T{}});
    }

    Promise<Answer> _answer;
};

}  // namespace engine
