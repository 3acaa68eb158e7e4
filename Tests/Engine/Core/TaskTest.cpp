/*
 * Runs coroutines on the engine's scheduler and checks in which frame each wait ends, who owns a
 * task, and how values and errors travel. A started task runs at once up to its first wait; from
 * then on it moves only while the engine steps. Tests therefore start a task, step a known number
 * of frames and compare what the task wrote into locals, the trace or the journal.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using engine::GameObject;
using engine::Task;
using engine::Time;

namespace {

class TaskTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
    engine::Engine& engine = test.engine;
    std::vector<std::string> trace;

    // Adds the frame number, so a trace shows when a step ran as well as in what order.
    void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(TaskTest, AwaitablesResumeInTheirFrames) {
    // The lambda is kept in a named variable because the coroutine reads its captures through the
    // lambda object. A temporary would be gone by the time the task resumes.
    auto task = [this]() -> Task<> {
        Note("start");
        co_await engine::NextFrame{};
        Note("next");
        co_await engine::Delay{0.05};  // three frames of 1/60 s
        Note("delay");
        co_await engine::EndOfFrame{};
        Note("end");
    };
    auto handle = engine.Tasks().Start(task());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
    engine.StepFrames(5);
    // The delay starts in frame 1 and lasts three frames, which gives 4. EndOfFrame then resumes
    // within that same frame, so "end" carries 4 as well.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "next@1", "delay@4", "end@4"}));
    EXPECT_TRUE(handle.Done());
}

TEST_F(TaskTest, EndOfFrameComesAfterTheStartOfObjectsMadeThatFrame) {
    // This fixture does not clear the shared journal, so the test does it before searching for
    // entries.
    core_tests::Journal().clear();
    auto task = [this]() -> Task<> {
        co_await engine::NextFrame{};
        // Made in the middle of a frame, the object must still get its Start before that frame
        // ends.
        GameObject::Create("Late")->AddComponent<core_tests::Recorder>();
        co_await engine::EndOfFrame{};
        Note("end");
        core_tests::Journal().push_back("task:end");
    };
    engine.Tasks().Start(task());
    engine.StepFrames(2);
    auto& journal = core_tests::Journal();
    auto start = std::find(journal.begin(), journal.end(), "Late:Start");
    auto end = std::find(journal.begin(), journal.end(), "task:end");
    ASSERT_NE(start, journal.end());
    ASSERT_NE(end, journal.end());
    EXPECT_LT(start, end);
}

TEST_F(TaskTest, ConditionsArePolledEveryTenthOfASecond) {
    bool ready = false;
    auto task = [&]() -> Task<> {
        co_await engine::WaitUntil{[&] { return ready; }};
        Note("ready");
    };
    engine.Tasks().Start(task());
    engine.StepSeconds(0.25);
    // Polls fall at 0.1, 0.2 and 0.3 s. The condition turns true after 0.25 s, so it goes
    // unnoticed for one more frame and is seen only when the next 0.1 s passes the third poll.
    ready = true;
    engine.Step();  // the next poll is at 0.3 s
    EXPECT_TRUE(trace.empty());
    engine.StepSeconds(0.1);
    ASSERT_EQ(trace.size(), 1u);
}

TEST_F(TaskTest, ATaskIsDroppedWithItsOwnerButNotWhenItIsDisabled) {
    GameObject* object = GameObject::Create("Owner");
    auto* owner = object->AddComponent<core_tests::Recorder>();
    int ticks = 0;
    auto loop = [&]() -> Task<> {
        // The loop has no exit, so the task can end only by being dropped.
        for (;;) {
            co_await engine::NextFrame{};
            ++ticks;
        }
    };
    auto handle = owner->StartTask(loop());
    engine.StepFrames(2);
    object->SetActive(false);
    engine.StepFrames(2);
    // Two ticks while active and two while inactive: a disabled owner does not pause its tasks.
    EXPECT_EQ(ticks, 4);
    GameObject::Destroy(object);
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(handle.Dropped());
}

TEST_F(TaskTest, PromisesCompleteOnceAndErrorsReachTheAwaiter) {
    engine::Promise<int> answer;
    std::string outcome;
    auto task = [&]() -> Task<> {
        try {
            int value = co_await answer;
            outcome = "got " + std::to_string(value);
        } catch (const std::exception& error) {
            outcome = error.what();
        }
    };
    engine.Tasks().Start(task());
    EXPECT_TRUE(answer.TrySetResult(7));
    // The first result wins; a second is refused and does not replace the 7.
    EXPECT_FALSE(answer.TrySetResult(8));
    engine.Step();
    EXPECT_EQ(outcome, "got 7");

    engine::Promise<int> broken;
    // Nothing here catches the error, so it ends the task: the handle reports failure and the
    // message goes to the log as an exception.
    auto failing = [&]() -> Task<> { outcome = std::to_string(co_await broken); };
    testing_support::LogCapture log;
    auto handle = engine.Tasks().Start(failing());
    broken.TrySetError("kettle boiled dry");
    engine.Step();
    EXPECT_TRUE(handle.Failed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "kettle boiled dry"));
}

TEST_F(TaskTest, NestedTasksReturnValuesAndPassExceptionsUp) {
    auto inner = []() -> Task<int> {
        co_await engine::NextFrame{};
        co_return 41;
    };
    auto thrower = []() -> Task<int> {
        co_await engine::NextFrame{};
        throw std::runtime_error("no tea");
    };
    int value = 0;
    std::string caught;
    auto outer = [&]() -> Task<> {
        // co_await binds tighter than the plus sign, so 1 is added to the 41 that the inner task
        // returns.
        value = co_await inner() + 1;
        try {
            co_await thrower();
        } catch (const std::exception& error) {
            caught = error.what();
        }
    };
    engine.Tasks().Start(outer());
    // Each inner task waits one frame, so three steps are enough for both in turn.
    engine.StepFrames(3);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(caught, "no tea");
}

}  // namespace
