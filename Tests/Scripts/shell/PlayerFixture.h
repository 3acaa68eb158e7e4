/*
 * Gives the player tests a running engine with a player on level ground, and components that write
 * down what reaches them. The constructor adds the devices and the ground, builds the player and
 * steps the engine once, so a test body starts with a live player. From there a test feeds input
 * through the script, moves time on with the step helpers, and reads the result from the player or
 * from a log. Logs are held by shared pointer, so several objects can write to one list and it
 * outlives them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Physics/TerrainCollider.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Tests/Support/TestEngine.h"

namespace player_tests {

using Lines = std::vector<std::string>;

// A usable object that writes down the messages it gets.
class Recorder : public engine::Component {
public:
    // Messages are matched by the names registered here, so a name that differs from the one sent
    // still builds but leaves the log empty.
    static void Reflect(engine::TypeBuilder& type) {
        type.Message("OnPlayerEnter", &Recorder::Enter)
            .Message("OnPlayerExit", &Recorder::Exit)
            .Message("OnPlayerInteract", &Recorder::Interact);
    }
    void Enter() { log->push_back(GetGameObject().Name() + " enter"); }
    void Exit() { log->push_back(GetGameObject().Name() + " exit"); }
    void Interact() { log->push_back(GetGameObject().Name() + " interact"); }
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

// A screen that takes the player's input.
class Screen : public engine::Component {
public:
    void HandleAction(const engine::InputActionContext& context) {
        // Other phases of the action are dropped, so one tap leaves one entry.
        if (context.Performed()) log->push_back(context.actionName);
    }
    // Builds a new handler on each call. Looking it up with Contains works because handlers for
    // the same object and method compare equal.
    engine::InputActionHandler Handler() { return engine::InputActionHandler(this, &Screen::HandleAction); }
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

// The player on flat walkable ground, with the game's actions and a
// scripted keyboard, mouse and gamepad-free start.
class PlayerFixture : public testing::Test {
protected:
    // With withAgent false, agent stays null, so tests built that way must not use it.
    explicit PlayerFixture(engine::Platform platform = engine::Platform::LinuxPlayer, bool withAgent = true)
        : test(platform) {
        // The engine's constructor sets its platform before it becomes the
        // current one, so the platform is set again here.
        engine::Application::SetPlatform(platform);
        // The menu is opened and closed through static calls, not through this fixture's engine,
        // so its state is cleared before and after each test.
        PauseMenuUI::Close();
        script.Device(engine::InputDeviceKind::Keyboard);
        script.Device(engine::InputDeviceKind::Mouse);
        if (platform == engine::Platform::Android) script.Device(engine::InputDeviceKind::Touchscreen);
        Ground();
        playerObject = engine::GameObject::Create("Player");
        playerObject->SetTag("Player");
        input = playerObject->AddComponent<engine::PlayerInput>();
        if (withAgent) agent = playerObject->AddComponent<engine::NavMeshAgent>();
        player = playerObject->AddComponent<PlayerController>();
        // The address must be set before the step below, which is the player's first frame.
        player->DefaultActions.address = "Input/PlayerControls.inputactions.json";
        test.engine.Step();
    }
    ~PlayerFixture() override { PauseMenuUI::Close(); }

    void Ground() {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->GetTransform().SetPosition({-20, 0, -20});
        auto field = std::make_shared<engine::HeightFieldData>();
        field->columns = 41;
        field->rows = 41;
        // One height per sample: 41 columns by 41 rows make 1681 zeros. A change to columns or
        // rows must change this count too.
        field->heights.assign(41 * 41, 0.0f);
        ground->AddComponent<engine::TerrainCollider>()->SetHeightField(field);
    }

    // A usable object on the layer the probe searches.
    Recorder* Usable(const std::string& name, glm::vec3 position, std::shared_ptr<Lines> log) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(engine::LayerMask::NameToLayer("Pickable"));
        object->GetTransform().SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* recorder = object->AddComponent<Recorder>();
        // Replaces the recorder's own list, so objects given the same log also show the order of
        // messages between them.
        recorder->log = std::move(log);
        return recorder;
    }

    Screen* MakeScreen() { return engine::GameObject::Create("Screen")->AddComponent<Screen>(); }

    void Seconds(double seconds) { test.engine.StepSeconds(seconds); }
    void Frames(int frames = 1) { test.engine.StepFrames(frames); }
    size_t Handlers() { return input->OnActionTriggered().Count(); }
    bool WorldHandlerSubscribed() {
        return input->OnActionTriggered().Contains(
            engine::InputActionHandler(player, &PlayerController::HandleInputAction));
    }
    // Presses and releases a key over two frames.
    void Tap(const char* path) {
        script.Hold(path, 1);
        // The second frame lets the release through before the test goes on.
        Frames(2);
    }

    testing_support::TestEngine test;
    // Members are built in the order declared: the devices come from the engine and the script
    // from the devices. They are destroyed in reverse, so the script goes before the engine it
    // feeds.
    engine::InputSystem& devices = test.engine.GetSystem<engine::InputSystem>();
    engine::ScriptedInput script{devices};
    engine::GameObject* playerObject = nullptr;
    engine::PlayerInput* input = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace player_tests
