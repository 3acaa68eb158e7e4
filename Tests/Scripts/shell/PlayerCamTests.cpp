#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Scripts/shell/CameraLimitChange.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

// A main camera with the follow, six up and nine behind a stand-in player.
class PlayerCamTest : public testing::Test {
protected:
    explicit PlayerCamTest(engine::Platform platform = engine::Platform::LinuxPlayer) : test(platform) {
        engine::Application::SetPlatform(platform);
    }

    // The camera starts exactly where the follow wants it for a player at the origin, so it stays
    // put until a test moves something. The closing step runs the first frame, which fixes the
    // base view that InitZoom returns. The default bounds are too wide to matter in these tests.
    void Build(glm::vec3 min = glm::vec3(-100), glm::vec3 max = glm::vec3(100)) {
        playerObject = GameObject::Create("Player");
        playerObject->SetTag("Player");
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 6, -9});
        camera = cameraObject->AddComponent<engine::Camera>();
        cam = cameraObject->AddComponent<PlayerCam>();
        cam->PlayerObject = playerObject;
        cam->PlayerOffset = {0, -9};
        cam->FollowFactor = 0.3f;
        cam->MinBoundary = min;
        cam->MaxBoundary = max;
        test.engine.Step();
    }

    glm::vec3 CameraAt() const { return cam->GetTransform().Position(); }
    void MovePlayer(glm::vec3 to) { playerObject->GetTransform().SetPosition(to); }
    void Seconds(double s) { test.engine.StepSeconds(s); }

    testing_support::TestEngine test;
    GameObject* playerObject = nullptr;
    engine::Camera* camera = nullptr;
    PlayerCam* cam = nullptr;
};

// The base view is fixed on the first frame from the platform's zoom factor.
TEST(PlayerCamView, TheBaseViewComesFromThePlatformAndTheScreenShapeAtTheFirstFrame) {
    struct Case {
        engine::Platform platform;
        int width, height;
        float degrees;
    };
    // The Android and Switch values follow one formula, 50 * (height / width + 0.44): 1080 / 2400
    // is 0.45, which gives 44.5, and 720 / 1280 is 0.5625, which gives 50.125. The desktop row
    // expects 60, which that formula would not give.
    for (Case c : {Case{engine::Platform::LinuxPlayer, 1280, 720, 60.0f}, Case{engine::Platform::Android, 2400, 1080, 44.5f},
                   Case{engine::Platform::Switch, 1280, 720, 50 * (720.0f / 1280 + 0.44f)}}) {
        SCOPED_TRACE(engine::Application::PlatformName(c.platform));
        testing_support::TestEngine test(c.platform);
        engine::Application::SetPlatform(c.platform);
        engine::Application::Screen().width = c.width;
        engine::Application::Screen().height = c.height;
        GameObject* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* cam = object->AddComponent<PlayerCam>();
        test.engine.Step();
        EXPECT_NEAR(cam->InitZoom(), c.degrees, 0.01f);
        EXPECT_NEAR(camera->FieldOfView(), c.degrees, 0.01f);
        // The 7.2 degrees expected in the movement zoom test hold for this factor.
        EXPECT_FLOAT_EQ(SettingsWindow::Defaults::MovementZoomFactor, 0.9f);

        engine::Application::Screen().width = 1000;
        engine::Application::Screen().height = 1000;
        test.engine.StepFrames(30);
        EXPECT_NEAR(camera->FieldOfView(), c.degrees, 0.01f) << "a later screen shape changes nothing";
        // The screen size is static, so it is put back for the next row and the tests after it.
        engine::Application::Screen().width = 1280;
        engine::Application::Screen().height = 720;
    }
}

// Past a bound the camera stops on that axis and keeps following on the
// other one and in height.
TEST_F(PlayerCamTest, FollowsInsideTheBoundsOnTheGroundPlane) {
    Build({-5, 0, -20}, {5, 0, 20});
    EXPECT_TRUE(cam->IsCameraAttached());
    MovePlayer({20, 3, 10});
    Seconds(4);
    // Unbounded, the camera would go to x 20, y 3 + 6 = 9 and z 10 - 9 = 1; only x lies outside
    // its bounds and stops at 5.
    glm::vec3 at = CameraAt();
    EXPECT_NEAR(at.x, 5, 0.01f) << "held at the bound";
    EXPECT_NEAR(at.z, 1, 0.05f) << "follows on z";
    EXPECT_NEAR(at.y, 9, 0.05f) << "follows in height, which no bound limits";

    // Crossed bounds: the lower one wins.
    cam->ChangeCameraLimits({8, 0, -20}, {2, 0, 20});
    Seconds(0.1);
    EXPECT_NEAR(CameraAt().x, 8, 0.01f);
    // Brings back the bounds from Build, -5 to 5 on x. With the lower bound still at 8 the camera
    // could not return to 0.
    cam->RevertCameraLimits();
    MovePlayer({0, 0, 0});
    Seconds(4);
    EXPECT_NEAR(CameraAt().x, 0, 0.05f);
}

