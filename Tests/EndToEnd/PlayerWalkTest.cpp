/*
 * Plays one short visit from start to end: a scene is loaded, scripted keys and a stick steer the
 * player frame by frame, and the outcome is read from the transform, the animator, the sprite and
 * the captured log. Each input change is followed by stepped frames before anything is checked.
 * The stages build on each other, since the use of the teapot needs the walk to have ended beside
 * it, and the exit message needs the player to have entered first.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/UsableObjectLogger.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

// A walk world laid out like the base scene before content scenes came on top: the player walks up to the teapot
// with the keyboard, then with the gamepad, and uses it.
TEST(PlayerWalk, WalksToTheTeapotInTheBaseSceneAndUsesIt) {
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    engine::InputSystem& input = test.engine.GetSystem<engine::InputSystem>();
    engine::ScriptedInput script(input);
    script.Device(engine::InputDeviceKind::Keyboard);
    script.Device(engine::InputDeviceKind::Mouse);

    auto load = engine::SceneManager::Current().LoadSceneAsync("Tests/Scenes/PlayerWalk");
    test.engine.StepFrames(3);
    ASSERT_TRUE(load.IsCompleted());
    ASSERT_TRUE(load.Result());
    PlayerController* player = PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    GameObject* teapot = GameObject::Find("Teapot");
    ASSERT_NE(teapot, nullptr);
    auto* usable = teapot->GetComponent<UsableObjectLogger>();
    engine::Transform& body = player->GetTransform();
    // Counting errors here tells a scene that loads badly from one that goes wrong during the
    // walk.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Right along the path, then up towards the teapot at (3, 0, 2).
    script.Press("<Keyboard>/d");
    // The frame limit keeps a blocked player from hanging the test; the position check below then
    // fails instead.
    for (int i = 0; i < 120 && body.Position().x < 2.4f; ++i) test.engine.Step();
    script.Release("<Keyboard>/d");
    test.engine.StepFrames(2);
    EXPECT_GT(body.Position().x, 2.2f);
    auto* animator = player->CharacterAnimator.Get();
    ASSERT_NE(animator, nullptr);
    // The gamepad is connected only after the keyboard walk, so the later scheme check proves a
    // switch between devices.
    script.Connect(engine::InputDeviceKind::Gamepad);
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 1));
    auto* sprite = animator->GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // A set of sprite pointers counts a frame shown many times once, so its size is the number of
    // different pictures.
    std::set<const engine::Sprite*> frames;
    bool walkCycle = false;
    for (int i = 0; i < 120 && body.Position().z < 1.2f; ++i) {
        test.engine.Step();
        walkCycle |= animator->GetFloat("moveY") > 1.5f;
        frames.insert(sprite->GetSprite().get());
    }
    EXPECT_GE(frames.size(), 3u) << "the walk cycle shows its frames";
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 0));
    test.engine.StepFrames(3);
    EXPECT_TRUE(walkCycle) << "the animator was fed the steering";
    EXPECT_EQ(player->InputControlScheme(), "Gamepad");
    EXPECT_EQ(player->CurrentInteractable(), teapot);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OnPlayerEnter teapot"));

    EXPECT_EQ(sprite->SortingOrder(), PlayerController::DepthSortingOrder(body.Position().z));

    script.Hold("<Gamepad>/buttonSouth", 1);
    test.engine.StepFrames(2);
    // Exactly one: a single press must not use the teapot again on the second frame.
    EXPECT_EQ(usable->Interactions(), 1);

    // Away from everything: the teapot hears it leave.
    script.Set("<Gamepad>/leftStick", glm::vec2(-1, 0));
    test.engine.StepSeconds(1.5);
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 0));
    test.engine.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OnPlayerExit teapot"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
