#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Scripts/shell/PlayerController.h"
#include "Tests/Support/TestEngine.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// A scripted walk through the base scene drawn off screen. The pictures go to
// $TEATIME_SCREENSHOT_DIR when it is set (to look at), else to a temporary folder.
class PlayerWalkPictures : public testing::Test {
protected:
    explicit PlayerWalkPictures(engine::Platform platform = engine::Platform::LinuxPlayer) : test(platform) {
        engine::Application::SetPlatform(platform);  // the engine sets it before it is current
    }
    void SetUp() override {
        ASSERT_TRUE(engine::Renderer::Current().CreateOffscreen(Width, Height));
        auto load = engine::SceneManager::Current().LoadSceneAsync("Tests/Scenes/PlayerWalk");
        test.engine.StepFrames(3);
        ASSERT_TRUE(load.IsCompleted() && load.Result());
        player = PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        script.Device(engine::InputDeviceKind::Keyboard);
    }
    std::string Save(const std::string& name) {
        const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR");
        std::string path = (dir && *dir ? std::string(dir) : folder.Path()) + "/" + name;
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(path)) << path;
        return path;
    }
    // The colour drawn where the player's body stands on screen.
    engine::Pixel AtPlayer(glm::vec3 world) {
        glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world + glm::vec3(0, 0.6f, 0));
        engine::Image image = engine::Renderer::Current().CaptureScreen();
        return image.GetPixel(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    engine::Pixel At(glm::vec2 screen) {
        engine::Image image = engine::Renderer::Current().CaptureScreen();
        return image.GetPixel(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    testing_support::TempFolder folder;
    testing_support::TestEngine test;
    engine::ScriptedInput script{test.engine.GetSystem<engine::InputSystem>()};
    PlayerController* player = nullptr;
};

TEST_F(PlayerWalkPictures, ThePlayerIsDrawnWhereItWalks) {
    test.engine.StepFrames(2);
    Save("walk-0-start.png");
    glm::vec3 start = player->GetTransform().Position();
    engine::Pixel withPlayer = AtPlayer(start);

    script.Press("<Keyboard>/d");
    test.engine.StepSeconds(0.6);
    Save("walk-1-right.png");
    test.engine.StepSeconds(0.4);
    script.Release("<Keyboard>/d");
    script.Press("<Keyboard>/w");
    test.engine.StepSeconds(0.5);
    script.Release("<Keyboard>/w");
    test.engine.StepFrames(3);
    Save("walk-2-teapot.png");
    EXPECT_NE(player->CurrentInteractable(), nullptr) << "the walk ends at the teapot";

    // The camera follows, so the start point is empty grass now; where the
    // player stood differs from where it stands.
    engine::Pixel left = AtPlayer(start);
    engine::Pixel now = AtPlayer(player->GetTransform().Position());
    EXPECT_FALSE(left.r == withPlayer.r && left.g == withPlayer.g && left.b == withPlayer.b)
        << "the start point still shows the player";
    EXPECT_TRUE(now.r == withPlayer.r && now.g == withPlayer.g && now.b == withPlayer.b)
        << "the player is drawn at its new place";
}

class PhoneWalkPictures : public PlayerWalkPictures {
protected:
    PhoneWalkPictures() : PlayerWalkPictures(engine::Platform::Android) {}
};

// On a phone a held finger beside the player steers it, and the HUD shows its touch buttons.
TEST_F(PhoneWalkPictures, AHeldFingerSteersAndTheTouchButtonsShow) {
    script.Device(engine::InputDeviceKind::Touchscreen);
    test.engine.StepFrames(2);
    ASSERT_EQ(player->InputControlScheme(), "Touch");
    glm::vec3 start = player->GetTransform().Position();
    // Left of the player, on the screen's vertical middle line of the player.
    glm::vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(start);
    script.BeginTouch({onScreen.x - 200, onScreen.y});
    test.engine.StepSeconds(0.8);
    Save("walk-3-touch.png");
    script.EndTouch();
    test.engine.StepFrames(3);
    EXPECT_LT(player->GetTransform().Position().x - start.x, -2) << "the finger pulled the player left";
    engine::Pixel corner = At({Width - 70, 70});  // the middle of the inventory button
    EXPECT_GT(corner.r, 200) << "the touch inventory button is drawn";
}

}  // namespace