// Smoothing: the camera gets most of the way in about its follow time, not at once.
TEST_F(PlayerCamTest, TheFollowIsSmoothedAndSnapJumps) {
    Build();
    MovePlayer({4, 0, 0});
    test.engine.Step();
    EXPECT_LT(CameraAt().x, 1) << "not there at once";
    Seconds(0.3);
    EXPECT_GT(CameraAt().x, 1.5f);
    EXPECT_LT(CameraAt().x, 4);

    MovePlayer({-6, 0, 2});
    cam->SnapToPlayer();
    // Read without a step in between, so the snap must act within the call and land exactly: x -6
    // + 0, y 0 + 6, z 2 - 9.
    EXPECT_EQ(CameraAt(), glm::vec3(-6, 6, -7));
}

// Factor 0.9 and a movement amount of 1 widen the view towards the base plus
// 7.2 degrees over about 0.64 s; standing still settles back quickly.
TEST_F(PlayerCamTest, MovementZoomWidensTheViewAndSettlesBack) {
    Build();
    float base = cam->InitZoom();
    // Gives the movement amount anew before each frame and counts time in sixtieths of a second,
    // so hold(1, 0.32) runs 20 frames.
    auto hold = [&](float movement, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            cam->SetPlayerMovement(movement);
            test.engine.Step();
        }
    };
    hold(1, 0.32);
    // 0.32 s is half of the 0.64 s, so the view must be clearly on its way but short of the full
    // 7.2 degrees.
    float halfway = camera->FieldOfView() - base;
    EXPECT_GT(halfway, 1.5f);
    EXPECT_LT(halfway, 6.5f);
    hold(1, 4);
    EXPECT_NEAR(camera->FieldOfView(), base + 7.2f, 0.05f);
    hold(0, 0.5);
    EXPECT_NEAR(camera->FieldOfView(), base, 0.2f);

    // With the movement zoom off the view never widens.
    float saved = SettingsWindow::Defaults::MovementZoomFactor;
    SettingsWindow::Defaults::MovementZoomFactor = 0;
    hold(1, 1);
    EXPECT_NEAR(camera->FieldOfView(), base, 0.01f);
    // The factor is a static default shared with the other tests, so the saved value goes back.
    SettingsWindow::Defaults::MovementZoomFactor = saved;
}

// Asks for the same move twice, first attached and then detached, and only the second may shift
// the camera. The move takes one second and ends with the view five degrees wider than the base.
TEST_F(PlayerCamTest, AScriptedMoveIsRefusedWhileAttachedAndRunsOnceDetached) {
    Build();
    testing_support::LogCapture log;
    cam->GentlyMoveTo({10, 8, 10}, 1, 5);
    // Longer than the move would take, so a camera still at x 0 was never moved at all.
    Seconds(1.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to move camera when attached to player"));
    EXPECT_NEAR(CameraAt().x, 0, 0.01f);

    cam->DetachCamera();
    EXPECT_FALSE(cam->IsCameraAttached());
    cam->SnapToPlayer();
    cam->GentlyMoveTo({10, 8, 10}, 1, 5);
    Seconds(0.5);
    EXPECT_GT(CameraAt().x, 2);
    EXPECT_LT(CameraAt().x, 8) << "eased, halfway";
    Seconds(0.6);
    EXPECT_NEAR(CameraAt().x, 10, 0.01f);
    EXPECT_NEAR(camera->FieldOfView(), cam->InitZoom() + 5, 0.01f);
    MovePlayer({3, 0, 3});
    cam->SnapToPlayer();
    EXPECT_NEAR(CameraAt().x, 10, 0.01f) << "a detached camera is not snapped";

    // Attached again, it glides back from where the move left it.
    cam->AttachCamera();
    test.engine.Step();
    // One frame after attaching, the camera must still be near 10; a value near the player's x of
    // 3 would mean that it had jumped.
    EXPECT_GT(CameraAt().x, 9);
    Seconds(3);
    EXPECT_NEAR(CameraAt().x, 3, 0.05f);
}

// The limits component is only added to an object and never called, so it must hand its bounds to
// the camera by itself. The player at x -10 then draws the camera no further than -2, although the
// bounds from Build would allow it.
TEST_F(PlayerCamTest, AContentScenesLimitsReplaceTheBoundsInForce) {
    Build();
    GameObject* limits = GameObject::Create("CameraLimits");
    auto* change = limits->AddComponent<CameraLimitChange>();
    change->CamMinBoundary = {-2, 0, -30};
    change->CamMaxBoundary = {2, 0, 30};
    MovePlayer({-10, 0, 0});
    Seconds(3);
    EXPECT_NEAR(CameraAt().x, -2, 0.01f);
    EXPECT_EQ(cam->BoundaryMax(), glm::vec3(2, 0, 30));
}

}  // namespace
