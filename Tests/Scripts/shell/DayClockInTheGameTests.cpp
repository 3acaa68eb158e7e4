#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace {

using engine::GameObject;

// A day in the village with the base scene's own short day: the light and
// the sky change, tea time prompts, the clock stands under the prompt and
// under a blocking screen, and night falls on the village. Pictures of the
// morning, tea time and night go to $TEATIME_SCREENSHOT_DIR when it is set.
class DayClockInTheGame : public shell_tests::InTheGame {
protected:
    DayClockInTheGame() {
        TimeController::SetRunning(true);
        // The day goes by five times faster than it plays.
        engine::Time::SetTimeScale(5);
    }
    ~DayClockInTheGame() override { engine::Time::SetTimeScale(1); }
    void Picture(const std::string& name) { InTheGame::Picture(name, 2); }
};

TEST_F(DayClockInTheGame, ADayPassesInTheVillage) {
    ASSERT_TRUE(ContinueInTheVillage());
    PlayerController* player = PlayerController::Instance();
    TimeController* clock = TimeController::Instance();
    ASSERT_NE(clock, nullptr);
    engine::Light* sun = clock->WorldLight.Get();
    ASSERT_NE(sun, nullptr);

    EXPECT_EQ(TimeController::CurrentState(), TimeState::Day);
    EXPECT_EQ(clock->TimeDisplay->Text(), "Day 1");
    EXPECT_LT(clock->TimeOfDay, 0.2f);
    Picture("clock-0-morning.png");
    const engine::Color morningSky = engine::Camera::Main()->BackgroundColor();

    // A blocking screen stops the clock and gives its switch back on closing.
    player->OnBlockingUIOpened(true);
    const float stopped = clock->TimeOfDay;
    test.engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(clock->TimeOfDay, stopped);
    player->OnBlockingUIOpened(false);
    EXPECT_TRUE(TimeController::Running());

    ASSERT_TRUE(StepUntil([] { return Open("NotificationUI"); }, 12));
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Teatime);
    EXPECT_EQ(clock->TimeDisplay->Text(), "Tea time");
    EXPECT_FALSE(TimeController::Running()) << "the prompt holds the clock";
    EXPECT_NE(engine::Camera::Main()->BackgroundColor(), morningSky) << "the sky turns with the time";
    test.engine.StepSeconds(0.5);
    Picture("clock-1-tea-time.png");
    const float atPrompt = clock->TimeOfDay;
    test.engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(clock->TimeOfDay, atPrompt);
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([] { return !Open("NotificationUI"); }, 1));
    EXPECT_TRUE(TimeController::Running());

    ASSERT_TRUE(StepUntil([] { return TimeController::CurrentState() == TimeState::Night; }, 8));
    ASSERT_TRUE(StepUntil([] { return Open("LoadingScreen"); }, 1)) << "nightfall changes the scene";
    ASSERT_TRUE(StepUntil([&] { return player->HandleInputActive() && !Open("LoadingScreen"); }, 4));
    EXPECT_TRUE(SceneController::IsSceneLoaded("Scenes/World"));
    EXPECT_EQ(clock->TimeDisplay->Text(), "Night");
    EXPECT_LT(sun->Intensity(), 0.5f);
    Picture("clock-2-night.png");
}

}  // namespace
