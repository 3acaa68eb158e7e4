#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace {

using engine::GameObject;

// The game continued in the village: its music, the player's footsteps, the
// notice board's popup and the tea-time prompt it offers, and the house's
// own music on going in. Pictures of the popup and the prompt go to
// $TEATIME_SCREENSHOT_DIR when it is set.
class VillageInTheGame : public shell_tests::InTheGame {
protected:
    VillageInTheGame() {
        script.Device(engine::InputDeviceKind::Touchscreen);
        script.Device(engine::InputDeviceKind::Gamepad);
    }

    // A short touch at a screen point (pixels from the lower left).
    void Touch(glm::vec2 point) {
        script.BeginTouch(point);
        test.engine.StepFrames(2);
        script.EndTouch();
        test.engine.StepFrames(2);
    }
    // The clip of the persistent music player, "" when there is none.
    static std::string Music() {
        GameObject* music = GameObject::FindWithTag(AudioPlay::MusicTag);
        auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
        return source && source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "";
    }
    void Picture(const std::string& name) { InTheGame::Picture(name, 30); }
};

TEST_F(VillageInTheGame, MusicFootstepsAndTheNoticeBoardsPopupAndPrompt) {
    ASSERT_TRUE(ContinueInTheVillage());
    PlayerController* player = PlayerController::Instance();
    EXPECT_EQ(Music(), "VillageDay");

    // Footsteps while walking over to the board, silence on stopping.
    auto* steps = player->GetComponent<AudioPlay>();
    script.Press("<Keyboard>/a");
    ASSERT_TRUE(StepUntil([&] { return player->GetTransform().Position().x < -1.4f; }, 3));
    EXPECT_TRUE(steps->IsPlaying("running"));
    script.Release("<Keyboard>/a");
    test.engine.StepFrames(10);
    EXPECT_FALSE(steps->IsPlaying("running"));
    ASSERT_TRUE(player->CurrentInteractable());
    EXPECT_EQ(player->CurrentInteractable()->Name(), "NoticeBoard");

    // The board's popup (keyboard); its action brings up the prompt, refused with the pad.
    Tap("<Keyboard>/e");
    ASSERT_TRUE(StepUntil([] { return Open("PopupNotify"); }, 1));
    auto* popup = GameObject::Find("PopupNotify")->GetComponent<PopupNotify>();
    EXPECT_EQ(popup->Notice->Text(), "Tea is served at the teashop every evening. Ask about tea time?");
    EXPECT_FALSE(player->HandleInputActive()) << "the board rests the player's input under its popup";
    Picture("notice-0-popup.png");
    Tap("<Keyboard>/e");
    EXPECT_FALSE(Open("PopupNotify"));
    ASSERT_TRUE(StepUntil([] { return Open("NotificationUI"); }, 1));
    auto* prompt = GameObject::Find("NotificationUI")->GetComponent<NotificationUI>();
    EXPECT_EQ(prompt->Title->Text(), "It's Tea Time!");
    Picture("notice-1-tea-time.png");
    EXPECT_FALSE(player->HandleInputActive());
    Tap("<Gamepad>/buttonEast");
    ASSERT_TRUE(StepUntil([] { return !Open("NotificationUI"); }, 1));
    EXPECT_TRUE(player->HandleInputActive());
    EXPECT_FALSE(Open("PopupNotify")) << "the key that answered the prompt did not use the board again";

    // The same by touch: a finger on the popup's "OK", then on "Later".
    Tap("<Keyboard>/e");
    ASSERT_TRUE(StepUntil([] { return Open("PopupNotify"); }, 1));
    test.engine.StepFrames(2);
    Touch({255, 132});
    ASSERT_TRUE(StepUntil([] { return Open("NotificationUI"); }, 1));
    EXPECT_FALSE(Open("PopupNotify"));
    test.engine.StepSeconds(0.7);
    Touch({577, 180});
    ASSERT_TRUE(StepUntil([] { return !Open("NotificationUI"); }, 1));
    EXPECT_TRUE(player->HandleInputActive());

    // Into the house: its evening music replaces the village's.
    player->Teleport({8, 0, 5.6f});
    test.engine.StepFrames(2);
    script.Press("<Keyboard>/w");
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/VirsHouse"); }, 4));
    script.Release("<Keyboard>/w");
    ASSERT_TRUE(StepUntil([] { return Music() == "Evening"; }, 3));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(AudioPlay::MusicTag).size(), 1u);
}

}  // namespace
