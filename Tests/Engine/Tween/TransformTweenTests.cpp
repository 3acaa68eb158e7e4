/*
 * Runs transform, audio and per-frame tweens through the engine's own frames and compares the
 * objects with values worked out from the easing curves. A test creates its objects, starts tweens
 * on them and steps a set number of frames; nothing moves between steps. Besides the end values,
 * it checks how tweens on one object combine, how they follow the time scale, and that they end
 * with the object they write to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/AudioTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Tweens run by the engine's own frame.
class EngineTweenTest : public ::testing::Test {
protected:
    // The time is per frame, so the total is the product: Frames(0.1, 3) runs 0.3 s.
    void Frames(double seconds, int count) { test.engine.StepFrames(count, seconds); }
    // The test framework builds a new fixture for each test, so no tween or object is handed from
    // one engine to the next.
    testing_support::TestEngine test;
};

MATCHER_P(Near, expected, "") { return glm::all(glm::epsilonEqual(arg, expected, 1e-4f)); }

TEST_F(EngineTweenTest, PickupThrowMovesAddUp) {
    GameObject* pickup = GameObject::Create("Pickup");
    Transform& t = pickup->GetTransform();
    t.SetPosition({5, 0, 2});
    // Lift, drop after a delay, and fly to the player, all at once.
    TransformTweens::BlendableMoveBy(t, {0, 0, 4}, 0.3).SetEase(Ease::OutBack);
    // It starts at 0.15 s and ends at 0.45 s, so it overlaps both the lift and the flight.
    TransformTweens::BlendableMoveBy(t, {0, 0, -4}, 0.3).SetDelay(0.15).SetEase(Ease::OutBounce);
    int arrived = 0;
    TransformTweens::BlendableMoveBy(t, {-5, 1, -3}, 0.6).SetEase(Ease::OutQuad).OnComplete([&] { ++arrived; });

    Frames(0.1, 3);  // 0.3 s: the lift is done, the drop half way
    float drop = -4 * Easing::Evaluate(Ease::OutBounce, 0.5f);
    float fly = Easing::Evaluate(Ease::OutQuad, 0.5f);
    // The eased values are 0.765625 for the drop and 0.75 for the flight, which puts the object at
    // (1.25, 0.75, 0.6875). A tween that wrote absolute positions would wipe out the others'
    // share.
    EXPECT_THAT(t.Position(), Near(glm::vec3(5 - 5 * fly, fly, 2 + 4 + drop - 3 * fly)));
    Frames(0.1, 4);
    // The sum of the start and all three moves: x 5 - 5, y 0 + 1, z 2 + 4 - 4 - 3. The frames run
    // to 0.7 s, past the longest tween.
    EXPECT_THAT(t.Position(), Near(glm::vec3(0, 1, -1)));
    EXPECT_EQ(arrived, 1);
}

TEST_F(EngineTweenTest, ShortcutsReachTheirEndsAndFollowTimeScale) {
    GameObject* box = GameObject::Create("Box");
    Transform& t = box->GetTransform();
    TransformTweens::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear);
    // Runs together with the move above, whose own target for y is 0; the checks expect y to
    // follow this later tween and x the first.
    TransformTweens::LocalMoveY(t, 3, 1).SetEase(Ease::Linear);
    TransformTweens::LocalScale(t, 2.0f, 1).SetEase(Ease::Linear).From(glm::vec3(1));
    TransformTweens::LocalRotate(t, {0, 90, 0}, 1).SetEase(Ease::Linear);

    Frames(0.25, 2);
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 45, 1e-2f);
    Time::SetTimeScale(0);
    // One second of frames would finish every tween here, but at time scale 0 they stay half way,
    // with the scale at 1.5.
    Frames(0.25, 4);
    EXPECT_NEAR(t.LocalScale().z, 1.5f, 1e-4f);
    Time::SetTimeScale(1);
    Frames(0.25, 2);
    EXPECT_THAT(t.LocalPosition(), Near(glm::vec3(2, 3, 0)));
    EXPECT_THAT(t.LocalScale(), Near(glm::vec3(2)));
    EXPECT_NEAR(t.LocalEulerAngles().y, 90, 1e-2f);
}

TEST_F(EngineTweenTest, RotateByTurnsTheShortWayAndYoyosBack) {
    GameObject* boat = GameObject::Create("Coracle");
    Transform& t = boat->GetTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    // 350 plus 20 passes through 360 and ends at 370, which reads as 10. Blending straight from
    // 350 to 10 would turn the long way round. The second loop runs back, ending after 1 s in all.
    TransformTweens::LocalRotateBy(t, {0, 20, 0}, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(0.25, 1);
    EXPECT_NEAR(t.LocalEulerAngles().y, 0, 1e-2f);
    Frames(0.25, 1);
    EXPECT_NEAR(t.LocalEulerAngles().y, 10, 1e-2f);
    Frames(0.25, 2);
    EXPECT_NEAR(t.LocalEulerAngles().y, 350, 1e-2f);
}

TEST_F(EngineTweenTest, DestroyedObjectIsNeverWrittenAgain) {
    GameObject* box = GameObject::Create("Box");
    int calls = 0;
    Tween move = TransformTweens::Move(box->GetTransform(), {10, 0, 0}, 1)
                     .OnUpdate([&] { ++calls; })
                     .OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; });
    Frames(0.1, 2);
    EXPECT_EQ(calls, 2);
    GameObject::Destroy(box);
    Frames(0.1, 3);  // the object's memory goes at the end of the first of these
    // All three callbacks share this counter, so an unchanged 2 means that after the two updates
    // neither a further update nor the completion or kill callback ran.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(EngineTweenTest, SourceVolumeFadesAndTheTweenDiesWithTheSource) {
    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silent("Hum", 10));
    source->Play();
    AudioTweens::Fade(*source, 0, 1).SetEase(Ease::Linear);
    Frames(0.25, 2);
    // Half way from the starting volume of 1 down to 0.
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-4f);

    Tween fade = AudioTweens::Fade(*source, 1, 1);
    // Only the component is destroyed; the object it sits on remains.
    GameObject::Destroy(source);
    Frames(0.25, 2);
    // Half a second has passed of a fade that lasts one, so it was the loss of the source that
    // ended it, not its completion.
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(EngineTweenTest, ModeLoopKeepsRunningWhileTheGameIsPausedOnlyWhenUnscaled) {
    int scaledChecks = 0, realChecks = 0;
    Tween scaled = Tweens::EveryFrame([&] { ++scaledChecks; });
    Tween real = Tweens::EveryFrame([&] { ++realChecks; }).SetUnscaled();
    Frames(1.0 / 60, 30);
    // From here on the frames bring no scaled time: the first tween's clock stays at 0.5 s while
    // the unscaled one goes on to 1 s.
    Time::SetTimeScale(0);
    Frames(1.0 / 60, 30);
    EXPECT_EQ(realChecks, 60);
    EXPECT_EQ(scaledChecks, 60);  // still called each frame, with no time passing
    EXPECT_NEAR(scaled.Elapsed(), 0.5, 1e-6);
    EXPECT_NEAR(real.Elapsed(), 1.0, 1e-6);
}

}  // namespace
}  // namespace engine
