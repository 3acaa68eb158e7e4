/*
 * Steps tweens and sequences by hand and checks the values they write, the order of their
 * callbacks and the moment they die. Properties are plain locals that getters and setters capture
 * by reference, so they have to outlive the last step that drives them. Time passes only when Step
 * or manager.Update is called, which makes the expected numbers plain arithmetic on duration,
 * delay and loop count. Linear easing is set wherever a value in mid-flight is compared; tests
 * that look only at ends or callbacks leave the curve alone.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"
#include "Tests/Engine/Tween/TweenTestSupport.h"

namespace engine {
namespace {

using testing::Target;
using testing::TweenTest;

TEST_F(TweenTest, ValuesReachTheirEndThroughGetterAndSetter) {
    float f = 2;
    glm::vec3 v(1, 1, 1);
    Color c = Color::White();
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 6.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](glm::vec3 x) { v = x; }, glm::vec3(3, 5, 1), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::Clear(), 1).SetEase(Ease::Linear);

    // Half way through: f is 2 + (6 - 2) * 0.5 = 4, v.y is 1 + (5 - 1) * 0.5 = 3, and alpha has
    // gone from 1 to 0.5.
    Step(0.5);
    EXPECT_FLOAT_EQ(f, 4);
    EXPECT_FLOAT_EQ(v.y, 3);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // The total of 1.1 s overshoots the duration on purpose: the end value must be hit exactly,
    // where an unclamped line would put f at 6.4.
    Step(0.6);
    EXPECT_FLOAT_EQ(f, 6);
    EXPECT_EQ(v, glm::vec3(3, 5, 1));
    EXPECT_EQ(c, Color::Clear());
    // Finished tweens leave the manager in the update that ends them, without a call to Kill.
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenTest, RelativeAndFromTweensTakeTheirEndsFromTheProperty) {
    // End stands for From() without an argument: the tween's value becomes the start and the
    // property's current value the end. Value gives the start explicitly and keeps the tween's
    // value as the end.
    enum class From { No, End, Value };
    struct Case {
        bool relative;
        From from;
        // The property right after the tween is set up, before any step.
        float shownAtOnce;
        float atEnd;
    };
    // The property starts at 10; the tween's value is 4, a given start 1.
    const Case cases[] = {
        {false, From::No, 10, 4},    {true, From::No, 10, 14},   {false, From::End, 4, 10},
        {true, From::End, 14, 10},   {false, From::Value, 1, 4}, {true, From::Value, 11, 14},
    };
    for (const auto& c : cases) {
        float x = 10;
        // SetRelative comes before From because From writes the start at once and has to know
        // whether to add the 10. For the relative End case that start is 10 + 4 = 14, and the
        // tween then runs back to 10.
        Tween tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1).SetRelative(c.relative);
        if (c.from == From::End) {
            tween.From();
        } else if (c.from == From::Value) {
            tween.From(1.0f);
        }
        EXPECT_FLOAT_EQ(x, c.shownAtOnce) << c.relative << static_cast<int>(c.from);
        Step(1);
        EXPECT_FLOAT_EQ(x, c.atEnd) << c.relative << static_cast<int>(c.from);
    }
}

// A blendable tween adds its own change to whatever the property holds, so several can share one
// property where ordinary tweens would overwrite each other.
TEST_F(TweenTest, BlendableMovesOnOnePropertyAddUp) {
    glm::vec3 position(10, 0, 0);
    auto get = [&] { return position; };
    auto set = [&](glm::vec3 p) { position = p; };
    Tweens::BlendableBy(get, set, glm::vec3(1, 0, 0), 1).SetEase(Ease::Linear);
    Tweens::BlendableBy(get, set, glm::vec3(0, 2, 0), 0.5).SetEase(Ease::Linear);
    Tweens::BlendableBy(get, set, glm::vec3(0, 0, -4), 0.5).SetDelay(0.25).SetEase(Ease::Linear);

    // x has a quarter of its 1, y half of its 2, and z is just at the end of its delay.
    Step(0.25);
    EXPECT_NEAR(position.x, 10.25f, 1e-5f);
    EXPECT_NEAR(position.y, 1, 1e-5f);
    EXPECT_NEAR(position.z, 0, 1e-5f);
    // y is finished at 2. z is 0.25 s into its 0.5 s once the delay is taken off, so half of -4.
    Step(0.25);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    EXPECT_NEAR(position.z, -2, 1e-5f);
    // The finished y move must neither be undone nor added again while x and z run to their ends.
    Step(0.5);
    EXPECT_NEAR(position.x, 11, 1e-5f);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    EXPECT_NEAR(position.z, -4, 1e-5f);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndForthAndCallBackPerLeg) {
    float x = 0;
    int legs = 0;
    int completes = 0;
    bool playingAtComplete = true;
    Tween tween;
    // The handle is declared first and assigned here so that OnComplete can capture it by
    // reference; it is filled before any step can run the callback.
    tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
                .SetEase(Ease::Linear)
                .SetLoops(3, LoopType::Yoyo)
                .OnStepComplete([&] { ++legs; })
                .OnComplete([&] {
                    ++completes;
                    // Sampled inside the callback, since the handle is dead afterwards: a
                    // completing tween must already report that it is not playing.
                    playingAtComplete = tween.IsPlaying();
                });

    // Legs last one second each. At 1.25 s the second leg is a quarter of the way back, 10 - 2.5 =
    // 7.5; at 2.25 s the third runs forward again and shows 2.5.
    const std::pair<double, float> path[] = {{0.25, 2.5f}, {0.75, 7.5f}, {1.25, 7.5f},
                                             {1.75, 2.5f}, {2.25, 2.5f}, {2.75, 7.5f}};
    double now = 0;
    for (auto [time, expected] : path) {
        // The path holds absolute times while Step takes a difference, hence the subtraction.
        Step(time - now);
        now = time;
        EXPECT_NEAR(x, expected, 1e-4f) << "at " << time;
    }
    EXPECT_EQ(legs, 2);
    // This reaches 3.25 s, past the third leg. An odd number of legs ends at the far value, 10,
    // not at the start.
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(playingAtComplete);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndlessRestartingLoopNeverCompletes) {
    float x = 0;
    int loops = 0;
    bool completed = false;
    Tween tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 2)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .OnStepComplete([&] { ++loops; })
                      .OnComplete([&] { completed = true; });
    Step(0.5, 11);  // 5.5 s
    // 5.5 s are two whole loops of 2 s and 1.5 s of the third, so x is 1.5 / 2 = 0.75.
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(x, 0.75f, 1e-5f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    // A jump for a phase offset calls nothing and playing goes on from there.
    tween.Goto(1);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Step(0.5);
    EXPECT_NEAR(x, 0.75f, 1e-5f);
    // The step after the jump runs from 1 s to 1.5 s within a loop, so the count stays where it
    // was.
    EXPECT_EQ(loops, 2);
}

// A kill from within the tween's own update has to take effect before that update goes on. Plain
// Kill leaves the value where it is, Kill with complete first moves it to the end and calls
// OnComplete; OnKill runs once either way.
TEST_F(TweenTest, KillFromInsideTheUpdateCallbackStopsAtOnce) {
    struct Case {
        bool complete;
        float expected;
        int completes;
    };
    for (const Case& c : {Case{false, 2.5f, 0}, Case{true, 10, 1}}) {
        float x = 0;
        int updates = 0;
        int completes = 0;
        int kills = 0;
        Tween tween;
        tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] {
                        // The test for exactly 2 lets Kill run once, however many updates are
                        // counted. The second update is at 0.25 s, so x is 2.5 by then.
                        if (++updates == 2) {
                            tween.Kill(c.complete);
                        }
                    })
                    .OnComplete([&] { ++completes; })
                    .OnKill([&] { ++kills; });
        // Eight steps make up the full second, so a tween that survived the kill would reach 10
        // and complete.
        Step(0.125, 8);
        EXPECT_FLOAT_EQ(x, c.expected);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(manager.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesWithoutCallingBack) {
    Target target;
    Ref<Target> ref(&target);
    int calls = 0;
    // The setter counts too, so one update adds two calls: one for the write and one for OnUpdate.
    // The lambdas hold the Ref by value and reach the property through it.
    Tween tween = Tweens::To([ref] { return ref->value; }, [&, ref](float v) { ++calls; ref->value = v; }, 1.0f, 1)
                      .SetTarget(ref)
                      .OnUpdate([&] { ++calls; })
                      .OnComplete([&] { ++calls; })
                      .OnKill([&] { ++calls; });
    Step(0.5);
    EXPECT_EQ(calls, 2);
    target.Destroy();
    EXPECT_FALSE(tween.IsActive());  // at once, not at the next update
    // Long enough for the tween to have finished. The unchanged count shows that neither a write
    // nor OnComplete nor OnKill follows the target's death.
    Step(0.5, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenTest, OwnerGoneBeforeTheStartMeansNoCallAtAll) {
    Target owner;
    Ref<Target> ref(&owner);
    owner.Destroy();
    int calls = 0;
    Sequence sequence = Tweens::CreateSequence()
                            .AppendCallback([&] { ++calls; })
                            .Append(Tweens::Delay(1, [&] { ++calls; }))
                            .SetOwner(ref)
                            .OnKill([&] { ++calls; });
    // The first callback sits at time zero and would run in this very update, so the owner has to
    // be checked before anything on the timeline is played.
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweens) {
    Target a, b;
    float x = 0, y = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1).SetTarget(&a);
    Tween other = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1).SetTarget(&b);
    // No step has run, so x can reach 1 only because Kill completes the tween. The return value is
    // the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(&a, true), 1);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_TRUE(other.IsActive());
}

// Join starts its tween together with the one appended before it, so b ends at 0.5 s and a at 1 s.
// The interval runs to 1.5 s with the inserted callback at 1.25 s inside it, and c ends the
// timeline at 2 s.
TEST_F(TweenTest, SequenceCallsBackInTimelineOrder) {
    // One frame per step, or everything in one long frame: the order is the same.
    for (double step : {0.05, 10.0}) {
        std::vector<std::string> log;
        float a = 0, b = 0, c = 0;
        // The returned lambda copies the text, because the parameter is gone by the time the
        // callback runs; the log is shared by reference.
        auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
        Tweens::CreateSequence()
            .AppendCallback(note("begin"))
            .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).OnComplete(note("a")))
            .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5).OnComplete(note("b joined")))
            .AppendCallback(note("after a"))
            .AppendInterval(0.5)
            .Append(Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5).OnComplete(note("c")))
            .InsertCallback(1.25, note("in the gap"))
            .OnComplete(note("sequence"));
        // The extra step makes up for the cast, which rounds down: a step of 10 gives 0 + 1
        // frames, and one of 0.05 still gets beyond 2 s.
        Step(step, static_cast<int>(2.5 / step) + 1);
        // At 1 s two entries fall together: the tween's own OnComplete comes before the callback
        // appended behind it.
        const std::vector<std::string> expected = {"begin", "b joined", "a", "after a", "in the gap", "c", "sequence"};
        EXPECT_EQ(log, expected) << "step " << step;
        EXPECT_FLOAT_EQ(c, 1);
    }
}

TEST_F(TweenTest, SequencePlacesItsTweensOnTheTimeline) {
    float a = 0, c = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).SetEase(Ease::Linear))
                     .AppendInterval(1)
                     .Insert(0.5, Tweens::To([&] { return c; }, [&](float v) { c = 10 + v; }, 1.0f, 1)
                                      .SetEase(Ease::Linear));
    // The interval counts towards the length even though nothing follows it. The inserted tween
    // ends at 1.5 s and does not extend the sequence.
    EXPECT_DOUBLE_EQ(s.Duration(), 2);
    Step(0.25);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(c, 0);  // not started yet: nothing written
    // At 0.75 s the inserted tween is 0.25 s old. Its setter adds 10, so any write can be told
    // from the untouched 0.
    Step(0.5);
    EXPECT_FLOAT_EQ(c, 10.25f);
    Step(1.5);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartOrRunBack) {
    struct Case {
        LoopType type;
        float atLoopTwoQuarter;
        int callbacks;
    };
    // At 1.25 s Restart shows 0.25 * 2 = 0.5, so the second loop starts from 0 again and not from
    // the 2 just reached. Yoyo shows 2 - 0.5 = 1.5, and running back to zero does not repeat the
    // callback placed there.
    for (const Case& c : {Case{LoopType::Restart, 0.5f, 2}, Case{LoopType::Yoyo, 1.5f, 1}}) {
        float x = 0;
        int called = 0;
        int completes = 0;
        Tweens::CreateSequence()
            .AppendCallback([&] { ++called; })
            .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completes; });
        Step(0.25, 5);  // 1.25 s: a quarter into the second loop
        EXPECT_FLOAT_EQ(x, c.atLoopTwoQuarter);
        Step(0.25, 4);
        EXPECT_FLOAT_EQ(x, c.type == LoopType::Restart ? 2 : 0);
        EXPECT_EQ(called, c.callbacks);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsTheRestInOrder) {
    std::vector<int> log;
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::Delay(1, [&] { log.push_back(1); }))
                     .AppendCallback([&] { log.push_back(2); })
                     .Append(Tweens::Delay(1, [&] { log.push_back(3); }))
                     .OnComplete([&] { log.push_back(4); })
                     .OnKill([&] { log.push_back(5); });
    Step(0.5);
    // Kill plays the remaining timeline within the call: both delays and the callback between
    // them, then OnComplete, and OnKill last.
    s.Kill(true);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    // Three more seconds would cover the whole timeline again, yet nothing may be called twice.
    Step(1, 3);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenTest, LaterTweenWinsAndTweensMadeInCallbacksWaitAFrame) {
    float x = 0;
    auto set = [&](float v) { x = v; };
    Tweens::Value<float>(0, 10, 1, set).SetEase(Ease::Linear);
    Tweens::Value<float>(0, -10, 1, set).SetEase(Ease::Linear);
    // Both tweens write x in the same update, in the order they were made, so the value left
    // standing is the second one's.
    Step(0.5);
    EXPECT_FLOAT_EQ(x, -5);

    int late = 0;
    Tweens::Delay(0.1, [&] { Tweens::EveryFrame([&] { ++late; }); });
    // The delay runs out within this step and creates the new tween during the update, which must
    // not reach it until the next one.
    Step(0.5);
    EXPECT_EQ(late, 0);
    Step(0.1);
    EXPECT_EQ(late, 1);
}

// Scaled and unscaled tweens part when the two times given to Update differ. With auto-kill off, a
// finished tween stays active and can be restarted.
TEST_F(TweenTest, DelayTimeScaleAndAutoKill) {
    float scaled = 0, real = 0;
    Tween kept = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.5)
                     .SetAutoKill(false);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUnscaled();

    manager.Update(0, 0.5);  // the game is paused
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // Of the 0.75 s of scaled time, 0.5 s go to the delay, which leaves a quarter of the tween.
    Step(0.75);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_TRUE(kept.IsPlaying());
    Step(1);
    EXPECT_FLOAT_EQ(scaled, 1);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(kept.IsPlaying());

    kept.Restart();
    // Restart brings back the delay and the original start of 0, so the same 0.75 s give 0.25
    // again.
    Step(0.75);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTweenAndIsLogged) {
    std::vector<LogEntry> logged;
    auto previous = Log::SetHandler([&](const LogEntry& e) { logged.push_back(e); });
    int healthy = 0;
    Tween broken = Tweens::EveryFrame([] { throw std::runtime_error("bad check"); });
    Tweens::EveryFrame([&] { ++healthy; });
    Step(0.1, 3);
    // Restored before the checks, because a failing ASSERT leaves the function and the handler
    // captures a local.
    Log::SetHandler(previous);
    EXPECT_FALSE(broken.IsActive());
    // The healthy tween comes after the broken one and still runs in the frame of the throw.
    EXPECT_EQ(healthy, 3);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::Exception);
    EXPECT_NE(logged[0].message.find("bad check"), std::string::npos);
}

TEST_F(TweenTest, ModeLoopChecksEveryFrameUntilKilled) {
    int checks = 0;
    Tween loop = Tweens::EveryFrame([&] { ++checks; });
    // The callback runs once per update whatever the step length, so 150 frames mean 150 checks.
    Step(1.0 / 60, 150);
    EXPECT_EQ(checks, 150);
    EXPECT_TRUE(loop.IsPlaying());
    loop.Kill();
    Step(1.0 / 60, 10);
    EXPECT_EQ(checks, 150);
    EXPECT_FALSE(loop.IsActive());
}

}  // namespace
}  // namespace engine
