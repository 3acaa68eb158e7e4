#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// The game from its base scene: the start-up loads the opening with the
// player asleep, the opening ends on a button press after twelve seconds, and
// the player walks from the village into the house and back through the
// door triggers. Pictures of each step go to $TEATIME_SCREENSHOT_DIR when it
// is set (to look at), else to a temporary folder.
class SceneFlow : public testing::Test {
protected:
    SceneFlow() { engine::Application::SetPlatform(engine::Platform::LinuxPlayer); }

    void SetUp() override {
        ASSERT_TRUE(engine::Renderer::Current().CreateOffscreen(Width, Height));
        script.Device(engine::InputDeviceKind::Keyboard);
        script.Device(engine::InputDeviceKind::Mouse);
    }

    // Steps frames until `done` holds; false after `seconds` without.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            test.engine.Step();
        }
        return done();
    }

    static bool Loaded(const char* scene) { return SceneController::IsSceneLoaded(scene); }

    void Save(const std::string& name) {
        const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR");
        std::string path = (dir && *dir ? std::string(dir) : folder.Path()) + "/" + name;
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(path)) << path;
    }

    // How bright the middle of the screen is, 0 to 255.
    int CentreBrightness() {
        engine::Image image = engine::Renderer::Current().CaptureScreen();
        engine::Pixel pixel = image.GetPixel(Width / 2, Height / 4);
        return (pixel.r + pixel.g + pixel.b) / 3;
    }

    glm::vec3 PlayerAt() { return PlayerController::Instance()->GetTransform().Position(); }
    // Where the player stands on the ground plane; its height follows the navigation mesh.
    float DistanceOnGround(glm::vec3 point) {
        glm::vec3 at = PlayerAt();
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z));
    }

    // Walks with a held key until `arrived`; true when it did.
    bool Walk(const char* key, const std::function<bool()>& arrived, double seconds) {
        script.Press(key);
        bool ok = StepUntil(arrived, seconds);
        script.Release(key);
        test.engine.StepFrames(2);
        return ok;
    }

    // Waits for the scene change to finish: the loading screen gone and the
    // player's input live again.
    bool SettleAfterChange() {
        return StepUntil([] {
            PlayerController* player = PlayerController::Instance();
            return !LoadingScreen::Instance() && engine::GameObject::Find("LoadingScreen") == nullptr && player &&
                   player->HandleInputActive();
        }, 6);
    }

    testing_support::TempFolder folder;
    testing_support::TestEngine test;
    engine::ScriptedInput script{test.engine.GetSystem<engine::InputSystem>()};
    testing_support::LogCapture log;
};

