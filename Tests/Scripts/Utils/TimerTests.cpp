#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Scripts/Utils/Timer.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

class TimerTest : public testing::Test {
protected:
    testing_support::TestEngine test;
    void Frames(int n, double seconds = 0.1) { test.engine.StepFrames(n, seconds); }
};

TEST_F(TimerTest, EndsOnceAfterItsSecondsAndRemovesItself) {
    struct Case {
        float seconds;
        int framesToEnd;  // frames of 0.1 s
    };
    for (Case c : {Case{0, 1}, Case{0.25f, 3}, Case{0.95f, 10}}) {
        GameObject* owner = GameObject::Create("Owner");
        int ends = 0;
        Timer::Set(owner, c.seconds)->OnEnd([&] { ++ends; });
        Frames(c.framesToEnd - 1);
        EXPECT_EQ(ends, 0) << c.seconds;
        Frames(1);
        EXPECT_EQ(ends, 1) << c.seconds;
        EXPECT_EQ(owner->GetComponent<Timer>(), nullptr) << "the timer removes itself, not its owner";
        EXPECT_FALSE(owner->IsDestroyed());
        Frames(20);
        EXPECT_EQ(ends, 1) << c.seconds;
        GameObject::Destroy(owner);
    }
}

TEST_F(TimerTest, NeverEndsOnceItsOwnerOrItselfIsDestroyed) {
    GameObject* owner = GameObject::Create("Owner");
    int ends = 0;
    Timer::Set(owner, 0.45f)->OnEnd([&] { ++ends; });
    Timer* cancelled = Timer::Set(owner, 0.45f)->OnEnd([&] { ++ends; });
    Frames(2);
    GameObject::Destroy(cancelled);
    Frames(1);
    GameObject::Destroy(owner);
    Frames(10);
    EXPECT_EQ(ends, 0);
}

TEST_F(TimerTest, OwnerlessTimerLivesOnItsOwnObjectAndTakesItAway) {
    int ends = 0;
    Timer::Set(0.2f)->OnEnd([&] { ++ends; });
    ASSERT_NE(GameObject::Find(Timer::NewObjName), nullptr);
    Frames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(GameObject::Find(Timer::NewObjName), nullptr);
}

TEST_F(TimerTest, ProgressRisesBelowOneAndStopsInTheFrameOfTheEnd) {
    std::vector<float> progress;
    int endedAfter = -1;
    Timer::Set(GameObject::Create("Owner"), 0.5f)
        ->OnUpdate([&](float p) { progress.push_back(p); })
        ->OnEnd([&] { endedAfter = static_cast<int>(progress.size()); });
    Frames(12);
    ASSERT_EQ(endedAfter, 4) << "0.1 to 0.4 are reported, the fifth frame ends it";
    ASSERT_EQ(progress.size(), 4u);
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_NEAR(progress[i], 0.2f * (i + 1), 1e-4);
        EXPECT_LT(progress[i], 1.0f);
    }
}

TEST_F(TimerTest, FollowsTheTimeScale) {
    int ends = 0;
    Timer::Set(GameObject::Create("Owner"), 0.2f)->OnEnd([&] { ++ends; });
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(ends, 0);
    engine::Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerTest, ThrowingEndListenerIsLoggedAndTheTimerStillGoes) {
    testing_support::LogCapture log;
    GameObject* owner = GameObject::Create("Owner");
    Timer::Set(owner, 0.1f)->OnEnd([] { throw std::runtime_error("kettle boiled dry"); });
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Timer end event threw an exception: kettle boiled dry"));
    EXPECT_EQ(owner->GetComponent<Timer>(), nullptr);
}

TEST_F(TimerTest, SceneTimerKeepsItselfAndRestartsById) {
    GameObject* owner = GameObject::Create("Owner");
    auto* a = owner->AddComponent<Timer>();
    auto* b = owner->AddComponent<Timer>();
    a->ID = "kettle";
    a->Seconds = b->Seconds = 0.2f;
    b->ActiveOnStart = false;
    b->ID = "pot";
    int ends = 0;
    a->OnEnd([&] { ++ends; });
    Frames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(b->Counting()) << "not active on start";
    ASSERT_EQ(owner->GetComponent<Timer>(), a) << "a placed timer does not destroy itself";
    a->OnEnd([&] { ++ends; });
    b->StartTimer("kettle");
    Frames(5);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(b->Counting());
}

}  // namespace
