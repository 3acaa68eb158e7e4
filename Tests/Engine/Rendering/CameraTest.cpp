/*
 * Checks the camera's arithmetic, without drawing a frame: points go from world to screen or
 * viewport and back, and boxes are tested against the view frustum. Each test has its own engine
 * and one tagged camera over a 200 x 100 target, so expected values can be worked out by hand.
 * Screen points count from the bottom left and carry the depth as z.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraProjection : public testing::Test {
protected:
    testing_support::TestEngine test;
    Camera* camera = nullptr;

    void SetUp() override {
        // The target's size gives the aspect of 2 that the expected numbers rest on. A failure
        // here is fatal, so the test body does not run with a null camera.
        ASSERT_TRUE(Renderer::Current().CreateOffscreen(200, 100));
        GameObject* object = GameObject::Create("Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        camera->SetFieldOfView(90);
    }
};

TEST_F(CameraProjection, PerspectiveMapsTheViewOntoTheScreen) {
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // At 90 degrees the visible half height equals the depth and the half width is twice that. For
    // {-10, 5, 20} they are 20 and 40, so x = (1 - 10/40) / 2 * 200 = 75 and y = (1 + 5/20) / 2 *
    // 100 = 62.5.
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {100, 50, 10}},    // straight ahead: the centre
        {{20, 0, 10}, {200, 50, 10}},   // tan 45° times the aspect: the right edge
        {{0, -10, 10}, {100, 0, 10}},   // the bottom edge
        {{-10, 5, 20}, {75, 62.5f, 20}},
    };
    for (const auto& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(camera->ScreenToViewportPoint({50, 25, 3}), {0.25f, 0.25f, 3});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
}

TEST_F(CameraProjection, RoundTripsThroughAMovedAndTurnedCamera) {
    camera->GetTransform().SetPosition({3, 6, -8});
    camera->GetTransform().SetEulerAngles({25, -30, 0});
    camera->SetFieldOfView(50);
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(-4, 1, 5), glm::vec3(2.5f, 0.3f, 9)}) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        Ray ray = camera->ScreenPointToRay(screen);
        glm::vec3 toPoint = glm::normalize(world - ray.origin);
        EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-4f);
    }
}

TEST_F(CameraProjection, OrthographicLookingDownPutsForwardAtTheTop) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->GetTransform().SetPosition({0, 10, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    // Pitched 90 degrees down, the camera's up is world +z. The half height is 5, so z = 5 lands
    // on the top edge, and the aspect makes x = 10 the right edge.
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 5}), {0.5f, 1.0f, 10});
    ExpectNear(camera->WorldToViewportPoint({10, 0, 0}), {1.0f, 0.5f, 10});
    // Depth does not shrink an orthographic view.
    ExpectNear(camera->WorldToScreenPoint({10, -40, 0}), {200, 50, 50});
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-10, 0, -5});
}

TEST_F(CameraProjection, FrustumKeepsOnlyWhatCanBeSeen) {
    camera->SetFarClipPlane(50);
    struct Case {
        glm::vec3 centre;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, true},
        {{0, 0, -5}, false},   // behind
        {{40, 0, 10}, false},  // beyond the right edge
        {{21, 0, 10}, true},   // straddles the right edge
        {{0, 0, 60}, false},   // past the far plane
        {{0, 0, 0.1f}, true},  // reaches through the near plane
    };
    for (const auto& c : cases) {
        EXPECT_EQ(camera->IsVisible(Bounds(c.centre, glm::vec3(2))), c.visible) << c.centre.x << ", " << c.centre.z;
    }
}

TEST_F(CameraProjection, MainCameraIsTheFirstEnabledTaggedOne) {
    GameObject* second = GameObject::Create("Second");
    second->SetTag("MainCamera");
    Camera* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // A disabled component and an inactive object both drop out of the choice; with neither camera
    // left the result is null.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