TEST_F(SceneFlow, FromTheBaseSceneThroughTheOpeningIntoTheVillageAndTheHouseAndBack) {
    auto base = engine::SceneManager::Current().LoadSceneAsync("Scenes/WorldBase");
    test.engine.StepFrames(3);
    ASSERT_TRUE(base.IsCompleted() && base.Result());
    PlayerController* player = PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    Save("flow-0-base.png");

    // The start-up: the gate opens and the opening comes on top, the player asleep.
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/Opening"); }, 3));
    EXPECT_TRUE(SceneController::SaveDataInitialized);
    EXPECT_EQ(player->State(), "Sleeping");
    EXPECT_TRUE(Loaded("Scenes/WorldBase"));
    test.engine.StepSeconds(2.5);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the start-up's screen clears after the load";
    EXPECT_GT(CentreBrightness(), 20);
    Save("flow-1-opening.png");

    // Twelve seconds in, the prompt shows; a key press ends the opening.
    EXPECT_EQ(engine::GameObject::Find("PressAnyText"), nullptr);
    test.engine.StepSeconds(10);
    ASSERT_NE(engine::GameObject::Find("PressAnyText"), nullptr) << "the prompt shows after twelve seconds";
    EXPECT_FALSE(player->HandleInputActive()) << "the opening holds the player's input";
    Save("flow-2-press-any.png");
    script.Hold("<Keyboard>/space", 1);
    test.engine.StepSeconds(1.5);
    EXPECT_LT(CentreBrightness(), 80) << "darkening over two seconds";
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/World"); }, 3));
    Save("flow-3-black.png");
    EXPECT_LT(CentreBrightness(), 5) << "black while the village loads";
    EXPECT_FALSE(Loaded("Scenes/Opening"));

    ASSERT_TRUE(SettleAfterChange());
    EXPECT_EQ(player->State(), "Walking") << "the village wakes the player";
    EXPECT_LT(DistanceOnGround({0, 0, -2}), 0.2f) << "placed by the opening's trigger";
    EXPECT_GT(CentreBrightness(), 20);
    Save("flow-4-village.png");

    // Up the path and along to the house door.
    PlayerCam* cam = player->PlayerCam();
    ASSERT_NE(cam, nullptr);
    float baseView = cam->InitZoom();
    bool widened = false;
    ASSERT_TRUE(Walk("<Keyboard>/d", [&] {
        widened |= cam->Cam()->FieldOfView() > baseView + 2;
        return PlayerAt().x >= 8;
    }, 5));
    EXPECT_TRUE(widened) << "the view widens while the player walks";
    Save("flow-5-at-the-house.png");
    ASSERT_TRUE(Walk("<Keyboard>/w", [] { return Loaded("Scenes/VirsHouse"); }, 6));
    EXPECT_TRUE(player->CharacterAnimator->GetCurrentAnimatorStateInfo(0).IsName("Wave"))
        << "posed by the village door";
    ASSERT_TRUE(SettleAfterChange());
    EXPECT_FALSE(Loaded("Scenes/World"));
    EXPECT_LT(DistanceOnGround({103.5f, 0, 3.2f}), 0.2f) << "placed by the village door";
    test.engine.StepSeconds(1);
    glm::vec3 camera = cam->GetTransform().Position();
    EXPECT_GE(camera.x, 98.49f);
    EXPECT_LE(camera.x, 101.51f) << "the house's bounds hold the camera";
    EXPECT_GE(camera.z, -9.01f);
    EXPECT_LE(camera.z, -5.99f);
    Save("flow-6-house.png");

    // Out through the back door: back in the village, in front of the house.
    ASSERT_TRUE(Walk("<Keyboard>/w", [] { return Loaded("Scenes/World"); }, 6));
    ASSERT_TRUE(SettleAfterChange());
    EXPECT_FALSE(Loaded("Scenes/VirsHouse"));
    EXPECT_LT(DistanceOnGround({8, 0, 5.6f}), 0.2f) << "placed by the house door";
    Save("flow-7-back-in-the-village.png");

    // The input is live again: the player walks away from the door.
    ASSERT_TRUE(Walk("<Keyboard>/s", [&] { return PlayerAt().z < 4.5f; }, 3));
    EXPECT_TRUE(Loaded("Scenes/World")) << "walking away from the door changes nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

// Play saves by itself and a new start continues it: a scene change in the
// village auto-saves, the next start comes back in the saved scene with the
// items and story variables of the save, and a save broken by hand is never
// overwritten by play.
TEST_F(SceneFlow, PlayAutoSavesAndANewStartContinuesIt) {
    auto start = [&] {
        engine::SceneManager::Current().LoadSceneAsync("Scenes/WorldBase");
        return StepUntil([] { return SceneController::SaveDataInitialized && PlayerController::Instance(); }, 3);
    };
    auto slot = [&] {
        std::string bytes;
        std::string error;
        engine::FileSystem::ReadAll(test.data.File("AutoSave_0.dat"), bytes, error);
        return bytes;
    };
    ASSERT_TRUE(start());
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/Opening"); }, 3));
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("PressAnyText") != nullptr; }, 15));
    script.Hold("<Keyboard>/space", 1);
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/World"); }, 5));
    ASSERT_TRUE(SettleAfterChange());
    test.engine.StepSeconds(3);
    EXPECT_NE(slot().find("Scenes/World"), std::string::npos) << "waking in the village saved the game";

    PlayerController::AddToInventory("tomato", 3);
    StoryVariables().SetDayNumber(4);
    ASSERT_TRUE(Walk("<Keyboard>/d", [&] { return PlayerAt().x >= 8; }, 5));
    ASSERT_TRUE(Walk("<Keyboard>/w", [] { return Loaded("Scenes/VirsHouse"); }, 6));
    ASSERT_TRUE(SettleAfterChange());
    test.engine.StepSeconds(3);
    std::string saved = slot();
    EXPECT_NE(saved.find("VirsHouse"), std::string::npos) << "the scene change saved the game";

    // Back to the start, as a quit and a new start do.
    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(3);
    ASSERT_TRUE(start());
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/VirsHouse"); }, 4)) << "continued in the saved scene";
    EXPECT_EQ(PlayerController::Instance()->State(), "Walking");
    EXPECT_EQ(StoryVariables().DayNumber(), 4);
    const engine::ItemDefinition* tomato = engine::InventorySystem::Instance().Catalog()->FindDefinition("tomato");
    EXPECT_EQ(engine::InventorySystem::Instance().TotalQuantity(*tomato), 3);
    ASSERT_TRUE(SettleAfterChange());

    // A save broken by hand: the start fails to load it, and play keeps it.
    std::string broken = saved.substr(0, saved.size() / 2);
    std::string error;
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(test.data.File("AutoSave_0.dat"), broken, error)) << error;
    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(3);
    ASSERT_TRUE(start());
    EXPECT_TRUE(SaveLoadSystem::LoadFailed());
    ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/Opening"); }, 4));
    PlayerController::AddToInventory("tomato", 1);
    test.engine.StepSeconds(4);
    EXPECT_EQ(slot(), broken);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load game: "));
}
